#pragma once
// What the routines of the receipt entry share: its key slots and key-bar
// texts, the after-read event of the receipt file, fields enabled and the
// cursor moved on M15, the receipt kept as record text, names of partners
// and the registration of the routine groups.
#include <initializer_list>
#include <string>
#include <vector>

#include "app/receipts/receipt_copy.h"

namespace qz4 {

// The routines F6, F8, F12, F13 and F14 run.
constexpr int m15_image_routine = 590, m15_open_invoices_routine = 572, m15_open_refunds_routine = 573;
constexpr int m15_receipt_action_routine = 575, m15_diagnoses_routine = 591;

// Event 2 (a receipt read) runs 577, which fills the receipt's texts.
void m15_bind_receipt_texts();
void m15_unbind_receipt_texts();

// The function keys of the receipt entry.
void m15_unbind(std::initializer_list<int> keys);
void m15_bind_image_key();          // F6
void m15_bind_open_receipts_key();  // F8 "offene Belege"
void m15_bind_open_billings_key();  // F8 "offene Abrechnungen"
void m15_bind_diagnoses_key();      // F14
void m15_bind_positions_key();      // F13, with LETZT_BELEG_NR in its text

// The function-key bindings as they stand, and put back as they were.
struct m15_key_binding {
    int routine;
    std::string text;
};
std::vector<m15_key_binding> m15_keys_kept();
void m15_put_keys_back(const std::vector<m15_key_binding>& keys);

// The receipt's service kind without trailing blanks.
std::string m15_kind();
// MODUS$ without trailing blanks is "Erfassen" / "Ändern".
bool m15_entering();
bool m15_changing();

// A switch of the settings as the mask read it: its text without trailing
// blanks is "X".
bool m15_locked(const std::string& setting_text);

// Field f of M15 enabled or not, only while M15 is the current mask.
void m15_enable(int field, bool on);
void m15_enable(std::initializer_list<int> fields, bool on);
// The cursor goes to field f of M15 (the routine then ends).
void m15_goto(int field);
// The variable name of the field the cursor is on.
std::string m15_current_field_name();

// ABR_SATZ_ALT$ := the receipt in the ABR variables; and back.
void m15_keep_receipt();

// The receipt as stored when the form took it from the file (picked or
// handed over), following the program's own writes of it; a receipt being
// entered is one that must not be stored yet under its number. The saves
// of the form compare it with what is stored then.
extern receipt_copy m15_loaded_copy;
// The copy of the receipt in the ABR variables taken from the file.
void m15_take_loaded_copy();
void m15_restore_receipt();

// Partner `id` into the PART record (read by key 1, cleared when missing);
// and its name, blank-padded as stored.
void m15_read_partner(double id);
std::string m15_partner_name(double id);

// Registering the routine groups of the mask.
void m15_picks_register();
void m15_save_register();
void m15_partners_register();
void m15_lists_register();

} // namespace qz4
