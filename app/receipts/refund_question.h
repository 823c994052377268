#pragma once
// What the refund mask keeps of the receipt when it opens, and its save
// question, which the position grid asks as well.
#include "app/receipts/receipt_copy.h"
#include "runtime/str_obj.h"

namespace qz4 {

// The receipt as it was when the refund mask (or the positions' edit)
// began, as a record text.
extern wolm::str_obj refund_receipt_copy;
// The receipt as stored when the refund mask opened, following the
// program's own writes of it since; the refund save compares it with what
// is stored then.
extern receipt_copy refund_loaded_copy;

// The change counter and flags of the mask, reset when it keeps the
// receipt.
struct refund_question_flags {
    double refund_change_count = 0;
    double refund_question_off = 0;    // 1 suppresses the save question
    double refund_save_cancelled = 0;  // set to 1 by the question's "Abbrechen"
};
extern refund_question_flags refund_flags;

// The opening's keeping of the receipt (part of the refund mask's init,
// 146): counter and flags reset, the receipt in the ABR variables kept and
// its stored copy taken. 1.
int m17_keep_receipt();

// 841: when the receipt differs from the kept copy or the grid has changes
// (and the question is not suppressed): "Sollen die Daten gespeichert
// werden ?" with "&Ja;&Nein;&Abbrechen"; "Ja" runs the grid's save 912,
// "Abbrechen" sets refund_save_cancelled. 1.
int m17_ask_save();

// Registers 841, and has the copies of the refund mask and the grid follow
// the program's own writes of their receipt.
void refund_question_register();

} // namespace qz4
