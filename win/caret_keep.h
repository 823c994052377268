#pragma once
// The caret state kept around application code that a posted message runs
// (a control's call-back, a popup menu's choice, the configuration): the
// code may move or hide the caret, and the interrupted dialogue goes on
// with the caret where it was. Saves nest.
namespace wolm {

// Saves the current level's caret state (__win_caret_save) on top of the
// saved ones.
void win_caret_keep();

// Places the caret from the state saved last (__win_place_caret) and drops
// that state; nothing when none is saved.
void win_caret_give_back();

} // namespace wolm
