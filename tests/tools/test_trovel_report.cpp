#include "TempDir.h"

#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& args, const QString& locale = {})
{
    QProcess p;
    if (!locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("LANG");
        environment.remove("LANGUAGE");
        environment.insert("LC_ALL", locale);
        p.setProcessEnvironment(environment);
    }
    p.start(program, args);
    p.waitForFinished(600000);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Without a locale of the user's own the documents print dates and numbers in the Russian forms, as the program
// shows them: the run's date and the receipts' dates as dd.MM.yyyy, amounts with a decimal comma.
TEST(TrovelReport, PrintsTheRussianFormsWhenTheLocaleIsCOrPosix)
{
    TempDir dir;
    const QString database = dir.file("shop.db");
    run(TROVEL_DB_TOOL, {"init", database, "--demo"});
    run("sqlite3", {database, "UPDATE Prihod SET Summa_postavki = 12345678 WHERE rowid = (SELECT min(rowid) FROM Prihod)"});
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        const QString pdf = dir.file(QStringLiteral("journal-%1.pdf").arg(locale));
        run(TROVEL_REPORT_TOOL, {"frZurnal", "--database", database, "--output", pdf}, locale);
        const QString text = run("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.contains("Журнал учета накладных от " + QDate::currentDate().toString("dd.MM.yyyy")))
            << text.toStdString();
        EXPECT_TRUE(text.contains("1234,5678")) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("\\b\\d\\d\\.\\d\\d\\.\\d{4}\\b.*1234,5678"))) << text.toStdString();
    }
}

}
