#pragma once
// The look of the window system: the GUI colour elements, the background
// gradients, the standard-look switch and the window colours, brushes and
// pens built from them.
//
// Colours that are settings of section "wolm" (mark, highlight, selection,
// main and window background, the gradients, the standard look) live in
// ini_settings, so that the configuration written back is what is in force.
#include "plat/backing.h"
#include "plat/window.h"
#include "win/win_level.h"

namespace wolm {

// GUI colour elements 1..22 (15 does not exist). Components are 0..255, a
// negative component means "not set": the system or built-in colour is used.
constexpr int gui_element_count = 23;
enum gui_element {
    gui_mark_background = 4,
    gui_hilite_background = 5,
    gui_main_background = 6,
    gui_window_background = 7,
    gui_print_text = 8,
    gui_status = 9,
    gui_picture_transparent = 10,
    gui_field_background = 11,
    gui_field_text = 12,
    gui_select_background = 13,
    gui_print_background = 14,
    gui_combo_text = 16,
    gui_list_text = 17,
    gui_disabled_text = 18,
    gui_disabled_background = 19,
    gui_styled_text = 20,
    gui_msgbox_background = 21,
    gui_tile_menu = 22,
};

// The element's three components (for elements kept in ini_settings, the
// setting itself); null for a number that is no element.
int* win_gui_colour(int element);
// true when all three components are set (0 or more).
bool win_gui_colour_set(int element);

// Stores an element (components of 0 or more modulo 256, negative ones stay
// "not set"; element 9 takes negative components as 0). Elements 4 to 9
// rebuild the window colours; element 21 its message-box brush. Other
// numbers change nothing. 1.
int __win_set_gui_colour(int element, int red, int green, int blue);

// Stores the main (21) or window (22) gradient: six components (0 or more
// modulo 256, negative ones mean no gradient) and the direction, and drops
// the cached level backgrounds it was drawn into. Other numbers change
// nothing. 1.
int __win_set_gradient(int which, int r1, int g1, int b1, int r2, int g2, int b2, int direction);

// Switches the standard look (1 the built-in grey look, 0 the desktop's
// colours) and rebuilds the window colours when it changes. 1.
int __win_set_standard_look(int value);

// The window colours, brushes and pens of the current look (brushes and
// pens are colours on this platform).
struct look_colour_set {
    plat::colour main_background, window_background, mark, highlight_text, hilite, face;
    int mark_rgb[3];
    plat::colour info_background_brush, button_face_brush, window_brush, msgbox_brush;
    plat::colour highlight_pen, grey_pen, button_highlight_pen, button_shadow_pen;
    plat::colour frame_shadow_pen, frame_light_pen, frame_dark_pen;
    bool made;
};
extern look_colour_set look;

// Builds the window colours, brushes and pens from the settings, the
// standard look and the desktop's colours. 1.
int __win_create_look_brushes();
// Deletes them (they are built again by __win_create_look_brushes). 1.
int __win_delete_brushes();

// Each level caches its gradient background in
// levels[level].background_image (made by the framed text boxes to copy the
// gradient behind a control); empty when none.
// Drops the cached background of the level whose window is w. 1.
int __win_drop_level_background(plat::Window w);
void win_drop_level_background_at(int level);

// Puts every GUI element back to "not set" (the settings stay as they are).
void win_gui_colours_reset();

} // namespace wolm
