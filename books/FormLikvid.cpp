/*
 * Describes the list of disposal forms as data for SimpleList, which builds the window and handles
 * its events.
 */
#include "FormLikvid.h"

#include "DM.h"

// Needs fmDM to exist already. The button sits at 14 + 25 = 39 of the panel's 52, nearly centred
// in height.
TfFormLikvid::TfFormLikvid()
    : SimpleList({
          .name = "fFormLikvid",
          .caption = QStringLiteral("Формы ликвидации"),
          .source = fmDM->dsFormLikvid,
          .key = GridColumn("ID_Forma_likvid"),
          .nameColumn =
              GridColumn("Naimen_formi_likvid").titled(QStringLiteral("Наименование формы ликвидации")).wide(229),
          .outerSize = {513, 214},
          .buttonsOnTop = false,
          .buttonPanelHeight = 52,
          .buttonPanelColour = Panel::Colour::GradientInactiveCaption,
          .buttonTop = 14,
          .exitLeft = 416,
          .titleClickSort = true,
      })
{
}
