// trovel-db: creates, checks, backs up and generates the shop's database files. The program itself never creates
// or alters a table; this tool is the only place that does.

#include "DataError.h"
#include "DemoShop.h"
#include "Generator.h"
#include "SchemaCheck.h"
#include "SchemaSql.h"
#include "SqliteStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {
const char* const usage =
    "Usage: trovel-db COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  init PATH [--demo]          create a new database file with the fifteen tables;\n"
    "                              --demo fills it with a small demo shop\n"
    "  check PATH                  compare a database file with the schema\n"
    "  backup PATH DEST            copy a database file consistently, even while it is in use\n"
    "  generate PATH --scale N     create a large synthetic shop for benchmarks (scale 1: ten years)\n"
    "\n"
    "init and check also take a database on a PostgreSQL server for PATH: a postgresql:// URI or a\n"
    "libpq key-value string ('host=... dbname=...'); the password comes from ~/.pgpass or PGPASSWORD.\n"
    "\n"
    "Run 'trovel-db COMMAND --help' for one command.\n";

const char* const initUsage =
    "Usage: trovel-db init PATH [--demo]\n"
    "Creates a new database file at PATH with the fifteen empty tables of the shop.\n"
    "Refuses to touch an existing file. --demo fills it with a small demo shop.\n"
    "PATH may name an empty database on a PostgreSQL server instead (a postgresql:// URI or 'host=... dbname=...').\n";
const char* const checkUsage =
    "Usage: trovel-db check PATH\n"
    "Lists every missing table, missing column and column of another kind, every key or integer column holding\n"
    "values outside the 32-bit range, and what SQLite's integrity check finds. Exit status 0 only when PATH matches.\n"
    "PATH may name a database on a PostgreSQL server instead (a postgresql:// URI or 'host=... dbname=...').\n";
const char* const backupUsage =
    "Usage: trovel-db backup PATH DEST\n"
    "Writes a consistent copy of PATH to DEST while other programs may be using PATH. Refuses an existing DEST.\n";
const char* const generateUsage =
    "Usage: trovel-db generate PATH --scale N\n"
    "Creates a new database file at PATH holding a synthetic shop: scale 1 is about ten years of one shop\n"
    "(20 000 goods, 1 000 000 sales, ...); a fractional scale such as 0.01 makes a proportionally smaller one.\n"
    "The same scale always gives the same rows.\n";

int fail(const QString& message)
{
    std::fprintf(stderr, "trovel-db: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int wrongUsage(const char* text)
{
    std::fputs(text, stderr);
    return 2;
}

bool wantsHelp(const QStringList& args) { return args.contains("--help") || args.contains("-h"); }

int init(const QStringList& args)
{
    if (wantsHelp(args))
        return std::fputs(initUsage, stdout), 0;
    const bool demo = args.contains("--demo");
    QStringList rest = args;
    rest.removeAll("--demo");
    if (rest.size() != 1 || rest[0].startsWith("--"))
        return wrongUsage(initUsage);
    const QString path = rest[0];
    createDatabase(path);
    if (demo) {
        try {
            const auto store = Store::open(path);
            fillDemoShop(*store);
        } catch (const DataError&) {
            if (!Store::isServer(path))
                QFile::remove(path);
            throw;
        }
    }
    std::printf("Created %s%s\n", path.toLocal8Bit().constData(), demo ? " with the demo shop" : "");
    return 0;
}

int check(const QStringList& args)
{
    if (wantsHelp(args))
        return std::fputs(checkUsage, stdout), 0;
    if (args.size() != 1)
        return wrongUsage(checkUsage);
    // Checking changes nothing, not even the journal mode.
    const auto store = Store::open(args[0], Store::Options{.readOnly = true});
    const QStringList problems = schemaProblems(*store);
    for (const QString& p : problems)
        std::printf("%s\n", p.toLocal8Bit().constData());
    if (!problems.isEmpty())
        return fail(QStringLiteral("%1 does not match the schema (%2 problems)").arg(args[0]).arg(problems.size()));
    std::printf("%s matches the schema\n", args[0].toLocal8Bit().constData());
    return 0;
}

int backup(const QStringList& args)
{
    if (wantsHelp(args))
        return std::fputs(backupUsage, stdout), 0;
    if (args.size() != 2)
        return wrongUsage(backupUsage);
    if (Store::isServer(args[0]) || Store::isServer(args[1]))
        return fail(QStringLiteral("backup copies database files only"));
    if (QFileInfo::exists(args[1]))
        return fail(QStringLiteral("'%1' already exists").arg(args[1]));
    SqliteStore store(args[0]);
    store.backupTo(args[1]);
    std::printf("Copied %s to %s\n", args[0].toLocal8Bit().constData(), args[1].toLocal8Bit().constData());
    return 0;
}

int generate(const QStringList& args)
{
    if (wantsHelp(args))
        return std::fputs(generateUsage, stdout), 0;
    const qsizetype at = args.indexOf("--scale");
    if (args.size() != 3 || at < 0 || at > 1)
        return wrongUsage(generateUsage);
    bool ok = false;
    const double scale = args[at + 1].toDouble(&ok);
    if (!ok || !(scale > 0) || scale > 100)
        return fail(QStringLiteral("the scale must be a number above 0 and at most 100, not '%1'").arg(args[at + 1]));
    const QString path = args[at == 0 ? 2 : 0];
    if (Store::isServer(path))
        return fail(QStringLiteral("generate creates database files only"));
    createDatabase(path);
    try {
        SqliteStore store(path);
        int lastPercent = -1;
        generateShop(store, scale, [&](const char* table, double done) {
            const int percent = int(done * 100);
            if (percent == lastPercent)
                return;
            lastPercent = percent;
            std::fprintf(stderr, "\rgenerating %-22s %3d%%", table, percent);
            std::fflush(stderr);
        });
        std::fprintf(stderr, "\n");
    } catch (const DataError&) {
        QFile::remove(path);
        throw;
    }
    std::printf("Generated %s at scale %g\n", path.toLocal8Bit().constData(), scale);
    return 0;
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return wrongUsage(usage);
    const QString command = args.takeFirst();
    try {
        if (command == "--help" || command == "-h" || command == "help")
            return std::fputs(usage, stdout), 0;
        if (command == "init")
            return init(args);
        if (command == "check")
            return check(args);
        if (command == "backup")
            return backup(args);
        if (command == "generate")
            return generate(args);
        std::fprintf(stderr, "trovel-db: unknown command '%s'\n\n", command.toLocal8Bit().constData());
        return wrongUsage(usage);
    } catch (const DataError& e) {
        return fail(e.message());
    }
}
