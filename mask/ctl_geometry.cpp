// Size and place of field controls.
#include "mask/ctl_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mask/ctl_create.h"
#include "mask/ctl_option.h"
#include "mask/field_desc.h"
#include "plat/control.h"
#include "plat/screen.h"
#include "win/draw_convert.h"
#include "win/field_kind.h"
#include "win/font_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "runtime/num_convert.h"

namespace wolm {
namespace {

// The descriptor's cells 18-21 give a button's height after an "@" in 17.
double at_height(const char* desc)
{
    // The length test comes first, so cell 17 and the four cells after it exist. The 0 returned
    // otherwise makes fld_control_rect fall back to ctl_button_height.
    if (!desc || std::strlen(desc) < 22 || desc[17] != '@')
        return 0;
    return __num_val(std::string(desc + 18, 4).c_str());
}

int list_line_height(const control_node& n)
{
    // A node with the system font uses that font's line height once it is set; until then the cell
    // height stands in, so the result is never taken from an unset 0.
    if (n.system_font && system_line_height > 0)
        return system_line_height;
    return cell_height;
}

} // namespace

void fld_raise_default_heights()
{
    // The values are only ever raised, so __fld_relayout can call this on each run without
    // changing heights already at 0.5 or above.
    ctl_button_height = std::max(ctl_button_height, 0.5);
    ctl_check_height = std::max(ctl_check_height, 0.5);
    ctl_radio_height = std::max(ctl_radio_height, 0.5);
}

int fld_list_lines(int row, int items, int option_lines)
{
    if (option_lines > 0)
        return option_lines;
    // With 25 screen rows, row 10 leaves 14 lines and row 23 leaves 1; from row 24 on the limit is
    // 21 instead.
    const int room = row < screen_rows - 1 ? screen_rows - 1 - row : screen_rows - 4;
    // Both lower bounds matter: an empty item list or a very small screen still gives one line.
    return std::max(1, std::min(items, std::max(room, 1)));
}

int fld_item_count(const char* items)
{
    if (!items || !*items)
        return 0;
    int count = 1;
    for (const char* p = items; *p; ++p)
        if (*p == ';')
            ++count;
    // "A;B;C" counts 3, while "@Title;A;B" counts 3 and gives 2. A closing ";" adds an empty item
    // to the count, so "A;" gives 2.
    return items[0] == '@' ? count - 1 : count;
}

void fld_check_box_pixels(const char* caption, plat::Font font, double factor, int* height, int* width,
                            int* text_width)
{
    std::string shown;
    for (const char* p = caption ? caption : ""; *p; ++p)
        if (*p != '&')
            shown += *p;
    // Trailing blanks go before measuring, so a caption padded to a fixed width does not widen the
    // control, and one of blanks alone counts as empty.
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    const int text = shown.empty() ? 0 : plat::font_text_width(font, shown);
    if (text_width)
        *text_width = text;
    if (width)
        *width = shown.empty() ? 2 * cell_width : plat::check_mark_size() + 11 + text;
    // Cells 16 pixels high and a factor of 1.5 give 17 * 1.5 = 25 after truncation. A factor of 0
    // or less counts as 1.0 here, not as ctl_check_height or ctl_radio_height.
    if (height)
        *height = static_cast<int>((cell_height + 1) * (factor > 0 ? factor : 1.0));
}

int fld_level_right(int level)
{
    const plat::Window w = levels[level].window;
    // On level 0 the edge is in virtual-screen pixels, scroll offset included; fld_control_rect
    // takes the offset off again.
    return w == plat::no_window ? 0 : plat::client_width(w) + (level == 0 ? grid_scroll_x : 0);
}

int fld_level_bottom(int level)
{
    const plat::Window w = levels[level].window;
    if (w == plat::no_window)
        return 0;
    // Only level 0 gives up status_height at the bottom; the other levels use their whole client
    // area.
    return level == 0 ? plat::client_height(w) - status_height + grid_scroll_y : plat::client_height(w);
}

int fld_cell_x(double column, int level)
{
    return __win_col_to_x(column, level) - (level == 0 && !no_scroll_offset ? grid_scroll_x : 0);
}

int fld_cell_y(double row, int level)
{
    return __win_row_to_y(row, level) - (level == 0 && !no_scroll_offset ? grid_scroll_y : 0);
}

plat::rect fld_control_rect(const control_node& n, int level)
{
    const int w = cell_width, h = cell_height;
    const int col_x = fld_cell_x(n.column, level);
    const int row_y = fld_cell_y(n.row, level);
    const int right = fld_level_right(level) - (level == 0 ? grid_scroll_x : 0);
    const int bottom = fld_level_bottom(level) - (level == 0 ? grid_scroll_y : 0);
    const char* option = n.option && n.option->data ? n.option->data : "";
    int x = col_x, y = row_y, width = 0, height = 0;
    switch (n.kind) {
    case field_kind_button:
    case field_kind_default_button: {
        // The first positive height wins: the node's own, then the descriptor's "@" height, then
        // the default.
        double factor = n.height;
        if (factor <= 0)
            factor = at_height(n.desc);
        if (factor <= 0)
            factor = ctl_button_height;
        height = static_cast<int>((h + 1) * factor);
        x = std::max(0, col_x - w / 2 - 1);
        // With cells 8 pixels wide, a width of 10 gives 88 pixels, but 84 in column 1, where half
        // a cell is taken off.
        width = (n.width + 1) * w - (n.column == 1 ? w / 2 : 0);
        // The width ends at the level's right edge. It can drop to 0 or below when x lies beyond
        // that edge; the return statement then makes it 1.
        width = std::min(width, right - x);
        height = std::max(1, std::min(height, bottom - y));
        break;
    }
    case field_kind_check:
    case field_kind_radio:
        x = col_x - 2;
        // These sizes are not worked out here but read from the node, so they must be refreshed
        // before this call when the cell or font changes, as place_controls does.
        width = n.pixel_width;
        height = n.pixel_height;
        break;
    case field_kind_edit: {
        const edit_option e = fld_read_edit_option(option);
        // For edits and lists the node's height holds a number of lines, not a factor.
        const int lines = static_cast<int>(n.height);
        x = col_x - 3;
        y = row_y - 1;
        height = lines * h + 3;
        width = n.width * w + 6;
        // Rich text without a length limit takes the rest of the row, and without a line count the
        // rest of the level's height.
        if (n.rich_text && e.max_length == 0)
            width = right - x;
        if (n.rich_text && e.lines == 0)
            height = bottom - y;
        break;
    }
    case field_kind_combo: {
        const int lh = list_line_height(n);
        x = col_x - 2;
        width = n.width * w + 4;
        // The closed box; its list shows the lines when dropped.
        height = 8 + lh;
        break;
    }
    case field_kind_list: {
        const list_option l = fld_read_list_option(option);
        const int lh = list_line_height(n);
        const int lines = static_cast<int>(n.height);
        x = col_x - 3;
        y = row_y + 1;
        // Five lines of 16 pixels give 5 * 14 + 6 = 76 pixels, plus the height of the horizontal
        // scroll bar if the option asks for one.
        height = lines * (lh - 2) + 6 + (l.hscroll ? plat::screen().hscroll_height : 0);
        width = n.width * w + 6;
        break;
    }
    case field_kind_scroll: {
        const scroll_option s = fld_read_scroll_option(option);
        // The option gives tenths of a cell: rows of 25 at a cell height of 16 make 25 * 17 / 10 =
        // 42 pixels. Styled text below leaves out the extra pixel per row and gets 40.
        height = s.rows * (h + 1) / 10;
        width = s.width * w / 10;
        height = std::max(1, std::min(height, bottom - y));
        break;
    }
    case field_kind_styled_text: {
        const static_option t = fld_read_static_option(option);
        height = t.rows * h / 10;
        width = t.width * w / 10;
        height = std::max(1, std::min(height, bottom - y));
        break;
    }
    case field_kind_today:
        x = col_x - 2;
        y = row_y + 3;
        width = n.pixel_width;
        height = h;
        break;
    default:
        break;
    }
    // Kinds without a case keep their cell position and end up one pixel in size, as the rectangle
    // is never empty.
    return {x, y, x + std::max(1, width), y + std::max(1, height)};
}

} // namespace wolm
