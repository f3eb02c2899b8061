#pragma once

#include "Sheet.h"

#include <QObject>
#include <QString>
#include <vector>

class Dataset;
class Value;
enum class ColumnKind;

// A data layer value as a sheet cell (empty and empty text both an empty cell).
SheetCell sheetCell(const Value& value);
// The sheet kind of a column of this kind.
SheetCell::Type sheetKind(ColumnKind kind);

// A dataset's rows as a sheet, in the dataset's order, read without moving its current row or touching a pending
// row: the values come from Dataset::valueAt(), so a row being edited shows what is typed in it and a new row not
// stored yet is left out. Rows that other terminals insert or delete meanwhile move the reading along with them;
// the rows selected or ordered anew under it stop the export with a SheetError.
class DatasetSheet : public SheetRows {
public:
    struct Column {
        int field; // the dataset's field index
        QString title;
    };

    DatasetSheet(const Dataset& dataset, std::vector<Column> columns);

    std::vector<SheetColumn> columns() const override;
    qint64 rowCountHint() const override;
    bool next() override;
    SheetCell cell(int column) const override;

private:
    bool isUnstoredRow(int row) const;

    const Dataset& dataset_;
    std::vector<Column> columns_;
    int row_ = -1;
    bool reset_ = false;
    QObject following_; // the connections to the dataset's signals live as long as the sheet
};
