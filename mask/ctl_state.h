#pragma once
// States, values and layout of the controls of fields. Every operation finds
// its control by the field's tab position on the current level: the slot of
// the position (__fld_control_slot) names the node in the level's list. A
// position without a node does nothing.
//
// Tables are those of the mask (mask_tables.h): desc_table and var_table by
// field number, tab_order by tab position; count is the number of positions.
#include "mask/mask_tables.h"
#include "runtime/str_obj.h"
#include "win/win_ctl_node.h"

namespace wolm {

// Options that steer the controls (framework options, initially 1).
extern int ctl_refocus;          // after leaving a control the level's window takes the focus back
extern int ctl_select_on_entry;  // entering an edit field selects its whole text
extern int ctl_text_set_by_program; // 1 while the program writes a control's text
// The caret of an edit field as the field editor counts it (1-based columns),
// shared between the editor and the edit controls.
extern int caret_start;
extern int caret_end;

// The node of a tab position on the current level, or null.
control_node* fld_node_of_position(int position, const field_desc* desc_table, const int* tab_order);

// ENABLE (on 1) or DISABLE (0) of the field at a tab position. 1.
int __fld_enable(int on, int position, field_desc* desc_table, const int* tab_order, int count);
// Gives (on 1) or takes (0) the focus state of a field's control; giving it
// to a B or P field first takes it from every other enabled P field. 1.
int __fld_button_state(int on, int position, const field_desc* desc_table, const int* tab_order, int count);
// Focus state of the control in a slot of a level: 1 enter, 0 leave, 4
// leave without returning the keyboard focus, 2 asks a combo box whether its
// list is dropped (the answer), 3 drops the list, 5 closes it. 0 when the
// level has no such node, else 1 (or the answer of state 2).
int __fld_control_state(int state, int slot, char kind, int level);
// Marks one node as the level's current one and clears the current and focus
// flags of every other node of the level.
void __fld_mark_current_control(int level, control_node* node);
// Gives the focus state again to every button, check box and radio button
// (and on the current level list, combo and edit control) whose focus flag is set.
void __fld_restore_focus_state(int level);
// Shows the button pressed for 150 ms (pumping messages), then released.
void __fld_flash_button(int position, const field_desc* desc_table, const int* tab_order);
// Draws (on 1) or erases (0) the rounded focus frame around the caption of a
// check box or radio button window.
void __fld_focus_frame(int on, plat::Window w);
// Check box or radio button checked or not; relayout: caption and size are
// computed again from the variable's caption and the control moved.
void __fld_set_check(int clear_focus, int level, int checked, int position, const field_desc* desc_table,
                     const int* tab_order, int relayout);
// New caption of a button (the accelerator follows it).
void __fld_set_button_caption(int position, const char* text, const field_desc* desc_table, const int* tab_order);
// Scroll-bar value (clamped to the option's range); nothing for a disabled field.
void __fld_set_scrollbar(int position, const field_desc* desc_table, const char* value_text, const int* tab_order);
// Text of a styled-text field (centred and right-aligned without trailing blanks).
void __fld_set_static_text(int position, const field_desc* desc_table, const char* text, const int* tab_order);
// Edit field: direction 0 reads the control into the variable, 1 writes the
// variable into the control.
void __fld_sync_edit(int level, int direction, int position, const field_desc* desc_table, str_obj* variable,
                     const int* tab_order);
// The rich-text stream-in callback: cookie is the str_obj with the text still
// to go; moves at most size - 1 characters into buffer. 0, or
// ctl_stream_failed when the text is already empty (which ends the stream).
constexpr int ctl_stream_failed = static_cast<int>(0x80004005u);
int __fld_richedit_stream_in(void* cookie, char* buffer, int size, int* count);
// Combo or list box: mode 0 writes the control's selected item into the
// variable, mode 1 selects the item equal to the variable's text (trailing
// blanks ignored; none when no item matches). 1; 0 without such a control.
int __fld_sync_list_control(int level, int mode, int position, const field_desc* desc_table, str_obj* variable,
                            const int* tab_order);
// Selects the whole text of an edit field (with the select-on-entry option).
void __fld_select_all(int level, int position, const field_desc* desc_table, const int* tab_order);
// Caret of an edit field: reading sets the editor's caret_start / caret_end
// (1-based) from the selection; setting selects the empty range at caret_start - 1.
void __fld_get_caret(int position, const field_desc* desc_table, const int* tab_order);
void __fld_set_caret(int position, const field_desc* desc_table, const int* tab_order);
// Keyboard hook of a control type (1 list/combo, 2 editable combo, 3
// single-line edit, 4 multi-line edit, 6 scroll bar) for the target node.
void __fld_install_kbhook(int type, control_node* target);
void __fld_remove_kbhook(int type);  // 0: every type
// The program loses the activation: the installed hook is remembered and
// removed. It gains it again: the remembered hook is installed again when
// its control still exists on the current level.
void fld_kbhook_away();
void fld_kbhook_back();
// Lays the controls out again after a size or zoom change. mode 2: only the
// controls (L, I and E). first -1: levels 1..top; else first..last (last
// below first: first only).
void __fld_relayout(int mode, int first, int last);
// Raised (kind 0 up, 1 double up, 2 double down, 3 down) and pressed faces
// of a button of the scroll-button strip, drawn into the window's backing.
void __fld_draw_arrow_button(int kind, plat::Window w, int left, int top, int right, int bottom);
void __fld_draw_arrow_button2(int kind, plat::Window w, int left, int top, int right, int bottom);

} // namespace wolm
