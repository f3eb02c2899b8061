#pragma once

#include "FakeSource.h"
#include "PageDocument.h"
#include "ReportDatasets.h"
#include "ReportTemplate.h"
#include "ShopDatasets.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

// Every column the shop's templates read.
inline QStringList shopColumns()
{
    return {"Naimenovanie_tovara", "Kolichestvo", "ID_Nakladnaya", "Postavshik", "Data_postupl_tovara",
            "Summa_postavki", "ID_Nakl", "Tovar", "Kolichestvo_perem_tov", "Data_perem", "nn",
            "Kolichestvo realiz", "Summa_prodazi", "Data_prodazi", "NaimenT", "Kol_likvid", "Summa_ocenki",
            "Pokupatel", "FIO_otvetstv", "Period", "Nomer", "Vvedeno", "Na_sklade", "Otdel", "V_otdele", "Vsego",
            "Rashozhdenie"};
}

// The standard report datasets with every name a template lists bound to a fake source of `rows` rows.
struct BoundDatasets {
    reports::ReportDatasets datasets = reports::shopDatasets();
    std::map<QString, std::unique_ptr<FakeSource>> sources;

    BoundDatasets(const reports::ReportTemplate& definition, int rows)
    {
        for (const QString& name : definition.datasets)
            bind(name, std::make_unique<FakeSource>(shopColumns(), rows));
    }

    FakeSource& bind(const QString& name, std::unique_ptr<FakeSource> source)
    {
        datasets.bind(name, source.get());
        return *(sources[name] = std::move(source));
    }
};

// The names of the bands placed on a page, in order.
inline QStringList bandNames(const reports::PageDocument& document, int page)
{
    QStringList names;
    for (const reports::PlacedBand& placed : document.bands(page))
        names << document.layout()->bands[size_t(placed.band)].name;
    return names;
}

// The placed bands of one name on a page.
inline std::vector<reports::PlacedBand> placedBands(const reports::PageDocument& document, int page,
                                                    const QString& name)
{
    std::vector<reports::PlacedBand> found;
    for (const reports::PlacedBand& placed : document.bands(page))
        if (document.layout()->bands[size_t(placed.band)].name == name)
            found.push_back(placed);
    return found;
}

// The items of one object name on a page.
inline std::vector<reports::TextItem> itemsNamed(const reports::PageDocument& document, int page, const QString& name)
{
    std::vector<reports::TextItem> found;
    for (reports::TextItem& item : document.items(page))
        if (item.name == name)
            found.push_back(std::move(item));
    return found;
}
