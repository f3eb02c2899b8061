#pragma once

#include "PostgresDataSource.h"

#include <QString>
#include <atomic>
#include <functional>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// One session with a database server, through libpq: connecting, sending a command and waiting for its results
// within a time limit, noticing a connection the server closed and making it again, and saying what failed.
//
// No wait is without a limit: connecting gives up after the data source's connect_timeout (5 s unless it sets its
// own), and a command whose server sends nothing for three times that long is abandoned with the connection.
class PostgresConnection {
public:
    // Whether a command may go once more when the connection breaks under it: a read may, a write never, since the
    // server may have done it.
    enum class Resend { Never, OnceWhenLost };

    // A copy that streams rows: it reads what is left of them into memory before another command is sent.
    class Stream {
    public:
        virtual void bufferRest() = 0;

    protected:
        ~Stream() = default;
    };

    // Connects at once; throws DataError saying why not, without any password.
    PostgresConnection(const QString& dataSource, bool readOnly);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    PGconn* handle() const { return conn_; }
    // "the database 'x' on the server 'y'", for messages.
    const QString& server() const { return server_; }
    bool isReadOnly() const { return readOnly_; }

    // Sends a command (`dispatch` queues it with one of libpq's PQsend calls and returns what that returned) on a
    // connection made whole first, and waits for its results: the last one, the first that failed, or the one that
    // starts a copy. Never null.
    PGresult* send(const std::function<int(PGconn*)>& dispatch, Resend resend);
    // Throws the failure `result` tells (or the connection's own), naming `context`; takes the result.
    [[noreturn]] void fail(PGresult* result, const QString& context, Resend resend = Resend::OnceWhenLost) const;
    // Reads a copy's closing results: the first that failed, which the caller clears, or none.
    PGresult* endOfCopy();
    // Waits until the server sends more or the time limit passes; throws DataError then, the connection abandoned.
    void waitForData(Resend resend);
    // Whether a transaction is open on the session, as the server last told it.
    bool inTransaction() const;

    // The copy now streaming on the connection, if any.
    void setStream(Stream* stream) { stream_ = stream; }
    Stream* stream() const { return stream_; }

    // Set while the link to the server is known to be down (the change feed lost it): a command then connects anew,
    // given half a second, and fails then rather than wait for the time limits. May be set from any thread.
    void setServerAway(bool away) { away_ = away; }

private:
    // Notices a connection the server has closed while the store was idle (a server stopped or restarted) and opens
    // it again; throws DataError when it cannot, or when a transaction was open on the lost connection.
    void reconnectIfLost();
    // PQreset within `ms` milliseconds; false when the server did not answer in time.
    bool resetWithin(int ms);
    void beginReadOnlySession();
    [[noreturn]] void abandon(Resend resend);

    PGconn* conn_ = nullptr;
    QString server_;
    bool readOnly_ = false;
    int answerMs_ = 0; // 0: no limit
    bool transactionOpen_ = false; // as the server last told it before the command now on its way
    Stream* stream_ = nullptr;
    std::atomic<bool> away_{false};
};
