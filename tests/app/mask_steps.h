#pragma once
// The steps of a whole-program test (program_driver.h, program_script.h)
// over the application's masks: when a mask or a list waits for the user,
// a step that runs then, clicks on fields, Tab to a field, and the driver's
// tick, which traces every waiting message and answers the message and
// question dialogs (the masks and their lists are the script's).
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <initializer_list>

#include "app/dispatch/app_dispatch.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_dialog.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/dialog_script.h"
#include "plat/window.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/msg_output.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/win_level.h"

namespace mask_steps {

using program_script::user_step;

inline std::ofstream trace;

inline bool no_list() { return wolm::lst_db_active == nullptr && wolm::lst_array_active == nullptr; }

// Mask `index` waits in its field editor, with no dialog or list over it.
inline bool mask_waits(int index)
{
    return qz4::current_mask == index && wolm::awaiting_input == 1 && wolm::msg_box_open == 0 &&
           program_script::idle() && no_list();
}

// A list waits for the user (an array list once its page is filled).
inline bool list_waits()
{
    return !no_list() && program_script::idle() &&
           (wolm::lst_array_active == nullptr || wolm::lst_array_active->filled > 0) &&
           (wolm::lst_db_active == nullptr || wolm::lst_db_active->filled > 0);
}

inline void click(int field)
{
    if (!program_script::click_field(field))
        trace << "no control for field " << field << std::endl;
}

inline user_step at(int index, std::function<void()> act)
{
    return {[index] { return mask_waits(index); }, std::move(act)};
}
inline user_step in_list(std::function<void()> act) { return {list_waits, std::move(act)}; }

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


// Tab until the cursor is on the field (the step repeats itself).
inline user_step to(int index, int field)
{
    return {[index] { return mask_waits(index); },
            [field] {
                if (qz4::current_field == field)
                    return;
                program_script::push({wolm::key_tab});
                --program_script::next_step;
            }};
}

// The last step: on the start screen (start_screen tells when it is
// shown), "end" is traced and "E&nde" chosen.
inline user_step ending(std::function<bool()> start_screen)
{
    return {std::move(start_screen), [] {
                trace << "end" << std::endl;
                program_script::push({program_driver::menu_item_key({7})});
            }};
}

// Every waiting message is traced before it is shown, from the start of
// the run on (the program may show one before the driver's first tick).
inline void traced_box(const char* text) { trace << "message:" << text << std::endl; }

// The current level runs a dialogue of the application's masks (the
// script plays those), not a message box's own.
inline bool mask_level()
{
    const wolm::mask_dialog* d = wolm::levels[wolm::current_level].dialog;
    return d != nullptr && d->refs.dispatcher == &qz4::app_dispatch;
}

// The masks' part of the program's state in steps.txt (program_script.h).
inline std::string mask_and_field()
{
    return "mask " + std::to_string(qz4::current_mask) + " field " + std::to_string(qz4::current_field) +
           (no_list() ? "" : ", a list") + (wolm::msg_box_open == 1 ? ", a message" : "");
}

inline void tick()
{
    if (!program_script::more_state)
        program_script::more_state = mask_and_field;
    if (wolm::msg_box_observer == nullptr)
        wolm::msg_box_observer = traced_box;
    // Only the message and question dialogs are answered, once their
    // buttons wait for a key: a list's rows have a window of their own
    // without a title, and a mask's level is still current while a message
    // box is being laid out or after it has closed.
    if (!program_script::run_ready_step() && wolm::msg_box_open == 1 && wolm::awaiting_input == 1)
        program_script::answer_questions(trace, [](const std::string&) { return mask_level(); });
}

// A run of the whole program on 03.03.2025, its common dialogs scripted
// and the user played by tick(); in a child process (EXPECT_EXIT).
class MaskRun : public program_script::ProgramRun {
protected:
    void run(const std::string& folder = "")
    {
        wolm::msg_box_observer = traced_box;
        start_program(trace, tick, folder);
    }
};

} // namespace mask_steps
