#pragma once
// M18 (mask index 15): the reductions of one receipt (file KUEG) for one
// side: the whole receipt from the refund mask M17 (position 1), one
// position from M36. The opener sets the receipt (ABR; for M36 also the
// position, ABRP), TYP_s, KUEG_KJ, caller_mask_number (17 or 34) and the
// window title, and opens it nested.
#include <cstdint>
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m18_index = 15;

extern wolm::str_obj BUT_M18_LFD_s, BUT_M18_KUEG_s, BUT_M18_ANZ_KUE_ALL_s, BUT_M18_WRITE_s, BUT_M18_DELETE_s,
    BUT_M18_KUE_GRUND_s;

// Fields of M18.
namespace m18 {
constexpr int stored = 4, reason_button = 6, reason_text = 8, amount = 9, all_button = 10, save = 11;
}

// The stored reductions of a year, receipt and side code: of one position,
// or of all positions (`position` 0).
struct reduction_totals {
    int count = 0;
    int64_t sum = 0;  // cents
};
reduction_totals stored_reductions(double year, double receipt, const std::string& side, int position);

// The amount a new or changed reduction may take on the aid side: `amount`
// when the own share covers the other stored reductions and it, else the
// own share less the others (which may be negative).
int64_t capped_reduction(int64_t own_share, int64_t others, int64_t amount);

// The sequence number of a new reduction of year, receipt, side code and
// position: one above the highest stored, 1 when there is none.
int next_reduction_number(double year, double receipt, const std::string& side, int position);

// The builder of mask index 15; returns its after-build routine (165).
int m18_build_mask();

// Registers the builder and routines 158-165, 614-618, 848 and 849.
int m18_register();

} // namespace qz4
