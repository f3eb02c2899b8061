#pragma once

#include "TempDir.h"

#include <QString>
#include <QStringList>
#include <string>

// The back-ends the store's, the data module's and the tool's tests run against, from one table of cases.
enum class Backend { Sqlite, Postgres };

inline std::string backendName(Backend backend) { return backend == Backend::Sqlite ? "Sqlite" : "Postgres"; }

// A data source where nothing is yet: a file path in `dir`, or a new empty database on the test server. The server
// is the one TROVEL_TEST_POSTGRES names (a libpq conninfo), else a private cluster this test program starts on its
// first use, on a Unix socket only, and stops at exit. Throws std::runtime_error when no server can be had.
QString emptyDataSource(Backend backend, const TempDir& dir);

// A data source holding the fifteen empty tables, as trovel-db init makes them.
QString freshShop(Backend backend, const TempDir& dir);

// Every row of every table of the schema in a data source, each cell as exactly as its kind holds it; one line per
// row, the tables in the schema's order.
QStringList everyRow(const QString& source);

// The private cluster's server stopped, with pg_ctl's shutdown mode ("fast", "immediate"), and started again. A server
// TROVEL_TEST_POSTGRES names is someone else's: the tests that stop the server skip then.
bool testServerCanStop();
void stopTestServer(const QString& mode);
void startTestServer();
