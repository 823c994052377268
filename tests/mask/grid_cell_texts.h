#pragma once
// What the array list's grid draws in a cell of a row of its rows level:
// the list's own texts of the cell, and the text of the open input.
#include <string>
#include <vector>

#include "mask/lst_array_state.h"
#include "win/gr_paint_list.h"
#include "win/paint_text_state.h"

namespace grid_cell_texts {

// The list's own texts drawn in a cell of a row of the rows level (the
// open input's text, drawn in a field box, not counted).
inline std::vector<std::string> list_texts(const wolm::array_list_state& s, int row, int column)
{
    using namespace wolm;
    const double left = 1 + s.layout.start(column) - s.h_offset, right = left + s.layout.width[static_cast<size_t>(column)];
    std::vector<std::string> found;
    for (const paint_item* i = gr_paint_first(s.rows_level); i; i = i->next)
        if (i->kind == paint_text && static_cast<int>(i->row) == row && !i->state.out_field_box &&
            i->text.find_first_not_of(' ') != std::string::npos && i->column >= left && i->column < right)
            found.push_back(i->text);
    return found;
}

// The open input's text drawn on a row of the rows level ("" when none).
inline std::string input_text(const wolm::array_list_state& s, int row)
{
    using namespace wolm;
    std::string shown;
    for (const paint_item* i = gr_paint_first(s.rows_level); i; i = i->next)
        if (i->kind == paint_text && static_cast<int>(i->row) == row && i->state.out_field_box)
            shown = i->text;
    return shown;
}

} // namespace grid_cell_texts
