/*
 * Keeps caret states on a stack shared by all callers: each save needs one matching give-back, in
 * reverse order, or a later dialogue gets another's caret.
 */
#include "win/caret_keep.h"

#include <vector>

#include "win/caret_place.h"
#include "win/util_grid.h"

namespace wolm {
namespace {

struct saved_caret {
    int show = 0;
    double row = 0, column = 0;
    int text_given = 0;
    int amount_position = 0;
    int date_flag = 0;
    char text[256] = {};
};

std::vector<saved_caret>& saved()
{
    static std::vector<saved_caret> stack;
    return stack;
}

} // namespace

void win_caret_keep()
{
    saved_caret s;
    __win_caret_save(&s.show, &s.row, &s.column, &s.text_given, &s.amount_position, &s.date_flag, s.text);
    saved().push_back(s);
}

void win_caret_give_back()
{
    if (saved().empty())
        return;
    // Copied out first, because pop_back destroys the element that back() refers to.
    const saved_caret s = saved().back();
    saved().pop_back();
    __win_place_caret(s.row, s.column, s.show, s.text_given, s.text, s.amount_position, s.date_flag);
}

} // namespace wolm
