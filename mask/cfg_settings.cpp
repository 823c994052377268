// The configuration dialog's settings: read from the ini file into the page
// values (routine 53), applied and written back (54), the control style
// radio groups turned into style texts (55).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mask/cfg_dialog.h"
#include "mask/cfg_layout.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/ini_statements.h"
#include "runtime/num_convert.h"
#include "runtime/str_case.h"
#include "runtime/str_var.h"
#include "win/font_zoom.h"
#include "win/keybar_refresh.h"
#include "win/look_colours.h"
#include "win/look_query.h"
#include "win/vscreen_switch.h"

namespace wolm {

namespace {


// A key of section "wolm" read into a text of n blanks: at most n - 1
// characters.
std::string read_key(const std::string& path, const char* key, int n)
{
    const pool_frame frame;
    str_obj* value = __str_temp(std::string(static_cast<size_t>(n), ' ').c_str());
    __ini_read(__str_temp(path.c_str()), __str_temp("wolm"), __str_temp(key), value);
    // Copied out before the frame ends, since the temporary belongs to it.
    return cfg_text(*value);
}

// Cuts off any fraction: 12.7 becomes 12.
int number_of(const std::string& text) { return static_cast<int>(__num_val(text.c_str())); }

// The numbers of a text before the first separator, after it and after the second.
void three_numbers(const std::string& text, char separator, double out[3])
{
    // "5,7" with a comma gives 5, 7 and 0, because numbers that are absent become 0. Whatever
    // follows a third separator is ignored.
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t at = text.find(separator, from);
        out[i] = number_of(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) {
            for (int k = i + 1; k < 3; ++k)
                out[k] = 0;
            return;
        }
        from = at + 1;
    }
}

// Radio value of a control style text (upper-cased): "A", "B", the digit of
// WOLM_TYPE_01 .. _0n, else "S".
std::string style_radio(std::string text, int highest)
{
    // Upper-casing first makes the comparison independent of how the file spells the text. After
    // that the whole text has to match.
    for (char& c : text)
        c = str_upper_char(c);
    if (text == "WOLM_TYPE_00;;;;;N")
        return "A";
    if (text == "WOLM_TYPE_00;;;;;J")
        return "B";
    for (int n = 1; n <= highest; ++n) {
        const std::string name = (n < 10 ? "WOLM_TYPE_0" : "WOLM_TYPE_") + std::to_string(n);
        if (text == name)
            return std::to_string(n);
    }
    return "S";
}

// The style text of a radio value; an unknown value gives the standard
// Windows 95 look and becomes "B".
std::string style_text(str_obj& radio, int highest)
{
    // The inverse of style_radio, with the same limit: 5 for push buttons, 3 for check boxes and
    // radio buttons.
    const char c = cfg_first(radio);
    if (c == 'S')
        return "";
    if (c == 'A')
        return "WOLM_TYPE_00;;;;;N";
    if (c == 'B')
        return "WOLM_TYPE_00;;;;;J";
    // With a limit of 5, '3' gives "WOLM_TYPE_03"; with a limit of 3, '4' falls through to the
    // default below.
    if (c >= '1' && c < '1' + highest) {
        char name[16];
        std::snprintf(name, sizeof name, "WOLM_TYPE_%02d", c - '0');
        return name;
    }
    // The radio value is changed as well, so the page agrees with the style that gets stored.
    cfg_set_text(radio, "B", 1);
    return "WOLM_TYPE_00;;;;;J";
}

// Keeps each style to the one character a radio value can hold: 7 gives "7" and 11 gives "B".
std::string three_d_radio(int n)
{
    if (n >= 10 && n <= 12)
        return std::string(1, static_cast<char>('A' + n - 10));
    return std::to_string(n);
}

// Turns the radio character back into its number, 'B' into 11. Any other character, a blank
// included, gives 0.
int three_d_number(char c)
{
    if (c >= 'A' && c <= 'C')
        return 10 + c - 'A';
    if (c >= '0' && c <= '9')
        return c - '0';
    return 0;
}

void store_style(char* setting, const std::string& text)
{
    // Cuts a long text to the setting's size and terminates it; the target must have room for
    // ini_style_text_size characters.
    std::snprintf(setting, ini_style_text_size, "%s", text.c_str());
}

std::string check(bool on) { return on ? "X" : " "; }

// Font class of a row: 1 fixed, + 2 bold, + 4 italic.
int font_class(int row)
{
    // A fixed italic font without bold gives 1 + 4 = 5, and the result lies between 0 and 7.
    // Reading the settings takes the number apart with the same three bits.
    const cfg_values& v = cfg_value;
    return (cfg_first(v.font_kind[row]) == 'F' ? 1 : 0) + (cfg_first(v.bold[row]) == 'X' ? 2 : 0) +
           (cfg_first(v.italic[row]) == 'X' ? 4 : 0);
}

int colour_component(double v) { return static_cast<int>(v); }

} // namespace

// Most values come straight from the file, key by key, and not from ini_settings; the gradients
// are asked from the look functions. Check boxes end up as "X" or a blank, the form the page
// routines test.
int __win_cfg_read_settings()
{
    cfg_values& v = cfg_value;
    char path_text[ini_path_size] = {};
    // The capacity is one less than the buffer, which keeps a place for the terminator.
    str_obj path{0, ini_path_size - 1, path_text};
    __ini_path(&path);
    const std::string file = cfg_text(path);

    // The items stand in the order of cfg_direction_texts, because a direction number is an index
    // into that array.
    std::string list;
    for (int i = 0; i < 9; ++i)
        list += (i ? ";" : "") + std::string(cfg_direction_texts[i]);
    cfg_set_text(v.direction_list, list, 0);
    cfg_set_text(v.label_from, "von", 0);
    cfg_set_text(v.label_to, "nach", 0);
    cfg_set_text(v.label_direction, "Richtung", 0);

    cfg_set_text(v.fixed_font, read_key(file, "fontfixed", 64), 19);
    cfg_set_text(v.prop_font, read_key(file, "font", 64), 19);
    // The file holds hundredths, so 85 becomes a width of 0.85.
    v.width = number_of(read_key(file, "gr_fontwidth", 32)) / 100.0;
    v.font_height = number_of(read_key(file, "gr_fontheight", 32));
    // The key order fixes what each row means: 0 fields, 1 texts, 2 selection. Saving relies on it
    // through font_class(0) to font_class(2).
    const char* const class_keys[3] = {"gr_fieldfont", "gr_textfont", "gr_selectfont"};
    for (int row = 0; row < 3; ++row) {
        // A stored 5 has bits 1 and 4 set and shows as fixed font, not bold, italic.
        const int n = number_of(read_key(file, class_keys[row], 32));
        cfg_set_text(v.font_kind[row], (n & 1) ? "F" : "P", 1);
        cfg_set_text(v.bold[row], check((n & 2) != 0), 1);
        cfg_set_text(v.italic[row], check((n & 4) != 0), 1);
    }
    cfg_set_text(v.highlight, check(number_of(read_key(file, "wolm_hilitemode", 32)) > 0), 1);
    cfg_set_text(v.field_style, three_d_radio(number_of(read_key(file, "gr_fieldstyle", 32))), 1);
    cfg_set_text(v.select_style, three_d_radio(number_of(read_key(file, "gr_selectstyle", 32))), 1);
    cfg_set_text(v.push_style, style_radio(read_key(file, "wolm_pushbutton", 32), 5), 1);
    cfg_set_text(v.radio_style, style_radio(read_key(file, "wolm_radiobutton", 32), 3), 1);
    cfg_set_text(v.check_style, style_radio(read_key(file, "wolm_checkbox", 32), 3), 1);
    cfg_set_text(v.standard_colours, check(number_of(read_key(file, "gr_standard_color", 32)) != 0), 1);
    cfg_set_text(v.grey_background, check(number_of(read_key(file, "gr_wolm_standard", 32)) != 0), 1);
    // The same order as the colour rows of the page and the element list used when saving.
    const char* const colour_keys[5] = {"gr_mark_backgroundcolor", "gr_hilite_backgroundcolor",
                                        "gr_main_backgroundcolor", "gr_window_backgroundcolor",
                                        "gr_select_backgroundcolor"};
    for (int i = 0; i < 5; ++i)
        three_numbers(read_key(file, colour_keys[i], 32), ',', v.colour[i]);
    cfg_set_text(v.icon_border, check(number_of(read_key(file, "iconrand", 32)) != 0), 1);

    const char* const gradient_names[2][2] = {{"MAIN_GRADIENTCOLOR1", "MAIN_GRADIENTCOLOR2"},
                                              {"WINDOW_GRADIENTCOLOR1", "WINDOW_GRADIENTCOLOR2"}};
    const char* const direction_names[2] = {"MAIN_GRADIENTRICHTUNG", "WINDOW_GRADIENTRICHTUNG"};
    for (int g = 0; g < 2; ++g) {
        const pool_frame frame;
        // Gradient colours are separated by semicolons, unlike the commas of the background
        // colours above.
        for (int c = 0; c < 2; ++c)
            three_numbers(cfg_text(*__win_look_text(__str_temp(gradient_names[g][c]))), ';', v.gradient[g][c]);
        std::string name = direction_names[g];
        for (char& ch : name)
            ch = str_upper_char(ch);
        int direction = __win_look_font(__str_temp(name.c_str()));
        // The number indexes nine texts, so anything outside 0 to 8 falls back to 0 before it is
        // used.
        if (direction < 0 || direction > 8)
            direction = 0;
        v.direction[g] = direction;
        cfg_set_text(v.direction_text[g], cfg_direction_texts[direction], 33);
    }
    return 1;
}

// Copies the three style groups into ini_settings without writing the file. Unknown radio values
// are corrected on the way by style_text.
int __win_cfg_set_control_styles()
{
    cfg_values& v = cfg_value;
    store_style(ini_settings.wolm_pushbutton, style_text(v.push_style, 5));
    store_style(ini_settings.wolm_radiobutton, style_text(v.radio_style, 3));
    store_style(ini_settings.wolm_checkbox, style_text(v.check_style, 3));
    return 1;
}

// Works in two stages. Fonts, highlighting and control styles are applied on each call; the 3D
// styles, colours, icons, gradients and the writing of the file follow only if no field has to be
// entered again or skipped. Both paths return 1, so the result does not tell them apart.
int __win_cfg_save_settings()
{
    cfg_values& v = cfg_value;
    {
        const pool_frame frame;
        std::string fixed = cfg_text(v.fixed_font), prop = cfg_text(v.prop_font);
        // The page pads font names with blanks, which would otherwise become part of the face
        // name.
        while (!fixed.empty() && fixed.back() == ' ')
            fixed.pop_back();
        while (!prop.empty() && prop.back() == ' ')
            prop.pop_back();
        // 1 addresses the fixed font and 0 the proportional one.
        __win_set_font_face(1, __str_temp(fixed.c_str()));
        __win_set_font_face(0, __str_temp(prop.c_str()));
    }
    __win_set_font_zoom(1, v.width);
    __win_set_virtual_screen(static_cast<int>(v.font_height));
    __win_set_field_font(font_class(0));
    const int text = font_class(1);
    ini_settings.gr_textfont = text >= 0 && text <= 8 ? text : 0;
    ini_settings.gr_selectfont = font_class(2);
    ini_settings.wolm_hilitemode = cfg_first(v.highlight) == 'X' ? 7 : 0;
    __win_cfg_set_control_styles();
    // What was set above stays in effect, but __ini_save has not been reached. A request of 1 is
    // also what stay_in_field leaves behind after a refused value.
    if (cfg_state.vars.nav_request == 1 || cfg_state.vars.field_skip == 1)
        return 1;

    const int field_style = three_d_number(cfg_first(v.field_style));
    const int select_style = three_d_number(cfg_first(v.select_style));
    ini_settings.gr_fieldstyle = field_style;
    ini_settings.gr_selectstyle = select_style;
    ini_settings.gr_standard_color = cfg_first(v.standard_colours) == 'X' ? 1 : 0;
    // Repeats the rule of routines 33 and 34: a grey background turns the standard colours on,
    // even if their own check box says otherwise.
    if (cfg_first(v.grey_background) == 'X') {
        ini_settings.gr_standard_color = 1;
        __win_set_standard_look(1);
    } else {
        __win_set_standard_look(0);
    }
    // Element i receives v.colour[i], so this list must keep the order of the colour rows.
    const int elements[5] = {gui_mark_background, gui_hilite_background, gui_main_background, gui_window_background,
                             gui_select_background};
    for (int i = 0; i < 5; ++i)
        __win_set_gui_colour(elements[i], colour_component(v.colour[i][0]), colour_component(v.colour[i][1]),
                             colour_component(v.colour[i][2]));
    // 0 means neither, 1 flat icons, 2 flat and grey. Grey without flat counts as 0.
    ini_settings.grayicons = cfg_first(v.flat_icons) == 'X' ? (cfg_first(v.grey_icons) == 'X' ? 2 : 1) : 0;
    __ini_save();
    {
        const pool_frame frame;
        char path_text[ini_path_size] = {};
        str_obj path{0, ini_path_size - 1, path_text};
        __ini_path(&path);
        // The icon border is written to the file by its own call, after the general save.
        __ini_write(&path, __str_temp("wolm"), __str_temp("iconrand"),
                    __str_temp(cfg_first(v.icon_border) == 'X' ? "1" : "0"));
    }
    // Loading comes after both writes, so that it finds the icon border as well as the saved
    // settings; the bar is refreshed after that.
    __ini_load(1);
    __fk_refresh_bar(6);
    const int which[2] = {21, 22};
    for (int g = 0; g < 2; ++g) {
        const double(&c)[2][3] = v.gradient[g];
        // Passes the start colour, then the end colour, then the direction. Gradient 0 is the main
        // window and gradient 1 the window, as on the page.
        __win_set_gradient(which[g], colour_component(c[0][0]), colour_component(c[0][1]), colour_component(c[0][2]),
                           colour_component(c[1][0]), colour_component(c[1][1]), colour_component(c[1][2]),
                           v.direction[g]);
    }
    return 1;
}

} // namespace wolm
