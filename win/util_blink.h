#pragma once
// Blinking text: items recorded while the character screen's blink flag was
// set are shown and hidden on alternate ticks of timer 1 of the main window.
namespace wolm {

// One blink step: every blinking item of the levels up to the current one
// is drawn again, its text shown in phase 1 and only its background in
// phase 0. The tick that finds no blinking item stops the timer. 1.
int __win_refresh_tick();

} // namespace wolm
