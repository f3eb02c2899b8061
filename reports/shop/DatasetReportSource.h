#pragma once

#include "ReportDataSource.h"

#include <QHash>

class Dataset;

// A report dataset's view of one of the data module's datasets: the report steps the dataset itself, so the screen
// shows its last row afterwards and details follow each row as it is printed.
class DatasetReportSource : public reports::ReportDataSource {
public:
    explicit DatasetReportSource(Dataset& dataset) : dataset_(dataset) {}

    Dataset& dataset() const { return dataset_; }

    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    // Fails with the data layer's "Field '<column>' not found" for a column the dataset does not hold.
    QString displayText(const QString& column) const override;
    // Integer and money columns; any other kind is refused.
    std::optional<qint64> totalUnits(const QString& column) const override;
    QString totalText(const QString& column, qint64 units) const override;
    // The value as the dataset holds it (a lookup looked up).
    SheetCell cell(const QString& column) const override;

protected:
    // The dataset's row that is printed now; -1 for none.
    virtual int printedRow() const;

private:
    int fieldIndex(const QString& column) const;

    Dataset& dataset_;
    mutable QHash<QString, int> fields_; // column name → field index, found once per name
};
