#pragma once
// M31 "Vertragsdaten", over M20 for the price list and position chosen
// there: the contract terms of the list (TYP5 "LGAB " records, one per
// from-date), the contract document of a term (a copy in the document
// archive linked by a TYP5 "VERTR" record) and the price periods of the
// position (PREISZ). F7 on "Positionen" opens M39 for the list at the term.
//
// M20 hands over: the PREISZ key fields (type, kind, list, position),
// current_price_kind, the position in the PREIS record variables,
// PREIS_LISTE$ / PREIS_LISTE_BEZ$ / LISTEN_ART$, LEI_TYP$, G_AB (the
// latest term, 0 for none) and G_BIS 0, the title, caller_mask_number.
//
// Price periods of a position: after every save exactly the newest
// (highest from-date) is "A" with its own to-date; every earlier one is
// "G" and ends the day before the next newer one starts.
#include <cstdint>
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m31_index = 28;
constexpr int m31_number = 31;

// Fields of M31.
namespace m31 {
constexpr int term_button = 1, term_from = 2, term_to = 3, term_write = 4, doc_link = 5, doc_show = 6;
constexpr int positions = 7, position = 8, position_text = 9, period_button = 10, period_from = 11;
constexpr int period_to = 12, total = 13, count = 14, factor = 15, points = 16, point_value = 17;
constexpr int unit_price = 18, write = 19, erase = 20;
} // namespace m31

// Button captions.
extern wolm::str_obj BUT_M31_G_AB_s, B_31_G_AB_WRITE_s, B_31_DOK_s, B_31_DOK_2_s, B_31_POSITIONEN_s;
extern wolm::str_obj B_31_POS_PREIS_s, BUT_M31_UEBERN_s, BUT_M31_DELETE_s;
// The from-date column of the term list (routine 691).
extern wolm::str_obj term_from_column;

int m31_build_mask();

// Routines 269-287.
int m31_init();
int m31_enter_button();
int m31_pick_term();
int m31_enter_from_date();
int m31_check_from_date();
int m31_check_to_date();
int m31_save_term();
int m31_link_contract_doc();
int m31_show_contract_doc();
int m31_bind_f7_new();
int m31_pick_position();
int m31_pick_price_period();
int m31_check_price_from();
int m31_check_price_to();
int m31_default_count();
int m31_check_factor();
int m31_save_price();
int m31_delete_price();
int m31_after_build();
// Routines 691, 693-697.
int m31_term_from_column();
int m31_delete_doc_link();
int m31_open_position_prices();
int m31_point_value_from_table();
int m31_point_value_from_total();
int m31_write_price_period();

// The fee-schedule point-value table of a price list: "GOÄ" for "GOA",
// "GOZ" for "GOZ"; "" for lists that take their point value from the
// total price.
std::string point_value_table(const std::string& list);

// The base of the archive name of a term's contract document: "VERTRAG-"
// + type + "-" + kind + "-" + list + "-" + from-date, the codes trimmed.
// The archive copy spells it out and makes it a plain file name
// (doc_stored_name).
std::string contract_document_base(const std::string& type, const std::string& kind, const std::string& list,
                                   int32_t from_date);

} // namespace qz4
