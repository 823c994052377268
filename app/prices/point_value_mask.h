#pragma once
// M39, over M31 for one price list at one contract term (G_AB / G_BIS):
// empty price periods at the term's from-date for the list's positions,
// one by one or all at once; the term's point value (euros per point, a
// TYP5 "PUNWE" record) and points per position, from which the prices
// follow; service-kind groups of the list (TYP5 "LEGRU", entered in M66)
// and their assignment to the positions' periods.
//
// Everything here works on the positions of this price list (type,
// current_price_kind, PREIS_LISTE$) only. A period that has entries is
// deleted only after a question. The point value stored in a period is in
// cents per point, as the fee-schedule imports store it.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m39_index = 35;
constexpr int m39_number = 39;

// Fields of M39.
namespace m39 {
constexpr int term_from = 1, term_to = 2, create_prices = 3, group_button = 4, group_code = 5, group_text = 6;
constexpr int assign_group = 7, point_value_button = 8, point_value = 9, write_point_value = 10;
constexpr int change_points = 11;
} // namespace m39

// Button captions.
extern wolm::str_obj B_39_POSITIONEN_s, B_39_LEI_A_GRUPP_s, B_39_LA_GRUPP_s, B_39_PU_WERT_s;
extern wolm::str_obj B_39_PUNKW_WRITE_s, B_39_POS_PUNKW_s;

int m39_build_mask();

// Routines 334-343.
int m39_init();
int m39_create_prices();
int m39_bind_f7_new();
int m39_pick_group();
int m39_assign_group();
int m39_pick_point_value();
int m39_enable_point_fields();
int m39_save_point_value();
int m39_change_point_values();
int m39_after_build();
// Routines 716-725, 878.
int m39_mark_price_row();
int m39_toggle_price_row();
int m39_create_all_prices();
int m39_delete_all_prices();
int m39_edit_groups();
int m39_group_row_text();
int m39_toggle_group();
int m39_point_value_column();
int m39_point_row_text();
int m39_edit_points();
int m39_confirm_delete_prices();

// A price period has entries: a group, or a count, factor, points, point
// value, unit price or total price above 0 (the PREISZ record variables).
bool period_has_entries();

} // namespace qz4
