// The roll area's row copy after scrolling up.
#include "win/scroll_roll_copy.h"

#include <cmath>
#include <vector>

#include "win/gr_paint_list.h"
#include "win/win_level.h"

namespace wolm {

int roll_area_active = 0;

void win_roll_copy_row(int first_row, int last_row, int first_col, int last_col)
{
    if (!roll_area_active || last_row <= first_row)
        return;
    // Item rows and columns are 1-based cells: 0-based row last_row - 1 is
    // item row last_row.
    const double row = last_row, left = first_col + 1, right = last_col + 1;
    std::vector<const paint_item*> band;
    for (const paint_item* item = gr_paint_first(current_level); item; item = item->next)
        if (std::floor(item->row) == row && item->column >= left && item->column <= right)
            band.push_back(item);
    // Collected first: the copies go to the end of the list being read.
    for (const paint_item* item : band)
        __gr_paint_copy_item(item->row + 1, item->column, item);
}

} // namespace wolm
