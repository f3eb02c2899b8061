/*
 * Moves rows in PostgreSQL's binary copy format and decodes the cells of copies and of finished
 * results alike. A row is held as pointers and lengths into memory that libpq allocated, and
 * converted only when a value is asked for, so views of it hold until the next row is read. A copy
 * out streams from the connection until another command needs it, when the remaining messages are
 * moved into a queue that is then read first. A copy in gathers fields in a buffer, sends it in
 * chunks of whole rows, and stores them only if finish() is reached.
 */
#include "PostgresCopy.h"

#include "DataError.h"
#include "LibPq.h"

#include <QtEndian>
#include <bit>

namespace {
// The server's type numbers of the values the store sends and reads.
enum TypeOid : Oid { Int2 = 21, Int4 = 23, Int8 = 20, Float4 = 700, Float8 = 701 };

[[noreturn]] void malformed() { throw DataError(QStringLiteral("The database server sent a malformed row")); }
}

// One cell for each type, so both are indexed by column. The size comes from the member, as the
// parameter has been moved from.
PostgresCells::PostgresCells(std::vector<Oid> types) : types_(std::move(types)), cells_(types_.size()) {}

// Null reads as 0. Numbers arrive in network byte order, so the Int2 bytes 01 02 give 258;
// floating values lose their fraction, 2.9 giving 2. Other types are read as digits, and text that
// is no number gives 0.
qint64 PostgresCells::integer(int column) const
{
    const Cell& c = cells_[size_t(column)];
    if (c.length < 0)
        return 0;
    switch (types_[size_t(column)]) {
    case Int8: return qFromBigEndian<qint64>(c.data);
    case Int4: return qFromBigEndian<qint32>(c.data);
    case Int2: return qFromBigEndian<qint16>(c.data);
    case Float8:
    case Float4: return qint64(real(column));
    default: return QByteArrayView(c.data, c.length).trimmed().toLongLong();
    }
}

double PostgresCells::real(int column) const
{
    const Cell& c = cells_[size_t(column)];
    if (c.length < 0)
        return 0;
    switch (types_[size_t(column)]) {
    // The bytes are put in order as an integer first, and its bits then taken as the floating
    // value; the number itself is not converted.
    case Float8: return std::bit_cast<double>(qFromBigEndian<quint64>(c.data));
    case Float4: return std::bit_cast<float>(qFromBigEndian<quint32>(c.data));
    case Int8:
    case Int4:
    case Int2: return double(integer(column));
    default: return QByteArrayView(c.data, c.length).trimmed().toDouble();
    }
}

std::optional<qint64> PostgresCells::integerOrEmpty(int column) const
{
    // Keeps a null apart from a stored zero, which integer() alone cannot.
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

std::optional<double> PostgresCells::realOrEmpty(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return real(column);
}

// Numbers are written into the one scratch buffer, so a view of a number holds only until the next
// number is asked for as text. Seventeen digits are enough for a double to read back exactly. Null
// gives a null view, while an empty text gives a view of length 0 into the row.
QByteArrayView PostgresCells::utf8(int column) const
{
    const Cell& c = cells_[size_t(column)];
    if (c.length < 0)
        return {};
    switch (types_[size_t(column)]) {
    case Int8:
    case Int4:
    case Int2: return scratch_ = QByteArray::number(integer(column));
    case Float8:
    case Float4: return scratch_ = QByteArray::number(real(column), 'g', 17);
    default: return QByteArrayView(c.data, c.length);
    }
}

namespace {
std::vector<Oid> typesOf(const PGresult* result)
{
    std::vector<Oid> types;
    for (int c = 0; c < libpq().PQnfields(result); ++c)
        types.push_back(libpq().PQftype(result, c));
    return types;
}
}

// Takes over the result and clears it in the destructor. The types are read from the parameter,
// since the base class is built before result_ is set.
PostgresResultRows::PostgresResultRows(PGresult* result) : PostgresCells(typesOf(result)), result_(result) {}

PostgresResultRows::~PostgresResultRows() { libpq().PQclear(result_); }

bool PostgresResultRows::next()
{
    if (++row_ >= libpq().PQntuples(result_))
        return false;
    for (size_t c = 0; c < cells_.size(); ++c) {
        cells_[c].data = libpq().PQgetvalue(result_, row_, int(c));
        // PQgetvalue returns an empty string for a null, so nulls are asked for separately and
        // marked -1, the mark the copy format uses too.
        cells_[c].length = libpq().PQgetisnull(result_, row_, int(c)) ? -1 : libpq().PQgetlength(result_, row_, int(c));
    }
    return true;
}

PostgresCopyOut::PostgresCopyOut(PostgresConnection& connection, QByteArray copySql, std::vector<Oid> types)
    : PostgresCells(std::move(types)), connection_(connection), sql_(std::move(copySql))
{
}

PostgresCopyOut::~PostgresCopyOut()
{
    // The rest of a copy is read and dropped to free the connection for its next command. Reaching
    // the end also takes this object off the connection, which would otherwise keep a pointer to
    // it.
    if (state_ == State::Streaming) {
        try {
            for (Message m = receive(); m.data; m = receive())
                libpq().PQfreemem(m.data);
        } catch (const DataError&) {
            // The rows nobody reads any more: whatever stopped them does not matter now.
        }
    }
    for (const Message& m : buffered_)
        libpq().PQfreemem(m.data);
    libpq().PQfreemem(current_.data);
}

bool PostgresCopyOut::next()
{
    if (state_ == State::NotStarted)
        start();
    for (;;) {
        // The pointer is emptied before the fetch, so that if the fetch throws, the destructor
        // does not free the message a second time.
        libpq().PQfreemem(std::exchange(current_.data, nullptr));
        current_ = fetch();
        if (!current_.data)
            return false;
        const char* p = current_.data;
        const char* const end = p + current_.size;
        // The header stands once, before the first row: 11 + 4 + 4 = 19 bytes, the extension's
        // length at offset 15. It may share a message with that row or come alone, and then the
        // next message is fetched.
        if (!headerRead_) {
            // Signature (11 bytes), flags, then the length of a header extension to skip.
            if (end - p < 19)
                malformed();
            const quint32 extension = qFromBigEndian<quint32>(p + 15);
            p += 19;
            if (quint32(end - p) < extension)
                malformed();
            p += extension;
            headerRead_ = true;
            if (p == end)
                continue;
        }
        if (end - p < 2)
            malformed();
        const qint16 count = qFromBigEndian<qint16>(p);
        p += 2;
        if (count == -1)
            continue; // the trailer; the copy ends with the next fetch
        // Any other negative count turns into a huge size_t here and is refused as well.
        if (size_t(count) != cells_.size())
            malformed();
        for (Cell& cell : cells_) {
            if (end - p < 4)
                malformed();
            // For an Int4 of 42 the bytes are 00 00 00 04 00 00 00 2A. A length of -1 is a null
            // and 0 an empty text, and neither is followed by data.
            cell.length = qFromBigEndian<qint32>(p);
            p += 4;
            cell.data = p;
            if (cell.length > 0) {
                if (end - p < cell.length)
                    malformed();
                p += cell.length;
            }
        }
        return true;
    }
}

void PostgresCopyOut::bufferRest()
{
    // Ends because receive() changes the state at the copy's end or failure. Messages are queued
    // in order of arrival, and fetch() takes them from the front.
    while (state_ == State::Streaming)
        if (const Message m = receive(); m.data)
            buffered_.push_back(m);
}

void PostgresCopyOut::start()
{
    // May be sent again after a loss, because no row has been handed out yet.
    PGresult* r = connection_.send([this](PGconn* c) { return libpq().PQsendQuery(c, sql_.constData()); },
                                   PostgresConnection::Resend::OnceWhenLost);
    if (libpq().PQresultStatus(r) != PGRES_COPY_OUT) {
        // Set before the throw, so that the destructor does not try to drain a copy that never
        // began.
        state_ = State::Ended;
        connection_.fail(r, {});
    }
    libpq().PQclear(r);
    state_ = State::Streaming;
    // Registered only now: send() has already made an earlier stream buffer its rows and sign off,
    // so none is overwritten while it runs.
    connection_.setStream(this);
}

PostgresCopyOut::Message PostgresCopyOut::fetch()
{
    // Queued messages are older than anything still on the connection, and remain to be read after
    // the copy has ended.
    if (!buffered_.empty()) {
        const Message m = buffered_.front();
        buffered_.pop_front();
        return m;
    }
    return state_ == State::Streaming ? receive() : Message{};
}

PostgresCopyOut::Message PostgresCopyOut::receive()
{
    PGconn* conn = connection_.handle();
    Message m;
    const auto end = [&] {
        state_ = State::Ended;
        connection_.setStream(nullptr);
    };
    // In this mode PQgetCopyData returns the size of a message, 0 when none is complete yet, -1 at
    // the end and -2 on an error.
    while ((m.size = libpq().PQgetCopyData(conn, &m.data, 1)) == 0) {
        try {
            connection_.waitForData(PostgresConnection::Resend::OnceWhenLost);
        } catch (const DataError&) {
            end();
            throw;
        }
        libpq().PQconsumeInput(conn);
    }
    if (m.size > 0)
        return m;
    // Signs off before the closing results are read, because a failure there throws and the
    // connection must not keep pointing here.
    end();
    PGresult* failed = connection_.endOfCopy();
    if (failed || m.size == -2)
        connection_.fail(failed, QStringLiteral("Reading the rows failed"));
    return {};
}

PostgresCopyIn::PostgresCopyIn(PostgresConnection& connection, qint16 columns, QString context,
                               std::function<void()> finished)
    : connection_(connection), fields_(columns), context_(std::move(context)), finished_(std::move(finished))
{
    // Room for a chunk and the row that carries it over the mark, since the buffer is sent only
    // between rows; a longer row makes it grow.
    buffer_.reserve(chunkBytes + 4096);
    // Signature, flags, no header extension.
    buffer_.append("PGCOPY\n\377\r\n\0", 11);
    append<qint32>(0);
    append<qint32>(0);
}

PostgresCopyIn::~PostgresCopyIn()
{
    if (!open_)
        return;
    // Without finish() the copy is ended with an error text, which makes the server discard its
    // rows. The failure this brings is expected and only cleared.
    libpq().PQputCopyEnd(connection_.handle(), "the rows were abandoned");
    try {
        libpq().PQclear(connection_.endOfCopy());
    } catch (const DataError&) {
        // The connection is gone with the rows: nothing is left to abandon.
    }
}

template <typename T> void PostgresCopyIn::append(T value)
{
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    buffer_.append(bytes, sizeof(T));
}

void PostgresCopyIn::field(qint32 length)
{
    // The column count goes before a row's first field. A row of 7 and null is 00 02, then 00 00
    // 00 08 and eight bytes, then FF FF FF FF: 18 bytes.
    if (given_++ == 0)
        append<qint16>(fields_);
    append<qint32>(length);
}

void PostgresCopyIn::send()
{
    // Success means only that libpq took the bytes; a row the server refuses shows up in finish().
    if (libpq().PQputCopyData(connection_.handle(), buffer_.data(), int(buffer_.size())) != 1)
        connection_.fail(nullptr, context_);
    buffer_.clear();
}

Store::RowAppender& PostgresCopyIn::integer(qint64 value)
{
    // Binary copy converts nothing, so the column must be an eight-byte integer; real() likewise
    // needs an eight-byte float.
    field(8);
    append<qint64>(value);
    return *this;
}

Store::RowAppender& PostgresCopyIn::real(double value)
{
    field(8);
    append<quint64>(std::bit_cast<quint64>(value));
    return *this;
}

Store::RowAppender& PostgresCopyIn::text(QByteArrayView utf8)
{
    field(qint32(utf8.size()));
    buffer_.append(utf8.data(), size_t(utf8.size()));
    return *this;
}

Store::RowAppender& PostgresCopyIn::null()
{
    field(-1);
    return *this;
}

void PostgresCopyIn::endRow()
{
    // The row's count is already in the buffer, so a row with too few or too many values would
    // shift whatever follows. After the throw the copy is still open, and the destructor abandons
    // it.
    if (given_ != fields_)
        throw DataError(QStringLiteral("%1: a row was given %2 values for %3 columns").arg(context_).arg(given_).arg(fields_));
    given_ = 0;
    if (buffer_.size() >= chunkBytes)
        send();
}

void PostgresCopyIn::finish()
{
    append<qint16>(-1);
    send();
    // Cleared before the ending is sent, so that a failure from here on does not make the
    // destructor end the copy twice; if the last send() fails, it still abandons it.
    open_ = false;
    if (libpq().PQputCopyEnd(connection_.handle(), nullptr) != 1)
        connection_.fail(nullptr, context_);
    if (PGresult* failed = connection_.endOfCopy()) {
        // The server names the row and the column it refused there.
        const char* where = libpq().PQresultErrorField(failed, PG_DIAG_CONTEXT);
        // The context text belongs to the failed result, and is copied into the message before
        // fail() clears that.
        connection_.fail(failed, where ? QStringLiteral("%1 (%2)").arg(context_, QString::fromUtf8(where).trimmed())
                                       : context_);
    }
    // Called only once the server has accepted all the rows.
    if (finished_)
        finished_();
}
