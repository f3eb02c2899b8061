#pragma once

#include "ReportDatasets.h"

#include <QString>
#include <utility>
#include <vector>

namespace reports {

// The shop's fourteen report datasets, frxDBDataset1 .. frxDBDataset14, each with the data source of the data module
// it is meant for ("dsPrihod", ...); the data source is empty for the report dataset bound to none.
const std::vector<std::pair<QString, QString>>& shopDatasetSources();

// The data source whose current row a document is about: the transfer whose sales the goods invoice and the bill
// list ("dsPeremesh"), the act whose lines the four act documents list ("dsLikvid"). Empty for a document that lists
// every row of its data source (the journals, the inventory, the transfer document) or reads no row at all.
QString documentSubjectSource(const QString& templateName);

// The fourteen report datasets, none of them bound yet.
ReportDatasets shopDatasets();

}
