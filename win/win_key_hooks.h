#pragma once
// Keyboard hooks: while a field control (list, combo box, edit field, scroll
// bar) has the focus, a hook of its type decides per key whether the control
// keeps the key or the key goes to the main window as a posted key-down or
// character message, where it becomes a key code. The hooks are one
// program-wide key filter; installed hooks are asked newest first, and a key
// no hook swallows reaches the control.
#include "plat/window.h"

namespace wolm {

// Which navigation keys the field wants forwarded rather than kept.
struct key_hook_control {
    bool page_down = false, page_up = false;
    bool del = false, insert = false, end = false;
    bool left = false, right = false, up = false, down = false;
};

// Hook types: 1 list or combo box, 2 combo box with its own edit window,
// 3 single-line edit field, 4 multi-line edit field, 6 scroll bar.
constexpr int key_hook_types[] = {1, 2, 3, 4, 6};

// Takes the process slot and installs the program-wide filter. 1.
int __key_hook_init();
// Releases the slot and removes the filter. Called at shutdown.
void __key_hook_exit();
// The main window the hooks post to.
void __key_hook_set_main(plat::Window main_window);
// The hooks forward nothing while the flag is 0 (the program is inactive).
void __key_hook_enable(int value);
// Installs (control non-null) or removes (null) the hook of a type with the
// control whose flags it reads. One function for the given __key_hook_set1,
// __key_hook_set2, __key_hook_set3, __key_hook_set4 and __key_hook_set6:
// the type is their number.
void key_hook_set(int type, const key_hook_control* control);
int __key_hook_slot();

// The decision of the hook of a type for one key going down: true when the
// key is swallowed (and posted to the main window where F forwards it).
// One function for the given __key_hook_proc1 to __key_hook_proc6: the
// type is their number.
bool key_hook_proc(int type, int vk, unsigned modifiers);

} // namespace wolm
