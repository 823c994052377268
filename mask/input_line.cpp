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
    std::string desc_text;
    field_desc desc[2];
    std::string option_text;
    str_obj option_obj{};
    str_obj* option[2] = {};
    field_var var[2];
    int tab_order[2] = {0, 1};
    int tab_position[2] = {0, 1};
    mask_tables tables;
    int field_count = 1, declared_count = 1, extra = 0, field_skip = 0;
    int master_key_field = 0, master_file = 0;
    int roll_row = 0, roll_last_row = 0, roll_first_pos = 0, roll_last_pos = 0, roll_current_row = 0;
    str_obj* roll_buffers = nullptr;
    double number = 0;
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
    if (column + width - 1 > cols)
        width = cols - column + 1 > 0 ? cols - column + 1 : 0;

    line_set s;
    if (const int rc = __msk_input_desc(kind, row, column, width, decimals, options, picture, s.desc_text))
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
        s.var[1] = field_var{nullptr, &s.number};
    }
    s.tables = mask_tables{s.desc, s.option, s.var, s.tab_order, s.tab_position};

    const int saved_flag = *flag, saved_nav = *nav_request, saved_mask = *current_mask,
              saved_field = *current_field;
    *flag = 1;
    *nav_request = 0;
    *current_mask = 1;
    *current_field = 1;
    mask_dialog* const saved_context = levels[level].dialog;
    levels[level].dialog = nullptr;

    mask_dialog_refs refs;
    refs.tables = s.tables;
    refs.field_count = &s.field_count;
    refs.current_field = current_field;
    refs.dispatcher = dispatcher;
    refs.field_skip = &s.field_skip;
    refs.nav_request = nav_request;
    refs.current_mask = current_mask;
    refs.builder = __msk_input_cb_build;
    refs.master_key_field = &s.master_key_field;
    refs.master_file = &s.master_file;
    refs.help_provider = __msk_input_cb_text;
    refs.fkey_routines = fkey_routines;
    refs.fkey_texts = fkey_texts;
    refs.roll_buffers = &s.roll_buffers;
    refs.roll_row = &s.roll_row;
    refs.roll_last_row = &s.roll_last_row;
    refs.roll_first_pos = &s.roll_first_pos;
    refs.roll_last_pos = &s.roll_last_pos;
    refs.roll_current_row = &s.roll_current_row;
    refs.mask_switch = __msk_input_cb_switch;
    refs.table_refs = &s.tables;
    refs.extra = &s.extra;
    refs.declared_count = &s.declared_count;
    const int key = __msk_run_dialog(type, refs);

    levels[level].dialog = saved_context;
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
        const int n = __key_encode(key, bytes);
        const pool_frame frame;
        __str_assign(result, __str_temp_n(reinterpret_cast<const char*>(bytes), n));
    }
    if (current_level != level && level < win_level_slots)
        __win_activate(levels[level].window, 1);
    return 0;
}

} // namespace wolm
