/*
 * Holds the tables that tie report datasets to data sources, documents to the source they are
 * about and journals to a date column, and builds the unbound set from the first. The lookups
 * compare whole names and give an empty string when nothing matches.
 */
#include "ShopDatasets.h"

namespace reports {

const std::vector<std::pair<QString, QString>>& shopDatasetSources()
{
    // A source may stand under several datasets, as dsProd does under 5 and 6, so a source does
    // not lead back to one dataset.
    static const std::vector<std::pair<QString, QString>> names = {
        {"frxDBDataset1", "dsPrihod"},      {"frxDBDataset2", "dsTovar"},       {"frxDBDataset3", "dsPeremesh"},
        {"frxDBDataset4", "dsProdaz"},      {"frxDBDataset5", "dsProd"},        {"frxDBDataset6", "dsProd"},
        {"frxDBDataset7", "dsSostLikvid"},  {"frxDBDataset8", "dsPrihod"},      {"frxDBDataset9", "dsSostLikvid"},
        {"frxDBDataset10", "dsLikvid"},     {"frxDBDataset11", QString()},      {"frxDBDataset12", "dsLikvid"},
        {"frxDBDataset13", "dsTovar"},      {"frxDBDataset14", "dsPrihod"},     {stockSheetDataset, QString()},
    };
    return names;
}

QString documentSubjectSource(const QString& templateName)
{
    static const std::vector<std::pair<QString, QString>> subjects = {
        {"frTovNakl", "dsPeremesh"},     {"frShetOplat", "dsPeremesh"},   {"frAktSpisaniya", "dsLikvid"},
        {"frAktVozvrata", "dsLikvid"},   {"frSchetObmena", "dsLikvid"},   {"frSchetVozvrata", "dsLikvid"},
    };
    for (const auto& [name, source] : subjects)
        if (name == templateName)
            return source;
    return {};
}

QString periodDateColumn(const QString& reportDataset)
{
    // The test is on the dataset, not on its source: frxDBDataset8 is also meant for dsPrihod, yet
    // gets no date column.
    if (reportDataset == QLatin1String("frxDBDataset1"))
        return QStringLiteral("Data_postupl_tovara");
    if (reportDataset == QLatin1String("frxDBDataset4"))
        return QStringLiteral("Data_prodazi");
    return {};
}

ReportDatasets shopDatasets()
{
    ReportDatasets set;
    for (const auto& entry : shopDatasetSources())
        set.add(entry.first);
    // The period is not in the table above, so it is added apart.
    set.add(periodDataset);
    return set;
}

}
