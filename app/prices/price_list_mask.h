#pragma once
// M20, the positions of the price lists. A position (PREIS) belongs to a
// service type, a price kind (a service kind of the type, "SYLEA" / type /
// kind in TYP3) and a price list ("VERTR" / type / kind / list in TYP4);
// its price periods (PREISZ) and the list's contract terms are kept in M31,
// which M20 opens for the chosen position. F7 on the price-kind button
// opens M45, on the price-list button M64.
//
// The mask works top-down: type, price kind, price list, position, then
// text and billability, then save, delete or the contract mask; each choice
// clears what depends on it and disables the buttons below it.
//
// Openers: the main menu (caller 1, "Preisliste pflegen") and the receipt
// position grid (caller 15, "Vertragspreis-Erfassung"), which sets
// LEI_TYP$, PREIS_LISTE$, the PREIS key and the receipt's position first.
// M20 leaves the position last picked, saved or shown in the PREIS record
// variables, the list in PREIS_LISTE$ / PREIS_LISTE_BEZ$ and the type in
// the TYP2 record variables.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m20_index = 17;
constexpr int m20_number = 20;

// Fields of M20.
namespace m20 {
constexpr int type_button = 1, kind_button = 4, list_button = 7, list_code = 8, list_text = 9;
constexpr int position_button = 10, position = 11, text = 12, billability_button = 13, billability = 14;
constexpr int billability_text = 15, write = 16, erase = 17, contract = 18;
} // namespace m20

// Button captions.
extern wolm::str_obj BUT_M20_TYP_s, BUT_M20_ART_s, B_20_PREIS_LISTE_s, BUT_M20_POS_s, BUT_M20_ABR_FAEH_s;
extern wolm::str_obj BUT_M20_WRITE_s, BUT_M20_DELETE_s, BUT_M20_ZEITSATZ_s;

int m20_build_mask();

// Routines 179-192.
int m20_init();
int m20_enter_button();
int m20_pick_service_type();
int m20_bind_f7_new();
int m20_pick_price_kind();
int m20_pick_price_list();
int m20_pick_position();
int m20_enable_fields();
int m20_pick_billability();
int m20_save_position();
int m20_delete_position();
int m20_open_contract();
int m20_after_build();
// Routines 622-627.
int m20_preset_term_date();
int m20_f7_new_kind_or_list();
int m20_default_price_list();
int m20_billability_row_hook();
int m20_delete_price_periods();
int m20_latest_term_date();

// The default price list of a price kind of the type "LEAKV" (routine
// 624): "AB" "GOA", "KB" and "ZB" "GOZ", "KH" "00KH-00001", "RP" "PZN",
// "ZE" "MLK"; "HM", "HP", "SB", "SL" keep the current list; every other
// kind (and "PF") has none. Any other type keeps the current list. Codes
// are compared without trailing blanks.
std::string default_price_list(const std::string& type, const std::string& kind, const std::string& current);

// The text of a billability code: "A" "Beihilfe + PKV", "B", "C", "P";
// empty for any other code.
std::string billability_text(const std::string& code);

// The price periods of the position in the PREIS record variables are
// counted, the deletion is asked ("Löschen", "Nein" first) and, on "Ja",
// they are deleted. What happened:
enum class period_deletion { deleted, refused, failed };
period_deletion delete_position_periods();

} // namespace qz4
