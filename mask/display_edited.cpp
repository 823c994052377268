/*
 * Prints the field being edited, records in edit_mark how it was drawn, draws the marked part over
 * it and places the caret. The scroll offset is remembered for one field of one dialogue at a
 * time. The steps build on each other: scrolling settles the visible text and offset, from which
 * the marks and the caret column are then computed.
 */
#include "mask/display_edited.h"

#include <cstring>
#include <string>

#include "mask/display_field.h"
#include "mask/display_mark.h"
#include "mask/display_scroll.h"
#include "mask/mask_dialog.h"
#include "plat/dc.h"
#include "runtime/config_settings.h"
#include "win/caret_place.h"
#include "win/font_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {
namespace {

// The field whose text is scrolled, and by how much.
const mask_dialog* scroll_dialog = nullptr;
// 0 matches no field that is shown, since msk_show_edited returns early for field numbers below 1.
int scroll_field = 0;
int scroll_offset = 0;

} // namespace

int msk_edited_scroll_offset() { return scroll_offset; }

int msk_edited_scroll_offset(const mask_dialog* d, int field)
{
    return d != nullptr && d == scroll_dialog && field == scroll_field ? scroll_offset : 0;
}

// The remembered dialogue is recognised by its address, so without a reset a new dialogue at the
// same address would inherit the old offset for the same field number.
void msk_edited_scroll_reset()
{
    scroll_dialog = nullptr;
    scroll_field = 0;
    scroll_offset = 0;
}

void msk_show_edited(int field, const char* shown, int cursor, int mark_start, int mark_end)
{
    if (current_level < 0 || current_level >= win_level_slots || shown == nullptr)
        return;
    const mask_dialog* dlg = levels[current_level].dialog;
    if (dlg == nullptr || dlg->tables.desc == nullptr || field <= 0)
        return;
    const field_desc& d = dlg->tables.desc[field];
    // The descriptor has to reach the picture column, because its fixed columns and the picture
    // are read below.
    if (d.text == nullptr || static_cast<int>(std::strlen(d.text)) < fd_picture)
        return;
    if (dlg != scroll_dialog || field != scroll_field) {
        scroll_dialog = dlg;
        scroll_field = field;
        scroll_offset = 0;
    }
    int n = 0;
    // Counting by hand stops at display_value_max, so nothing behind that limit is read.
    while (n < display_value_max && shown[n] != 0)
        ++n;
    std::string text(shown, static_cast<size_t>(n));
    const char type = fld_desc_char(d, fd_type);
    const bool proportional = msk_field_font_proportional();
    display_text t;
    int offset = 0;
    double scale = 1.0;
    if (type == 'A') {
        plat::Dc dc = plat::Dc::for_window(levels[current_level].window);
        const plat::Font font = win_class_font(ini_settings.gr_fieldfont);
        if (dc.valid() && font != plat::no_font)
            dc.select_font(font);
        auto measure = [&dc](std::string_view s) {
            return dc.valid() ? dc.text_width(s) : static_cast<int>(s.size()) * cell_width;
        };
        const int chars = msk_picture_chars(d);
        const int field_px = msk_scroll_field_width(chars, cell_width);
        bool whole = false;
        text = msk_scroll_visible(text, chars, field_px, cursor, scroll_offset, measure, &whole);
        offset = scroll_offset;
        t.scroll = true;
        t.cells = chars;
        // Narrowed to fit, the characters stand closer (one pixel inset).
        std::string drawn = text;
        // Trailing blanks are left out of the measurement, so they alone do not cause narrowing.
        while (!drawn.empty() && drawn.back() == ' ')
            drawn.pop_back();
        const int natural = measure(drawn);
        // With field_px 80 and a natural width of 100 the scale is 79 / 100 = 0.79. The same
        // factor goes into edit_mark and the caret placement, which keeps both in step with the
        // narrowed text.
        if (whole && natural > field_px - 1)
            scale = static_cast<double>(field_px - 1) / natural;
    } else if (proportional) {
        // This layout applies to every type other than 'A' when the field font is proportional,
        // not just to 'N' and 'D'.
        t.numeric = true;
        t.date = type == 'D';
        if (t.date)
            t.cells = msk_date_cells(d, static_cast<int>(text.size()));
    }
    t.length = static_cast<int>(text.size() < display_buffer_size - 1 ? text.size() : display_buffer_size - 1);
    std::memcpy(t.text, text.data(), static_cast<size_t>(t.length));
    t.text[t.length] = 0;
    const int row = fld_desc_num(d, fd_row, 2), column = fld_desc_num(d, fd_column, 3);
    msk_print_field(d, row, column, t, true);

    // Starting from a fresh state keeps values of the field shown before from surviving. The marks
    // have to be set before __msk_draw_input is called.
    edit_mark = edit_mark_state{};
    edit_mark.valid = true;
    edit_mark.level = current_level;
    edit_mark.row = row;
    edit_mark.column = column;
    edit_mark.font = ini_settings.gr_fieldfont;
    edit_mark.numeric = t.numeric;
    edit_mark.date = t.date;
    edit_mark.inset = t.numeric || t.scroll ? 1 : 0;
    edit_mark.scale = scale;
    edit_mark.cells = t.numeric ? t.cells : 0;
    edit_mark.text.assign(t.text, static_cast<size_t>(t.length));
    if (mark_start >= 0 && mark_end >= mark_start) {
        // Marks change from 0-based columns of the full text to 1-based columns of the visible
        // part: with offset 3, marks 4 to 7 become 2 to 5. A start scrolled out on the left is
        // raised to 1.
        edit_mark.mark_start = mark_start - offset + 1 < 1 ? 1 : mark_start - offset + 1;
        edit_mark.mark_end = mark_end - offset + 1;
        __msk_draw_input();
    } else {
        // An end below the start stands for an empty mark.
        edit_mark.mark_start = 1;
        edit_mark.mark_end = 0;
    }
    // The text cursor: behind the shown characters before it, or for a
    // number or date in front of its character within the shown text.
    int at = cursor - offset;
    // A cursor outside the visible part is held at its nearer edge, which also keeps the prefix
    // taken below within t.text.
    if (at < 0)
        at = 0;
    if (at > t.length)
        at = t.length;
    if (t.numeric) {
        __win_place_caret(row, column, 1, 1, t.text, at + 1, t.date ? 1 : 0, 1.0, t.cells);
    } else {
        const std::string before(t.text, static_cast<size_t>(at));
        __win_place_caret(row, column, 1, 1, before.c_str(), 0, 0, scale);
    }
}

} // namespace wolm
