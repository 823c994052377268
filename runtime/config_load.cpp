// Reading section "wolm" of the configuration file into the settings record.
#include <cstring>
#include <string>

#include "plat/profile.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/config_values.h"

namespace wolm {

namespace {

constexpr int value_buffer = 127;  // a value is read into 127 bytes (texts: their own size)
constexpr const char* section = "wolm";
constexpr const char* version_written = "15.10";

ini_window_query_fn window_query = nullptr;

// The value of key cut to size - 1 characters; false when absent or empty.
bool read_key(const plat::profile_text& file, const char* key, std::string& out,
              int size = value_buffer)
{
    std::optional<std::string> v = file.value(section, key);
    if (!v || v->empty())
        return false;
    out = v->substr(0, static_cast<std::size_t>(size - 1));
    return true;
}

void read_int(const plat::profile_text& file, const char* key, int32_t& cell)
{
    std::string v;
    if (read_key(file, key, v))
        cell = ini_text_to_int(v);
}

template <std::size_t N>
void read_text(const plat::profile_text& file, const char* key, char (&cell)[N])
{
    std::string v;
    if (!read_key(file, key, v, static_cast<int>(N)))
        return;
    std::memcpy(cell, v.data(), v.size());
    cell[v.size()] = 0;
}

void read_colour(const plat::profile_text& file, const char* key, int32_t (&rgb)[3])
{
    std::string v;
    if (read_key(file, key, v))
        ini_parse_colour(v, rgb);
}

// The control styles: "<standard>" stands for the empty text.
void read_style(const plat::profile_text& file, const char* key, char (&cell)[ini_style_text_size])
{
    read_text(file, key, cell);
    if (std::strcmp(cell, "<standard>") == 0)
        cell[0] = 0;
}

// An absent (or empty) gradient means none: only the first number becomes -1.
void read_gradient(const plat::profile_text& file, const char* key, int32_t (&numbers)[7])
{
    std::string v;
    if (read_key(file, key, v))
        ini_parse_gradient(v, numbers);
    else
        numbers[0] = -1;
}

// gr_fontwidth is the width zoom × 100. Files written before "version"
// existed hold it on a scale 1.05 higher; such a value is converted and the
// converted value is written back with the version at once, so that a
// later start (even one that never reaches the save) does not convert it
// a second time.
void read_font_zoom(plat::profile_file& file, bool old_scale)
{
    std::string v;
    if (!read_key(file.text(), "gr_fontwidth", v))
        return;
    double factor = ini_text_to_int(v) / 100.0;
    if (old_scale)
        factor -= 1.05;
    // Kept as percent; the small addition makes 0.9999... count as 1.00.
    ini_settings.gr_fontwidth = static_cast<int32_t>(factor * 100 + 0.0001);
    if (old_scale) {
        file.set(section, "gr_fontwidth", std::to_string(ini_settings.gr_fontwidth));
        file.set(section, "version", version_written);
        file.save();
    }
}

void load_window_part(plat::profile_file& file)
{
    const plat::profile_text& f = file.text();
    wolm_settings& s = ini_settings;
    std::string version;
    bool old_scale = !read_key(f, "version", version) || ini_number_is_zero(version);
    if (ini_window_now().state != 2)
        read_int(f, "sizemax", s.sizemax);
    if (s.sizemax != 1) {
        std::string v;
        if (read_key(f, "pixel_x", v)) {
            s.pixel_x = ini_text_to_int(v);
            s.pixel_saved = 1;
        }
        if (read_key(f, "pixel_y", v)) {
            s.pixel_y = ini_text_to_int(v);
            s.pixel_saved = 1;
        }
    }
    read_int(f, "mainpos_x", s.mainpos_x);
    read_int(f, "mainpos_y", s.mainpos_y);
    read_int(f, "pixel_x_rest", s.pixel_x_rest);
    read_int(f, "pixel_y_rest", s.pixel_y_rest);
    read_text(f, "font", s.font);
    read_text(f, "fontfixed", s.fontfixed);
    read_int(f, "fonthoe", s.fonthoe);
    read_int(f, "fontbrei", s.fontbrei);
    read_int(f, "gr_standard_color", s.gr_standard_color);
    read_int(f, "gr_wolm_standard", s.gr_wolm_standard);
    read_colour(f, "gr_mark_backgroundcolor", s.gr_mark_backgroundcolor);
    read_colour(f, "gr_hilite_backgroundcolor", s.gr_hilite_backgroundcolor);
    read_colour(f, "gr_select_backgroundcolor", s.gr_select_backgroundcolor);
    read_colour(f, "gr_main_backgroundcolor", s.gr_main_backgroundcolor);
    read_colour(f, "gr_window_backgroundcolor", s.gr_window_backgroundcolor);
    read_int(f, "wolm_tabcontrol", s.wolm_tabcontrol);
    read_int(f, "gr_fontheight", s.gr_fontheight);
    read_font_zoom(file, old_scale);
    read_int(f, "gr_fieldfont", s.gr_fieldfont);
    read_int(f, "iconrand", s.iconrand);
    read_int(f, "grayicons", s.grayicons);
}

void load_look_part(const plat::profile_text& f)
{
    wolm_settings& s = ini_settings;
    read_int(f, "gr_textfont", s.gr_textfont);
    read_int(f, "gr_fieldstyle", s.gr_fieldstyle);
    read_int(f, "gr_selectstyle", s.gr_selectstyle);
    read_int(f, "gr_selectfont", s.gr_selectfont);
    read_int(f, "wolm_hilitemode", s.wolm_hilitemode);
    read_style(f, "wolm_pushbutton", s.wolm_pushbutton);
    read_style(f, "wolm_radiobutton", s.wolm_radiobutton);
    read_style(f, "wolm_checkbox", s.wolm_checkbox);
    read_int(f, "zoom", s.zoom);
    read_gradient(f, "main_gradient", s.main_gradient);
    read_gradient(f, "win_gradient", s.win_gradient);
    read_int(f, "preview_pos_y", s.preview_pos_y);
    read_int(f, "preview_pos_x", s.preview_pos_x);
    read_int(f, "preview_size_y", s.preview_size_y);
    read_int(f, "preview_size_x", s.preview_size_x);
}

} // namespace

ini_window_query_fn ini_set_window_query(ini_window_query_fn query)
{
    ini_window_query_fn previous = window_query;
    window_query = query;
    return previous;
}

ini_window_facts ini_window_now()
{
    ini_window_facts facts;
    facts.outer_width = ini_settings.pixel_x;
    facts.outer_height = ini_settings.pixel_y;
    if (window_query)
        window_query(&facts);
    return facts;
}

int __ini_load(int part)
{
    ini_locate();
    plat::profile_file file;
    file.load(ini_config_path);
    if (part == 1)
        load_window_part(file);
    else if (part == 2)
        load_look_part(file.text());
    return 1;
}

} // namespace wolm
