#pragma once
// Menus of the program: the menu bar of a window and popup menus.
//
// A Menu is a number naming one native menu until it is destroyed; numbers
// are never reused. A menu is a bar (shown along the top of the window it is
// set on) or a popup (a submenu, or a menu opened at a screen point). Item
// texts are code page 850; the first "&" marks the mnemonic letter and a tab
// separates the accelerator text shown at the right edge.
//
// Choosing a command item - by mouse, by the keyboard inside an open menu, or
// through choose_highlighted / trigger_menu_command - posts msg::command to
// the owner window (the window the bar is set on, or the owner given to
// track_popup_menu) with the command number in the low word of wparam, high
// word 0 and lparam 0: a menu choice reaches the window procedure like any
// other notification, never inside the native menu's own event handling.
//
// All calls run on the one thread of the program.
#include <cstdint>
#include <string>

#include "plat/backing.h"
#include "plat/window.h"

namespace plat {

using Menu = std::uint32_t;
constexpr Menu no_menu = 0;

// A new empty bar or popup. Never fails short of memory exhaustion.
Menu create_menu_bar();
Menu create_popup_menu();

// Destroys the menu and every submenu appended to it; a bar set on a window
// is taken off it first. false when the menu does not exist.
bool destroy_menu(Menu m);
bool menu_exists(Menu m);

// Appending items. command: the number reported in msg::command (0..65535).
// append_menu_submenu hands sub (a popup not appended elsewhere) to m, which
// destroys it with itself. false when a menu does not exist, sub is a bar or
// already appended, or the command is out of range.
bool append_menu_command(Menu m, int command, const std::string& text_cp850);
bool append_menu_submenu(Menu m, Menu sub, const std::string& text_cp850);
bool append_menu_separator(Menu m);

// Items by position (0-based, separators included). Out-of-range positions
// and unknown menus: false, "", 0, no_menu.
int menu_item_count(Menu m);
bool enable_menu_item(Menu m, int position, bool enabled);
bool menu_item_enabled(Menu m, int position);
bool menu_item_is_separator(Menu m, int position);
std::string menu_item_text(Menu m, int position);  // code page 850, tab and accelerator included
int menu_item_command(Menu m, int position);        // 0 for submenus and separators
Menu menu_item_submenu(Menu m, int position);

// Pictures of an item (by position, as above): normal is shown beside the
// item's text, ticked instead while the item is ticked; an empty image is
// none. The items of a bar itself keep their pictures but show their text
// only (the bar has no picture column beside its texts; the pictures show
// in the menus it opens). false for an unknown menu or position.
bool set_menu_item_pictures(Menu m, int position, const pixel_image& normal, const pixel_image& ticked);
// The item's picture for the normal (ticked false) or ticked state; false,
// and out left as it was, when it has none.
bool menu_item_picture(Menu m, int position, bool ticked, pixel_image& out);
// Width and height in pixels of an item picture (the check-mark size of
// the desktop's menus).
int menu_picture_size();

// Sets the bar on window w along the top of its client area, replacing the
// bar it had (which stays alive, no longer shown); no_menu takes the bar off.
// The bar overlays the top menu_bar_height(w) pixels of the client area.
// false when w or m does not exist or m is not a bar.
bool set_window_menu(Window w, Menu bar);
Menu window_menu(Window w);
// Height of the bar set on w in pixels, 0 without one.
int menu_bar_height(Window w);
// Repaints the bar after its items changed state.
void redraw_menu_bar(Window w);

// Opens the bar of w along a path of positions counted among the items that
// are not separators (0-based): the bar item positions[0] is highlighted
// (its submenu opened), each further position is highlighted in the submenu
// of the one before, and the submenus of all but the last are opened.
// false when w has no bar or a position does not exist (nothing is opened
// then).
bool open_menu_path(Window w, const int* positions, int count);
// The items of the bar of w that are not separators; 0 without a bar.
int menu_bar_item_count(Window w);
// The highlighted path of the open bar of w, as open_menu_path takes it:
// returns the depth (0 when the bar is not active) and fills up to max
// positions.
int highlighted_menu_path(Window w, int* positions, int max);
// Chooses the highlighted command item of the innermost open menu of w's
// bar, or of the open popup (w = no_window). false when nothing is
// highlighted or the item is a submenu.
bool choose_highlighted(Window w);
// Closes the open menus of w's bar (and the open popup).
void close_menus(Window w);
// true while a menu of the program is open.
bool menu_open();
// true while the user works with w's menus: a menu is open, or the pointer
// is on w's menu bar (its activation then belongs to the menu).
bool menu_in_use(Window w);

// Opens the popup m at a screen point for owner, without waiting; the choice
// arrives later as msg::command. A popup still open is closed first. false
// when m is not a popup or owner does not exist.
bool track_popup_menu(Menu m, Window owner, int screen_x, int screen_y);
// The popup opened by track_popup_menu while it is shown, else no_menu.
Menu open_popup_menu();
// The open popup's key handler: the character (code page 850) selects the
// enabled command item whose mnemonic letter it is, case folded; true when
// one was chosen. popup_menu_has_key only answers whether one would be.
bool popup_menu_key(int c_cp850);
bool popup_menu_has_key(int c_cp850);

// Chooses the command item with that number in m or its submenus as the
// user would (the owner receives msg::command). false when there is none or
// the item is disabled.
bool trigger_menu_command(Menu m, int command);

} // namespace plat
