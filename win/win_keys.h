#pragma once
// Keyboard messages of the window procedures turned into key codes.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// Pushes the key code of a key going down (table below). Nothing before
// main_ready. from_level 1 when called from a level window. 0.
//   F1-F10 1059-1068 (Shift 1084-1093), F11/F12 1133/1134 (Shift 1135/1136),
//   Tab 9 (Shift 1015), Home 1071/1248, End 1079/1249, PgUp 1073/1243,
//   PgDn 1081/1244, Left 1075/1242, Right 1077/1245, Up 1072/1250,
//   Down 1080/1251, Ins 1082/1246, Del 1083/1247, Ctrl+"-" 31.
// Ctrl+Tab activates the next level window with an input loop instead.
int __win_translate_keydown(plat::Window w, int vk, intptr_t lparam, int from_level);

// The keyboard messages both procedures share (key down, character, system
// key, system character, key up). true when the message was one of them;
// answer receives the procedure's answer.
bool win_keyboard_message(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam, int from_level,
                            intptr_t& answer);

// Alt+character (code page 850, upper case) offered to the tile menu, the
// control accelerators and an open popup menu. 1 taken, 0 not. A letter of
// the tile shown goes to the control accelerators first, so a letter that
// a tile and a control both carry reaches each in turn.
int __win_offer_key(int c);

} // namespace wolm
