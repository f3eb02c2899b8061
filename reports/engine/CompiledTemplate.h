#pragma once

#include "Expression.h"
#include "Layout.h"
#include "ReportTemplate.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace reports {

// A template turned once into what preparation needs per row: bands with their objects' styles resolved and texts
// parsed, their roles named in the layout, and per band the column bindings its values come from.
struct CompiledTemplate {
    QString name;
    std::shared_ptr<const DocumentLayout> layout; // null for a template without a page
    std::vector<std::vector<ColumnBinding>> bindings; // per band of the layout, in the order of its Value segments
    QString masterDataset; // empty: the master data band runs through no dataset
    QStringList errors;    // unknown expressions; reported by every run
};

CompiledTemplate compileTemplate(const ReportTemplate& definition);

}
