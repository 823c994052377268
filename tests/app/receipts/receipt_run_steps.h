#pragma once
// The steps the whole-program runs of the receipt entry share: the start
// screen, the fixture's writes, the questions answered, the typing into
// M15 and the way from "Belege" through the navigator to M15.
#include <initializer_list>
#include <string>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/events.h"
#include "app/receipts/m15_receipt_entry.h"
#include "db/db_statement.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/status_pair.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace receipt_run {

using mask_steps::trace;
using program_script::user_step;

inline bool on_start_screen()
{
    return wolm::current_level == 0 && wolm::menu_is_shown(0) && program_script::idle() && qz4::current_mask == 1;
}

// A record of the fixture written; a failed write is traced.
inline void store(int file, std::initializer_list<md_test::value> values)
{
    md_test::fill(file, values);
    wolm::__db_write(1, file);
    if (wolm::status_pair.code != 0)
        trace << "fixture write " << file << " failed " << wolm::status_pair.code << std::endl;
}

// A question with this title waits: answered with the keys.
inline user_step answer(const std::string& title, std::initializer_list<int> keys)
{
    return {[title] {
                return wolm::msg_box_open == 1 && wolm::awaiting_input == 1 && program_script::idle() &&
                       plat::window_title(wolm::levels[wolm::current_level].window) == title;
            },
            [title, k = std::vector<int>(keys)] {
                trace << "answer:" << title << std::endl;
                for (int key : k)
                    wolm::key_push_code(key);
            }};
}

// Types into the M15 field the cursor is on, tracing where that is.
inline user_step typed(const std::string& text)
{
    return mask_steps::at(qz4::m15_index, [text] {
        trace << "m15 field " << qz4::current_field << " <- " << text << std::endl;
        program_script::type(text + "\r");
    });
}

// "Belege" from the start screen (before: the fixture is written), the
// navigator's household, person and service type taken from their lists,
// then "Beleg".
inline std::vector<user_step> to_receipt_entry(void (*fixture)())
{
    using mask_steps::at;
    using mask_steps::click;
    using mask_steps::in_list;
    using program_script::push;
    const int m37 = qz4::m37_index;
    return {
        {on_start_screen,
         [fixture] {
             fixture();
             push({program_driver::menu_item_key({2})});
         }},
        at(m37, [] { click(qz4::m37::main_button); }),
        in_list([] { push({wolm::key_return}); }),
        at(m37, [] { click(qz4::m37::member_button); }),
        in_list([] { push({wolm::key_return}); }),  // "000"
        at(m37, [] { click(qz4::m37::type_button); }),
        in_list([] { push({wolm::key_return}); }),  // "LEAKV"
        at(m37, [] { click(qz4::m37::receipt_button); }),
    };
}

} // namespace receipt_run
