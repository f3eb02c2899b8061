/*
 * Listens on a session of its own for rows that other sessions change, and queues them for the
 * program's thread. The constructor tries the first LISTEN on the caller's thread; start() then
 * gives the listener to a thread that takes notices, probes a quiet server and connects again
 * after a loss. What it learns is stored under the mutex by tell(), which then calls the wake
 * function, and take() swaps the queue out and drops the writer's own changes. The stop eventfd
 * cuts the feed's polls short, so that the destructor can join the thread.
 */
#include "PostgresChangeFeed.h"

#include "DataError.h"
#include "LibPq.h"
#include "Logging.h"
#include "PostgresDataSource.h"
#include "PostgresStore.h"

#include <QElapsedTimer>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
const char* const channel = "trovel_rows";
const char* const function = "trovel_row_changed";
constexpr int retryMs = 1000;
}

PostgresChangeFeed::PostgresChangeFeed(const PostgresStore& writer) : writer_(writer)
{
    const int connectSeconds = PostgresDataSource(writer.path()).connectSeconds();
    // A timeout of 7 seconds gives 7000 ms; zero or less keeps the default of 5000, so that a
    // quiet server is still probed.
    if (connectSeconds > 0)
        quietMs_ = connectSeconds * 1000;
    stopSignal_ = ::eventfd(0, EFD_CLOEXEC);
    // No lock is needed for reachable_ here: the thread that shares it starts only in start().
    if (!listen()) {
        reachable_ = false;
        writer_.setServerAway(true);
    }
}

PostgresChangeFeed::~PostgresChangeFeed()
{
    // The flag is set before the eventfd is written, so that the thread finds it set when the
    // write wakes it. Nobody reads the eventfd, so it stays readable and later polls on it return
    // at once too.
    stopping_ = true;
    if (stopSignal_ >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const auto written = ::write(stopSignal_, &one, sizeof one);
    }
    if (thread_.joinable())
        thread_.join();
    if (stopSignal_ >= 0)
        ::close(stopSignal_);
}

void PostgresChangeFeed::start(std::function<void()> wake)
{
    // Set before the thread exists, because the thread reads wake_ without a lock.
    wake_ = std::move(wake);
    // Read before the thread starts, since the thread may change it from then on. The wake below
    // passes on a failure the constructor met when there was no one to tell.
    const bool tellUnreachable = !reachable_;
    thread_ = std::thread([this] { run(); });
    if (tellUnreachable && wake_)
        wake_();
}

bool PostgresChangeFeed::listen()
{
    try {
        auto listener = std::make_unique<PostgresStore>(writer_.path(), PostgresStore::Options{});
        listener->execute(QStringLiteral("LISTEN %1").arg(QLatin1String(channel)));
        // Assigned only once LISTEN has succeeded: a listener that is set is one that listens,
        // which the loop relies on.
        listener_ = std::move(listener);
        return true;
    } catch (const DataError& e) {
        qCDebug(trovelServer).noquote() << "Listening for changes failed:" << e.message();
        return false;
    }
}

void PostgresChangeFeed::tell(const std::function<void()>& change)
{
    {
        // The lock ends before wake_ is called, so that a wake function that calls take() at once
        // does not deadlock.
        const std::lock_guard lock(mutex_);
        change();
    }
    if (wake_)
        wake_();
}

void PostgresChangeFeed::lose()
{
    listener_.reset();
    qCWarning(trovelServer) << "The change feed lost the server";
}

bool PostgresChangeFeed::waitForSocket(int ms)
{
    pollfd watched[2] = {{libpq().PQsocket(listener_->handle()), POLLIN, 0}, {stopSignal_, POLLIN, 0}};
    const int ready = ::poll(watched, 2, ms);
    // False on the time limit and also when only the stop signal came, so callers look at
    // stopping_ afterwards. A hang-up or an error counts as readable: the read that follows then
    // finds the connection broken.
    return ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool PostgresChangeFeed::takeNotices()
{
    PGconn* conn = listener_->handle();
    if (!libpq().PQconsumeInput(conn) || libpq().PQstatus(conn) == CONNECTION_BAD)
        return false;
    std::vector<Heard> heard;
    while (PGnotify* notice = libpq().PQnotifies(conn)) {
        // "<key> <table>": the table's name may hold anything, the key never a blank.
        const QString payload = QString::fromUtf8(notice->extra);
        const int process = notice->be_pid;
        libpq().PQfreemem(notice);
        // Splits at the first blank only: "42 order lines" gives the key 42 and the table "order
        // lines". Without a blank the index is -1 and the notice is dropped, as it is when the key
        // is not a number.
        const qsizetype blank = payload.indexOf(QLatin1Char(' '));
        bool ok = false;
        const qint64 key = payload.left(blank).toLongLong(&ok);
        if (blank > 0 && ok)
            heard.push_back(Heard{process, RowChange{payload.mid(blank + 1), key}});
    }
    if (!heard.empty())
        tell([&] { heard_.insert(heard_.end(), heard.begin(), heard.end()); });
    return true;
}

void PostgresChangeFeed::run()
{
    // Nothing may leave a thread: a failure the loop does not expect ends the listening, said in the log.
    try {
        listenUntilStopped();
    } catch (const std::exception& e) {
        qCCritical(trovelServer).noquote() << "The change feed stopped:" << e.what();
    } catch (...) {
        qCCritical(trovelServer) << "The change feed stopped";
    }
}

void PostgresChangeFeed::listenUntilStopped()
{
    while (!stopping_) {
        if (!listener_) {
            if (!listen()) {
                // Said on each failed attempt, because the writer's connection clears its own flag
                // when it gets through by itself.
                writer_.setServerAway(true);
                bool wasReachable = false;
                {
                    const std::lock_guard lock(mutex_);
                    // The old value is taken so that one outage is logged and woken for once, not
                    // every second.
                    wasReachable = std::exchange(reachable_, false);
                }
                if (wasReachable) {
                    qCWarning(trovelServer) << "The server cannot be reached; trying again every second";
                    if (wake_)
                        wake_();
                }
                // The pause between attempts, cut short by the stop signal.
                pollfd stop{stopSignal_, POLLIN, 0};
                ::poll(&stop, 1, retryMs);
                continue;
            }
            writer_.setServerAway(false);
            qCInfo(trovelServer) << "The change feed is listening again";
            // Notices sent while nobody listened are not delivered later, so missed_ tells the
            // reader to read everything again.
            tell([&] {
                reachable_ = true;
                missed_ = true;
                heard_.clear(); // what was read anew covers them
            });
            continue;
        }
        if (waitForSocket(quietMs_)) {
            if (!stopping_ && !takeNotices())
                lose();
            continue;
        }
        if (stopping_)
            break;
        // A quiet spell: the server must still answer a trivial question within the same time.
        PGconn* conn = listener_->handle();
        // Only queued here, so that the reply can be waited for with a limit and the stop signal
        // still heard.
        bool answered = libpq().PQsendQuery(conn, "SELECT 1") == 1;
        QElapsedTimer waited;
        waited.start();
        while (answered && libpq().PQisBusy(conn)) {
            // The limit covers the whole answer: with 5000 ms and 1200 gone, the next wait gets
            // 3800.
            const int left = quietMs_ - int(waited.elapsed());
            answered = left > 0 && waitForSocket(left) && libpq().PQconsumeInput(conn) == 1;
            if (stopping_)
                return;
        }
        // Results are read until null, since libpq accepts no new command on the connection before
        // that.
        while (answered) {
            PGresult* r = libpq().PQgetResult(conn);
            if (!r)
                break;
            answered = libpq().PQresultStatus(r) == PGRES_TUPLES_OK;
            libpq().PQclear(r);
        }
        // Notices may have come in with the answer. They are in libpq's memory by now, so the
        // socket need not turn readable for them again, and they are taken here.
        if (!answered || !takeNotices()) {
            writer_.setServerAway(true);
            lose();
        }
    }
}

ChangeFeed::News PostgresChangeFeed::take()
{
    std::vector<Heard> heard;
    News news;
    {
        const std::lock_guard lock(mutex_);
        heard.swap(heard_);
        news.reachable = reachable_;
        news.missed = std::exchange(missed_, false);
    }
    // The writer's session is asked here, on the program's thread, which alone uses it.
    const int ours = writer_.sessionProcess();
    // The triggers fire for the writer's own session as well; its notices are known by the server
    // process that sent them.
    for (Heard& h : heard)
        if (h.process != ours)
            news.changes.push_back(std::move(h.change));
    return news;
}

QString PostgresChangeFeed::notifyFunctionBody()
{
    // A row of the table orders with the key 42 sends "42 orders". The setting reads as NULL where
    // it was never set, and IS DISTINCT FROM counts that as not 'on', so the notice goes out.
    return QStringLiteral("\n"
                          "BEGIN\n"
                          "  IF current_setting('trovel.quiet', true) IS DISTINCT FROM 'on' THEN\n"
                          "    PERFORM pg_notify('%1', (to_jsonb(CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END) ->> "
                          "TG_ARGV[0]) || ' ' || TG_TABLE_NAME);\n"
                          "  END IF;\n"
                          "  RETURN NULL;\n"
                          "END\n")
        .arg(QLatin1String(channel));
}

QString PostgresChangeFeed::notifyFunctionSql()
{
    return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$%2$body$")
        .arg(QLatin1String(function), notifyFunctionBody());
}

QString PostgresChangeFeed::triggerName() { return QString::fromLatin1(function); }

QString PostgresChangeFeed::triggerSql(const QString& table, const QString& keyColumn)
{
    // The key column is passed as a string literal, so a quote in it is doubled: o'id becomes
    // 'o''id'. The table is an identifier and is quoted as one.
    QString key = keyColumn;
    key.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION "
                          "%1('%3')")
        .arg(QLatin1String(function), PostgresStore::quoted(table), key);
}
