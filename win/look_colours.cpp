/*
 * Keeps the colour choices for the windows and turns them into the drawing colours held in look. A
 * choice goes through win_gui_colour, which hands out the storage of a numbered element: five live
 * in ini_settings, the rest in own_elements. The setters write there, then rebuild the part of
 * look that depends on it or drop cached gradient images. __win_create_look_brushes reads settings
 * and desktop colours afresh, so new values must be stored before it runs.
 */
#include "win/look_colours.h"

#include "plat/dc_sys_colour.h"
#include "runtime/config_settings.h"
#include "win/win_level.h"

namespace wolm {
namespace {

// Elements that are not settings.
int own_elements[gui_element_count][3];

void clear_own()
{
    for (auto& e : own_elements)
        e[0] = e[1] = e[2] = -1;
}

// Runs clear_own at start-up. The table begins zero-filled and 0 counts as a set component, so
// without this its elements would read as chosen black.
const bool elements_ready = (clear_own(), true);

// Negative values pass through because they mean "not set"; others wrap, so 255 stays 255, 256
// becomes 0 and 300 becomes 44.
int wrap(int c) { return c < 0 ? c : c % 256; }

plat::colour setting_or(const int32_t rgb[3], plat::colour fallback)
{
    // One negative component discards the whole setting: {10, -1, 20} gives the fallback, not a
    // mixed colour.
    if (rgb[0] < 0 || rgb[1] < 0 || rgb[2] < 0)
        return fallback;
    return plat::make_rgb(rgb[0], rgb[1], rgb[2]);
}

plat::colour sys(plat::sys_colour e) { return plat::system_colour(e); }

} // namespace

look_colour_set look = {};

int* win_gui_colour(int element)
{
    wolm_settings& s = ini_settings;
    switch (element) {
    case gui_mark_background: return s.gr_mark_backgroundcolor;
    case gui_hilite_background: return s.gr_hilite_backgroundcolor;
    case gui_main_background: return s.gr_main_backgroundcolor;
    case gui_window_background: return s.gr_window_backgroundcolor;
    case gui_select_background: return s.gr_select_backgroundcolor;
    default: break;
    }
    // Also keeps the index below inside the table, whose last row is 22.
    if (element < 1 || element >= gui_element_count || element == 15)
        return nullptr;
    return own_elements[element];
}

bool win_gui_colour_set(int element)
{
    const int* c = win_gui_colour(element);
    return c && c[0] >= 0 && c[1] >= 0 && c[2] >= 0;
}

int __win_set_gui_colour(int element, int red, int green, int blue)
{
    int* c = win_gui_colour(element);
    if (!c)
        return 1;
    const int rgb[3] = {red, green, blue};
    // The status element cannot be unset: -1 is stored as 0 for it but stays -1 for other
    // elements.
    for (int i = 0; i < 3; ++i)
        c[i] = element == gui_status && rgb[i] < 0 ? 0 : wrap(rgb[i]);
    if (element >= gui_mark_background && element <= gui_status) {
        __win_delete_brushes();
        __win_create_look_brushes();
    } else if (element == gui_msgbox_background) {
        look.msgbox_brush = win_gui_colour_set(element) ? plat::make_rgb(c[0], c[1], c[2])
                                                          : sys(plat::sys_colour::button_face);
    }
    return 1;
}

int __win_set_gradient(int which, int r1, int g1, int b1, int r2, int g2, int b2, int direction)
{
    int32_t* g = which == 21 ? ini_settings.main_gradient : which == 22 ? ini_settings.win_gradient : nullptr;
    if (!g)
        return 1;
    const int values[6] = {r1, g1, b1, r2, g2, b2};
    for (int i = 0; i < 6; ++i)
        g[i] = wrap(values[i]);
    // The direction is stored as given, not wrapped, behind the two colours.
    g[6] = direction;
    // Gradient 21 is drawn on level 0 alone; 22 is shared by levels 1 to win_level_max_window, so
    // each of those loses its cached image.
    if (which == 21) {
        win_drop_level_background_at(0);
    } else {
        for (int l = 1; l <= win_level_max_window; ++l)
            win_drop_level_background_at(l);
    }
    return 1;
}

int __win_set_standard_look(int value)
{
    if (value == ini_settings.gr_wolm_standard)
        return 1;
    __win_delete_brushes();
    // Must be stored before the create call, which picks its branch from this value.
    ini_settings.gr_wolm_standard = value;
    __win_create_look_brushes();
    return 1;
}

int __win_create_look_brushes()
{
    const wolm_settings& s = ini_settings;
    const plat::colour grey192 = plat::make_rgb(192, 192, 192);
    if (s.gr_wolm_standard) {
        // A colour that is set wins in both looks; the look only decides the fallback, grey here
        // and a desktop colour in the other branch.
        look.main_background = setting_or(s.gr_main_backgroundcolor, grey192);
        look.window_background = setting_or(s.gr_window_backgroundcolor, grey192);
        look.face = sys(plat::sys_colour::window);
        look.frame_shadow_pen = plat::make_rgb(128, 128, 128);
        look.frame_light_pen = plat::make_rgb(255, 255, 255);
        look.frame_dark_pen = plat::make_rgb(0, 0, 0);
    } else {
        look.main_background = setting_or(s.gr_main_backgroundcolor, sys(plat::sys_colour::app_workspace));
        look.window_background = setting_or(s.gr_window_backgroundcolor, sys(plat::sys_colour::window));
        look.face = sys(plat::sys_colour::button_face);
        look.frame_shadow_pen = sys(plat::sys_colour::button_shadow);
        look.frame_light_pen = sys(plat::sys_colour::button_highlight);
        look.frame_dark_pen = sys(plat::sys_colour::window_frame);
    }
    look.mark = setting_or(s.gr_mark_backgroundcolor, sys(plat::sys_colour::desktop));
    // Split from the final colour, so these follow the desktop colour when the mark setting is not
    // set.
    look.mark_rgb[0] = plat::red_of(look.mark);
    look.mark_rgb[1] = plat::green_of(look.mark);
    look.mark_rgb[2] = plat::blue_of(look.mark);
    look.highlight_text = sys(plat::sys_colour::highlight_text);
    look.hilite = setting_or(s.gr_hilite_backgroundcolor, sys(plat::sys_colour::highlight));
    look.info_background_brush = sys(plat::sys_colour::info_background);
    look.button_face_brush = sys(plat::sys_colour::button_face);
    look.window_brush = sys(plat::sys_colour::window);
    const int* box = win_gui_colour(gui_msgbox_background);
    look.msgbox_brush = win_gui_colour_set(gui_msgbox_background) ? plat::make_rgb(box[0], box[1], box[2])
                                                                    : sys(plat::sys_colour::button_face);
    look.highlight_pen = sys(plat::sys_colour::highlight);
    look.grey_pen = plat::make_rgb(128, 128, 128);
    look.button_highlight_pen = sys(plat::sys_colour::button_highlight);
    look.button_shadow_pen = sys(plat::sys_colour::button_shadow);
    look.made = true;
    return 1;
}

int __win_delete_brushes()
{
    // Brushes and pens are plain colours here, so only the flag falls; the old values stay in look
    // until the next create.
    look.made = false;
    return 1;
}

void win_drop_level_background_at(int level)
{
    if (level >= 0 && level < 65)
        levels[level].background_image = plat::pixel_image{};
}

int __win_drop_level_background(plat::Window w)
{
    // The second test keeps a no_window argument from matching a level without a window.
    for (int l = 0; l <= win_level_max_window; ++l)
        if (levels[l].window == w && w != plat::no_window) {
            win_drop_level_background_at(l);
            break;
        }
    return 1;
}

void win_gui_colours_reset() { clear_own(); }

} // namespace wolm
