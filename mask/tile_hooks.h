#pragma once
// How the window system, the key reader and the mask engine reach tile
// controls. They know nothing of tile controls: they call slots that
// __tile_create fills (tile_install_hooks) and that keep their functions
// for the rest of the run. Every hook does nothing (or answers "not taken")
// when it finds no registered control, when the strip window is disabled,
// when the point or letter names no enabled tile, or when event 492 or the
// switch preparation refuses.
//
//   slot                          function               called by
//   win_services.tile_paint       __tile_hook_paint      painting a tile page level
//   win_services.tile_draw        __tile_hook_draw       after a level window painted
//   win_services.tile_mouse       __tile_hook_mouse      left button down on a window
//   win_services.tile_keydown     __tile_hook_keydown    Ctrl+Tab, Ctrl+Shift+Tab
//   win_services.tile_char        __tile_hook_char       Alt+character, before control accelerators
//   win_services.tile_char_shown  __tile_char_shown      whether Alt+character names the tile shown
//   key_hooks.redraw / redraw_ready __tile_hook_switch   the key reader taking 5004
//   tile_restore_hook             __tile_hook_restore    a parked input ended on a tile level
//   menu_hooks.tile_cleanup       __tile_destroy_all     the menu's mask switch
//   win_services.tile_host        __tile_is_control      a window's close request
//
// The mouse, character and Ctrl+Tab hooks run inside window procedures:
// a switch they start is only signalled (tile_switch_pending, 5004 queued)
// and carried out by the next key read outside the procedure.
#include "mask/tile_menu.h"
#include "plat/dc.h"

namespace wolm {

// Fills the slots above.
void tile_install_hooks();

// The next enabled tile from t.selected in the direction (+1 / -1), wrapping
// around at last; -1 when no other tile is enabled.
int __tile_next_enabled(const tile_menu& t, int direction, int last);
// The first enabled tile (in list order) whose last drawn rectangle holds
// the strip-window point (one pixel more at the bottom); -1 when none.
int __tile_hit_test(const tile_menu& t, int x, int y);
// The first enabled tile whose hot letter equals the character (code page
// 850, compared in lower case); -1 when none.
int __tile_find_hotkey(const tile_menu& t, int c);

// The selection change of the mouse and character hooks: the page window
// activated, event 492 asked, the switch prepared for prepare_window, the
// tile selected, the strip redrawn, the switch signalled. 1 when the tile
// became the selected one; 0 when event 492 or the preparation refused.
int tile_change_selection(tile_menu& t, int index, plat::Window prepare_window);

bool __tile_hook_mouse(plat::Window w, int x, int y);
bool __tile_hook_char(int c);
// true when the character is the hot letter of the tile that is selected.
bool __tile_char_shown(int c);
bool __tile_hook_keydown(plat::Window w, int direction);
// The key reader's answer for 5004 (redraw_none, redraw_switch, redraw_later).
int __tile_hook_switch();
// A kept page switch can be taken here (no window procedure between this
// point and the page loop, or no page loop to take it).
bool tile_switch_ready();
void __tile_hook_paint(int strip_level, plat::Dc& dc, const plat::rect& r);
void __tile_hook_draw(plat::Window w, plat::Dc& dc, const plat::rect& update);
void __tile_hook_restore(plat::Window below);
// 1 when w is the window on which a registered control was created.
bool __tile_is_control(plat::Window w);

} // namespace wolm
