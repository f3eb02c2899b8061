#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace reports {

class ReportDataSource;

// The named report datasets through which templates reach data: each name is bound to one data source or to none.
// The set does not own the sources; whoever binds one keeps it alive while reports run.
class ReportDatasets {
public:
    // Adds a name bound to nothing; does nothing if the name is there already.
    void add(const QString& name);
    // Binds a known name to a source (nullptr unbinds it). Returns false for a name the set does not hold.
    bool bind(const QString& name, ReportDataSource* source);

    bool contains(const QString& name) const;
    // The source bound to the name; nullptr when the name is unknown or bound to none.
    ReportDataSource* source(const QString& name) const;
    QStringList names() const;

private:
    std::vector<std::pair<QString, ReportDataSource*>> entries_;
};

}
