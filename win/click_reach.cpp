// How far below the current level clicks on field controls reach.
#include "win/click_reach.h"

namespace wolm {

control_depth click_reach;

int __win_click_reach(char kind)
{
    switch (kind) {
    case 'B':
    case 'P': return click_reach.buttons;
    case 'R': return click_reach.radios;
    case 'C': return click_reach.checks;
    case 'L':
    case 'I': return click_reach.lists;
    case 'E': return click_reach.edits;
    default: return 0;
    }
}

} // namespace wolm
