#pragma once
// Two masks over one position of a receipt (ABRP) for the side in TYP_s:
// M34 (mask index 30) books a position's refund by hand ("M"), M36 (mask
// index 32) saves one position and adds the positions' refunds of the side
// up into the receipt, and opens the reductions M18 for the position. Both
// expect the receipt and the position in the record variables.
#include <cstdint>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m34_index = 30, m36_index = 32;

extern wolm::str_obj BUT_M34_BUCH_s, BUT_M34_DELETE_s, BUT_M36_WRITE_s, BUT_M36_KUEG_s;
// The position's expected refunds, shown as "max" on M34.
extern double M34_BH_ERST_ALT, M34_PV_ERST_ALT;

// Fields of M34.
namespace m34 {
constexpr int aid_refund = 5, pkv_refund = 6, book = 9, clear = 10;
}
// Fields of M36.
namespace m36 {
constexpr int save = 16, reductions = 17;
}

// 291 / 292: the side's difference := "max" - the refund entered.
void m34_aid_difference();
void m34_pkv_difference();

// The refunds and differences of a side summed over the receipt's
// positions into the receipt (ABR.BH.ERST / BH.DIF or PV.ERST / PV.DIF),
// the side's own share (BH.EIG / PV.EIG) := its difference, ABR.SU.DIFF :=
// invoice - both refunds (M36's save, steps 3-5).
void m36_sum_positions_into_receipt(bool aid_side);

// A position booked, as one whole save under the claim billing's and the
// receipt's locks: the position in the ABRP variables written by
// `write_position`; then either the receipt keeps its refund and own share
// of the side and its other positions take what the hand-booked ones
// leave (`receipt_kept`, M34; when every position of the side is booked by
// hand the receipt takes their sums), or the receipt takes the side's sums
// of its positions (`receipt_summed`, M36); the claim billing chosen
// (ABRREC_KJ / ABRREC_ID) is recounted. The ABR variables end with the
// receipt as stored, the ABRP variables with the position. false when
// nothing was saved (said already).
enum class position_booking { receipt_kept, receipt_summed };
bool book_position_into_receipt(bool aid_side, bool (*write_position)(), position_booking booking);

int m34_build_mask();
int m36_build_mask();

// Registers the builders and routines 290-295, 300-302 and 700.
int position_refund_masks_register();

} // namespace qz4
