/*
 * Runs one libpq session with waits that this code limits itself. A command passes through send(),
 * which has a running copy take its rows off the connection, makes the connection whole,
 * dispatches, and then alternates between polling and reading until the results are in. A server
 * that stays silent has its socket shut, and the bad status this leaves is what makes the next
 * command connect again. Whether a transaction was open is noted before each command, so that its
 * loss is reported and never hidden by a new connection.
 */
#include "PostgresConnection.h"

#include "DataError.h"
#include "LibPq.h"
#include "Logging.h"

#include <QElapsedTimer>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace {
QString fromServer(const char* text) { return QString::fromUtf8(text).trimmed(); }

// libpq's own message without the hints it indents below it: the line that says what failed.
QString connectionError(const PGconn* conn) { return fromServer(libpq().PQerrorMessage(conn)).section(QLatin1Char('\n'), 0, 0); }

const char* const readOnlySession = "SET default_transaction_read_only = on";
}

PostgresConnection::PostgresConnection(const QString& dataSource, bool readOnly) : readOnly_(readOnly)
{
    const PostgresDataSource source(dataSource);
    // A connect timeout of 5 seconds gives 15000 ms; zero or less gives 0, which waitForData()
    // takes as no limit.
    answerMs_ = 3 * 1000 * std::max(source.connectSeconds(), 0);
    conn_ = libpq().PQconnectdbParams(source.keywords(), source.values(), 0);
    const QString database = fromServer(libpq().PQdb(conn_));
    const QString host = fromServer(libpq().PQhost(conn_));
    const QString user = fromServer(libpq().PQuser(conn_));
    server_ = QStringLiteral("the database '%1' on the server '%2'").arg(database, host);
    // The message stays empty when the server gave no final answer, and that decides the
    // exception: ServerUnreachable then, a plain DataError otherwise. A refusal such as "the
    // database system is starting up" is FATAL too, but passes with time, so it counts as
    // unreachable.
    if (libpq().PQstatus(conn_) != CONNECTION_OK) {
        const QString why = connectionError(conn_);
        QString message;
        if (libpq().PQconnectionNeedsPassword(conn_))
            message = QStringLiteral("The server '%1' asks a password of the user '%2'; give it in ~/.pgpass or "
                                     "PGPASSWORD")
                          .arg(host, user);
        else if (why.contains(QLatin1String("authentication failed")) || why.contains(QLatin1String("pg_hba.conf")))
            message = QStringLiteral("The server '%1' refused the login of the user '%2': %3").arg(host, user, why);
        else if (why.contains(QLatin1String("FATAL:")) && !why.contains(QLatin1String("the database system is")))
            message = QStringLiteral("Cannot connect to %1: %2").arg(server_, why); // it answered, and refused
        // Freed here because a constructor that throws gets no destructor call. The texts needed
        // were copied out before.
        libpq().PQfinish(conn_);
        conn_ = nullptr;
        if (message.isEmpty())
            throw ServerUnreachable(QStringLiteral("Cannot connect to %1: %2").arg(server_, why));
        throw DataError(message);
    }
    // What the server says besides results (warnings, notices) is for the administrator.
    libpq().PQsetNoticeProcessor(
        conn_, [](void*, const char* message) { qCInfo(trovelServer).noquote() << "The server says:" << fromServer(message); },
        nullptr);
    if (readOnly_)
        beginReadOnlySession();
}

PostgresConnection::~PostgresConnection() { libpq().PQfinish(conn_); }

void PostgresConnection::beginReadOnlySession()
{
    // This goes through reconnectIfLost() again, also when called from there; with the connection
    // good and away_ clear, that returns without resetting, so the two do not go round in circles.
    PGresult* r = send([](PGconn* c) { return libpq().PQsendQuery(c, readOnlySession); }, Resend::Never);
    if (libpq().PQresultStatus(r) != PGRES_COMMAND_OK)
        fail(r, {});
    libpq().PQclear(r);
}

// A failed transaction counts as open, and so does the unknown state of a bad connection; ask only
// while the connection is good.
bool PostgresConnection::inTransaction() const { return libpq().PQtransactionStatus(conn_) != PQTRANS_IDLE; }

void PostgresConnection::fail(PGresult* result, const QString& context, Resend resend) const
{
    QString message;
    // The server's own text is preferred. A null result, or one that libpq made up, has no such
    // field, and the connection's message serves instead.
    if (result && libpq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
        message = fromServer(libpq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    else
        message = connectionError(conn_);
    // Cleared only after the message was copied out of it.
    libpq().PQclear(result);
    if (libpq().PQstatus(conn_) == CONNECTION_BAD) {
        message = QStringLiteral("The connection to %1 is lost: %2").arg(server_, message);
        if (resend == Resend::Never)
            message += QStringLiteral(" (whether the server made the change is not known)");
    }
    throw DataError(context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

void PostgresConnection::abandon(Resend resend)
{
    // Shutting the socket makes libpq see the connection closed; the next command makes it anew.
    ::shutdown(libpq().PQsocket(conn_), SHUT_RDWR);
    // Reading the shut socket meets its end, on which libpq marks the connection bad. The socket
    // is shut and not closed, because libpq still owns the descriptor.
    libpq().PQconsumeInput(conn_);
    qCWarning(trovelServer).noquote() << "No answer from" << server_ << "within" << answerMs_ / 1000
                                      << "s: the connection is given up";
    QString message = QStringLiteral("The connection to %1 is lost: the server sent nothing for %2 s")
                          .arg(server_)
                          .arg(answerMs_ / 1000);
    if (resend == Resend::Never)
        message += QStringLiteral(" (whether the server made the change is not known)");
    throw DataError(message);
}

void PostgresConnection::waitForData(Resend resend)
{
    pollfd socket{libpq().PQsocket(conn_), POLLIN, 0};
    for (;;) {
        // The limit measures silence and not the whole command: each arrival brings the caller
        // back for a fresh wait, so a long result may take many times the limit. An interrupted
        // poll also starts again in full.
        const int ready = ::poll(&socket, 1, answerMs_ > 0 ? answerMs_ : -1);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return; // a failed poll leaves the reading to tell what is wrong
        if (ready == 0)
            abandon(resend);
    }
}

PGresult* PostgresConnection::endOfCopy()
{
    PGresult* failed = nullptr;
    for (;;) {
        // A connection that turns bad ends the wait; PQgetResult then hands out the error.
        while (libpq().PQisBusy(conn_) && libpq().PQstatus(conn_) == CONNECTION_OK) {
            waitForData(Resend::Never);
            libpq().PQconsumeInput(conn_);
        }
        PGresult* r = libpq().PQgetResult(conn_);
        if (!r)
            return failed;
        // The reading goes on to the null result even after a failure, since the connection takes
        // no further command before it.
        if (libpq().PQresultStatus(r) != PGRES_COMMAND_OK && !failed)
            failed = r;
        else
            libpq().PQclear(r);
    }
}

bool PostgresConnection::resetWithin(int ms)
{
    if (!libpq().PQresetStart(conn_))
        return false;
    QElapsedTimer waited;
    waited.start();
    // libpq asks that a reset just started be treated as if it had last asked for writing.
    for (PostgresPollingStatusType state = PGRES_POLLING_WRITING;;) {
        if (state == PGRES_POLLING_OK)
            return true;
        if (state == PGRES_POLLING_FAILED)
            return false;
        // What is left of the whole time: of 500 ms, after 180 have passed, this step gets 320.
        // The socket is asked for anew each round, as libpq may change it while connecting.
        const int left = ms - int(waited.elapsed());
        pollfd socket{libpq().PQsocket(conn_), short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        // Out of time: the half-made connection is shut and read, so that libpq sees it as bad and
        // it is not taken for a working one.
        if (left <= 0 || ::poll(&socket, 1, left) == 0) {
            ::shutdown(libpq().PQsocket(conn_), SHUT_RDWR);
            libpq().PQconsumeInput(conn_);
            return false;
        }
        state = libpq().PQresetPoll(conn_);
    }
}

void PostgresConnection::reconnectIfLost()
{
    // While the link is known to be down, even a connection that looks whole may be silent: it is made anew, given
    // only a moment, so that a command fails at once when the server is away and goes through when it is back.
    const bool away = away_;
    // The flag was read once into a local, since another thread may change it and the branches
    // below must agree.
    if (libpq().PQstatus(conn_) == CONNECTION_OK && !away) {
        // Noted before the reads below: if they find the connection closed, a transaction begun by
        // the previous command is still known, while a bad connection could no longer tell.
        transactionOpen_ = inTransaction();
        // A server that stopped while the store was idle has said why and closed the connection; libpq sees the close
        // only on a read after the one that took the message.
        constexpr int enoughReads = 8;
        pollfd socket{libpq().PQsocket(conn_), POLLIN, 0};
        // The zero timeout makes this a look without waiting, and the bound keeps a server that
        // goes on sending from holding the command up.
        for (int i = 0; i < enoughReads && libpq().PQstatus(conn_) == CONNECTION_OK && ::poll(&socket, 1, 0) > 0; ++i)
            libpq().PQconsumeInput(conn_);
        if (libpq().PQstatus(conn_) == CONNECTION_OK)
            return;
    }
    // Reached with a good status only when the link is said to be away; otherwise the value noted
    // earlier stands.
    if (libpq().PQstatus(conn_) == CONNECTION_OK)
        transactionOpen_ = inTransaction();
    // Cleared as it is read, so the loss is reported once and the next command may connect again.
    if (std::exchange(transactionOpen_, false))
        throw DataError(QStringLiteral("The connection to %1 is lost, and the transaction open on it with it: %2")
                            .arg(server_, connectionError(conn_)));
    qCInfo(trovelServer).noquote() << "The connection to" << server_ << "is lost; connecting again";
    if (away) {
        constexpr int momentMs = 500;
        if (!resetWithin(momentMs))
            throw ServerUnreachable(QStringLiteral("The connection to %1 is lost and cannot be made again: the server "
                                                   "cannot be reached now")
                                        .arg(server_));
        away_ = false; // the server answered: the feed says so too once it hears it
    } else {
        libpq().PQreset(conn_);
    }
    if (libpq().PQstatus(conn_) != CONNECTION_OK)
        throw DataError(QStringLiteral("The connection to %1 is lost and cannot be made again: %2")
                            .arg(server_, connectionError(conn_)));
    // The setting belonged to the lost session, so the new one needs it again.
    if (readOnly_)
        beginReadOnlySession();
}

PGresult* PostgresConnection::send(const std::function<int(PGconn*)>& dispatch, Resend resend)
{
    // Comes first because a connection in the middle of a copy takes no other command, and would
    // also look as if a transaction were open.
    if (stream_)
        stream_->bufferRest();
    reconnectIfLost();
    const auto run = [&] {
        PGresult* last = nullptr;
        // When the dispatch fails nothing is read, and the empty failed result made below keeps
        // the promise of never returning null.
        if (dispatch(conn_)) {
            for (;;) {
                while (libpq().PQisBusy(conn_) && libpq().PQstatus(conn_) == CONNECTION_OK) {
                    waitForData(resend);
                    libpq().PQconsumeInput(conn_);
                }
                PGresult* r = libpq().PQgetResult(conn_);
                if (!r)
                    break;
                const ExecStatusType status = libpq().PQresultStatus(r);
                // Returned at once: until the copy's data has been moved, PQgetResult would give
                // this same state over and over.
                if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) {
                    libpq().PQclear(last);
                    return r;
                }
                // As PQexec does: the first failure is kept, later results dropped.
                if (last && libpq().PQresultStatus(last) == PGRES_FATAL_ERROR) {
                    libpq().PQclear(r);
                } else {
                    libpq().PQclear(last);
                    last = r;
                }
            }
        }
        return last ? last : libpq().PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
    };
    PGresult* result = run();
    // Not resent inside a transaction, whose earlier commands went down with the connection. A
    // second failure goes to the caller as it is, and a server that fell silent is not asked
    // again, since waitForData() throws past this point.
    if (resend == Resend::OnceWhenLost && libpq().PQresultStatus(result) == PGRES_FATAL_ERROR &&
        libpq().PQstatus(conn_) == CONNECTION_BAD && !transactionOpen_) {
        libpq().PQclear(result);
        reconnectIfLost();
        result = run();
    }
    return result;
}
