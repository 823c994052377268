#pragma once
// Joins the list windows to the layers around them: the key dispatch's
// handler of levels with a modeless array list, the window layer's scroll
// state, redraw and resize hooks of array and browse lists, and the menu's
// reset of lists when a command closes every level. Called once at start-up.
namespace wolm {

void lst_install();

// Every list forgotten: nesting count, active lists, grid and cell-edit
// flags back to their start (the menu's lists_reset).
void lst_reset_all();

} // namespace wolm
