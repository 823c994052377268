/*
 * Redraws the blinking items of the paint lists, one phase for each call. A tick flips
 * blink_phase, walks the lists from level 0 up to the current level and hands each blinking item
 * to blink_item, which cuts the text into runs and paints them in the new phase.
 */
#include "win/util_blink.h"

#include <string>

#include "plat/dc.h"
#include "plat/timer.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_chars.h"
#include "win/grid_paint_text.h"
#include "win/paint_text_state.h"
#include "win/win_level.h"

namespace wolm {
namespace {

// Draws the runs of one blinking item: line-drawing runs first (line
// style 0), then the others.
void blink_item(plat::Dc& dc, plat::Window w, const paint_item* item, int level)
{
    const std::string& t = item->text;
    for (int pass = 0; pass < 2; ++pass) {
        size_t i = 0;
        while (i < t.size()) {
            const bool box = __win_is_box_char(static_cast<unsigned char>(t[i])) != 0;
            size_t j = i;
            // A run also ends after 254 characters, so 300 plain ones are painted as runs starting
            // at 0 and 254.
            while (j < t.size() && j - i < 254 && (__win_is_box_char(static_cast<unsigned char>(t[j])) != 0) == box)
                ++j;
            if (box == (pass == 0)) {
                // Restored for each run, since a box run overwrites out_frame_style.
                text_state_restore(item->state);
                if (box)
                    text_paint.out_frame_style = 0;
                __win_paint_text_item(dc, w, item->row, item->column + static_cast<double>(i),
                                      std::string_view(t).substr(i, j - i), level, blink_phase);
            }
            i = j;
        }
    }
}

} // namespace

int __win_refresh_tick()
{
    const text_state_kept kept;
    const int top = current_level;
    blink_phase = 1 - blink_phase;
    bool found = false;
    for (int level = 0; level <= top && level < win_level_slots; ++level) {
        const plat::Window w = levels[level].window;
        plat::Dc dc = plat::Dc::for_window(w);
        for (const paint_item* item = gr_paint_first(level); item; item = item->next) {
            if (!item->blink)
                continue;
            // Counted even when the device context is not valid, so that a failed draw does not
            // stop the timer.
            found = true;
            if (dc.valid())
                blink_item(dc, w, item, level);
        }
    }
    if (!found) {
        plat::kill_timer(levels[0].window, 1);
        blink_timer_running = 0;
    }
    return 1;
}

} // namespace wolm
