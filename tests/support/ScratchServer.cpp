/*
 * Provides PostgreSQL databases for tests, either on a cluster it creates for itself or on a
 * server named by a conninfo. The constructor picks one of two Server implementations, and the
 * other calls go through that interface. newDatabase connects with the administrative conninfo,
 * creates the database and returns the conninfo that reaches it. Cleaning up is left to the
 * destructors: the private cluster is stopped and its folder removed, while a given server has the
 * created databases dropped.
 */
#include "ScratchServer.h"

#include "DataError.h"
#include "PostgresStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
// Runs a program to its end, its standard output and error written to `log`; true when it exited with status 0.
// posix_spawn rather than QProcess: Qt starts a child inside the parent's memory before it executes the program, out
// of ThreadSanitizer's sight, which then takes what the child did for the parent thread's own doings and reports
// races that are none.
bool runProgram(const QStringList& command, const QString& log)
{
    // args owns the bytes that argv points into, so it is filled before any pointer is taken and
    // must outlive the spawn.
    std::vector<QByteArray> args;
    for (const QString& arg : command)
        args.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const QByteArray logPath = log.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This must follow the opening of standard output: it copies that descriptor, so both streams
    // share one file and one write position.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // A name without a slash, such as pg_config or runuser, is looked up on PATH.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The wait happens only if the spawn succeeded, and a program ended by a signal counts as
    // failed.
    return started == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An unreadable file gives the same empty string as an empty one.
QString contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}
}

// What the two kinds of server share. Stopping and starting throw unless overridden, so a test
// that needs them has to run on the private cluster.
class ScratchServer::Server {
public:
    virtual ~Server() = default;
    virtual const QString& admin() const = 0;
    virtual QString source(const QString& database) = 0;
    virtual void stop(const QString&) { throw std::runtime_error("a named server is not stopped by the tests"); }
    virtual void start() { throw std::runtime_error("a named server is not started by the tests"); }
};

// A throwaway PostgreSQL cluster in a temporary folder, trusting whoever reaches its socket there.
class ScratchServer::PrivateCluster final : public Server {
public:
    // The steps depend on each other: the tool log lies in the folder, the folder must change
    // owner before initdb writes into it as postgres, and the server can start only once initdb
    // has made the data directory.
    PrivateCluster() : folder_(QDir::tempPath() + QStringLiteral("/trovel-pg-XXXXXX"))
    {
        if (!folder_.isValid())
            throw std::runtime_error("no temporary folder for the scratch PostgreSQL cluster");
        bin_ = serverPrograms(toolLog());
        // The server refuses to run as root: it runs as the postgres user, who must own its folder.
        if (::geteuid() == 0) {
            const passwd* pg = ::getpwnam("postgres");
            if (!pg)
                throw std::runtime_error("running as root needs the postgres user to start the scratch cluster");
            if (::chown(folder_.path().toLocal8Bit().constData(), pg->pw_uid, pg->pw_gid) != 0)
                throw std::runtime_error("cannot hand the scratch cluster's folder to the postgres user");
            asUser_ = QStringLiteral("postgres");
        }
        run(QStringLiteral("initdb"), {"-D", data(), "-A", "trust", "-U", "trovel", "-E", "UTF8", "--locale=C"});
        start();
        admin_ = QStringLiteral("host=%1 user=trovel dbname=postgres").arg(folder_.path());
    }
    // Calls runProgram rather than run, because run throws and a destructor must not. An immediate
    // stop skips the orderly shutdown, which costs nothing as the data is thrown away. The body
    // runs before the members are destroyed, so the server is down before folder_ deletes its
    // files.
    ~PrivateCluster() override
    {
        if (started_)
            runProgram(command(QStringLiteral("pg_ctl")) + QStringList{"stop", "-m", "immediate", "-w", "-D", data()},
                       toolLog());
    }

    void start() override
    {
        // An empty listen_addresses turns TCP off, leaving the socket in the folder as the way in,
        // so no port of the machine is taken. -w waits until the server accepts connections.
        run(QStringLiteral("pg_ctl"), {"start", "-w", "-D", data(), "-l", folder_.filePath(QStringLiteral("server.log")),
                                       "-o", QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off").arg(folder_.path())});
        started_ = true;
    }
    void stop(const QString& mode) override
    {
        run(QStringLiteral("pg_ctl"), {"stop", "-w", "-m", mode, "-D", data()});
        // Reached only when pg_ctl succeeded; after a failed stop the destructor still tries
        // again.
        started_ = false;
    }

    const QString& admin() const override { return admin_; }
    QString source(const QString& database) override
    {
        // libpq takes a host that begins with a slash as the directory of a socket.
        return QStringLiteral("host=%1 user=trovel dbname=%2").arg(folder_.path(), database);
    }

private:
    QString data() const { return folder_.filePath(QStringLiteral("data")); }
    // What the last program run wrote.
    QString toolLog() const { return folder_.filePath(QStringLiteral("tool.log")); }
    static QString serverPrograms(const QString& log)
    {
        // pg_config may be present without the server programs, so its answer counts only if
        // initdb is there. Otherwise the versioned folders are tried in descending order of name.
        const QString dir = runProgram({QStringLiteral("pg_config"), QStringLiteral("--bindir")}, log)
                                ? contentsOf(log).trimmed()
                                : QString();
        if (QFileInfo::exists(dir + QStringLiteral("/initdb")))
            return dir;
        for (const QFileInfo& version : QDir(QStringLiteral("/usr/lib/postgresql")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
            if (QFileInfo::exists(version.filePath() + QStringLiteral("/bin/initdb")))
                return version.filePath() + QStringLiteral("/bin");
        throw std::runtime_error("no PostgreSQL server programs (initdb, pg_ctl) are installed");
    }
    // When running as root, the program is started through runuser as postgres; "--" keeps runuser
    // from reading the program's options as its own.
    QStringList command(const QString& program) const
    {
        const QString path = bin_ + QLatin1Char('/') + program;
        return asUser_.isEmpty() ? QStringList{path} : QStringList{"runuser", "-u", asUser_, "--", path};
    }
    void run(const QString& program, const QStringList& args) const
    {
        if (!runProgram(command(program) + args, toolLog()))
            throw std::runtime_error(
                (program + QStringLiteral(" failed for the scratch cluster: ") + contentsOf(toolLog())).toStdString());
    }

    QTemporaryDir folder_;
    QString bin_;
    QString asUser_;
    QString admin_;
    bool started_ = false;
};

// A server named by a conninfo: the databases made on it are dropped at exit.
class ScratchServer::GivenServer final : public Server {
public:
    explicit GivenServer(QString conninfo) : admin_(std::move(conninfo)) {}
    ~GivenServer() override
    {
        try {
            PostgresStore admin(admin_, {});
            // IF EXISTS passes over a database that is already gone, and FORCE ends sessions still
            // connected, which would otherwise block the drop.
            for (const QString& name : made_)
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (const DataError&) {
            // The server went away first: nothing is left to drop.
        }
    }
    const QString& admin() const override { return admin_; }
    // Rebuilds the administrative conninfo with another database name, keeping the other options
    // that have a value. Values are quoted, and backslashes are escaped before quotes, since the
    // reverse order would double the backslash just added: o'x becomes 'o\'x'.
    QString source(const QString& database) override
    {
        made_ << database;
        char* error = nullptr;
        PQconninfoOption* options = PQconninfoParse(admin_.toUtf8().constData(), &error);
        PQfreemem(error);
        QStringList pairs;
        for (const PQconninfoOption* o = options; o && o->keyword; ++o)
            if (o->val && *o->val && qstrcmp(o->keyword, "dbname") != 0)
                pairs << QStringLiteral("%1='%2'").arg(QString::fromUtf8(o->keyword),
                                                       QString::fromUtf8(o->val)
                                                           .replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                                                           .replace(QLatin1Char('\''), QLatin1String("\\'")));
        PQconninfoFree(options);
        // The name needs no quoting because newDatabase has admitted only plain identifiers.
        return (pairs << QStringLiteral("dbname=%1").arg(database)).join(QLatin1Char(' '));
    }

private:
    QString admin_;
    QStringList made_;
};

ScratchServer::ScratchServer(const QString& conninfo)
{
    if (conninfo.isEmpty())
        server_ = std::make_unique<PrivateCluster>();
    else
        server_ = std::make_unique<GivenServer>(conninfo);
}

// Defined here because destroying the owned Server needs its complete type.
ScratchServer::~ScratchServer() = default;

void ScratchServer::stop(const QString& mode) { server_->stop(mode); }

void ScratchServer::start() { server_->start(); }

QString ScratchServer::newDatabase(const QString& name)
{
    // The name goes into the statement unquoted: it must be a plain identifier.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw std::runtime_error("a scratch database's name must be a plain identifier");
    try {
        PostgresStore(server_->admin(), {}).execute(QStringLiteral("CREATE DATABASE %1").arg(name));
    } catch (const DataError& e) {
        throw std::runtime_error(e.what());
    }
    // Asked for only after the creation succeeded, so a given server lists for dropping just the
    // databases made here.
    return server_->source(name);
}
