#pragma once
// The key bar below the menu bar: the menu bar lies over the top of the main
// window's client area, so the bar's strip and the grid start below it.
namespace wolm {

// Takes the height of the main window's menu bar (0 without one) into the
// layout: the bar's strip moves down and the grid's top with it, and the
// main window grows (or shrinks) by the change so that the cells keep their
// size; a maximised window fits its grid again instead. Nothing when the
// height did not change.
void fk_follow_menu_bar();

} // namespace wolm
