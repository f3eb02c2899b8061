#pragma once

#include "WidgetFixture.h"

#include "DBEdit.h"
#include "Panel.h"
#include "DBGrid.h"
#include "RunReport.h"
#include "ShowReport.h"
#include "Sheet.h"
#include "ShopReports.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

// The widget tests' shop with goods, clients, transfers, their sales and one accrual.
//   goods     1 "Кисть малая", 2 "Клей обойный", 3 "Валик"
//   clients   1 "Иванова Анна" (40 bonuses), 2 "Петров Олег" (0 bonuses)
//   transfers 1 goods 1 × 10, 2 goods 2 × 5, 3 goods 3 × 4 (no sales)
//   sales     1 and 2 of transfer 1, 3 of transfer 2
//   accrual   1 for sale 1, client 1
class SalesTest : public WidgetTest {
protected:
    SalesTest()
    {
        for (const char* name : {"Кисть малая", "Клей обойный", "Валик"})
            add("Tovar", {"Naimenovanie_tovara", "Kolichestvo"}, {T(name), I(20)});
        const QStringList client{"FIO", "Kolichestvo_bonusov"};
        add("Klientskaya_baza", client, {T("Иванова Анна"), I(40)});
        add("Klientskaya_baza", client, {T("Петров Олег"), I(0)});
        const QStringList transfer{"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"};
        add("Peremesh_tovar", transfer, {day(12), I(1), I(1), I(10)});
        add("Peremesh_tovar", transfer, {day(13), I(2), I(2), I(5)});
        add("Peremesh_tovar", transfer, {day(14), I(1), I(3), I(4)});
        add("Prodaza", saleColumns, {I(2), day(15), M(300000), I(1), I(1), I(101), T("Чек")});
        add("Prodaza", saleColumns, {I(1), day(14), M(150000), I(1), I(1), I(102), Value()});
        add("Prodaza", saleColumns, {I(3), day(15), M(90000), I(2), I(2), I(103), T("Чек")});
        add("Bonus", accrualColumns,
            {I(5), day(15), I(1), I(1), I(1), I(1),
             Value::dateTime(DateTime::fromDateAndTime(dateScaleOrigin(), QTime(10, 0)))});
        open(); // again, so that the datasets read the rows added here
    }

    // A day of May 2017.
    static Value day(int d) { return Value::dateTime(DateTime::fromDate(QDate(2017, 5, d))); }

    // Prints through the program's real report runner: the preview is shown through the scripted service.
    void printForReal()
    {
        reports = std::make_unique<ShopReports>(*dm, Signatories{});
        installReportRunner([this](const QString& name) {
            reports::showReport(
                reports->report(name), [this, name] { return reports->prepare(name); }, nullptr,
                [this, name] { return reports->rows(name); });
        });
    }
    ~SalesTest() override { installReportRunner({}); }

    // The texts of one object of the template's last run, on every page in order, "," between them.
    std::string printed(const QString& report, const QString& object) const
    {
        QStringList texts;
        const auto& document = *reports->report(report).document();
        for (int page = 0; page < document.pageCount(); ++page)
            for (const auto& item : document.items(page))
                if (item.name == object)
                    texts << item.text;
        return texts.join(',').toStdString();
    }

    std::string storedSales() const { return stored("Prodaza", saleColumns); }
    std::string storedAccruals() const { return stored("Bonus", accrualColumns); }

    // The dataset's state, e.g. "Insert".
    static std::string state(const Dataset& d)
    {
        static const char* const states[] = {"Inactive", "Browse", "Insert", "Edit"};
        return states[int(d.state())];
    }

    // Clicks into the text of a picker: the click reaches its text field, as a click of the mouse there does.
    static void clickIntoText(QWidget* picker) { clickOn(picker->findChild<QLineEdit*>()); }

    // The entry controls and buttons of a screen that are visible, by design name, "," between them.
    static std::string visible(const QWidget* screen, std::initializer_list<const char*> names)
    {
        QStringList shown;
        for (const char* name : names)
            if (child<QWidget>(screen, name)->isVisibleTo(const_cast<QWidget*>(screen)))
                shown << QLatin1String(name);
        return shown.join(',').toStdString();
    }

    const QStringList saleColumns{"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem",
                                  "ID_Tovar",           "Nomer_pl_dok", "Naim_pl_dok"};
    const QStringList accrualColumns{"Nachisl_bonus", "Data_nachisl",   "Kod_Pokupatel", "ID_Prodaza",
                                     "Nom_Nakl_perem", "ID_Tovar", "Vremya_nachisl"};
    std::unique_ptr<ShopReports> reports;
};

// The stored rows at the start, "|" between them.
inline const std::string salesAtStart = "2,42870,300000,1,1,101,Чек|"
                                        "1,42869,150000,1,1,102,NULL|"
                                        "3,42870,90000,2,2,103,Чек";
inline const std::string accrualsAtStart = "5,42870,1,1,1,1,0.416666666666667";
