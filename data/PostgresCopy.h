#pragma once

#include "PostgresConnection.h"
#include "Store.h"

#include <deque>
#include <string>
#include <vector>

typedef unsigned int Oid;

// Cells in the server's binary form, decoded as the store's kinds ask; another type is read from its text.
class PostgresCells : public Store::CursorSource {
public:
    explicit PostgresCells(std::vector<Oid> types);

    bool isNull(int column) const override { return cells_[size_t(column)].length < 0; }
    qint64 integer(int column) const override;
    double real(int column) const override;
    std::optional<qint64> integerOrEmpty(int column) const override;
    std::optional<double> realOrEmpty(int column) const override;
    QByteArrayView utf8(int column) const override;

protected:
    struct Cell {
        const char* data = nullptr;
        qint32 length = -1;
    };

    std::vector<Oid> types_;
    std::vector<Cell> cells_;

private:
    mutable QByteArray scratch_;
};

// The rows of one query's result, held whole; takes the result.
class PostgresResultRows final : public PostgresCells {
public:
    explicit PostgresResultRows(PGresult* result);
    ~PostgresResultRows() override;
    bool next() override;

private:
    PGresult* result_;
    int row_ = -1;
};

// A table streamed by COPY ... TO STDOUT in binary: one message per row, parsed in place. The copy starts at the
// first step; when the connection is asked for anything else meanwhile, the rows still to come are read into memory.
// The connection outlives the rows.
class PostgresCopyOut final : public PostgresCells, private PostgresConnection::Stream {
public:
    PostgresCopyOut(PostgresConnection& connection, QByteArray copySql, std::vector<Oid> types);
    ~PostgresCopyOut() override;
    bool next() override;

private:
    struct Message {
        char* data = nullptr;
        int size = 0;
    };
    enum class State { NotStarted, Streaming, Ended };

    void bufferRest() override;
    void start();
    Message fetch();
    // The next row's message from the server; none once the copy has ended, after which its outcome is checked.
    Message receive();

    PostgresConnection& connection_;
    QByteArray sql_;
    std::deque<Message> buffered_;
    Message current_;
    State state_ = State::NotStarted;
    bool headerRead_ = false;
};

// Rows sent as one binary COPY ... FROM STDIN in chunks; the server checks each value against its column as it reads
// it. The copy is started by the caller (the connection in the COPY IN state); `finished` runs once the server has
// taken every row. Dropped before finish(), the copy is abandoned, and with it the caller's transaction.
class PostgresCopyIn final : public Store::RowAppender {
public:
    PostgresCopyIn(PostgresConnection& connection, qint16 columns, QString context, std::function<void()> finished);
    ~PostgresCopyIn() override;

    RowAppender& integer(qint64 value) override;
    RowAppender& real(double value) override;
    RowAppender& text(QByteArrayView utf8) override;
    RowAppender& null() override;
    void endRow() override;
    void finish() override;

private:
    static constexpr size_t chunkBytes = 256 * 1024;

    template <typename T> void append(T value);
    void field(qint32 length);
    void send();

    PostgresConnection& connection_;
    qint16 fields_;
    qint16 given_ = 0;
    QString context_;
    std::function<void()> finished_;
    std::string buffer_;
    bool open_ = true;
};
