#pragma once
// The function-key bar's state: 24 buttons across the top of the main
// window, one per function key (F1-F12, Shift+F1-Shift+F12), each showing an
// icon ("@NAME.ICO") or a short label, and the texts the bar shows them from.
//
// Key bindings belong to the application: a routine table of 44 entries
// (routine number per key index, 0 = none) and a text table of 44 texts
// (null = none). Key indexes 1-20 are slots 1-20, key indexes 36-39 slots
// 21-24; the other key indexes are event bindings of the mask engine and
// never appear on the bar.
#include <string>

#include "plat/dc.h"

namespace wolm {

constexpr int fk_bar_slots = 24;
constexpr int fk_key_count = 44;       // key indexes 0..43
constexpr int fk_last_text_key = 39;   // texts are kept for key indexes up to 39
constexpr int fk_icon_count = 14;      // icon numbers 1..14 of the editor functions
constexpr int fk_print_icon = 11;      // icon number of "print screen"

extern const char fk_empty_icon[];     // "@LEER.ICO"

// A key's routine table and text table, as the application keeps them.
using fk_routine_table = int[fk_key_count];
using fk_text_table = char* [fk_key_count];

struct fk_bar_slot {
    int key_code = 0;            // the slot's function key (1059 for F1 ...)
    std::string default_icon;    // shown when no text is bound to the key
    std::string current;         // icon name ("@...") or label, prepared
    std::string painted;         // what was last painted (" " at start)
    bool has_icon = false;       // an icon could be loaded for current
    bool small_icon = false;     // the icon is one of the built-in ones
    int dirty = 1;               // 1: to be refreshed
    int press = 0;               // 0 idle, 1 pressed inside, 2 pressed outside
    int style = 0;               // style it was last painted in
};

// Slots 1..24 (entry 0 unused).
extern fk_bar_slot fk_bar[fk_bar_slots + 1];

// The bar's own copy of the 44 texts and where they came from: 0 key mode
// (a mask's text table), 1 slot-text mode (the 24 slot texts); -1 unset.
extern char* bar_texts[fk_key_count];
extern int bar_text_mode;
extern int bar_painted_mode;

// The slot texts of list windows (index 1..24, null = none).
extern char* fkey_slot_texts[fk_key_count];

// Per icon number (0..14): 1 while the editor function is enabled. Entry 0
// serves slots without an editor function.
extern int editor_key_enabled[fk_icon_count + 1];

// The slot the print preview uses as its print key (1).
extern int fk_print_slot;

// Geometry: button width and height (25 until the main window lays out the
// grid), the hovered slot (0 none), the slot whose hint shows (-1 none),
// and whether a bar button holds the mouse.
extern int fk_button_w, fk_button_h;
extern int fk_hover_slot;
extern int fk_hint_slot;
extern std::string fk_hint_text;
extern int fk_mouse_held;
// Message dialogs open now: while one is, a press on the bar only beeps
// (its keys would act behind the dialog).
extern int fk_modal_dialogs;
// The menu bar lies over the top of the main window's client area; the
// bar's strip starts below it (0 without a menu bar).
extern int fk_menu_bar_offset;

// The key index whose text slot n shows in a text mode.
int fk_text_index(int slot, int mode);
// The icon number of slot n: the slot's key compared with the keys of the
// editor functions with an icon, the last match winning; 0 when none.
int fk_icon_number(int slot);

// Prepares the bar: each slot's key, its default icon (taken from the
// start-up's slot preparation), "@LEER.ICO" as current icon, a blank as
// painted name, dirty; every editor function enabled; modes unset; texts
// freed. 1.
int fk_bar_init();

// A bound text as the bar compares and shows it: cut to 80 characters, cut
// at the first comma when it begins with "@", upper-cased and converted to
// the Windows code page.
std::string fk_prepare_text(const char* text);

// A copy of text in a block of the program's allocator (ends the program
// when memory runs out).
char* fk_copy_text(const char* text);

} // namespace wolm
