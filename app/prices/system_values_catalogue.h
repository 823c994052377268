#pragma once
// The key of the time-dependent system values (the ZEIT records that the
// system-values mask keeps) and routine 727, which makes sure that the
// catalogue entries of the key's type and subtype exist.
#include "runtime/str_obj.h"

namespace qz4 {

// Type, subtype, sub-subtype and key of the ZEIT records worked on; set by
// the opener of the system-values mask.
extern wolm::str_obj Z_TYP_s, Z_UTYP_s, Z_UUTYP_s, Z_KEY_s;

// Routine 727: TYP1 Z_TYP$ "System-Beihilfe" and TYP2 Z_TYP$/Z_UTYP$
// "System-Beihilfe-Parameter", stamped with today and the user, each
// written only when missing or holding another text (trailing blanks do
// not count). With an empty Z_TYP$ (no key chosen) nothing is written: an
// entry with a blank catalogue code would be no catalogue. A failed WRITE
// shows "Fehler c, s bei write <typ1>!" (or <typ2>). 1.
int m44_ensure_catalogue();

} // namespace qz4
