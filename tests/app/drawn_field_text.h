#pragma once
// The text the current mask draws in the box of one of its fields, as the
// paint list holds it: what the user reads there, edited or not.
#include <cstddef>
#include <string>

#include "app/frame/masks_current.h"
#include "mask/field_desc.h"
#include "mask/mask_dialog.h"
#include "win/gr_paint_list.h"
#include "win/paint_text_state.h"
#include "win/win_level.h"

namespace drawn_field {

// The field's text as last drawn in its box, blanks around it dropped.
inline std::string text(int field)
{
    using namespace wolm;
    const mask_dialog* d = levels[current_level].dialog;
    if (!d)
        return "no dialogue";
    const field_desc& f = d->tables.desc[field];
    const double row = fld_desc_num(f, fd_row, 2), column = fld_desc_num(f, fd_column, 3);
    std::string shown;
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->state.out_field_box && i->row == row && i->column == column)
            shown = i->text;
    const size_t first = shown.find_first_not_of(' '), last = shown.find_last_not_of(' ');
    return first == std::string::npos ? "" : shown.substr(first, last - first + 1);
}

// An amount as the user reads it in its box: the painter shows nothing
// before its first digit or its leading minus, where the separators of its
// picture among the leading blanks only take room.
inline std::string amount(int field)
{
    const std::string t = text(field);
    const std::size_t first = t.find_first_of("-0123456789");
    return first == std::string::npos ? "" : t.substr(first);
}

} // namespace drawn_field
