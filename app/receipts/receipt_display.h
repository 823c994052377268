#pragma once
// Routines other masks run to clear a mask's event hooks (815) and to take
// the receipt under a list row (874).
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

// Registers 815 and 874.
void receipt_display_register();

} // namespace qz4
