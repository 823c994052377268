#pragma once
// M24 (mask index 21): the tariffs of the insurer assigned to one contract
// period (PVTARBER), marked as waiting tariffs and given their monthly
// premiums, each change written at once. Opened from M14, which then
// stores the period's monthly total.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m24_index = 21;

extern wolm::str_obj BUT_M24_ZUORDN_s, BUT_M24_ANW_TV_s, BUT_M24_BEITRAG_s;

// Fields of M24.
namespace m24 {
constexpr int assign = 3, waiting = 4, premiums = 5;
}

// The builder of mask index 21 (no after-build routine).
int m24_build_mask();

// Registers the builder and routines 220-223 and 651-655.
int m24_register();

} // namespace qz4
