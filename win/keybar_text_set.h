#pragma once
// The key bar's text set (key mode: a mask's key texts; slot-text mode:
// the slot texts of list windows), kept around code that may switch it.
namespace wolm {

// The set the bar shows: 0 key mode, 1 slot-text mode, -1 none yet.
int fk_text_set();

// Puts set back when the bar shows another one: the slot texts, or in key
// mode the key texts of the current level's dialogue (when it has one),
// then repaints the bar.
void fk_restore_text_set(int set);

} // namespace wolm
