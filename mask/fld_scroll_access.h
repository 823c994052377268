#pragma once
// The field variable of a scroll-bar field as the window layer's scroll
// handling reads and writes it (control_field_access, win/ctl_node_ops.h).
namespace wolm {

// Fills control_field_access: the integer value of a node's field variable
// (its text, or its number cell), storing a text into it, and showing the
// scroll bar again from it. Called once at start-up.
void fld_install_scroll_access();

} // namespace wolm
