/*
 * Turns the rows that a compiled template's master band would print into sheet cells, without
 * laying out pages. The constructor derives the columns from the band's objects and bindings;
 * next() opens the datasets on its first call and moves the master dataset on by one row per later
 * call; cell() reads the row the datasets then stand on, so it is meant to follow a next() that
 * returned true. Columns point into the compiled template and the datasets are held by reference,
 * so both must outlive this object.
 */
#include "DocumentRows.h"

#include "ReportDataSource.h"
#include "ReportDatasets.h"
#include "SheetFile.h"

#include <QSet>
#include <algorithm>
#include <exception>

namespace reports {

namespace {
// An empty literal counts as blank too; a Date, Page, Line or Value segment does not, whatever it
// prints.
bool isBlank(const Segment& segment)
{
    return segment.kind == Segment::Kind::Literal && segment.literal.trimmed().isEmpty();
}

int countOf(const LaidText& object, Segment::Kind kind)
{
    return int(std::count_if(object.segments.begin(), object.segments.end(),
                             [kind](const Segment& s) { return s.kind == kind; }));
}

// The one segment of an object that is not blank text, or nullptr.
const Segment* onlySegment(const LaidText& object)
{
    const Segment* found = nullptr;
    for (const Segment& segment : object.segments) {
        if (isBlank(segment))
            continue;
        // A second non-blank segment settles it: " [LINE#] " yields its Line segment, but
        // "[LINE#]." yields nullptr because of the full stop.
        if (found)
            return nullptr;
        found = &segment;
    }
    return found;
}

QString literalText(const LaidText& object)
{
    QString text;
    for (const Segment& segment : object.segments)
        text += segment.literal;
    // Empty lines are dropped and runs of blanks shrink to one, so "Date\n\nof  trip" becomes
    // "Date of trip".
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).simplified();
}

// Gives callers of next() and cell() one exception type to catch, with the message read as UTF-8.
[[noreturn]] void fail(const std::exception& e) { throw SheetError(QString::fromUtf8(e.what())); }
}

DocumentRows::DocumentRows(const CompiledTemplate& compiled, const ReportDatasets& datasets, QString dateText)
    : compiled_(compiled), datasets_(datasets), dateText_(std::move(dateText))
{
    findColumns();
}

void DocumentRows::findColumns()
{
    // Returning here leaves columns_ empty, which makes next() return false without opening a
    // dataset.
    if (!compiled_.layout || compiled_.layout->roles.masterData < 0 || compiled_.masterDataset.isEmpty())
        return;
    const int band = compiled_.layout->roles.masterData;
    const std::vector<ColumnBinding>& bindings = compiled_.bindings[size_t(band)];
    // Bindings are numbered through the whole band in object order, so this advances for every
    // object, before any is skipped. Objects with 1, 0 and 2 values start at bindings 0, 1 and 1.
    int value = 0;
    for (const LaidText& object : compiled_.layout->bands[size_t(band)].objects) {
        const int values = countOf(object, Segment::Kind::Value);
        const int first = value;
        value += values;
        if (values == 0 && countOf(object, Segment::Kind::Line) == 0)
            continue;
        Column column;
        column.object = &object;
        column.firstValue = first;
        const Segment* only = onlySegment(object);
        QString name;
        if (only && only->kind == Segment::Kind::Value) {
            column.kind = Column::Kind::Value;
            name = bindings[size_t(first)].column;
        } else if (only && only->kind == Segment::Kind::Line) {
            column.kind = Column::Kind::Line;
            column.sheet.kind = SheetCell::Type::Integer;
            name = QStringLiteral("№");
        } else {
            // A mix keeps the default kind Text, so cell() composes it through printedText().
            name = values > 0 ? bindings[size_t(first)].column : QStringLiteral("№");
        }
        const QString title = titleAbove(object);
        column.sheet.title = title.isEmpty() ? name : title;
        columns_.push_back(std::move(column));
    }
    // Sorting comes last because firstValue depends on the template's object order. Objects with
    // the same left edge keep that order.
    std::stable_sort(columns_.begin(), columns_.end(),
                     [](const Column& a, const Column& b) { return a.object->box.left() < b.object->box.left(); });
}

QString DocumentRows::titleAbove(const LaidText& object) const
{
    const BandRoles& roles = compiled_.layout->roles;
    const int header = roles.pageHeader >= 0 ? roles.pageHeader : roles.reportTitle;
    if (header < 0)
        return {};
    const LaidText* best = nullptr;
    double bestOverlap = 0;
    for (const LaidText& candidate : compiled_.layout->bands[size_t(header)].objects) {
        // An object with no segments passes this test as well; if it wins, its empty text makes
        // findColumns() fall back to the column's name.
        if (countOf(candidate, Segment::Kind::Literal) != int(candidate.segments.size()))
            continue;
        // For an object spanning 50 to 80, candidates at 40 to 60 and 60 to 90 overlap by 10 and
        // 20, so the second wins. Boxes that merely touch give 0 and are never taken; a tie keeps
        // the earlier one.
        const double overlap = std::min(candidate.box.right(), object.box.right()) -
                               std::max(candidate.box.left(), object.box.left());
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &candidate;
        }
    }
    return best ? literalText(*best) : QString();
}

ReportDataSource* DocumentRows::source(const QString& name) const
{
    // Never returns nullptr. The two messages tell a dataset that is known but has no source from
    // one that is not known at all.
    ReportDataSource* found = datasets_.source(name);
    if (!found)
        throw SheetError(datasets_.contains(name) ? QStringLiteral("Набор данных %1 не связан с источником данных").arg(name)
                                                  : QStringLiteral("Нет набора данных %1").arg(name));
    return found;
}

std::vector<SheetColumn> DocumentRows::columns() const
{
    std::vector<SheetColumn> result;
    for (const Column& column : columns_)
        result.push_back(column.sheet);
    return result;
}

bool DocumentRows::next()
{
    if (columns_.empty())
        return false;
    try {
        // A null master_ marks the first call. It is set only after every dataset has opened, so a
        // failure to open leaves the next call to start over.
        if (!master_) {
            const int band = compiled_.layout->roles.masterData;
            // Each dataset opened once, as a preparation opens it.
            QSet<QString> names{compiled_.masterDataset};
            // Totals are left out: they are not row values, and COUNT() names no dataset to look
            // up.
            for (const ColumnBinding& binding : compiled_.bindings[size_t(band)])
                if (binding.aggregate == Aggregate::None)
                    names.insert(binding.dataset);
            for (const QString& name : names)
                source(name)->open();
            master_ = source(compiled_.masterDataset);
            master_->first();
        } else {
            master_->next();
        }
    } catch (const SheetError&) {
        // Passed on unchanged, so that the handler below does not wrap it a second time.
        throw;
    } catch (const std::exception& e) {
        fail(e);
    }
    // The line number moves only when there is a row, so the first row is 1 and the end adds
    // nothing.
    if (master_->eof())
        return false;
    ++line_;
    return true;
}

QString DocumentRows::printedText(const Column& column) const
{
    const int band = compiled_.layout->roles.masterData;
    QString text;
    // Steps once per Value segment, in step with the object's bindings. In row 3, a line number, a
    // literal ". " and a value shown as "abc" give "3. abc".
    int value = column.firstValue;
    for (const Segment& segment : column.object->segments) {
        switch (segment.kind) {
        case Segment::Kind::Literal: text += segment.literal; break;
        case Segment::Kind::Date: text += dateText_; break;
        // Sheet rows belong to no page, so a page number adds no text.
        case Segment::Kind::Page: break;
        case Segment::Kind::Line: text += QString::number(line_); break;
        case Segment::Kind::Value: {
            const ColumnBinding& binding = compiled_.bindings[size_t(band)][size_t(value++)];
            text += source(binding.dataset)->displayText(binding.column);
            break;
        }
        }
    }
    return text;
}

SheetCell DocumentRows::cell(int index) const
{
    // The index is a position in columns() and is not checked here.
    const Column& column = columns_[size_t(index)];
    try {
        switch (column.kind) {
        case Column::Kind::Line: return SheetCell::integer(line_);
        case Column::Kind::Value: {
            const ColumnBinding& binding =
                compiled_.bindings[size_t(compiled_.layout->roles.masterData)][size_t(column.firstValue)];
            return source(binding.dataset)->cell(binding.column);
        }
        case Column::Kind::Text: return SheetCell::ofText(printedText(column));
        }
    } catch (const SheetError&) {
        throw;
    } catch (const std::exception& e) {
        fail(e);
    }
    return {};
}

}
