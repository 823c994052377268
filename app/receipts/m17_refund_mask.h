#pragma once
// M17 (mask index 14): the refund of one receipt for one side (TYP$ "BH"
// the aid office, "PV" the PKV, "KO" the aid side entered directly): the
// eligible amount or the refund entered, own shares, reductions (M18), the
// PKV tariff of the service kind, the positions (M34) and the save, which
// rewrites the receipt, spreads its refunds over the positions and recounts
// the claim billing (refund_distribution.h).
//
// The opener sets the receipt (ABR) and person (BEMPF) record variables,
// TYP_s, caller_mask_number, ABRREC_KJ / ABRREC_ID with the billing record
// variables, ABGERECHNET_s and the window title, and opens the mask nested
// (m17_open).
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m17_index = 14;

extern wolm::str_obj ABGERECHNET_s, M17_ABR_FAEH_s, BUT_M17_KUERZ_BH_s, BUT_M17_KUERZ_PV_s, B_17_PV_TARIF_s,
    BUT_M17_WRITE_s, BUT_M17_POS_s;
// The year under which the receipt's reductions are filed.
extern double KUEG_KJ;

// Fields of M17.
namespace m17 {
constexpr int note = 1, eligible = 10, aid_reductions = 12, aid_own_share = 14, aid_refund = 15, pkv_refund = 16,
              pkv_reductions = 18, pkv_own_share = 20, tariff = 21, tariff_code = 22, tariff_text = 23,
              rest = 26, save = 27, positions = 28;
}

// The builder of mask index 14; returns its after-build routine (157).
int m17_build_mask();

// M17 opened nested on the receipt in the variables for side `side` with
// the window title, and its window closed when it returns (as the claim
// lists open it).
void m17_open(const std::string& side, const std::string& title);

// Registers the builder, routines 146-157, 599-607, 611-613, 842-846 (and
// the save question 841 with the kept receipt).
int m17_register();

} // namespace qz4
