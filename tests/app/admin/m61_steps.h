#pragma once
// The steps of the whole-program runs on M61 "Datensicherung": when the
// mask, a question box over it or one of its lists waits, a click on a
// field's control, and the timer tick that answers the start-up's notices
// and counts the windows answered (so a step can wait for a run's closing
// notice).
#include <fstream>
#include <string>

#include "app/admin/m61_mask.h"
#include "app/frame/masks_current.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/program_script.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace m61_steps {

inline std::ofstream trace;
inline int m61_level = 0;

inline bool m61_waits()
{
    const bool waits = qz4::current_mask == qz4::m61_index && wolm::awaiting_input == 1 && program_script::idle() &&
                       wolm::lst_db_active == nullptr && wolm::lst_array_active == nullptr;
    if (waits)
        m61_level = wolm::current_level;
    return waits;
}

// A question box of this title over M61 waits for its answer.
inline bool box_waits(const char* title)
{
    return wolm::current_level > m61_level && program_script::idle() &&
           plat::window_title(wolm::levels[wolm::current_level].window) == title &&
           wolm::lst_array_active == nullptr && wolm::lst_db_active == nullptr;
}

inline bool array_list_waits() { return wolm::lst_array_active != nullptr && program_script::idle(); }
inline bool browse_list_waits() { return wolm::lst_db_active != nullptr && program_script::idle(); }

inline void click(int field)
{
    if (!program_script::click_field(field))
        trace << "no control for field " << field << std::endl;
}

// Windows answered by answer_questions so far (the closing notices of the
// runs among them), and their number when a run was started.
inline int answered_count = 0;
inline int answered_before = 0;

inline bool notice_answered() { return answered_count > answered_before; }

inline void tick()
{
    using namespace wolm::literals;
    static plat::Window last = plat::no_window;
    if (program_script::answered != last) {
        last = program_script::answered;
        ++answered_count;
    }
    if (!program_script::run_ready_step())
        program_script::answer_questions(trace, [](const std::string& title) {
            // The engine's progress window of a load is no question.
            return title == "Datensicherung" || title == "Löschen"_cp850 || title.rfind("Reorganisation", 0) == 0 ||
                   wolm::lst_array_active != nullptr || wolm::lst_db_active != nullptr;
        });
}

// After a backup was started (answered_before set): the question over M61
// (asked when the run overwrites a set of today) answered "Ja" and traced
// as "asked", or the run's closing notice answered without one ("not
// asked"). The run's closing notice follows.
inline program_script::user_step backup_question_or_done()
{
    return {[] { return box_waits("Datensicherung") || (notice_answered() && m61_waits()); },
            [] {
                const bool asked = box_waits("Datensicherung");
                trace << (asked ? "asked" : "not asked") << std::endl;
                if (asked)
                    program_script::push({wolm::key_return});
            }};
}

} // namespace m61_steps
