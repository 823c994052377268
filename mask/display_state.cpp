#include "mask/display_state.h"

namespace wolm {

char fill_char = ' ';
int numeric_align = 2;

void __msk_display_state_reset()
{
    fill_char = ' ';
    numeric_align = 2;
}

} // namespace wolm
