#pragma once
// Controls of fields: the fields of kinds B, P (push buttons; P may be the
// default button), C (check box), R (radio button), L (combo box), I (list
// box), E (edit field, plain or rich text), O (scroll bar) and T (styled
// text) are shown as controls, one per field, on the window level of their
// mask. The nodes live in the level's list (win/win_ctl_node.h); the control
// identifier 6000 + 512 x level + slot tells the window procedures which
// field a notification belongs to.
//
// Push buttons, check boxes and radio buttons take the style text of their
// option (a drawn style "WOLM_TYPE_nn" or a picture name, with its sizes);
// the style text in effect is kept in the node. Drawn styles are a matter of
// the graphics layer; until it draws them, every such control is a standard
// button, check box or radio button of its size.
#include <string>

#include "mask/mask_tables.h"
#include "runtime/str_obj.h"
#include "win/win_ctl_node.h"

namespace wolm {

// Default height factors (cells) when the option gives none; raised to 0.5
// when smaller at each creation and layout.
extern double ctl_button_height;  // B, P: 1.5
extern double ctl_check_height;   // C: 1.0
extern double ctl_radio_height;   // R: 1.0

// mode 1: destroys the current level's controls and creates one for every
// control field of tab positions 1..count. Any other mode: appends the
// control of the field at position count only (fields added one by one).
// var_table, desc_table, option_table are field-number indexed, tab_order
// position-indexed (mask_tables.h). callback(exit routine) is what a click
// on the control runs when the window layer posts it (may be null). data:
// the dialogue the controls belong to. Only on levels of normal type (kind
// 0); elsewhere only the dialogue waiting for installation is dropped. In
// mode 1 the dialogue waiting for installation (dialog_awaiting_install) is
// installed afterwards. A control that cannot be made ends the program after
// its error messages. 1.
int __fld_create_controls(int mode, field_var* var_table, field_desc* desc_table, str_obj** option_table,
                          int count, int* tab_order, control_callback callback, mask_dialog* data);

// Destroys every control window and own font of the current level, and
// frees its node list. Only on levels of normal type. 1.
int __fld_destroy_controls();

// Pixel height and width of a check box or radio button of the node's field
// from its caption and height factor, and the caption's own pixel width.
// Also applies the kind's default style text to the node. 1.
int __fld_check_box_size(int level, int* height, int* width, const field_desc* desc, int* text_width,
                         control_node* node);

// The style text a B, P, C or R control takes: its option's style text and
// the default of its kind (settings wolm_pushbutton, wolm_checkbox,
// wolm_radiobutton). A styled text (any of fields 1-6 filled; field 2 does
// not count for B and P) keeps its own fields and takes field 6 of the
// default; an unstyled one becomes the whole default. *styled tells which.
std::string fld_effective_style(char kind, const char* option, bool* styled);

// Installs the mask engine's answers to the window layer's control services
// (finding a control, focus tracking, hooks, focus frame, edit selection),
// the window stack's control hooks and the default-button hook. Call once at
// start-up (tests: before building masks with controls).
void fld_install_controls();

} // namespace wolm
