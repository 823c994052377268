#pragma once
// How many window levels below the current one still take a click (or an
// accelerator letter) on the controls of fields, per kind: set by the
// program, 0 at start (only the current level's controls answer). Drawn
// controls and standard controls read the same numbers.
namespace wolm {

struct control_depth {
    int buttons = 0, radios = 0, checks = 0, lists = 0, edits = 0;
};
extern control_depth click_reach;

// The reach of a control kind letter: B and P buttons, R radio buttons,
// C check boxes, L and I lists, E edit fields; 0 for any other.
int win_click_reach(char kind);

} // namespace wolm
