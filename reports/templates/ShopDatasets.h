#pragma once

#include "engine/ReportDatasets.h"

#include <QString>
#include <utility>
#include <vector>

namespace reports {

// The shop's fourteen report datasets, frxDBDataset1 .. frxDBDataset14, each with the data source of the data module
// it is meant for ("dsPrihod", ...); the data source is empty for the report dataset bound to none.
const std::vector<std::pair<QString, QString>>& shopDatasetSources();

// The fourteen report datasets, none of them bound yet.
ReportDatasets shopDatasets();

}
