#pragma once
// M44, the validity periods of one time-dependent system value: the ZEIT
// records of one key (Z_TYP$, Z_UTYP$, Z_UUTYP$, Z_KEY$), one per
// valid-from date, each with a valid-to date (0 open) and an amount. An
// opener sets the key, M44_TITEL$, the amount's caption Z_WERT1$ and
// caller_mask_number (26, the transport costs, gives the km caption) and
// opens mask index 39; no mask of the program does so yet.
//
// A period may not overlap another of the key: the same rule checks the
// valid-from date, the valid-to date and the save (periods_overlap).
#include <cstdint>

namespace qz4 {

constexpr int m44_index = 39;

// Fields of M44.
namespace m44 {
constexpr int period_button = 6, valid_from = 7, valid_to = 8, amount = 10, write = 11, erase = 12;
} // namespace m44

int m44_build_mask();

// Routines 360-365, 726.
int m44_init();
int m44_pick_period();
int m44_check_from();
int m44_check_to();
int m44_save_period();
int m44_delete_period();
int m44_check_overlap_record();

// Whether the stored period from..to (to 0: open) conflicts with the
// period entered, new_from..new_to: an earlier one when it is open or ends
// on or after the new start; a later one when it starts on or before the
// new end or is open (with an open new period only an open later one); the
// one starting on the same day is the period being edited and never
// conflicts.
bool periods_overlap(int32_t from, int32_t to, int32_t new_from, int32_t new_to);

} // namespace qz4
