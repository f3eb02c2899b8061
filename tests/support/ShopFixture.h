#pragma once

#include "TempDir.h"
#include "TestDatabases.h"

#include "DM.h"
#include "DataError.h"
#include "SchemaSql.h"
#include "Store.h"

#include <QStringList>
#include <memory>

// A fresh database with a few rows, and the data module opened over it. Errors the module reports are collected.
// `path` is the data source: the file's path, or a server database's conninfo.
class ShopFixture {
public:
    explicit ShopFixture(Backend backend = Backend::Sqlite)
    {
        path = freshShop(backend, dir);
        store = Store::open(path);
    }

    // Adds a row straight to the store (as another program would) and returns its key.
    qint64 add(const QString& table, const QStringList& columns, const std::vector<Value>& values)
    {
        return store->insert(table, columns, values);
    }

    TfmDM& open()
    {
        dm = std::make_unique<TfmDM>(path, [this](const QString& m) { errors << m; });
        return *dm;
    }

    TempDir dir;
    QString path;
    std::unique_ptr<Store> store;
    std::unique_ptr<TfmDM> dm;
    QStringList errors;
};

inline Value I(qint64 v) { return Value::integer(v); }
inline Value T(const char* s) { return Value::text(QString::fromUtf8(s)); }
inline Value M(qint64 units) { return Value::money(Money{units}); }

// The display texts of the given columns of every row, one line per row, "|" between columns.
inline QString rowsOf(const Dataset& d, const QStringList& columns)
{
    QStringList lines;
    for (int r = 0; r < d.recordCount(); ++r) {
        QStringList cells;
        for (const QString& c : columns)
            cells << d.displayTextAt(r, d.fieldByName(c).index());
        lines << cells.join('|');
    }
    return lines.join('\n');
}

// The message of the DataError the call throws, or "no error".
template <typename F> std::string errorOf(F call)
{
    try {
        call();
    } catch (const DataError& e) {
        return e.what();
    }
    return "no error";
}
