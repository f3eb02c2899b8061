// trovel-db: creates, checks, backs up, copies and generates the shop's databases. The program itself never creates
// or alters a table; this tool is the only place that does.

#include "DataError.h"
#include "DemoShop.h"
#include "Generator.h"
#include "SchemaCheck.h"
#include "SchemaSql.h"
#include "ShopCopy.h"
#include "SqliteStore.h"
#include "TrovelVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {
// Goes to stdout with status 0 when help is asked for, and to stderr with status 2 when the
// command is absent or unknown. The list is plain text, so a new command needs a line here as well
// as a row in commands.
const char* const usage =
    "Usage: trovel-db COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  init PATH [--demo]          create a new database with the fifteen tables;\n"
    "                              --demo fills it with a small demo shop\n"
    "  check PATH                  compare a database with the schema\n"
    "  backup PATH DEST            copy a database consistently into a new file, even while it is in use\n"
    "  copy FROM TO                copy every row of a database into a new one, keys kept\n"
    "  generate PATH --scale N     create a large synthetic shop for benchmarks (scale 1: ten years)\n"
    "\n"
    "PATH, FROM and TO are database files or databases on a PostgreSQL server: a postgresql:// URI or a\n"
    "libpq key-value string ('host=... dbname=...'); the password comes from ~/.pgpass or PGPASSWORD.\n"
    "A server database to be created into must exist and be empty (createdb makes one).\n"
    "\n"
    "Run 'trovel-db COMMAND --help' for one command, 'trovel-db --version' for the version.\n";

// Each command's text serves twice: run prints it to stdout for --help, and the command itself
// sends it to stderr through wrongUsage when the number of arguments is wrong.
const char* const initUsage =
    "Usage: trovel-db init PATH [--demo]\n"
    "Creates a new database file at PATH with the fifteen empty tables of the shop.\n"
    "Refuses to touch an existing file. --demo fills it with a small demo shop.\n"
    "PATH may name an empty database on a PostgreSQL server instead (a postgresql:// URI or 'host=... dbname=...').\n";
const char* const checkUsage =
    "Usage: trovel-db check PATH\n"
    "Lists every missing table, missing column and column of another kind, every key or integer column holding\n"
    "values outside the 32-bit range, every text column holding values longer than its width, and what SQLite's\n"
    "integrity check finds. Exit status 0 only when PATH matches.\n"
    "PATH may name a database on a PostgreSQL server instead (a postgresql:// URI or 'host=... dbname=...'): each\n"
    "table's trigger must then tell other terminals of every row inserted, updated or deleted, as init makes it.\n";
const char* const backupUsage =
    "Usage: trovel-db backup PATH DEST\n"
    "Writes a consistent copy of PATH to the new database file DEST while other programs may be using PATH.\n"
    "PATH may name a database on a PostgreSQL server: DEST then holds every row of its fifteen tables as of one\n"
    "moment, with the same keys. DEST must be a file path that does not exist yet.\n";
const char* const copyUsage =
    "Usage: trovel-db copy FROM TO\n"
    "Copies every row of the fifteen tables of FROM into TO, keys kept, all of FROM read as of one moment.\n"
    "Either may be a database file or a database on a PostgreSQL server (a postgresql:// URI or\n"
    "'host=... dbname=...'): file to server moves a shop onto a server. TO must be a new file or an empty server\n"
    "database; it is created with the schema, and on a server new rows get keys above the copied ones.\n"
    "Refuses a FROM that does not match the schema. When the copy fails, TO is left as it was.\n";
const char* const generateUsage =
    "Usage: trovel-db generate PATH --scale N\n"
    "Creates a new database file at PATH holding a synthetic shop: scale 1 is about ten years of one shop\n"
    "(20 000 goods, 1 000 000 sales, ...); a fractional scale such as 0.01 makes a proportionally smaller one.\n"
    "The same scale always gives the same rows. PATH may name an empty database on a PostgreSQL server instead.\n";

// Returns the exit status, so that a command can end with "return fail(...)". Status 1 means that
// the work was refused or failed, or that the check found differences.
int fail(const QString& message)
{
    std::fprintf(stderr, "trovel-db: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// The text already ends in a newline, so it is written as it stands. Status 2 lets a script tell a
// wrong command line from a failed command.
int wrongUsage(const char* text)
{
    std::fputs(text, stderr);
    return 2;
}

// Looks at every argument, whatever its place: "init shop.db --demo -h" prints the usage and
// creates nothing.
bool wantsHelp(const QStringList& args) { return args.contains("--help") || args.contains("-h"); }

// "1 problem", "2 problems".
QString counted(qint64 count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// One command: its name, its usage, the options it takes (those in valued take the next argument) and what it does.
struct Command {
    const char* name;
    const char* usage;
    // Flags that stand alone. An option in valued need not be repeated here, since unknownOption
    // looks at valued first.
    QStringList options;
    QStringList valued;
    // Gets the arguments after the command's name, options still among them, and returns the exit
    // status. A DataError is left for main to catch.
    int (*run)(const QStringList& args);
};

// The first argument that looks like an option the command does not take; empty when there is none. The value after
// a valued option is never taken for an option, so that "--scale -1" reaches the scale's own check.
QString unknownOption(const Command& command, const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        // For "shop.db --scale -1" the match at index 1 moves i on to 2 and the loop's own step
        // passes over "-1". When the valued option comes last, i just runs past the end and the
        // loop stops; generate then finds the value absent.
        if (command.valued.contains(args[i]))
            ++i;
        else if (args[i].startsWith(QLatin1Char('-')) && args[i].size() > 1 && !command.options.contains(args[i]))
            return args[i];
    }
    return {};
}

int init(const QStringList& args)
{
    const bool demo = args.contains("--demo");
    // With the flag taken out, exactly one argument must remain, the path, so --demo may stand
    // before or after it.
    QStringList rest = args;
    rest.removeAll("--demo");
    if (rest.size() != 1)
        return wrongUsage(initUsage);
    const QString path = rest[0];
    // The filling function is handed to createDatabase rather than called afterwards, the same way
    // generate passes its own.
    if (demo)
        createDatabase(path, fillDemoShop);
    else
        createDatabase(path);
    std::printf("Created %s%s\n", path.toLocal8Bit().constData(), demo ? " with the demo shop" : "");
    return 0;
}

int check(const QStringList& args)
{
    if (args.size() != 1)
        return wrongUsage(checkUsage);
    // Checking changes nothing, not even the journal mode.
    const auto store = Store::open(args[0], Store::Options{.readOnly = true});
    // Each problem is a line on stdout and the summary goes to stderr, so the list can be piped on
    // its own. Two problems give two lines, then "(2 problems)" and status 1.
    const QStringList problems = schemaProblems(*store);
    for (const QString& p : problems)
        std::printf("%s\n", p.toLocal8Bit().constData());
    if (!problems.isEmpty())
        return fail(QStringLiteral("%1 does not match the schema (%2)")
                        .arg(args[0], counted(problems.size(), "problem", "problems")));
    std::printf("%s matches the schema\n", args[0].toLocal8Bit().constData());
    return 0;
}

// The progress callback copyShop gets from backup and copy. It writes to stderr to keep stdout for
// the final message; names are padded to 22 so that the row counts line up.
void tellTableCopied(const QString& table, qint64 rows)
{
    std::fprintf(stderr, "copied %-22s %s\n", table.toLocal8Bit().constData(),
                 counted(rows, "row", "rows").toLocal8Bit().constData());
}

int backup(const QStringList& args)
{
    if (args.size() != 2)
        return wrongUsage(backupUsage);
    // Both checks on DEST come before the source is opened. The server test goes first because a
    // server address is no file path to look up.
    if (Store::isServer(args[1]))
        return fail(QStringLiteral("backup writes a database file: DEST must be a file path (trovel-db copy fills a "
                                   "server database)"));
    if (QFileInfo::exists(args[1]))
        return fail(QStringLiteral("'%1' already exists").arg(args[1]));
    // A server source is copied table by table through copyShop, with a progress line for each
    // table; a file goes through the SQLite store's own backup, which reports no tables here.
    if (Store::isServer(args[0])) {
        copyShop(args[0], args[1], tellTableCopied);
    } else {
        SqliteStore store(args[0]);
        store.backupTo(args[1]);
    }
    std::printf("Copied %s to %s\n", args[0].toLocal8Bit().constData(), args[1].toLocal8Bit().constData());
    return 0;
}

int copy(const QStringList& args)
{
    if (args.size() != 2)
        return wrongUsage(copyUsage);
    // TO is not looked at here, unlike DEST in backup: it may be a server, and any DataError the
    // copy throws ends in main with status 1.
    copyShop(args[0], args[1], tellTableCopied);
    std::printf("Copied %s to %s\n", args[0].toLocal8Bit().constData(), args[1].toLocal8Bit().constData());
    return 0;
}

int generate(const QStringList& args)
{
    const qsizetype at = args.indexOf("--scale");
    // Three arguments are PATH, --scale and N. The option may be at index 0 or 1 only; at 2 there
    // would be no args[at + 1] to read.
    if (args.size() != 3 || at < 0 || at > 1)
        return wrongUsage(generateUsage);
    bool ok = false;
    // The number is read in the C locale whatever the user's settings are, so a fraction takes a
    // point: 0.01.
    const double scale = args[at + 1].toDouble(&ok);
    if (!ok || !(scale > 0) || scale > 100)
        return fail(QStringLiteral("the scale must be a number above 0 and at most 100, not '%1'").arg(args[at + 1]));
    // "--scale N PATH" has the option at 0 and the path at 2; "PATH --scale N" has the path at 0.
    const QString path = args[at == 0 ? 2 : 0];
    // No percentage equals -1, so the first report is printed even at 0.
    int lastPercent = -1;
    createDatabase(path, [&](Store& store) {
        generateShop(store, scale, [&](const char* table, double done) {
            // Cut to a whole percent: 0.129 gives 12, and the line is rewritten only when that
            // number changes, however often the generator reports.
            const int percent = int(done * 100);
            if (percent == lastPercent)
                return;
            lastPercent = percent;
            // The carriage return makes each report overwrite the one before, and the fixed widths
            // cover the remains of a longer table name.
            std::fprintf(stderr, "\rgenerating %-22s %3d%%", table, percent);
            std::fflush(stderr);
        });
    });
    // Ends the progress line, which has no newline of its own, so that the next message starts on
    // a fresh one.
    std::fprintf(stderr, "\n");
    std::printf("Generated %s at scale %g\n", path.toLocal8Bit().constData(), scale);
    return 0;
}

// The only place that ties a name to its function; main searches it in order. A command with both
// lists empty takes no option except help, which run handles before looking at them.
const Command commands[] = {
    {"init", initUsage, {"--demo"}, {}, init},
    {"check", checkUsage, {}, {}, check},
    {"backup", backupUsage, {}, {}, backup},
    {"copy", copyUsage, {}, {}, copy},
    {"generate", generateUsage, {}, {"--scale"}, generate},
};

// Help is answered first, then unknown options are refused, so a command's function can count its
// arguments without meeting a stray option.
int run(const Command& command, const QStringList& args)
{
    if (wantsHelp(args))
        return std::fputs(command.usage, stdout), 0;
    if (const QString option = unknownOption(command, args); !option.isEmpty()) {
        std::fprintf(stderr, "trovel-db %s: unknown option '%s'\nRun 'trovel-db %s --help' for its usage.\n",
                     command.name, option.toLocal8Bit().constData(), command.name);
        return 2;
    }
    return command.run(args);
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return wrongUsage(usage);
    // Needs the check for an empty list above. What is left in args belongs to the command alone.
    const QString command = args.takeFirst();
    // The one place where a DataError from any command becomes a message and status 1; the
    // commands print their success line only after the work has returned.
    try {
        if (command == "--help" || command == "-h" || command == "help")
            return std::fputs(usage, stdout), 0;
        if (command == "--version")
            return std::printf("trovel-db %s\n", trovelVersion), 0;
        for (const Command& known : commands)
            if (command == QLatin1String(known.name))
                return run(known, args);
        // Only the wording depends on this: "-x" is called an unknown option, "chek" an unknown
        // command, and both end with the usage and status 2.
        const char* what = command.startsWith(QLatin1Char('-')) ? "option" : "command";
        std::fprintf(stderr, "trovel-db: unknown %s '%s'\n\n", what, command.toLocal8Bit().constData());
        return wrongUsage(usage);
    } catch (const DataError& e) {
        return fail(e.message());
    }
}
