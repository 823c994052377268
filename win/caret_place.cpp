#include "win/caret_place.h"

#include <cstring>
#include <string>

#include "plat/caret.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_zoom.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

namespace {

plat::Dc measuring_dc()
{
    static plat::pixel_image scratch;
    if (scratch.width == 0)
        scratch.resize(1, 1);
    return plat::Dc::for_image(scratch);
}

// Blanks and a leading "-" measure as "9"; a date has its separators in
// the third and sixth characters.
std::string amount_copy(const std::string& text, bool date)
{
    std::string s = text;
    for (size_t i = 0; i < s.size(); ++i) {
        if (date && (i == 2 || i == 5))
            s[i] = '.';
        else if (s[i] == ' ' || (i == 0 && s[i] == '-' && !date))
            s[i] = '9';
    }
    return s;
}

bool level_has_focus(int level)
{
    const plat::Window focus = plat::focus_window();
    if (focus == plat::no_window)
        return false;
    if (focus == levels[level].window)
        return true;
    // The body of a list: its frame (the level below) holds the focus.
    return level > 0 && levels[level].list_role == 1 && levels[level - 1].list_role == 2 &&
           focus == levels[level - 1].window;
}

} // namespace

int __win_caret_create(plat::Window w)
{
    if (w == plat::no_window)
        return 0;
    for (int i = 1; i < current_level && i + 1 < win_level_slots; ++i)
        if (levels[i].window == w && levels[i].list_role == 2 && levels[i + 1].list_role == 1) {
            w = levels[i + 1].window;
            break;
        }
    plat::caret_create(w, 2, cell_height - 4 > 0 ? cell_height - 4 : 1);
    return 1;
}

int __win_caret_destroy()
{
    plat::caret_destroy();
    return 1;
}

int __win_place_caret(double row, double column, int show, int text_given, const char* text, int amount_position,
                      int date_flag)
{
    const int level = current_level;
    if (level < 0 || level >= win_level_slots)
        return 1;
    level_caret_state& st = levels[level].caret;
    if (row == 0.0)
        row = st.row;
    if (column == 0.0)
        column = st.column;
    st.row = row;
    st.column = column;
    st.text_given = text_given;
    st.amount_position = amount_position;
    st.date_flag = date_flag;
    char* edit = levels[level].edit_text;
    if (text_given == 1 && text && std::strcmp(text, edit) != 0) {
        std::strncpy(edit, text, 255);
        edit[255] = 0;
    }
    if (levels[level].kind == level_kind::ordinary && (show == 0 || show == 1))
        st.show = show;
    if (!plat::app_is_active() || !level_has_focus(level))
        return 1;

    plat::Dc dc = measuring_dc();
    const plat::Font previous = __win_font_get(dc, ini_settings.gr_fieldfont, 100, 0);
    const std::string field = edit;
    int x = __win_col_to_x(column, level);
    if (amount_position > 0) {
        const std::string measured = amount_copy(field, date_flag == 1);
        const int cells_w = static_cast<int>(field.size()) * cell_width;
        const int mw = dc.text_width(measured);
        if (amount_alignment == 1 || (amount_alignment == 0 && mw < cells_w))
            x += cells_w - mw;
        x += dc.text_width(std::string_view(measured).substr(0, static_cast<size_t>(amount_position - 1)));
    } else {
        x += dc.text_width(field);
    }
    if (previous != plat::no_font)
        dc.select_font(previous);
    int y = __win_row_to_y(row, level) + 2;
    if (level == 0 && !no_scroll_offset) {
        x -= scroll_offset_x;
        y -= scroll_offset_y;
    }
    const plat::caret_state caret = plat::caret_current();
    if (show == 1 && !caret.shown) {
        plat::caret_set_pos(x, y);
        plat::caret_show();
    } else if (show == 0 && caret.shown) {
        plat::caret_hide();
        plat::caret_set_pos(x, y);
    } else {
        plat::caret_set_pos(x, y);
    }
    return 1;
}

int __win_level_caret()
{
    if (current_level < 0 || current_level >= win_level_slots)
        return 1;
    const level_caret_state st = levels[current_level].caret;
    return __win_place_caret(st.row, st.column, st.show, 0, nullptr, st.amount_position, st.date_flag);
}

} // namespace wolm
