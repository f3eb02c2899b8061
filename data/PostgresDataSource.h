#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A server data source (a `postgresql://` URI or a libpq key-value string) read without connecting: what to connect
// with, and how to name it in messages. No text made from it ever holds a password.
class PostgresDataSource {
public:
    // Throws DataError when the text cannot be read, without repeating what it holds, and when it carries a password:
    // the password comes from libpq's own means (~/.pgpass, PGPASSWORD).
    explicit PostgresDataSource(const QString& text);

    // The keywords and values to connect with, each list closed by a null: the source's own settings, and where it
    // sets none, the shop's time limits (connect_timeout 5 s, TCP keepalives, a TCP user timeout), UTF-8 and the
    // program's name.
    const char* const* keywords() const { return keywordPointers_.data(); }
    const char* const* values() const { return valuePointers_.data(); }
    // How long connecting may take, as the source or the default sets it.
    int connectSeconds() const { return connectSeconds_; }

private:
    std::vector<QByteArray> keywords_, values_;
    std::vector<const char*> keywordPointers_, valuePointers_;
    int connectSeconds_ = 0;
};
