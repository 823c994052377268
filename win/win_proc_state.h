#pragma once
// State shared by the main and level window procedures, and the services
// they route to parts of the window system that paint, show the key bar,
// the caret, the field controls and the graphic objects. A null member
// means that service is not present; the procedure then does the rest of
// its step without it.
#include <cstdint>

#include "plat/msg.h"
#include "plat/window.h"

namespace plat {
class Dc;
}

namespace wolm {

extern int main_ready;          // set when start-up is complete; keys and commands wait for it
extern int size_move_flag;      // set while the user sizes or moves a window
extern int pending_activation;  // set on application activation until the level confirms it
extern int alt_down;
extern int external_program;    // set while a started program runs synchronously
extern int close_through_app;   // 1: WM close runs the application's end
extern int ctl_event_mode;      // 1: control notifications run call-backs; 0: queue control events
extern int arrow_press_count;   // owner-drawn arrow buttons pressed
extern int scroll_in_progress;
extern int left_button_down, right_button_down;
extern int stored_value;        // the value slot of WMU_VALUE
extern int popup_menu_running;  // set while a popup menu's item is chosen by key
extern int menu_area;           // set while a menu, not a level, has the user's attention

// Key that opens the configuration dialog on this platform (the desktop has
// no system menu of the program's own): Alt+F12.
constexpr int config_vk = plat::vk::f12;

struct win_service_table {
    // Painting of a level window (level, window).
    void (*paint)(int level, plat::Window w) = nullptr;
    // Caret of the current level: create on focus, destroy on focus loss.
    void (*caret_create)(plat::Window w) = nullptr;
    void (*caret_destroy)() = nullptr;
    // Key bar: press/release on the main window at a client point; true when taken.
    bool (*keybar_mouse_down)(int x, int y) = nullptr;
    bool (*keybar_mouse_up)(int x, int y) = nullptr;
    // Graphic objects: press (true when an object was hit), release.
    bool (*objects_mouse_down)(plat::Window w, int x, int y) = nullptr;
    bool (*objects_mouse_up)(plat::Window w, int x, int y, int press) = nullptr;
    // Mask engine: the field under the pointer of mouse_pos, for a level (0 main).
    void (*click_to_field)(int level) = nullptr;
    // Tile menu: Alt+character and mouse press hooks; true when taken.
    bool (*tile_char)(int c) = nullptr;
    // Tile menu: true when Alt+character names the tile that is shown.
    bool (*tile_char_shown)(int c) = nullptr;
    bool (*tile_mouse)(plat::Window w, int x, int y) = nullptr;
    // Ctrl+Tab offered to the tile menu (+1 / -1); true when taken.
    bool (*tile_keydown)(plat::Window w, int step) = nullptr;
    // Tile control: the background of a tile page (the strip level below
    // it, the context, the rectangle to fill); the strip drawn after a
    // level window's content (window, context, update rectangle); whether
    // a window hosts a control (its close request then reaches the page).
    void (*tile_paint)(int strip_level, plat::Dc& dc, const plat::rect& r) = nullptr;
    void (*tile_draw)(plat::Window w, plat::Dc& dc, const plat::rect& update) = nullptr;
    bool (*tile_host)(plat::Window w) = nullptr;
    // Control accelerators (Alt+character); true when taken.
    bool (*alt_accelerator)(int c) = nullptr;
    // Field controls: re-layout of levels first..last (-1, -1 all); reset
    // pressed state of a level.
    void (*relayout)(int mode, int first, int last) = nullptr;
    void (*reset_pressed)(int level) = nullptr;
    // Mouse wheel offered to the focused control of the current level
    // (direction 1 towards the user); true when taken.
    bool (*wheel_to_control)(int direction) = nullptr;
    // Refresh timer tick (timer 1), cursor reset (timer 6), status text refresh.
    void (*refresh_tick)() = nullptr;
    void (*reset_cursor)(int type) = nullptr;
    void (*status_refresh)() = nullptr;
    // The configuration dialog (WMU_CONFIG).
    void (*config_dialog)() = nullptr;
    // Caret state saved and restored around application code run from a
    // posted message; the key bar's current text set.
    void (*caret_save)() = nullptr;
    void (*caret_restore)() = nullptr;
    int (*keybar_text_set)() = nullptr;
    void (*keybar_restore_texts)(int set) = nullptr;
    // Mask engine: reload the edit buffer of the field being edited on a level.
    void (*reload_edit_field)(int level) = nullptr;
    // Painting: repaint the windows of levels 0..top after a look change.
    void (*invalidate_levels)() = nullptr;
    // Fonts for a new cell size (mode 1 grid change, 2 key-bar change).
    void (*fonts_create)(int cell_height, int cell_width, int mode) = nullptr;
};

extern win_service_table win_services;

} // namespace wolm
