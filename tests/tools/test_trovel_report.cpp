#include "SheetReading.h"
#include "TempDir.h"

#include <QDate>
#include <algorithm>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome run(const QString& program, const QStringList& args, const QString& locale = {})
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
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs a program that must succeed and returns what it printed.
QString succeed(const QString& program, const QStringList& args, const QString& locale = {})
{
    const Outcome r = run(program, args, locale);
    EXPECT_EQ(r.exitCode, 0) << program.toStdString() << ": " << r.err.toStdString();
    return r.out;
}

QString pdfText(const QString& pdf) { return succeed("pdftotext", {"-layout", pdf, "-"}); }

// Without a locale of the user's own the documents print dates and numbers in the Russian forms, as the program
// shows them: the run's date and the receipts' dates as dd.MM.yyyy, amounts with a decimal comma.
TEST(TrovelReport, PrintsTheRussianFormsWhenTheLocaleIsCOrPosix)
{
    TempDir dir;
    const QString database = dir.file("shop.db");
    succeed(TROVEL_DB_TOOL, {"init", database, "--demo"});
    succeed("sqlite3", {database, "UPDATE Prihod SET Summa_postavki = 12345678 WHERE rowid = (SELECT min(rowid) FROM Prihod)"});
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        const QString pdf = dir.file(QStringLiteral("journal-%1.pdf").arg(locale));
        succeed(TROVEL_REPORT_TOOL, {"frZurnal", "--database", database, "--output", pdf}, locale);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Журнал учета накладных от " + QDate::currentDate().toString("dd.MM.yyyy")))
            << text.toStdString();
        EXPECT_TRUE(text.contains("1234,5678")) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("\\b\\d\\d\\.\\d\\d\\.\\d{4}\\b.*1234,5678"))) << text.toStdString();
    }
}

// A shop of three goods, three transfers (the third without sales), a sale from each of the first two, and two acts
// with one line each: which goods a document names tells which transfer or act it is about.
class KeyedDocuments : public testing::Test {
protected:
    void SetUp() override
    {
        succeed(TROVEL_DB_TOOL, {"init", database});
        succeed("sqlite3", {database, R"sql(
            INSERT INTO Tovar (ID_Tovar, Naimenovanie_tovara, Kolichestvo) VALUES
                (1, 'Молоток', 5), (2, 'Грабли', 6), (3, 'Лопата', 7);
            INSERT INTO Peremesh_tovar (ID_Nakl, ID_Tovar, Kolichestvo_perem_tov) VALUES (10, 1, 4), (11, 2, 3), (12, 3, 2);
            INSERT INTO Prodaza (Nom_Nakl_perem, ID_Tovar, "Kolichestvo realiz") VALUES (10, 1, 1), (11, 2, 2);
            INSERT INTO Likvidaciya_braka (Nom_Akt_spisaniya, FIO_otvetstv) VALUES (20, 'Иванов'), (21, 'Петров');
            INSERT INTO Sostav_likvidac_braka (Nom_Akt_spisaniya, ID_Tovar, Kol_likvid) VALUES (20, 1, 1), (21, 3, 1);
        )sql"});
    }

    Outcome report(const QString& name, const QStringList& more = {})
    {
        return run(TROVEL_REPORT_TOOL, QStringList{name, "--database", database, "--output", pdf} + more);
    }

    TempDir dir;
    const QString database = dir.file("shop.db");
    const QString pdf = dir.file("document.pdf");
};

// --key makes the row with that key the current transfer or act; without it the first one is printed.
TEST_F(KeyedDocuments, TheKeyChoosesTheTransferOrActTheDocumentIsAbout)
{
    struct Case {
        const char* document;
        QStringList key;
        const char* named;
        const char* notNamed;
    };
    const Case cases[] = {
        {"frShetOplat", {}, "Молоток", "Грабли"},
        {"frShetOplat", {"--key", "11"}, "Грабли", "Молоток"},
        {"frTovNakl", {"--key", "11"}, "Грабли", "Молоток"},
        {"frAktSpisaniya", {}, "Молоток", "Лопата"},
        {"frAktSpisaniya", {"--key", "21"}, "Лопата", "Молоток"},
        {"frSchetObmena", {"--key", "21"}, "Лопата", "Молоток"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.document, c.key.join(' ')).toStdString());
        QFile::remove(pdf);
        const Outcome r = report(c.document, c.key);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("trovel-report:")) << r.err.toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(c.named)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.notNamed)) << text.toStdString();
    }
}

// A key for a document that lists every row or reads none, a key no row has, and a document without a page: each
// is said on stderr, ends with a non-zero exit and writes no file.
TEST_F(KeyedDocuments, WhatCannotBePrintedIsSaidAndWritesNoFile)
{
    struct Case {
        const char* document;
        QStringList key;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {"frZurnal", {"--key", "1"}, 1, "frZurnal lists every row it reads"},
        {"frNaklPerem", {"--key", "10"}, 1, "frNaklPerem lists every row it reads"},
        {"frInventariz", {"--key", "1"}, 1, "frInventariz lists every row it reads"},
        {"frZupnalPr", {"--key", "1"}, 1, "frZupnalPr lists every row it reads"},
        {"frOstatki", {"--key", "1"}, 1, "frOstatki lists every row it reads"},
        {"frOtkaz", {"--key", "20"}, 1, "frOtkaz reads no row"},
        {"frShetOplat", {"--key", "99"}, 1, "AdoPeremesh: there is no row with the key 99"},
        {"frAktVozvrata", {"--key", "10"}, 1, "AdoLikvid: there is no row with the key 10"},
        {"frAktVozvr", {}, 1, "frAktVozvr has no page; no file written"},
        {"frShetOplat", {"--key", "eleven"}, 2, "--key takes a whole number, not 'eleven'"},
        {"frShetOplat", {"--from", "01.12.2026"}, 1, "frShetOplat is not a journal"},
        {"frZupnalPr", {"--to", "31.13.2026"}, 2, "a date is written as 31.12.2026 or 2026-12-31"},
        {"frZurnal", {"--from", "02.01.2027", "--to", "01.01.2027"}, 2,
         "--from 02.01.2027 comes after --to 01.01.2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.document, c.key.join(' ')).toStdString());
        const Outcome r = report(c.document, c.key);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// --from and --to limit the sales journal to those whole days, both included; its heading names the period and the
// total row covers what is listed. Without them it lists all time.
TEST_F(KeyedDocuments, TheJournalListsThePeriodGivenWithItsTotals)
{
    succeed("sqlite3", {database, R"sql(
        DELETE FROM Prodaza;
        INSERT INTO Prodaza (Nom_Nakl_perem, ID_Tovar, "Kolichestvo realiz", Summa_prodazi, Data_prodazi) VALUES
            (10, 1, 1, 15000, julianday('2026-11-30') - julianday('1899-12-30')),
            (10, 1, 2, 25000, julianday('2026-12-01') - julianday('1899-12-30')),
            (11, 2, 3, 35000, julianday('2026-12-31 18:00') - julianday('1899-12-30')),
            (11, 2, 4, 45000, julianday('2027-01-01') - julianday('1899-12-30'));
    )sql"});
    struct Case {
        QStringList period;
        const char* heading;
        const char* totals; // count, quantity, sum as the total row prints them
    };
    const Case cases[] = {
        {{}, "за всё время", "Итого: 4\\s+10\\s+12\\b"},
        {{"--from", "01.12.2026", "--to", "2026-12-31"}, "за период с 01.12.2026 по 31.12.2026",
         "Итого: 2\\s+5\\s+6\\b"},
        {{"--from", "31.12.2026"}, "за период с 31.12.2026", "Итого: 2\\s+7\\s+8\\b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const Outcome r = report("frZupnalPr", c.period);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(c.heading)) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(c.totals))) << text.toStdString();
    }
}

// The stock sheet lists every goods item by name with its stock as the documents give it (transfers into no
// department leave the warehouse and are in no department; the act line names no claim or client, so it is a return)
// beside its typed count, and a total line.
TEST_F(KeyedDocuments, TheStockSheetListsEveryItemByName)
{
    const Outcome r = report("frOstatki");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Ведомость остатков на " + QDate::currentDate().toString("dd.MM.yyyy")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("1 Грабли 6 -3 -3 -9 2 Лопата 7 -3 -3 -10 3 Молоток 5 -5 -5 -10 Итого 18 -11 -11 -29"))
        << text.toStdString();
}

// A transfer without sales prints a page with the headings only: written, with a warning.
TEST_F(KeyedDocuments, ADocumentWithoutRowsIsWrittenWithAWarning)
{
    const Outcome r = report("frTovNakl", {"--key", "12"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("frTovNakl prints no row: its report dataset frxDBDataset5 is empty"))
        << r.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Товарная накладная от")) << text.toStdString();
    EXPECT_FALSE(text.contains("Лопата")) << text.toStdString();
}

}

namespace {

QString collapsed(const QString& text) { return text.simplified(); }

// The sales journal's rows to a workbook and to CSV: every sale of the demo shop, in the printed order, the amounts to
// the ten-thousandth and the dates as dates; the same rows the PDF prints.
TEST(TrovelReportSheet, TheJournalsRowsAsPrintedReadBackWithOpenpyxl)
{
    TempDir dir;
    const QString database = dir.file("shop.db");
    succeed(TROVEL_DB_TOOL, {"init", database, "--demo"});
    succeed("sqlite3", {database, "UPDATE Prodaza SET Summa_prodazi = 12345678 WHERE rowid = (SELECT min(rowid) FROM Prodaza);"
                                  "UPDATE Prodaza SET Summa_prodazi = -5000 WHERE rowid = (SELECT max(rowid) FROM Prodaza)"});
    const QString workbook = dir.file("journal.xlsx");
    const QString csv = dir.file("journal.csv");
    const QString pdf = dir.file("journal.pdf");
    succeed(TROVEL_REPORT_TOOL, {"frZupnalPr", "--database", database, "--output", pdf, "--xlsx", workbook});
    succeed(TROVEL_REPORT_TOOL, {"frZupnalPr", "--database", database, "--xlsx", csv});

    // The sales as the file holds them: name, quantity, sum in ten-thousandths, day.
    const QStringList sales =
        succeed("sqlite3", {database, "SELECT t.Naimenovanie_tovara, p.\"Kolichestvo realiz\", p.Summa_prodazi, "
                                      "date(p.Data_prodazi - 25569 + 2440587.5) FROM Prodaza p "
                                      "LEFT JOIN Tovar t ON t.ID_Tovar = p.ID_Tovar ORDER BY p.ID_Prodaza"})
            .split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(sales.size(), 5);

    const ReadSheet sheet = readWorkbook(workbook);
    ASSERT_EQ(sheet.rows.size(), size_t(sales.size() + 1));
    EXPECT_EQ(sheet.rows[0], (QStringList{"s:№", "s:Наименование товара", "s:Количество реализации",
                                          "s:Сумма продажи", "s:Дата продажи"}));
    EXPECT_EQ(sheet.frozen, "A2");
    const QStringList printed = pdfText(pdf).split('\n');
    for (qsizetype i = 0; i < sales.size(); ++i) {
        const QStringList sale = sales[i].split('|');
        const QString n = QString::number(i + 1);
        EXPECT_EQ(sheet.rows[size_t(i + 1)],
                  (QStringList{"n:" + n + "0000|General", "s:" + sale[0], "n:" + sale[1] + "0000|General",
                               "n:" + sale[2] + "|#,##0.00 \"₽\"", "d:" + sale[3] + "T00:00:00|dd.mm.yyyy"}))
            << "row " << i + 1;
        // The PDF prints the same row under the same number (a long name wrapped in its box).
        const QString start = collapsed(n + " " + sale[0].section(' ', 0, 0));
        EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                                [&](const QString& line) { return collapsed(line).startsWith(start); }))
            << start.toStdString();
    }

    const ReadCsv rows = readCsv(csv);
    EXPECT_TRUE(rows.bom);
    ASSERT_EQ(rows.rows.size(), size_t(sales.size() + 1));
    EXPECT_EQ(rows.rows[1][3], "1234,5678");
    EXPECT_EQ(rows.rows.back()[3], "-0,50");
    EXPECT_EQ(rows.rows[1][4], QDate::fromString(sales[0].split('|')[3], Qt::ISODate).toString("dd.MM.yyyy"));
}

TEST(TrovelReportSheet, ADocumentWithoutRowsWritesNoWorkbook)
{
    TempDir dir;
    const QString database = dir.file("shop.db");
    succeed(TROVEL_DB_TOOL, {"init", database, "--demo"});
    const Outcome refusal = run(TROVEL_REPORT_TOOL, {"frOtkaz", "--database", database, "--xlsx", dir.file("a.xlsx")});
    EXPECT_EQ(refusal.exitCode, 1);
    EXPECT_TRUE(refusal.err.contains("no workbook written")) << refusal.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("a.xlsx")));
    // Neither a PDF nor a workbook asked for.
    EXPECT_EQ(run(TROVEL_REPORT_TOOL, {"frZurnal", "--database", database}).exitCode, 2);
    // A folder that is not there: one message, exit 1.
    const Outcome missing =
        run(TROVEL_REPORT_TOOL, {"frZurnal", "--database", database, "--xlsx", dir.file("нет/a.xlsx")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("Не удалось записать файл")) << missing.err.toStdString();
}

}
