#pragma once

#include "Layout.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace reports {

// What a binding prints: the column's text in the current row, the sum of the column over the master data band's
// rows ([SUM(dataset."column")]) or the number of those rows ([COUNT()], no dataset and no column).
enum class Aggregate : unsigned char { None, Sum, Count };

// A column binding found in a text: [dataset."column"], or a total.
struct ColumnBinding {
    QString dataset;
    QString column;
    Aggregate aggregate = Aggregate::None;
    bool operator==(const ColumnBinding&) const = default;
};

// A text split into segments once, so that printing a row only fills in values. Each Value segment stands for the
// binding of the same index. Unknown expressions print nothing and are reported in errors.
struct ParsedText {
    std::vector<Segment> segments;
    std::vector<ColumnBinding> bindings;
    QStringList errors;
};

ParsedText parseText(const QString& text);

}
