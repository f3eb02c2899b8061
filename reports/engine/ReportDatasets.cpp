/*
 * Keeps dataset names in the order they were added, each once, and finds them by a linear scan
 * that compares them exactly, case included.
 */
#include "ReportDatasets.h"

#include <algorithm>

namespace reports {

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
    // A known name bound to nothing gives the same answer; contains() tells the two apart, as the
    // preparer does to choose its message.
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
