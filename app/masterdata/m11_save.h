#pragma once
// Saving a partner: the checks and the numbering of the save button
// (routine 82), the write with the duplicate question for new partners
// (557, 822).
namespace qz4 {

// 557: writes the PART record in the variables; for a new partner
// (m11_new_partner "X") after the duplicate check. false when nothing was
// written (declined or failed; the message was shown).
bool m11_write_partner();

// 822: counts the stored partners with exactly the name, first name and
// postcode of the record in the variables and, when there are any, asks
// whether to save anyway; "&Nein" sets m11_save_aborted. The record
// variables are as before.
int m11_duplicate_check();

// Registers routines 82, 557 and 822.
void m11_save_register();

} // namespace qz4
