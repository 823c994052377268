// The one-field input line.
#include "mask/input_line.h"

#include <string>

#include "mask/input_line_desc.h"
#include "mask/input_line_picture.h"
#include "mask/mask_context.h"
#include "mask/mask_state.h"
#include "runtime/key_code.h"
#include "runtime/num_convert.h"
#include "runtime/num_format.h"
#include "runtime/str_obj.h"
#include "win/win_activate.h"
#include "win/win_level.h"

namespace wolm {

// Edits one value by building a one-field mask dialogue in local storage and running it.
// __msk_input_picture classifies and measures the picture, has msk_input_desc write the field
// descriptor, points the tables of a line_set at it and passes the three callbacks to
// __msk_run_dialog. Text is edited in the caller's variable itself, while numbers and dates go
// through line_set::number and are written back afterwards. The caller's state variables and the
// window level's dialogue are saved before the run and restored after it.
int __msk_input_cb_build(int, mask_dialog* context)
{
    dialog_awaiting_install = nullptr;
    __msk_install_dialog(context);
    return 0;
}

const char* __msk_input_cb_text(int, int, int) { return empty_str.data ? empty_str.data : ""; }

int __msk_input_cb_switch(int) { return 1; }

namespace {

// Placeholders of the picture, and the digits after the decimal character.
void measure(const str_obj* picture, char decimal, int kind, int& width, int& decimals)
{
    width = decimals = 0;
    bool after = false;
    for (int i = 0; i < picture->len; ++i) {
        const char c = picture->data[i];
        // Points in a date are plain literals, so "^^.^^.^^" gives width 6 and 0 decimals, while
        // the number "##.##" with '.' gives 4 and 2.
        if (kind == picture_number && c == decimal)
            after = true;
        if (c == '#' || c == '$' || c == '&' || c == '^')
            ++width;
        if (after && (c == '#' || c == '$'))
            ++decimals;
    }
}

// The one-field dialogue set of a line.
struct line_set {
    // desc[1] points into this string's buffer, so the text must be complete before that pointer
    // is taken and unchanged until the run ends.
    std::string desc_text;
    field_desc desc[2];
    std::string option_text;
    str_obj option_obj{};
    str_obj* option[2] = {};
    field_var var[2];
    int tab_order[2] = {0, 1};
    int tab_position[2] = {0, 1};
    // The line's own variables; the current field, the navigation request
    // and the current mask are the caller's.
    dialog_vars vars;
    double number = 0;

    line_set() { vars.field_count = vars.declared_count = 1; }
};

} // namespace

int __msk_input_picture(int type, int* fkey_routines, char** fkey_texts, routine_dispatch_fn dispatcher,
                        int* flag, int* nav_request, int* current_mask, int* current_field, int row, int column,
                        str_obj* variable, const str_obj* picture, const str_obj* options,
                        const str_obj* decimal_char, str_obj* result, int number)
{
    const str_obj none{};
    if (!picture || !picture->data)
        picture = &none;
    // A missing decimal character becomes '\0', which only number pictures refuse below; text and
    // date pictures run without one.
    const char decimal = decimal_char && decimal_char->data && decimal_char->len > 0 ? decimal_char->data[0] : '\0';
    const int kind = __msk_classify_picture(picture, decimal);
    if (kind == picture_invalid)
        return input_bad_picture;
    if (kind == picture_number && decimal != '.' && decimal != ',')
        return input_bad_decimal;

    int width = 0, decimals = 0;
    measure(picture, decimal, kind, width, decimals);
    const int level = current_level;
    const int cols = level > 0 ? levels[level].cols : screen_cols;
    // The last column used is column + width - 1. Column 78 with width 5 in 80 columns would reach
    // 82, so the width becomes 3; a start past the edge gives 0.
    if (column + width - 1 > cols)
        width = cols - column + 1 > 0 ? cols - column + 1 : 0;

    line_set s;
    // The caller's state is still untouched here, so a refused option letter can return without
    // restoring anything.
    if (const int rc = msk_input_desc(kind, row, column, width, decimals, options, picture, s.desc_text))
        return rc;
    s.desc[1] = field_desc{s.desc_text.data(), nullptr};
    if (number != 0)
        s.option_text = std::to_string(number);
    s.option_obj = str_obj{static_cast<int32_t>(s.option_text.size()), static_cast<int32_t>(s.option_text.size()),
                           s.option_text.data()};
    s.option[1] = &s.option_obj;
    const char* text = variable && variable->data ? variable->data : "";
    if (kind == picture_text) {
        s.var[1] = field_var{variable, nullptr};
    } else {
        const pool_frame frame;
        if (kind == picture_number) {
            const str_obj* cleaned = __num_strip_separators(decimal == ',' ? 1 : 0, variable ? variable : &none);
            s.number = __num_val(cleaned->data ? cleaned->data : "");
        } else {
            s.number = __num_val(text);
        }
        // The field edits s.number, so the variable keeps its old text until the write-back after
        // the run.
        s.var[1] = field_var{nullptr, &s.number};
    }
    s.vars.tables = mask_tables{s.desc, s.option, s.var, s.tab_order, s.tab_position};

    // refs lends the dialogue the caller's own cells, so their values must be saved before the
    // start values overwrite them.
    const int saved_flag = *flag, saved_nav = *nav_request, saved_mask = *current_mask,
              saved_field = *current_field;
    *flag = 1;
    *nav_request = 0;
    *current_mask = 1;
    *current_field = 1;
    // Put back after the run, so that the level has its former dialogue again and keeps no pointer
    // to this function's local data.
    mask_dialog* const saved_context = levels[level].dialog;
    levels[level].dialog = nullptr;

    mask_dialog_refs refs(s.vars, {dispatcher, __msk_input_cb_build, __msk_input_cb_text, __msk_input_cb_switch,
                                   fkey_routines, fkey_texts});
    refs.current_field = current_field;
    refs.nav_request = nav_request;
    refs.current_mask = current_mask;
    const int key = __msk_run_dialog(type, refs);

    levels[level].dialog = saved_context;
    // Text was edited in place; only numbers and dates need converting back.
    if (variable && kind != picture_text) {
        const char mark[2] = {decimal, '\0'};
        __num_to_field_text(kind, variable, s.number, decimals, mark);
    }
    *flag = saved_flag;
    *nav_request = saved_nav;
    *current_mask = saved_mask;
    *current_field = saved_field;

    if (result) {
        unsigned char bytes[key_string_max];
        const int n = key_encode(key, bytes);
        const pool_frame frame;
        __str_assign(result, str_temp_n(reinterpret_cast<const char*>(bytes), n));
    }
    // The run may end on another level, so the window of the starting level is activated again.
    if (current_level != level && level < win_level_slots)
        __win_activate(levels[level].window, 1);
    return 0;
}

} // namespace wolm
