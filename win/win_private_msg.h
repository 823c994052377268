#pragma once
// Private messages of the window layer (posted to the main window unless
// noted). They carry work that must run later, outside the handler of the
// input message that caused it, inside whichever pump runs next.
#include "plat/msg.h"

namespace wolm::wmu {

constexpr unsigned value = plat::msg::user + 250;            // 1274 store (2) / fetch (3) a value
constexpr unsigned focus_frame = plat::msg::user + 300;      // 1324
constexpr unsigned activate_level = plat::msg::user + 301;   // 1325 wparam window, lparam level
constexpr unsigned activation_done = plat::msg::user + 302;  // 1326
constexpr unsigned reactivate = plat::msg::user + 304;       // 1328 wparam level
constexpr unsigned relayout = plat::msg::user + 305;         // 1329 first, last level
constexpr unsigned set_level_window = plat::msg::user + 306; // 1330
constexpr unsigned maximise = plat::msg::user + 307;         // 1331
constexpr unsigned callback_button = plat::msg::user + 309;  // 1333 wparam argument, lparam callback_record
constexpr unsigned activate_top = plat::msg::user + 310;     // 1334 wparam window, lparam level
constexpr unsigned list_resize = plat::msg::user + 311;      // 1335
constexpr unsigned config = plat::msg::user + 312;           // 1336
constexpr unsigned edit_select = plat::msg::user + 313;      // 1337
constexpr unsigned relayout_done = plat::msg::user + 320;    // 1344 no action
constexpr unsigned hook_key = plat::msg::user + 321;         // 1345 no action
constexpr unsigned focus_command = plat::msg::user + 326;    // 1350
constexpr unsigned wake = plat::msg::user + 327;             // 1351 no action (wakes a wait)
constexpr unsigned key = plat::msg::user + 328;              // 1352 popup-menu character
constexpr unsigned control = plat::msg::user + 329;          // 1353 to the receiving window
constexpr unsigned place_status = plat::msg::user + 330;     // 1354
constexpr unsigned centre = plat::msg::user + 332;           // 1356
constexpr unsigned move_main = plat::msg::user + 333;        // 1357 lparam: "x;y;w;h" text
constexpr unsigned rclick_event = plat::msg::user + 382;     // 1406 raises event 182
constexpr unsigned callback_list = plat::msg::user + 399;    // 1423 wparam argument, lparam callback_record

} // namespace wolm::wmu
