#pragma once
// Editing a receipt of a claim in the refund mask M17: the entry routines
// of the aid-office and the PKV list (917, 918) with the preparation and the
// end of the edit (937-945), and the protection of a receipt being edited
// against leaving it unsaved (959 binds key 23 and events 135, 180, 226 to
// 967-970, each of which asks the refund mask's save question first).
#include "runtime/str_obj.h"

namespace qz4 {

// "Beihilfe-" or "PKV-" by the claim side; the information line of the
// receipt being edited; the window level the protection was bound on.
extern wolm::str_obj receipt_side_prefix, receipt_info_line;
extern int receipt_edit_level;

// 917 and 918: the receipt in the ABR variables edited in M17 (or, from
// another caller than M15 and the claim lists, prepared for the receipt
// mask's own edit). 1.
int claim_open_receipt_aid();
int claim_open_receipt_pkv();

// 959: the receipt read again; unless it is locked by another user while a
// field is being left, the protection is bound on the current level. 1.
int claim_receipt_lock();

// Registers 917, 918, 937-945, 959 and 967-970.
void claim_receipt_edit_register();

} // namespace qz4
