#pragma once
// M16 (mask index 13): additional information attached to a receipt (the
// window title "Zusatzinformation Beleg") or to a person ("Zusatzinformation
// Person"), in two levels: information types (TYP2 under "BHZUB"), marked
// per receipt by an INFO "BHZUB" record, and each type's entries (INFO
// "BHZU2"), each of which takes a free description per receipt (INFO2
// "BHZU2"). The opener sets the window title and M16_BELEG_s, the receipt
// or person number (ten characters).
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m16_index = 13;

// The mode texts the opener puts into the window title.
extern const char* const m16_receipt_mode;
extern const char* const m16_person_mode;

extern wolm::str_obj M16_BELEG_s;
extern wolm::str_obj BUT_M16_INFO_KEY_s, BUT_M16_ZUS_TYP_s, BUT_M16_ZUS_TYP2_s, BUT_M16_WRITE_s;
// The chosen entry and its description, and the text of its time kind
// (UTYP_s and UTYP_BEZ_s, the chosen type, are the code-table masks').
extern wolm::str_obj UTYP2_s, UTYP2_BEZ_s, ZEIT_TYP_TEXT_s;

// Fields of M16.
namespace m16 {
constexpr int types = 6, type = 7, type_text = 8, entries = 9, entry = 10, entry_text = 11, description = 14;
constexpr int save = 15;
}

// The text of an entry's time kind: "Kein Zeittyp", "Tag", "Tag von - bis",
// "Zeitraum von - bis" for "1" to "4", else "".
std::string m16_time_kind_text(const std::string& kind);

// The builder of mask index 13 (no after-build routine).
int m16_build_mask();

// Registers the builder and routines 140-145, 594-598 and 840.
int m16_register();

// Steps the routines share.
// The mask shows a receipt's information (its window title).
bool m16_receipt_mode_on();
// The code-table header `code` read into the TYP1 variables, and written
// with `designation` when it is missing.
void m16_ensure_header(const char* code, const char* designation);
// The entry in the INFO variables becomes the chosen one, with the
// receipt's description of it; the cursor goes to the description.
void m16_take_entry();
// Registers routines 141, 142 and 594: F7 on the type buttons opens the
// code-table masks that keep the types (M42) and their entries (M43).
void m16_register_maintenance();

} // namespace qz4
