#pragma once
// What the window layer does with the field controls of the levels (the
// control_node lists of win_ctl_node.h): scroll actions of scroll-bar
// fields, Alt accelerators of controls, characters handed to a field's
// control, and the tab stops and horizontal extent of list boxes.
#include <string>

#include "plat/window.h"
#include "win/win_ctl_node.h"

namespace wolm {

// The field variable behind a node, which only the mask engine can read
// and write. Installed by the field controls; a null member skips its step.
struct control_field_hooks {
    // Integer value of the node's field variable.
    int (*value)(const control_node& node) = nullptr;
    // Stores the text (code page 850) as the node's field variable.
    void (*assign)(const control_node& node, const char* text) = nullptr;
    // Shows the scroll-bar control again from its field variable.
    void (*show_scrollbar)(const control_node& node) = nullptr;
};
extern control_field_hooks control_field_access;

// A scroll action (msg.h: sb_line_up .. sb_thumb_track, 6 to the minimum, 7
// to the maximum) of the control window w at thumb position p. 0 when no
// level 0..current (one less when the current level has no window) owns the
// control, or when it is not a scroll-bar field on the current level. 1 for
// a control of another level (nothing else happens) and for a code above 7.
// Otherwise the field's value steps (line 1, page by the option's page) or
// jumps, is limited to the option's minimum .. maximum (columns 7, 12, 17
// of the option text, five characters each), stored as decimal text, shown
// on the bar again, and the node's call-back is posted with its exit
// routine number (WMU_CALLBACK 1423); 1.
int __win_post_to_level_control(plat::Window w, int code, int position);

// Alt + ch (code page 850, upper case) for the controls' accelerators.
// While control notifications run call-backs (ctl_event_mode 1) or a field
// edit runs, the current level's first enterable control with that
// accelerator answers 1, and during a field edit its key code 6000 + 512 x
// level + its place in the list is pushed; otherwise the answer then is 0.
// With ctl_event_mode 0 and no field edit, the levels from the current one
// (from the one below while a field edit runs) down to 0 are searched, and
// the first such control whose command is taken (__win_control_command mode
// 9) answers 1. 0 when none.
int __win_alt_accelerator(int ch);

// Posts the character (code page 850) as msg::char_ with lparam 1 to the
// control of the field at tab position `position` on level `level`;
// nothing when the level has no control for it.
void __win_post_char_to_field(int position, int level, int ch);

// Tab width n (characters) of a list box: the node keeps n, and the list box
// gets one tab stop every n average characters of its font. The answer of
// the list box (1 set, 0 not a list box).
int __win_set_list_tabstops(control_node* node, int n);

// Horizontal extent of the list box w: the widest of its entries (all with
// mode 1, all but entry `skipped` otherwise; with mode 1 also the text) plus
// an average character, tabs stepping to the node's tab stops. 1.
int __win_size_control_to_text(int mode, int skipped, plat::Window w, const std::string& text,
                               const control_node* node);

// Makes the field controls take scroll actions of their bars (main and
// level windows) and Alt accelerators. Called once at start-up.
void ctl_node_ops_install();

} // namespace wolm
