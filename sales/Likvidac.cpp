/*
 * Supplies just the design; ActScreen builds and runs the window from it.
 */
#include "Likvidac.h"

// N4 is free for the submenu because claimAndClient is off, while N5 still belongs to the base
// menu.
TfLikvidac::TfLikvidac()
    : ActScreen({
          .name = "fLikvidac",
          .outerSize = {609, 599},
          .actHeading = QStringLiteral("Акт возврата от"),
          .newCaption = QStringLiteral("Новый акт возврата "),
          .sortColumn = {},
          .claimAndClient = false,
          .linePanel = false,
          .actDateWidth = 148,
          .reportsItem = "N4",
          .documents = {{"N6", QStringLiteral("Сформировать акт списания"), QStringLiteral("frAktSpisaniya")},
                        {"N7", QStringLiteral("Сформировать акт возврата"), QStringLiteral("frAktVozvrata")}},
      })
{
}
