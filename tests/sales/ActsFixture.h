#pragma once

#include "WidgetFixture.h"

#include "BitBtn.h"

#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "RunReport.h"
#include "PageDocument.h"
#include "Report.h"
#include "ShowReport.h"
#include "ShopReports.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

// The widget tests' shop with goods, clients, forms of disposal, two claims and two acts, the first with two lines;
// the shop's report templates run by the print commands as in the program, each preview closed at once.
//   goods 1 "Кисть малая", 2 "Клей обойный"; clients 1 "Иванова Анна", 2 "Петров Олег"
//   forms 1 "Списание", 2 "Возврат поставщику"
//   claim 1 of Петров Олег "Сломана ручка", claim 2 of Иванова Анна "Не клеит"
//   act 1 10.05.2017 Сидоров 150 Списание: Кисть малая 2 (claim 1, Петров Олег), Клей обойный 1 (nothing more)
//   act 2 12.05.2017 Кузнецова 40 Возврат поставщику, no lines
class ActsTest : public WidgetTest {
protected:
    ActsTest()
    {
        for (const char* name : {"Кисть малая", "Клей обойный"})
            add("Tovar", {"Naimenovanie_tovara"}, {T(name)});
        for (const char* name : {"Иванова Анна", "Петров Олег"})
            add("Klientskaya_baza", {"FIO"}, {T(name)});
        for (const char* name : {"Списание", "Возврат поставщику"})
            add("Forma_likvidac", {"Naimen_formi_likvid"}, {T(name)});
        const QStringList claim{"Data_pretenz", "Kod_Pokupatel", "Soderzanie_pretenz"};
        add("Pretenziya", claim, {date(2017, 5, 3), I(2), T("Сломана ручка")});
        add("Pretenziya", claim, {date(2017, 5, 4), I(1), T("Не клеит")});
        const QStringList act{"Data_oforml_akta", "FIO_otvetstv", "Summa_ocenki", "ID_Forma_likvid"};
        add("Likvidaciya_braka", act, {date(2017, 5, 10), T("Сидоров"), M(1500000), I(1)});
        add("Likvidaciya_braka", act, {date(2017, 5, 12), T("Кузнецова"), M(400000), I(2)});
        add("Sostav_likvidac_braka", {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid", "Nom_Pritenziya", "Kod_Pokupatel"},
            {I(1), I(1), I(2), I(1), I(2)});
        add("Sostav_likvidac_braka", {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid"}, {I(1), I(2), I(1)});
        open(); // again, so that the datasets read the rows added here

        shopReports = std::make_unique<ShopReports>(*dm, Signatories{});
        installReportRunner([this](const QString& name) {
            reports::showReport(shopReports->report(name), [&] { return shopReports->prepare(name); });
        });
    }
    ~ActsTest() override { installReportRunner({}); }

    static Value date(int year, int month, int day) { return Value::dateTime(DateTime::fromDate(QDate(year, month, day))); }

    // What the file holds of the acts and of their lines.
    std::string acts() const
    {
        return stored("Likvidaciya_braka", {"Nom_Akt_spisaniya", "Data_oforml_akta", "FIO_otvetstv", "Summa_ocenki",
                                            "ID_Forma_likvid"});
    }
    std::string lines() const
    {
        return stored("Sostav_likvidac_braka",
                      {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid", "Nom_Pritenziya", "Kod_Pokupatel"});
    }

    // The rows the last run of a template printed: the texts of these objects, one line per row, "|" between them.
    std::string printed(const QString& templateName, const QStringList& objects)
    {
        const auto document = shopReports->report(templateName).document();
        std::vector<QStringList> columns(size_t(objects.size()));
        for (int page = 0; page < document->pageCount(); ++page)
            for (const auto& item : document->items(page))
                if (const qsizetype at = objects.indexOf(item.name); at >= 0)
                    columns[size_t(at)] << item.text;
        QStringList rows;
        for (qsizetype row = 0; row < columns.front().size(); ++row) {
            QStringList cells;
            for (const QStringList& column : columns)
                cells << column.value(row);
            rows << cells.join('|');
        }
        return rows.join('\n').toStdString();
    }

    std::unique_ptr<ShopReports> shopReports;
};
