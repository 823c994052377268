#pragma once
// Procedures the claim lists run by number: the totals of one position of
// the PKV claim's position list (870), and a position's blocking mark
// written into the position and its receipt (871, 872).
#include "runtime/str_obj.h"

namespace qz4 {

// The PKV position list's totals, which 870 adds one position to, and the
// current position's PKV share.
extern double position_sum_gross, position_sum_aid_refund, position_sum_pkv_refund, position_pkv_share;

// What the position list hands to 871/872: the receipt year as the row
// shows it (a leading "\" and the colour digit are no part of the year),
// receipt and position number, and the new mark ("X" or empty). The
// billing the receipt moves into is the current one (ABRREC_KJ, ABRREC_ID).
extern wolm::str_obj block_receipt_year;
extern double block_receipt_number, block_position_number;
extern wolm::str_obj block_new_mark;

// 870: the position in ABRP added to the totals; its PKV share is the
// receipt's PKV rate of the position's gross amount, to the cent. 1.
int m30_position_sums();

// 871 and 872: the mark stored in the position and its receipt; receipt
// and position follow the current billing (year and number). A missing
// position or receipt is reported and nothing more is written. 1.
int m30_block_position();

// Registers 870-872.
void claim_support_register();

} // namespace qz4
