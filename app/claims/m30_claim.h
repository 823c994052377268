#pragma once
// M30 (mask index 27, the tile "PKV-Abrechnung" of a billing): the claim to
// the private health insurer. The claim date and the print button, the
// linked notice of the insurer, the billing's receipts edited in the refund
// mask, the list of all positions with their blocking marks, the billing's
// totals and the PKV refund date.
//
// The billing (ABRREC record, ABRREC_KJ, ABRREC_ID) and its person (BEMPF,
// NAME$) have been chosen on M22 before.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m30_index = 27;

extern wolm::str_obj BUT_M30_PV_ANTRAG_s, BUT_M30_PKV_BESCH_s, BUT_M30_DOK_PKV_s, BUT_M30_PV_BEARB_s,
    BUT_M30_PV_SPER_s, BUT_M30_KALEND_s;

// Fields of M30.
namespace m30 {
constexpr int claim_date = 1, print = 2, link_notice = 3, notice = 4, show_notice = 5, edit_receipts = 6,
              positions = 7, refund_date_button = 16, refund_date = 17, aid_refund_date = 18;
}

// The position list's totals beside those of app/claims/claim_support.h:
// the PKV share of the blocked positions (negative), and the three columns
// the sum row shows for the aid office's own share, its billable amount
// and the PKV's own share.
extern double position_blocked_sum, position_sum_aid_own, position_sum_aid_billable, position_sum_pkv_own;

// The builder of mask index 27.
int m30_build_mask();

// The insurer of the billing (PART type "PKV  ", external id
// ABRREC.PKV.UNR$) in the PART variables, cleared when it is missing.
void m30_read_insurer();

// Registers the builder and the routines of M30, of its print run and of
// its position list.
void m30_register();
void m30_print_register();
void m30_positions_register();

} // namespace qz4
