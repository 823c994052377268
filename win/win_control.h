#pragma once
// Commands of menus and notifications of field controls turned into key
// codes, control events or posted call-backs.
//
// Notification codes (high word of wparam) of the field controls: the
// plat::notify_* codes of plat/control.h, and the window layer's own 0x998
// (a control took the focus) and 0x999 (a control was clicked).
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// A field shown as a control, as the field controls describe it.
struct control_ref {
    char kind = 0;           // 'B','P' button, 'C' check box, 'R' radio, 'L' combo, 'I' list, 'E' edit, 'O' scroll bar
    int level = 0;
    int field = 0;
    bool multi_line = false; // edit field with the "J" flag
    bool drop_list = false;  // combo box with a drop list
    void (*callback)(int argument) = nullptr;
    int argument = 0;
    void* node = nullptr;    // the field controls' own record
};

// What the command handling asks of the field controls. Each member may be
// null; the step is then skipped (find: no control found).
struct win_control_service_table {
    // The control with identifier id on levels low..high, searched from
    // high downwards when from_top, else from low upwards; true when found.
    bool (*find)(int id, int low, int high, bool from_top, control_ref* out) = nullptr;
    void (*mark_current)(const control_ref& c) = nullptr;
    void (*clear_current)(const control_ref& c) = nullptr;
    void (*install_hook)(int type, const control_ref& c) = nullptr;
    void (*remove_hook)(int type) = nullptr;
    // Refreshes the pushbuttons' state after a list or edit lost the focus.
    void (*button_state)(int level) = nullptr;
    // Check box: toggles the variable between "X" and " " and shows it;
    // radio: stores its value and shows the level's radios of the variable.
    void (*toggle_check)(const control_ref& c) = nullptr;
    void (*select_radio)(const control_ref& c) = nullptr;
    // Synchronises a list, combo or edit control with its variable.
    void (*sync_with_variable)(const control_ref& c) = nullptr;
    // The list is being filled by the program (edit notifications ignored).
    bool (*filling_list)() = nullptr;
    // The control that has the keyboard focus: its parent window, identifier
    // and native control; false when no field control has the focus.
    bool (*focused)(plat::Window* parent, int* id, intptr_t* control) = nullptr;
    // The program loses the activation: the control's keyboard hook is
    // remembered and removed (hook_away); it gains the activation again: the
    // remembered hook is installed again (hook_back).
    void (*hook_away)() = nullptr;
    void (*hook_back)() = nullptr;
    // Draws (draw 1) or erases (0) the focus frame around a control's caption.
    void (*focus_frame)(intptr_t control, int draw) = nullptr;
    // Selects start..end of an edit control and scrolls its caret into
    // view; answers the end of the selection it then has, or -1 when the
    // control is no edit control.
    int (*edit_select)(intptr_t control, int start, int end) = nullptr;
};

extern win_control_service_table win_control_services;

// mode 1 a command or WMU_CONTROL, 2 an owner-drawn arrow button pressed,
// 9 an Alt accelerator found a control. 0 handled and focus reset, 1
// handled or ignored, 2/3 list / edit focus taken (1 combo focus).
int __win_control_command(plat::Window w, uintptr_t wparam, intptr_t lparam, int mode);

} // namespace wolm
