#pragma once

#include "ChangeFeed.h"

#include <QString>
#include <memory>

class PostgresStore;

// The rows other programs change on a server database, heard on a connection of its own. Every table carries a
// trigger (made by the schema tool) that notifies the channel of each row inserted, updated or deleted, unless the
// session that writes has set `trovel.quiet` to 'on' (a bulk load).
class PostgresChangeFeed final : public ChangeFeed {
public:
    // Listens at once when the server can be reached.
    explicit PostgresChangeFeed(const PostgresStore& writer);
    ~PostgresChangeFeed() override;

    int socket() const override;
    bool take(std::vector<RowChange>& changes) override;
    bool reconnect() override;

    // The schema tool's statements: the function every trigger runs, and the trigger of one table.
    static QString notifyFunctionSql();
    static QString triggerSql(const QString& table, const QString& keyColumn);
    // What the schema check compares a server's triggers with: the name every table's trigger and the function it
    // runs share, and the function's body as the server keeps it.
    static QString triggerName();
    static QString notifyFunctionBody();

private:
    void listen();
    void lose();

    const PostgresStore& writer_;
    std::unique_ptr<PostgresStore> listener_;
};
