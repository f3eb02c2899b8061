#include "Otdel.h"

#include "DM.h"

TfOtdel::TfOtdel()
    : SimpleList({
          .name = "fOtdel",
          .caption = QStringLiteral("Отделы"),
          .source = fmDM->dsOtdel,
          .key = GridColumn("Nom_Otdel"),
          .nameColumn = GridColumn("Naimenovanie_otdela").titled(QStringLiteral("Наименование отдела")).wide(147),
          .outerSize = {370, 288},
          .buttonsOnTop = false,
          .buttonPanelHeight = 41,
          .buttonPanelColour = Panel::Colour::InactiveCaption,
          .buttonTop = 8,
          .exitLeft = 256,
          .titleClickSort = true,
      })
{
}
