#pragma once
// The state of the report layouts that outlives one print run: the layout
// printing, what the layout dispatcher keeps of the calling mask around a
// report (so that a field routine's report status never reaches the mask),
// the count of positions the position list printed and the receipt a
// position list is held to. A sub-mask may print a layout itself;
// app_call_mask gives the caller's state back.
#include <string>

namespace qz4 {

struct report_layout_state {
    int layout = 0;          // the layout printing, 0 none
    int kept_nav = 0;        // nav_request, current_mask and current_field
    int kept_mask = 0;       // of the mask that called the layout
    int kept_field = 0;
    int positions_printed = 0;  // positions of the position list; the caller resets it
    // The receipt (year and number as stored, as position_receipt_key) whose
    // positions alone the position list prints; empty: it reads on through
    // the billing. The claim's position groups set it around their list.
    std::string position_group;
    bool operator==(const report_layout_state&) const = default;
};

extern report_layout_state layout_state;

} // namespace qz4
