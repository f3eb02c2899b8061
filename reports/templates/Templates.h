#pragma once

#include "Signatories.h"
#include "ReportTemplate.h"

#include <vector>

namespace reports {

// The shop's printed documents. Stock and movement documents:
ReportTemplate frInventariz(); // inventory statement
ReportTemplate frZurnal();     // receipts journal
ReportTemplate frNaklPerem();  // transfer document
ReportTemplate frAktVozvr();   // return act of the receipts screen: an empty template
ReportTemplate frOstatki();    // stock sheet: each goods item's stock beside its typed count

// Sales documents:
ReportTemplate frZupnalPr();  // sales journal
ReportTemplate frTovNakl();   // goods invoice
ReportTemplate frShetOplat(); // bill for payment

// Write-off and return documents:
ReportTemplate frAktSpisaniya(const Signatories& names); // write-off act
ReportTemplate frAktVozvrata();                          // return act
ReportTemplate frSchetObmena();                          // exchange bill
ReportTemplate frSchetVozvrata();                        // return bill
ReportTemplate frOtkaz(const Signatories& names);        // refusal letter

// All thirteen, in the order above.
std::vector<ReportTemplate> allTemplates(const Signatories& names);

}
