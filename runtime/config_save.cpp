// Writing section "wolm" of the configuration file from the settings record.
#include <string>

#include "plat/profile.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/config_values.h"

namespace wolm {

namespace {

constexpr const char* section = "wolm";

// A style text with trailing blanks cut; the empty text as "<standard>".
std::string style_text(const char* style)
{
    std::string s = style;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s.empty() ? "<standard>" : s;
}

} // namespace

// Keys are written in this order, so a file without section "wolm" gets
// them in this order; keys already in the file keep their lines.
int __ini_save()
{
    // The file the last load read, even when the current folder has
    // changed since; located now only when nothing was loaded yet.
    if (ini_config_path[0] == 0)
        ini_locate();
    plat::profile_file file;
    if (file.load(ini_config_path) != 0)
        return 0;
    const wolm_settings& s = ini_settings;
    ini_window_facts now = ini_window_now();
    auto put = [&file](const char* key, const std::string& value) { file.set(section, key, value); };
    auto put_int = [&put](const char* key, int32_t value) { put(key, std::to_string(value)); };

    put("version", "15.10");
    // A normal window writes the setting as the main window keeps it (it is
    // cleared when the window is restored), not the number of the state.
    put_int("sizemax", now.state == 2 ? 1 : now.state == 0 ? 0 : s.sizemax);
    put_int("mainpos_x", s.mainpos_x);
    put_int("mainpos_y", s.mainpos_y);
    put_int("mainsize_x", now.columns);
    put_int("mainsize_y", now.rows);
    bool minimised = now.state == 0;
    put_int("pixel_x", minimised ? s.pixel_x_rest : now.outer_width);
    put_int("pixel_y", minimised ? s.pixel_y_rest : now.outer_height);
    put_int("pixel_x_rest", s.pixel_x_rest);
    put_int("pixel_y_rest", s.pixel_y_rest);
    put("font", s.font);
    put("fontfixed", s.fontfixed);
    put_int("fonthoe", s.fonthoe);
    put_int("fontbrei", s.fontbrei);
    put_int("gr_fontwidth", s.gr_fontwidth);
    put_int("gr_fontheight", s.gr_fontheight);
    put_int("gr_fieldfont", s.gr_fieldfont);
    put_int("gr_fieldstyle", s.gr_fieldstyle);
    put_int("gr_selectstyle", s.gr_selectstyle);
    put_int("gr_selectfont", s.gr_selectfont);
    put_int("gr_textfont", s.gr_textfont);
    put_int("wolm_hilitemode", s.wolm_hilitemode);
    put("wolm_pushbutton", style_text(s.wolm_pushbutton));
    put("wolm_radiobutton", style_text(s.wolm_radiobutton));
    put("wolm_checkbox", style_text(s.wolm_checkbox));
    put_int("gr_standard_color", s.gr_standard_color);
    put_int("gr_wolm_standard", s.gr_wolm_standard);
    put("gr_mark_backgroundcolor", ini_colour_text(s.gr_mark_backgroundcolor));
    put("gr_hilite_backgroundcolor", ini_colour_text(s.gr_hilite_backgroundcolor));
    put("gr_select_backgroundcolor", ini_colour_text(s.gr_select_backgroundcolor));
    put("gr_main_backgroundcolor", ini_colour_text(s.gr_main_backgroundcolor));
    put("gr_window_backgroundcolor", ini_colour_text(s.gr_window_backgroundcolor));
    put_int("wolm_tabcontrol", s.wolm_tabcontrol);
    put_int("iconrand", s.iconrand);
    put_int("grayicons", s.grayicons);
    put_int("zoom", s.zoom);
    put("main_gradient", ini_gradient_text(s.main_gradient));
    put("win_gradient", ini_gradient_text(s.win_gradient));
    put_int("preview_pos_y", s.preview_pos_y);
    put_int("preview_pos_x", s.preview_pos_x);
    put_int("preview_size_y", s.preview_size_y);
    put_int("preview_size_x", s.preview_size_x);
    return file.save() == 0 ? 1 : 0;
}

} // namespace wolm
