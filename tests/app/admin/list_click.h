#pragma once
// A mouse click on a row of the running list window (an array list or a
// database browse list): a double click of the left button is Enter on
// that row (a single one only moves the bar there), the right button the
// list's right-button event.
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "plat/test_seam.h"
#include "win/font_classes.h"
#include "win/win_level.h"

namespace list_click {

// Row n (from 1) of the rows shown; false when no list runs.
inline bool click_row(int n, plat::test::button b, plat::test::click_kind kind = plat::test::click)
{
    int rows_level = 0, header_level = 0;
    if (wolm::lst_array_active != nullptr) {
        rows_level = wolm::lst_array_active->rows_level;
        header_level = wolm::lst_array_active->header_level;
    } else if (wolm::lst_db_active != nullptr) {
        rows_level = wolm::lst_db_active->rows_level;
        header_level = wolm::lst_db_active->header_level;
    } else {
        return false;
    }
    // The header takes the first grid row when it shares the rows' level.
    const int grid_row = n - 1 + (header_level == rows_level ? 1 : 0);
    const int y = grid_row * (wolm::base_cell_height + 1) + wolm::base_cell_height / 2;
    plat::test::mouse(wolm::levels[rows_level].window, 40, y, b, kind);
    return true;
}

} // namespace list_click
