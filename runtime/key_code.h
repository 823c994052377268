#pragma once
// Key codes and their byte form, the key string.
//
// A key code is a signed 32-bit number:
//   1..255                  a character in code page 850
//   1000 + n                a special key by its scan code n (F1 = 1059 ...),
//                           1242..1251 the Shift+cursor-block keys
//   -1 .. -4                mouse signals: click, double click, right click
//                           in a list, right button released in a list
//   2000 + n                menu command n (0..505)
//   5000 + n                internal request (5003 refused, 5004 redraw, ...)
//   6000 + level*512 + f    control event of field f on a window level
//   997, 998, 999           dispatch results (nested input / consumed / ends dialogue)
//   0                       no key
//
// Key string (bytes):
//   c                       the character c (c != 0xFF, or a lone 0xFF)
//   FF n                    1000 + n, except the forms below
//   FF FF / FE / FD / FC    -1 / -2 / -3 / -4
//   FF 02 a b               2000 + a + b (exactly four bytes, any values)
//   FF 03 l f1 f2 [f3]      6000 + l*512 + f1 + f2 + f3 (f3 the sixth byte, 0 when absent)
//   FF 05 n                 5000 + n
// A string may hold several keys in a row; each is decoded in turn.
#include <cstdint>

namespace wolm {

constexpr int key_none = 0;
constexpr int key_click = -1;
constexpr int key_double_click = -2;
constexpr int key_list_right_click = -3;
constexpr int key_list_right_release = -4;

constexpr int key_tab = 9;
constexpr int key_return = 13;
constexpr int key_escape = 27;
constexpr int key_shift_tab = 1015;
constexpr int key_f1 = 1059;   // F1..F10 = 1059..1068
constexpr int key_f10 = 1068;
constexpr int key_home = 1071, key_up = 1072, key_page_up = 1073, key_left = 1075;
constexpr int key_right = 1077, key_end = 1079, key_down = 1080, key_page_down = 1081;
constexpr int key_insert = 1082, key_delete = 1083;
constexpr int key_shift_f1 = 1084;  // Shift+F1..F10 = 1084..1093
constexpr int key_f11 = 1133, key_f12 = 1134, key_shift_f11 = 1135, key_shift_f12 = 1136;
constexpr int key_shift_left = 1242, key_shift_page_up = 1243, key_shift_page_down = 1244;
constexpr int key_shift_right = 1245, key_shift_insert = 1246, key_shift_delete = 1247;
constexpr int key_shift_home = 1248, key_shift_end = 1249, key_shift_up = 1250, key_shift_down = 1251;

constexpr int key_menu_base = 2000;
// Internal requests, the 5000 series.
constexpr int key_request_base = 5000;
constexpr int key_request_field_changed = 5001;   // an edit control's text changed
constexpr int key_request_redisplay = 5002;       // field editor redisplays and continues
constexpr int key_request_refused = 5003;         // END or a menu item was refused
constexpr int key_request_redraw = 5004;          // tile menu redraw (the page switch)
constexpr int key_request_drop = 5005;            // a dragged text was dropped on the mask
constexpr int key_request_display_again = 5006;   // the field editor shows its field again
constexpr int key_request_edit_focus = 5007;      // an edit control took the focus (edit event 5)
constexpr int key_request_edit_click = 5008;      // an edit control was clicked (edit event 6)
constexpr int key_request_switch_dialog = 5009;   // the current level changed
constexpr int key_request_goto_field = 5010;      // go to the field the tile control chose
constexpr int key_request_list_event = 5100;      // 5101..5109: list or combo box event 1..9
constexpr int key_request_list_closed_up = 5103;  // a combo box's list closed up (list event 3)
constexpr int key_control_base = 6000;

constexpr int key_to_nested_input = 997;
constexpr int key_consumed = 998;
constexpr int key_consumed_end = 999;

// Longest key string of one key code.
constexpr int key_string_max = 6;

// The key string of one key code into out (at least key_string_max bytes).
// Returns its length, or 0 for a code that has no key string (0, 256..999,
// 1002/1003/1005 and 1252..1255, which the forms above take, and codes
// beyond the ranges). The character 255 must be pushed as a string of its own.
int key_encode(int code, unsigned char* out);

// Control event code of field f on level l.
constexpr int key_control_code(int level, int field) { return key_control_base + level * 512 + field; }

} // namespace wolm
