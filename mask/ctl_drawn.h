#pragma once
// Drawn push buttons, check boxes and radio buttons: a B, P, C or R field
// whose style (its option, then the setting of its kind) asks for a drawn
// control becomes a graphic object of the level's window under the node's
// control id; its node keeps no window. Every state change of such a field
// goes to the object; the others keep their standard controls.
#include <string>

#include "mask/field_desc.h"
#include "win/win_ctl_node.h"

namespace wolm {

// Makes the drawn control of the node's field when its style is not
// plain: true. false (nothing made) for a plain style or a full object
// table: the caller then makes a standard control.
bool fld_create_drawn(control_node& n, int level, const field_info& info, const char* option,
                        const std::string& caption, double default_height);

// The width in cells (at least `cells`, at most `most`) a drawn push button
// with that option needs to show its caption whole; `cells` when such a
// button is not drawn (its style is plain).
int fld_button_cells(const char* option, const std::string& caption, int cells, int most);

// Whether the node is a drawn control.
bool fld_is_drawn(const control_node& n);

// The state changes of a drawn control; each answers false (nothing done)
// when the node is no drawn control.
bool fld_drawn_enable(const control_node& n, bool on);
bool fld_drawn_focus(const control_node& n, bool on);
bool fld_drawn_check(const control_node& n, bool checked);
bool fld_drawn_caption(const control_node& n, const std::string& caption);
// Shows the button pressed for 150 ms, then released.
bool fld_drawn_flash(const control_node& n);

} // namespace wolm
