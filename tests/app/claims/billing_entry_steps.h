#pragma once
// Steps of the whole-program runs that work on a billing: from the start
// screen through "Abrechnung" / "bearbeiten" to the billing list M22 with
// the billing of 2025, number 1, chosen (the first year and the first
// billing the lists offer).
#include <vector>

#include "app/claims/m22_billing.h"
#include "app/prog_vars.h"
#include "tests/app/masterdata/md_entry_steps.h"

namespace billing_entry {

// The start screen of the program, waiting.
inline bool on_start_screen()
{
    return wolm::current_level == 0 && wolm::menu_is_shown(0) && program_script::idle() && qz4::current_mask == 1;
}

// `write` stores the data on the start screen; `chosen` runs once M22
// shows the billing.
inline std::vector<program_script::user_step> billing_chosen(void (*write)(), void (*chosen)())
{
    using namespace mask_steps;
    using namespace qz4;
    return {
        {on_start_screen,
         [write] {
             write();
             program_script::push({program_driver::menu_item_key({3, 2})});
         }},
        at(m22_index, [] { click(m22::year_button); }),
        in_list([] { program_script::push({wolm::key_return}); }),
        at(m22_index, [] { click(m22::number_button); }),
        in_list([] { program_script::push({wolm::key_return}); }),
        {[] { return mask_waits(m22_index) && ABRREC_ID == 1; }, chosen},
    };
}

} // namespace billing_entry
