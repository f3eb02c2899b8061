/*
 * Describes the list of goods kinds entirely through the options given to SimpleList; the source
 * is taken from fmDM while the base is built, so fmDM must exist first.
 */
#include "VidTov.h"

#include "DM.h"

TfVidTov::TfVidTov()
    : SimpleList({
          .name = "fVidTov",
          .caption = QStringLiteral("Виды товаров"),
          .source = fmDM->dsVidTov,
          .key = GridColumn("ID_Vid_tovara"),
          .nameColumn = GridColumn(QStringLiteral("Наименование вида товара")).wide(186),
          .outerSize = {416, 281},
          .buttonsOnTop = true,
          .buttonPanelHeight = 57,
          .buttonPanelColour = Panel::Colour::InactiveCaption,
          .buttonTop = 16,
          .exitLeft = 256,
          .titleClickSort = false,
      })
{
}
