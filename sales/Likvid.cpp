/*
 * Supplies just the design; ActScreen builds and runs the window from it.
 */
#include "Likvid.h"

// The submenu starts at N6 because, with the claims command present, the base menu already uses N1
// to N5.
TfLikvid::TfLikvid()
    : ActScreen({
          .name = "fLikvid",
          .outerSize = {706, 532},
          .actHeading = QStringLiteral("Акт списания от"),
          .newCaption = QStringLiteral("Новый акт списания"),
          .sortColumn = QStringLiteral("Nom_Akt_spisaniya"),
          .claimAndClient = true,
          .linePanel = true,
          .actDateWidth = 0,
          .reportsItem = "N6",
          .documents = {{"N7", QStringLiteral("Сформировать счет обмена"), QStringLiteral("frSchetObmena")},
                        {"N8", QStringLiteral("Сформировать счет возврата"), QStringLiteral("frSchetVozvrata")},
                        {"N9", QStringLiteral("Сформировать отказ"), QStringLiteral("frOtkaz")}},
      })
{
}
