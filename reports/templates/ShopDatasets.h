#pragma once

#include "ReportDatasets.h"

#include <QString>
#include <utility>
#include <vector>

namespace reports {

// The shop's fifteen report datasets, frxDBDataset1 .. frxDBDataset15, each with the data source of the data module
// it is meant for ("dsPrihod", ...); the data source is empty for a report dataset bound to none of them.
const std::vector<std::pair<QString, QString>>& shopDatasetSources();

// The report dataset that holds the period a journal lists ("frxPeriod": one row, its column "Period" the caption),
// bound by whoever runs the reports; a template that lists it is a journal limited to a period.
inline const QString periodDataset = QStringLiteral("frxPeriod");

// The report datasets that list the rows of a period, each with its date column: the receipts (frxDBDataset1,
// "Data_postupl_tovara") and the sales (frxDBDataset4, "Data_prodazi") of the two journals.
QString periodDateColumn(const QString& reportDataset);

// The report dataset of the stock sheet ("Ведомость остатков"): its lines are the data module's stock balances, not
// a dataset's rows. Its columns: Nomer (the item's number, on its first line), Naimenovanie_tovara, Vvedeno,
// Na_sklade, Otdel, V_otdele, Vsego, Rashozhdenie.
inline const QString stockSheetDataset = QStringLiteral("frxDBDataset15");

// The data source whose current row a document is about: the transfer whose sales the goods invoice and the bill
// list ("dsPeremesh"), the act whose lines the four act documents list ("dsLikvid"). Empty for a document that lists
// every row of its data source (the journals, the inventory, the transfer document) or reads no row at all.
QString documentSubjectSource(const QString& templateName);

// The fifteen report datasets and frxPeriod, none of them bound yet.
ReportDatasets shopDatasets();

}
