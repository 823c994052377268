#pragma once
// Routines other masks run to clear a mask's event hooks (815), to take
// the receipt under a list row (874) and to bring it into the receipt
// entry (875, 876).
namespace qz4 {

// 815: the handlers of events 2, 133, 134, 135, 137, 180 and 226 removed,
// the end key (slot 23) unbound and the tile controls answering on their
// own level again. 1.
int app_clear_mask_hooks();

// 874 (Return on a row of the navigator's receipt list): the receipt of
// the row's first two cells (year, number) read into the ABR variables and
// kept in saved_record_text; m37_row_chosen := 1 and the list ends with
// the row. 1.
int m37_take_listed_receipt();

// 875: the receipt in the ABR variables shown on M15 as the receipt entry
// shows a chosen one (578), with NAME$ from its person (BEMPF read); the
// ABR variables end as 578 kept them, then M15's service kind is gone to.
// 1.
int m37_show_receipt_on_m15();

// Registers 815, 874 and 875 (876, the receipt's texts, is the receipt
// entry's own 577 under the number other masks call).
void receipt_display_register();

} // namespace qz4
