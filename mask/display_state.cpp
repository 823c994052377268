/*
 * Defines the display's fill and alignment settings and resets them together with click and scroll
 * state.
 */
#include "mask/display_state.h"

#include "mask/display_click.h"
#include "mask/display_edited.h"

namespace wolm {

char fill_char = ' ';
int numeric_align = 2;

void msk_display_state_reset()
{
    fill_char = ' ';
    numeric_align = 2;
    click_cursor_start = 2;
    msk_edited_scroll_reset();
}

} // namespace wolm
