#pragma once
// The program variables that the service-kind, price-list, contract,
// point-value and system-value masks share with each other and with their
// openers (the frame's shared ones, LEI_TYP$, LEI_TYP_BEZ$, ABR_FAEH$, G_AB
// and G_BIS, are in app/frame/prog_vars.h).
#include "runtime/str_obj.h"

namespace qz4 {

// Text of the current service kind.
extern wolm::str_obj LEI_ART_BEZ_s;

// The price-list mask M20 and what it hands to M31 and M39.
extern wolm::str_obj LISTEN_ART_s;        // text of the chosen price kind
extern wolm::str_obj PREIS_LISTE_s;       // code of the chosen price list
extern wolm::str_obj PREIS_LISTE_BEZ_s;   // its text
extern wolm::str_obj BEZ_s;               // the position text being edited
extern wolm::str_obj current_price_kind;  // the price kind kept around M31 and M39
extern wolm::str_obj PREIS_POS_s;         // the position number kept around M31
extern wolm::str_obj F7_TEXT_s;           // hint of F7 on M20's kind and list buttons

// M31's price period (yyyymmdd, 0 = none or open).
extern double G_AB2;
extern double G_BIS2;
// The receipt position's factor when the contract mask is reached from
// receipt entry, else 0; read by the position grid after M20 returns.
extern double taken_over_factor;

// M39: the point value of the term (euros per point) and the chosen group.
extern double M39_PUW;
extern wolm::str_obj LEI_A_GRUPP_s;
extern wolm::str_obj LEI_A_GRUPP_BEZ_s;

// M44: the amount and its caption (the key is in
// app/prices/system_values_catalogue.h).
extern wolm::str_obj Z_WERT1_s;
extern double WERT1;

// The window titles that openers set: M20, M31 ("Vertragsdaten - <...>"),
// M39 and M44.
extern wolm::str_obj& M20_TITEL_s;
extern wolm::str_obj& contract_mask_title;
extern wolm::str_obj& position_prices_mask_title;
extern wolm::str_obj& M44_TITEL_s;

} // namespace qz4
