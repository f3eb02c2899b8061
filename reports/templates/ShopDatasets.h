#pragma once

#include "ReportDatasets.h"

#include <QString>
#include <utility>
#include <vector>

namespace reports {

// The shop's fourteen report datasets, frxDBDataset1 .. frxDBDataset14, each with the data source of the data module
// it is meant for ("dsPrihod", ...); the data source is empty for the report dataset bound to none.
const std::vector<std::pair<QString, QString>>& shopDatasetSources();

// The report dataset that holds the period a journal lists ("frxPeriod": one row, its column "Period" the caption),
// bound by whoever runs the reports; a template that lists it is a journal limited to a period.
inline const QString periodDataset = QStringLiteral("frxPeriod");

// The report datasets that list the rows of a period, each with its date column: the receipts (frxDBDataset1,
// "Data_postupl_tovara") and the sales (frxDBDataset4, "Data_prodazi") of the two journals.
QString periodDateColumn(const QString& reportDataset);

// The data source whose current row a document is about: the transfer whose sales the goods invoice and the bill
// list ("dsPeremesh"), the act whose lines the four act documents list ("dsLikvid"). Empty for a document that lists
// every row of its data source (the journals, the inventory, the transfer document) or reads no row at all.
QString documentSubjectSource(const QString& templateName);

// The fourteen report datasets and frxPeriod, none of them bound yet.
ReportDatasets shopDatasets();

}
