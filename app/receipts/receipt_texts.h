#pragma once
// What the receipt mask (M15) shows beside the receipt's record and is
// handed by the masks that open it: the texts of its partners and checks,
// and the PKV period switch as its init last loaded it.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m15_index = 12;

extern wolm::str_obj LAR_s;                 // name of the billing agent
extern wolm::str_obj PKV_NAME_s;            // name of the insurer
extern wolm::str_obj PKV_TARIF_s;           // the PKV tariff
extern wolm::str_obj VERORDNER_s;           // name of the prescriber
extern wolm::str_obj M15_BEIZ_PRUEF_OK_s;   // outcome of the aid-period check
extern wolm::str_obj M15_PKVZ_PRUEF_OK_s;   // outcome of the PKV-period check
// ABR_FAEH$, the text of the billability, is in app/frame/prog_vars.h.

// The setting "PKV-Zeitsatz eingeschaltet" as the receipt mask's init
// loaded it; blank until the receipt mask has been opened in the run.
extern wolm::str_obj pkv_period_switch;

// Empties the display texts above (not the switch).
void receipt_texts_clear();

} // namespace qz4
