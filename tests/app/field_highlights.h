#pragma once
// What of the current level shows the current field's highlight: text
// fields drawn with it (or with their mark), and drawn controls (buttons,
// check boxes) showing their focus mark. The cursor stands on one field, so
// one of them at most shows it.
#include <vector>

#include "win/gobj_table.h"
#include "win/gr_paint_list.h"
#include "win/win_level.h"

namespace field_highlights {

// The text fields of the level (the current one unless given) drawn with
// the current field's highlight or mark.
inline int highlighted_fields(int level = wolm::current_level)
{
    using namespace wolm;
    int n = 0;
    for (const paint_item* i = gr_paint_first(level); i; i = i->next)
        if (i->kind == paint_text && i->state.out_field_box && (i->state.out_highlight || i->state.out_mark))
            ++n;
    return n;
}

// The fields of the drawn controls of the level (the current one unless
// given) that have the focus mark.
inline std::vector<int> focused_drawn_control_fields(int level = wolm::current_level)
{
    using namespace wolm;
    std::vector<int> fields;
    for (const control_node* n = levels[level].control_list; n; n = n->next) {
        const int at = n->window == plat::no_window && n->id != 0 ? __gobj_find(n->id) : -1;
        if (at >= 0 && gobj_table[at] && gobj_table[at]->shape && gobj_table[at]->shape->focus)
            fields.push_back(n->field);
    }
    return fields;
}

// Every field of the level (the current one unless given) that shows the
// highlight.
inline int highlights_shown(int level = wolm::current_level)
{
    return highlighted_fields(level) + static_cast<int>(focused_drawn_control_fields(level).size());
}

} // namespace field_highlights
