#include "ReceiptsFixture.h"

#include "PeriodDialog.h"
#include "PrintCommand.h"
#include "RunReport.h"
#include "ShopReports.h"

#include <QLineEdit>

namespace {

// The receipts journal as the program's print command runs it: the period dialog first, then the preview.
class JournalPeriod : public ReceiptsTest {
protected:
    JournalPeriod() : reports(*dm, {})
    {
        installReportRunner([this](const QString& name) { printShopReport(reports, name); });
    }
    ~JournalPeriod() override { installReportRunner({}); }

    // The texts of one object of the journal's last run on every page, "," between them.
    std::string printed(const char* object)
    {
        QStringList texts;
        const auto document = reports.catalogue().report(QStringLiteral("frZurnal"))->document();
        for (int page = 0; page < document->pageCount(); ++page)
            for (const reports::TextItem& item : document->items(page))
                if (item.name == QLatin1String(object))
                    texts << item.text;
        return texts.join(',').toStdString();
    }

    // The journal as the preview received it: the invoice numbers, the total row (count, sum) and the heading's period.
    std::string journal()
    {
        return printed("Memo6") + " / " + printed("Memo12") + " " + printed("Memo14") + " / " + printed("Memo11");
    }

    // Types a day into one of the dialog's date fields as a user does: a click on its day, the digits with their
    // dots, Tab.
    static void typeDay(QDialog* dialog, const char* field, const QString& day)
    {
        QLineEdit* text = child<DateTimePicker>(dialog, field)->findChild<QLineEdit*>();
        const int middle = text->height() / 2;
        int x = 0;
        while (x < text->width() && text->cursorPositionAt(QPoint(x, middle)) != 0)
            ++x;
        clickAt(text, QPoint(x + 1, middle));
        typeKeys(day);
        pressKey(Qt::Key_Tab);
    }

    ShopReports reports;
};

struct PeriodCase {
    const char* name;
    const char* from; // typed into "с"; empty: left as it was
    const char* to;
    const char* button;
    const char* journal; // what the preview received; empty: no preview
};

// The receipts: № 17 of 10.05.2017 (12,5) and № 9 of 01.06.2017 (3); the bounds are whole days, both included.
TEST_F(JournalPeriod, TheDialogLimitsTheJournalToTheDaysTypedAndLeavesTheReceiptsAsTheyWere)
{
    const PeriodCase cases[] = {
        {"June", "01.06.2017", "30.06.2017", "ShowButton", "9 / Итого: 1 3 / за период с 01.06.2017 по 30.06.2017"},
        {"both bounds are rows' days", "10.05.2017", "01.06.2017", "ShowButton",
         "17,9 / Итого: 2 15,5 / за период с 10.05.2017 по 01.06.2017"},
        {"a day without receipts", "11.05.2017", "31.05.2017", "ShowButton",
         " / Итого: 0 0 / за период с 11.05.2017 по 31.05.2017"},
        {"all time, whatever was typed", "01.06.2017", "30.06.2017", "AllTimeButton",
         "17,9 / Итого: 2 15,5 / за всё время"},
        {"cancelled", "01.06.2017", "30.06.2017", "CancelButton", ""},
    };
    clickCell(fPrihod->DBGrid1, 0, QStringLiteral("ID_Nakladnaya"));
    const std::string current = receipt();
    const std::string linesShown = shown(fPrihod->DBGrid2);
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui.shown.clear();
        reports.catalogue().report(QStringLiteral("frZurnal"))->prepare(reports::ReportDatasets{});
        ui.steps.push_back([&](QDialog* dialog) {
            EXPECT_EQ("Период", dialog->windowTitle().toStdString());
            typeDay(dialog, "DateFrom", QString::fromUtf8(c.from));
            typeDay(dialog, "DateTo", QString::fromUtf8(c.to));
            click(dialog, c.button);
            EXPECT_FALSE(dialog->isVisible());
            return dialog->result();
        });
        menu("Журнал учета накладных");
        EXPECT_EQ("", ui.texts());
        EXPECT_EQ(*c.journal ? 2u : 1u, ui.shown.size());
        if (*c.journal) {
            EXPECT_EQ(c.journal, journal());
        }
        EXPECT_EQ(current, receipt()) << "the receipts stay on their row";
        EXPECT_EQ(linesShown, shown(fPrihod->DBGrid2));
    }
}

// The dialog opens on this month; Escape closes it and nothing is prepared or shown.
TEST_F(JournalPeriod, TheDialogOpensOnThisMonthAndEscapeShowsNothing)
{
    ui.steps.push_back([](QDialog* dialog) {
        showActive(dialog);
        const QDate today = QDate::currentDate();
        EXPECT_EQ(QDate(today.year(), today.month(), 1), child<DateTimePicker>(dialog, "DateFrom")->value().date());
        EXPECT_EQ(QDate(today.year(), today.month(), today.daysInMonth()),
                  child<DateTimePicker>(dialog, "DateTo")->value().date());
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        return dialog->result();
    });
    menu("Журнал учета накладных");
    EXPECT_EQ(1u, ui.shown.size());
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(0, reports.catalogue().report(QStringLiteral("frZurnal"))->document()->pageCount());
}

// "с" after "по" is refused with a notice and the dialog stays open with what was typed; the journal then follows the
// order a title click set, and that order stays.
TEST_F(JournalPeriod, ABackwardPeriodIsRefusedAndTheJournalFollowsTheGridsOrder)
{
    ui.steps.push_back([&](QDialog* dialog) {
        typeDay(dialog, "DateFrom", QStringLiteral("30.06.2017"));
        typeDay(dialog, "DateTo", QStringLiteral("01.05.2017"));
        click(dialog, "ShowButton");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ("Дата «с» позже даты «по»", ui.texts());
        typeDay(dialog, "DateFrom", QStringLiteral("01.05.2017"));
        typeDay(dialog, "DateTo", QStringLiteral("30.06.2017"));
        click(dialog, "ShowButton");
        return dialog->result();
    });
    clickTitle(fPrihod->DBGrid1, columnOf(fPrihod->DBGrid1, QStringLiteral("Summa_postavki")));
    const QString order = receipts().indexFieldNames();
    const std::string current = receipt();
    menu("Журнал учета накладных");
    ASSERT_EQ(2u, ui.shown.size());
    EXPECT_EQ("9,17 / Итого: 2 15,5 / за период с 01.05.2017 по 30.06.2017", journal());
    EXPECT_EQ(order, receipts().indexFieldNames());
    EXPECT_EQ(current, receipt());
}

}
