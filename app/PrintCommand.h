#pragma once

#include <QString>

class ShopReports;

// What a print command of the program does with one of the shop's templates: a journal first asks for its period
// ("Период"; cancelled, nothing is prepared or shown), then the template is prepared anew from the datasets' current
// contents and shown in the modal preview (errors in one error box instead). An unknown name throws DataError.
void printShopReport(ShopReports& reports, const QString& templateName);
