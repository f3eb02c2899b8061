#include "ReportDatasets.h"

#include <algorithm>

namespace reports {

const std::vector<std::pair<QString, QString>>& ReportDatasets::catalogue()
{
    static const std::vector<std::pair<QString, QString>> names = {
        {"frxDBDataset1", "dsPrihod"},      {"frxDBDataset2", "dsTovar"},       {"frxDBDataset3", "dsPeremesh"},
        {"frxDBDataset4", "dsProdaz"},      {"frxDBDataset5", "dsProd"},        {"frxDBDataset6", "dsProd"},
        {"frxDBDataset7", "dsSostLikvid"},  {"frxDBDataset8", "dsPrihod"},      {"frxDBDataset9", "dsSostLikvid"},
        {"frxDBDataset10", "dsLikvid"},     {"frxDBDataset11", QString()},      {"frxDBDataset12", "dsLikvid"},
        {"frxDBDataset13", "dsTovar"},      {"frxDBDataset14", "dsPrihod"},
    };
    return names;
}

ReportDatasets ReportDatasets::standard()
{
    ReportDatasets set;
    for (const auto& entry : catalogue())
        set.add(entry.first);
    return set;
}

void ReportDatasets::add(const QString& name)
{
    if (!contains(name))
        entries_.emplace_back(name, nullptr);
}

bool ReportDatasets::bind(const QString& name, ReportDataSource* source)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (it == entries_.end())
        return false;
    it->second = source;
    return true;
}

bool ReportDatasets::contains(const QString& name) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
}

ReportDataSource* ReportDatasets::source(const QString& name) const
{
    for (const auto& e : entries_)
        if (e.first == name)
            return e.second;
    return nullptr;
}

QStringList ReportDatasets::names() const
{
    QStringList list;
    for (const auto& e : entries_)
        list << e.first;
    return list;
}

}
