/*
 * Builds a fresh list of templates at each call; only the write-off act and the refusal letter
 * take the signatories.
 */
#include "Templates.h"

namespace reports {

std::vector<ReportTemplate> allTemplates(const Signatories& names)
{
    return {frInventariz(),  frZurnal(),      frNaklPerem(),      frAktVozvr(),           frOstatki(),
            frZupnalPr(),    frTovNakl(),     frShetOplat(),      frAktSpisaniya(names),
            frAktVozvrata(), frSchetObmena(), frSchetVozvrata(),  frOtkaz(names)};
}

}
