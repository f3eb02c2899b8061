#pragma once

#include <QString>
#include <memory>

// A PostgreSQL server to make scratch databases on, for tests and benchmarks: the one a libpq conninfo names, or
// else a private cluster started in a temporary folder, reachable on a Unix socket only. The databases made on a
// named server are dropped when this object goes; a private cluster is stopped and removed with everything in it.
class ScratchServer {
public:
    // `conninfo` names a server and a database to connect to while creating others; empty starts a private cluster.
    // Throws std::runtime_error when no server can be had.
    explicit ScratchServer(const QString& conninfo);
    ~ScratchServer();
    ScratchServer(const ScratchServer&) = delete;
    ScratchServer& operator=(const ScratchServer&) = delete;

    // Creates an empty database of that name (letters, digits and underscores only) and returns its data source.
    QString newDatabase(const QString& name);
    // The private cluster's server stopped, with pg_ctl's shutdown mode ("fast", "immediate"), and started again; a
    // named server is someone else's and throws.
    void stop(const QString& mode);
    void start();

private:
    class Server;
    class PrivateCluster;
    class GivenServer;
    std::unique_ptr<Server> server_;
};
