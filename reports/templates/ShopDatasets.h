#pragma once

#include "ReportDatasets.h"

#include <QString>
#include <utility>
#include <vector>

namespace reports {

// The shop's fifteen report datasets, frxDBDataset1 .. frxDBDataset15, each with the data source of the data module
// it is meant for ("dsPrihod", ...); the data source is empty for a report dataset bound to none of them.
const std::vector<std::pair<QString, QString>>& shopDatasetSources();

// The report dataset of the stock sheet ("Ведомость остатков"): its lines are the data module's stock balances, not
// a dataset's rows. Its columns: Nomer (the item's number, on its first line), Naimenovanie_tovara, Vvedeno,
// Na_sklade, Otdel, V_otdele, Vsego, Rashozhdenie.
inline const QString stockSheetDataset = QStringLiteral("frxDBDataset15");

// The data source whose current row a document is about: the transfer whose sales the goods invoice and the bill
// list ("dsPeremesh"), the act whose lines the four act documents list ("dsLikvid"). Empty for a document that lists
// every row of its data source (the journals, the inventory, the transfer document) or reads no row at all.
QString documentSubjectSource(const QString& templateName);

// The fifteen report datasets, none of them bound yet.
ReportDatasets shopDatasets();

}
