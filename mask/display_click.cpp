/*
 * Turns a mouse press on a field into an answer for the field editor. msk_click_decide looks up
 * the descriptor behind the pressed tab position, has msk_click_offset convert the screen column
 * into a value position, and fills the click_answer. A refusal also goes to __msk_bad_char and
 * still answers click_stay.
 */
#include "mask/display_click.h"

#include <cstring>

#include "mask/edit_state.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"

namespace wolm {

int click_cursor_start = 2;

namespace {

constexpr const char* locked_field_text = "Feld ist nicht änderbar"_cp850;

} // namespace

int msk_click_offset(const field_desc& d, int field_column, int mouse_col)
{
    int columns = mouse_col - field_column;
    if (columns < 0)
        columns = 0;
    int offset = columns;
    const int n = d.text != nullptr ? static_cast<int>(std::strlen(d.text)) : 0;
    // With the picture "&&.&&" and a press three columns in, the "." is taken off: 3 - 1 + 1 gives
    // value position 3. Columns behind the end of the descriptor count as value places.
    for (int i = 0; i < columns && fd_picture + i < n; ++i) {
        const char c = d.text[fd_picture + i];
        if (c != '&' && c != '$' && c != '#' && c != '^')
            --offset;
    }
    return offset + 1;
}

int msk_click_decide(const mask_dialog& dlg, int pressed, int current, int mouse_col, click_answer& answer)
{
    answer = click_answer{};
    const int field = pressed > 0 && dlg.tables.tab_order != nullptr ? dlg.tables.tab_order[pressed] : 0;
    if (field <= 0 || dlg.tables.desc == nullptr || dlg.tables.desc[field].text == nullptr)
        return answer.result = click_outside;
    const field_desc& d = dlg.tables.desc[field];
    answer.offset = msk_click_offset(d, fld_desc_num(d, fd_column, 3), mouse_col);
    if (pressed == current) {
        const int width = fld_desc_num(d, fd_width, 3);
        answer.cursor = answer.offset > width ? width : answer.offset;
        if (answer.cursor < 1)
            answer.cursor = 1;
        return answer.result = click_stay;
    }
    if (fld_desc_char(d, fd_enabled) == 'N') {
        answer.refused = locked_field_text;
        __msk_bad_char(dlg.type, 0, 0, answer.refused);
        return answer.result = click_stay;
    }
    // Placed after the branch for the current field, so a press there still moves the cursor to
    // the pressed column.
    if (click_cursor_start == 1)
        answer.offset = 0;
    // Tab positions are compared here, while target receives the field number.
    if (pressed > current) {
        answer.target = field;
        return answer.result = click_go;
    }
    if (mask_options.opt_prev_field_key == 0) {
        answer.refused = "Funktionstaste ist gesperrt";
        __msk_bad_char(dlg.type, 0, 0, answer.refused);
        return answer.result = click_stay;
    }
    answer.target = field;
    return answer.result = mask_options.opt_keep_on_first_key == 0 ? click_go : click_go_back_kept;
}

} // namespace wolm
