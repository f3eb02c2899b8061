#pragma once

#include "Layout.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace reports {

// A column binding found in a text: [dataset."column"].
struct ColumnBinding {
    QString dataset;
    QString column;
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
