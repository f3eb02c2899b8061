#pragma once

#include "CompiledTemplate.h"
#include "Sheet.h"

#include <QString>
#include <vector>

namespace reports {

class ReportDataSource;
class ReportDatasets;

// The table of a document, as a sheet: the rows its master data band prints, one per row of the band's dataset, in
// the printed order. A column per object of the band that prints a row's value, left to right as placed:
// - a column binding alone (blanks around it aside): the column's value as a typed cell (ReportDataSource::cell());
// - [LINE#] alone: the line's number;
// - any other mix of fixed text and values: the text as printed.
// Objects of fixed text only (a signature line) and totals are no columns. A column is titled by the text of the
// object above it in the page header (the report title when there is no page header) that overlaps it most, its
// lines joined by a blank; without one, by the name of its (first) column ("№" for the line number).
//
// Reads the datasets as a preparation does: opens them and steps the master dataset from its first row, so that it
// stands on its last row afterwards. A dataset missing or failing throws SheetError with its message.
class DocumentRows : public SheetRows {
public:
    DocumentRows(const CompiledTemplate& compiled, const ReportDatasets& datasets, QString dateText = {});

    std::vector<SheetColumn> columns() const override;
    bool next() override;
    SheetCell cell(int column) const override;

private:
    struct Column {
        SheetColumn sheet;
        enum class Kind { Value, Line, Text } kind = Kind::Text;
        const LaidText* object = nullptr;
        int firstValue = 0; // the index of the object's first binding among the band's
    };

    void findColumns();
    QString titleAbove(const LaidText& object) const;
    ReportDataSource* source(const QString& name) const;
    QString printedText(const Column& column) const;

    const CompiledTemplate& compiled_;
    const ReportDatasets& datasets_;
    QString dateText_;
    std::vector<Column> columns_;
    ReportDataSource* master_ = nullptr;
    qint64 line_ = 0;
};

}
