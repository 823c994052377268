#pragma once
// M21 "Abrechnung erstellen" (mask index 18, full screen): the entitled
// person is picked, the person's open receipts are listed with the own
// share of the PKV contract (a blocking note set or removed by the right
// mouse button), and the billing run is created (billing_run.h). Opened
// from the main menu's "Abrechnung" / "erstellen".
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m21_index = 18;

extern wolm::str_obj M21_BUT_WAHL_EMPF_s, M21_BUT_O_BELEG_s, M21_BUT_ABR_s;
// The own share last looked up for a listed receipt (629).
extern double M21_EIGENANTEIL;
// "X" or empty: the blocking note 630 writes.
extern wolm::str_obj blocking_note_value;
// 629 leaves the steps of its contract search in TEST$ ("1-", "2-", "3-";
// app/receipts/m15_receipt_entry.h).

// Fields of M21.
namespace m21 {
constexpr int pick = 1, number = 2, family = 3, name = 4, own_share = 5, open_receipts = 6, create = 7;
}

// The rows of the open-receipt list keep each receipt's year beside the
// shown columns, so that the blocking note finds the receipt by its key.
// Row n's receipt year (0 for the total row).
double m21_row_receipt_year(int row);

// 629: M21_EIGENANTEIL := the own share (ZEIT "SYPKV"/"EIGAN") of the
// receipt in the ABR variables, valid on its first day of treatment or,
// without one, on 1 January of its invoice year, under the contract of
// that day. 1.
int m21_own_share_year();

// The builder of mask index 18.
int m21_build_mask();

// Registers the builder and routines 193-197, 628-631, 850-853.
int m21_register();

// Registers 195, 629, 630 and 850 (the open-receipt list).
void m21_open_receipts_register();

} // namespace qz4
