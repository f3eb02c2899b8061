#include "DatasetReportSource.h"

#include "Dataset.h"

void DatasetReportSource::open() { dataset_.setActive(true); }

void DatasetReportSource::first() { dataset_.first(); }

void DatasetReportSource::next() { dataset_.next(); }

bool DatasetReportSource::eof() const { return dataset_.eof(); }

QString DatasetReportSource::displayText(const QString& column) const
{
    auto it = fields_.constFind(column);
    if (it == fields_.cend())
        it = fields_.insert(column, dataset_.fieldByName(column).index());
    const int row = dataset_.currentRow();
    return row < 0 ? QString() : dataset_.displayTextAt(row, *it);
}
