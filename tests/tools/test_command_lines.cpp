#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// What the program and the two tools answer on the command line, one table: the help and the version print and end
// without a display or a database, an unknown option is named, a path that is no shop database is told in one line.
namespace {

struct CommandLineCase {
    const char* name;
    const char* program; // the built binary
    std::vector<const char*> args; // {db} a demo shop, {partial} a shop without the table Bonus, {folder} a folder,
                                   // {text} a text file, {empty} an empty file, {out} a PDF to write
    int exitCode;
    const char* out; // a part of standard output; empty: nothing at all
    const char* err; // standard error exactly, the same placeholders; empty: nothing at all
    bool usageFollows = false; // the usage follows err on standard error
};
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

const CommandLineCase cases[] = {
    {"programVersion", TROVEL_PROGRAM, {"--version"}, 0, "trovel " TROVEL_VERSION "\n", ""},
    {"programHelp", TROVEL_PROGRAM, {"--help"}, 0, "Использование: trovel [ПАРАМЕТР]", ""},
    {"programShortHelp", TROVEL_PROGRAM, {"-h"}, 0, "--hash-password", ""},
    {"programUnknownOption", TROVEL_PROGRAM, {"--frobnicate"}, 2, "",
     "trovel: неизвестный параметр «--frobnicate»\nСправка: trovel --help\n"},
    {"programStrayArgument", TROVEL_PROGRAM, {"{db}"}, 2, "", "trovel: лишний аргумент «{db}»\nСправка: trovel --help\n"},
    {"programHashWithMore", TROVEL_PROGRAM, {"--hash-password", "secret"}, 2, "",
     "trovel: лишний аргумент «secret»\nСправка: trovel --help\n"},

    {"dbVersion", TROVEL_DB_TOOL, {"--version"}, 0, "trovel-db " TROVEL_VERSION "\n", ""},
    {"dbUnknownOption", TROVEL_DB_TOOL, {"init", "{out}", "--demos"}, 2, "",
     "trovel-db init: unknown option '--demos'\nRun 'trovel-db init --help' for its usage.\n"},
    {"dbUnknownTopOption", TROVEL_DB_TOOL, {"--frobnicate"}, 2, "", "trovel-db: unknown option '--frobnicate'\n\n", true},
    {"dbCheckFolder", TROVEL_DB_TOOL, {"check", "{folder}"}, 1, "",
     "trovel-db: '{folder}' is a folder, not a database file\n"},
    {"dbCheckText", TROVEL_DB_TOOL, {"check", "{text}"}, 1, "",
     "trovel-db: '{text}' is not a database: file is not a database\n"},
    {"dbInitMakesFolders", TROVEL_DB_TOOL, {"init", "{folder}/.local/share/trovel/magazin.db"}, 0,
     "Created {folder}/.local/share/trovel/magazin.db\n", ""},
    {"dbCheckShop", TROVEL_DB_TOOL, {"check", "{db}"}, 0, "{db} matches the schema\n", ""},
    {"dbScaleBelowZero", TROVEL_DB_TOOL, {"generate", "{out}", "--scale", "-1"}, 1, "",
     "trovel-db: the scale must be a number above 0 and at most 100, not '-1'\n"},

    {"reportVersion", TROVEL_REPORT_TOOL, {"--version"}, 0, "trovel-report " TROVEL_VERSION "\n", ""},
    {"reportUnknownOption", TROVEL_REPORT_TOOL, {"frZurnal", "--database", "{db}", "--output", "{out}", "--landscape"},
     2, "", "trovel-report: unknown option '--landscape'\nRun 'trovel-report --help' for the usage.\n"},
    {"reportValueMissing", TROVEL_REPORT_TOOL, {"frZurnal", "--output", "{out}", "--database"}, 2, "",
     "trovel-report: --database needs a value\nRun 'trovel-report --help' for the usage.\n"},
    {"reportOutputMissing", TROVEL_REPORT_TOOL, {"frZurnal", "--database", "{db}"}, 2, "",
     "trovel-report: --output OUT.pdf or --xlsx FILE is required\nRun 'trovel-report --help' for the usage.\n"},
    {"reportTwoTemplates", TROVEL_REPORT_TOOL, {"frZurnal", "frOtkaz", "--database", "{db}", "--output", "{out}"}, 2, "",
     "trovel-report: one template at a time, not 'frZurnal frOtkaz'\nRun 'trovel-report --help' for the usage.\n"},
    {"reportFolder", TROVEL_REPORT_TOOL, {"frZurnal", "--database", "{folder}", "--output", "{out}"}, 1, "",
     "trovel-report: '{folder}' is a folder, not a database file\n"},
    {"reportText", TROVEL_REPORT_TOOL, {"frZurnal", "--database", "{text}", "--output", "{out}"}, 1, "",
     "trovel-report: '{text}' is not a database: file is not a database\n"},
    {"reportEmptyFile", TROVEL_REPORT_TOOL, {"frZurnal", "--database", "{empty}", "--output", "{out}"}, 1, "",
     "trovel-report: '{empty}' holds none of the shop's tables: it is not a shop database\n"},
    {"reportTableMissing", TROVEL_REPORT_TOOL, {"frZurnal", "--database", "{partial}", "--output", "{out}"}, 1, "",
     "trovel-report: '{partial}' lacks the shop's tables Bonus (trovel-db check tells what else differs)\n"},
    {"reportNoFolderForOutput", TROVEL_REPORT_TOOL,
     {"frZurnal", "--database", "{db}", "--output", "{folder}/none/journal.pdf"}, 1, "",
     "trovel-report: cannot write '{folder}/none/journal.pdf': No such file or directory\n"},
    {"reportWritten", TROVEL_REPORT_TOOL, {"frZurnal", "--database", "{db}", "--output", "{out}"}, 0, "Wrote {out}\n",
     ""},
};

class CommandLines : public ::testing::TestWithParam<CommandLineCase> {
protected:
    static void SetUpTestSuite()
    {
        files = new TempDir;
        QDir().mkpath(files->file("folder"));
        QFile text(files->file("notes.txt"));
        text.open(QIODevice::WriteOnly);
        text.write("Молоток 5 шт.\n");
        QFile(files->file("empty.db")).open(QIODevice::WriteOnly);
        QProcess make;
        make.start(TROVEL_DB_TOOL, {"init", files->file("shop.db"), "--demo"});
        ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0);
        make.start(TROVEL_DB_TOOL, {"init", files->file("partial.db")});
        ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0);
        make.start("sqlite3", {files->file("partial.db"), "DROP TABLE \"Bonus\""});
        ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0);
    }
    static void TearDownTestSuite() { delete std::exchange(files, nullptr); }

    static QString filled(const char* text)
    {
        return QString::fromUtf8(text)
            .replace("{db}", files->file("shop.db"))
            .replace("{partial}", files->file("partial.db"))
            .replace("{folder}", files->file("folder"))
            .replace("{text}", files->file("notes.txt"))
            .replace("{empty}", files->file("empty.db"))
            .replace("{out}", files->file("out.pdf"));
    }

    static TempDir* files;
};
TempDir* CommandLines::files = nullptr;

TEST_P(CommandLines, AnswerAsTheTableSays)
{
    const CommandLineCase& c = GetParam();
    QFile::remove(files->file("out.pdf"));
    QStringList args;
    for (const char* a : c.args)
        args << filled(a);
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing from the machine's session gets between the tool and its answer: no display, a private runtime folder.
    const TempDir runtime;
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    p.setProcessEnvironment(environment);
    p.start(QString::fromUtf8(c.program), args);
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(QProcess::NormalExit, p.exitStatus());
    EXPECT_EQ(c.exitCode, p.exitCode()) << err.toStdString();
    if (*c.out)
        EXPECT_TRUE(out.contains(filled(c.out))) << out.toStdString();
    else
        EXPECT_EQ("", out.toStdString());
    if (c.usageFollows)
        EXPECT_TRUE(err.startsWith(filled(c.err) + "Usage: ")) << err.toStdString();
    else
        EXPECT_EQ(filled(c.err).toStdString(), err.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Tools, CommandLines, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// "trovel-db check" counts what it found in words that agree with the number.
TEST(CommandLineCounts, OneProblemIsOneProblem)
{
    TempDir dir;
    const QString path = dir.file("shop.db");
    QProcess p;
    p.start(TROVEL_DB_TOOL, {"init", path});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
    for (const auto& [drop, count] : {std::pair{"Bonus", "1 problem)"}, std::pair{"Otdel", "2 problems)"}}) {
        p.start("sqlite3", {path, QStringLiteral("DROP TABLE \"%1\"").arg(drop)});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
        p.start(TROVEL_DB_TOOL, {"check", path});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(1, p.exitCode());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.endsWith(QString::fromUtf8(count) + '\n')) << err.toStdString();
    }
}

}
