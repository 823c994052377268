// How far below the current level clicks on field controls reach.
#include "win/click_reach.h"
#include "win/field_kind.h"

namespace wolm {

control_depth click_reach;

int win_click_reach(char kind)
{
    switch (kind) {
    case field_kind_button:
    case field_kind_default_button: return click_reach.buttons;
    case field_kind_radio: return click_reach.radios;
    case field_kind_check: return click_reach.checks;
    case field_kind_combo:
    case field_kind_list: return click_reach.lists;
    case field_kind_edit: return click_reach.edits;
    default: return 0;
    }
}

} // namespace wolm
