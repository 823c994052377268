#pragma once
// What the receipt entry opens that other parts of the program build: the
// one place that names them. Each row is a routine number that M15 runs
// at its key or answer; when no part of the program has registered that
// routine yet, M15 registers a notice in its place (or nothing, where the
// step is simply passed over).
//
//   routine  run by                                          until it is built
//   146      the positions answer, before the grid           passed over
//   833      answer "&Einzelpositionen bearbeiten"           "Die Einzelpositionen ... noch nicht verfügbar."
//   906      price basis of a kind without a fixed list      passed over
//   907      price basis of the care type ("LEAPV")          passed over
namespace qz4 {

// Registers the notices of the rows whose routine is not registered. Run
// after every other registration of the program's routines.
void m15_later_register();

// True while routine n is one of the rows above and only the notice (or
// nothing) stands in its place.
bool m15_later_missing(int n);

} // namespace qz4
