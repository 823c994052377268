/*
 * Answers look queries by name, reading ini_settings at each call so that a changed setting shows
 * at once. Each query first copies the name into a std::string. The number query ignores letter
 * case, while the font and text queries compare exactly. An unknown name gives a marker value or
 * an empty text instead of an error.
 */
#include "win/look_query.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/config_settings.h"
#include "runtime/str_case.h"

namespace wolm {

int look_print_font = 1;
int look_print_style = 0;
int look_tab_header_font = 0;
int look_box_style = -1;

namespace {

std::string name_of(const str_obj* name)
{
    // Copies by length and does not rely on a terminator; a null name or null data becomes the
    // empty string, which matches no known name.
    return name && name->data ? std::string(name->data, static_cast<size_t>(name->len)) : std::string();
}

// The settings groups the configuration dialog offers; none can be switched off.
constexpr const char* dialog_groups[] = {"GRADIENT",   "STYLES",     "COLORS",         "CONTROLS",
                                         "ICONS",      "FONTHEIGHT", "FIELDFONT",      "TEXTFONT",
                                         "SELECTFONT", "FIELDSTYLE", "SELECTSTYLE",    "STANDARD_COLOR",
                                         "WOLM_STANDARD"};

std::string colour_text(const int32_t* rgb)
{
    // Three 32-bit numbers of up to 11 characters, two semicolons and the terminator need 36 bytes
    // at most. An unset colour keeps its negative numbers, as in "-1;-1;-1".
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d;%d;%d", rgb[0], rgb[1], rgb[2]);
    return buf;
}

} // namespace

int __win_look_number(const str_obj* name, int32_t* value)
{
    char upper[64] = {};
    const std::string n = name_of(name);
    // The zeroed buffer keeps its last byte as terminator, since at most 63 characters are copied.
    // A longer name is cut but still cannot match, the longest group having 14.
    std::strncpy(upper, n.c_str(), 63);
    __str_upper_c(upper);
    int32_t result = -1;
    for (const char* g : dialog_groups)
        if (std::strcmp(upper, g) == 0)
            result = 1;
    // The answer goes out through value, which may be null; the return value is 1 whether or not
    // the name was found.
    if (value)
        *value = result;
    return 1;
}

int __win_look_font(const str_obj* name)
{
    const std::string n = name_of(name);
    const wolm_settings& s = ini_settings;
    if (n == "TEXTFONT") return s.gr_textfont;
    if (n == "FIELDFONT") return s.gr_fieldfont;
    if (n == "SELECTFONT") return s.gr_selectfont;
    if (n == "PRINTFONT") return look_print_font;
    if (n == "BOXFONT") return -1;  // box titles take the font class of their descriptor
    if (n == "TABCONTROL_HEADERFONT") return look_tab_header_font;
    if (n == "TEXTSTYLE") return 0;
    if (n == "PRINTSTYLE") return look_print_style;
    if (n == "SELECTSTYLE") return s.gr_selectstyle;
    if (n == "BOXSTYLE") return look_box_style;
    if (n == "FIELDSTYLE") return s.gr_fieldstyle;
    if (n == "MAIN_GRADIENTRICHTUNG") return s.main_gradient[6];
    if (n == "WINDOW_GRADIENTRICHTUNG") return s.win_gradient[6];
    // Not -1, because that is a valid answer for "BOXFONT" and "BOXSTYLE".
    return -9999;
}

str_obj* __win_look_text(const str_obj* name)
{
    const std::string n = name_of(name);
    const wolm_settings& s = ini_settings;
    std::string text;
    if (n == "PROPFONT") {
        text = s.font;
    } else if (n == "FIXEDFONT") {
        text = s.fontfixed;
    } else if (n == "FONTWIDTH") {
        // Written without the process locale: the point is always ".".
        char buf[32];
        // The setting is in hundredths: 150 gives "1.5" and 100 gives "1". to_chars writes no
        // terminator, so r.ptr marks the end of the text.
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, s.gr_fontwidth / 100.0);
        text.assign(buf, r.ptr);
    } else if (n == "FIXEDFONTWIDTH") {
        text = "1";
    } else if (n == "MAIN_GRADIENTCOLOR1") {
        text = colour_text(s.main_gradient);
    } else if (n == "MAIN_GRADIENTCOLOR2") {
        // The second colour starts at index 3, after the first one's three components; index 6
        // holds the direction.
        text = colour_text(s.main_gradient + 3);
    } else if (n == "WINDOW_GRADIENTCOLOR1") {
        text = colour_text(s.win_gradient);
    } else if (n == "WINDOW_GRADIENTCOLOR2") {
        text = colour_text(s.win_gradient + 3);
    }
    return str_temp_n(text.data(), static_cast<int32_t>(text.size()));
}

} // namespace wolm
