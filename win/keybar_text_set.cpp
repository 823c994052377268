/*
 * Tells which text set the bar shows and puts a remembered one back, reloading its texts before
 * the repaint.
 */
#include "win/keybar_text_set.h"

#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/win_hooks.h"
#include "win/win_level.h"

namespace wolm {

int fk_text_set() { return bar_text_mode; }

void fk_restore_text_set(int set)
{
    if (set == bar_text_mode)
        return;
    if (set == 1) {
        __fk_set_texts(1, 0, fkey_slot_texts);
    } else if (set == 0) {
        // Without a dialogue or the hook, only the mode is set back.
        mask_dialog* d = levels[current_level].dialog;
        if (d && win_dialog_hooks.set_key_texts)
            win_dialog_hooks.set_key_texts(d);
        else
            bar_text_mode = 0;
    }
    __fk_refresh_bar(0);
}

} // namespace wolm
