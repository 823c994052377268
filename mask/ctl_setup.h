#pragma once
// What the creation of one field control takes from its field before the
// control's window is made: the node's values of its kind (size, limits,
// font, style text) and the platform's parameters (control kind, style
// flags, caption). One function per control kind behind one entry.
#include <string>

#include "mask/field_desc.h"
#include "plat/control.h"
#include "plat/font.h"
#include "win/win_ctl_node.h"

namespace wolm {

struct control_setup {
    plat::control_params params;        // kind, style and caption; id, parent and place set by the caller
    plat::Font own_font = plat::no_font;  // a font of the control's own (the caller frees it when creation fails)
    std::string caption;
    const char* items = nullptr;        // a combo or list box's items ("@row,column,caption;item;...")
    bool rich = false;                  // a rich-text edit field
};

// The height factor a button, check box or radio button starts with: the
// kind's default, or the option's second field after a leading ";".
double ctl_height_factor(char kind, const char* option);

// Fills node n (its common values already set) and s for the field's kind
// (B P C R, E, L I, O, T; other kinds change nothing). level is the level
// the control goes on, vars the field-indexed variable table (may be null),
// d the field's descriptor, option its option text ("" for none).
void ctl_set_up_kind(control_node& n, int level, const field_var* vars, field_desc& d, const field_info& info,
                     const char* option, control_setup& s);

} // namespace wolm
