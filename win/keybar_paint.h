#pragma once
// Painting the bar's buttons into the main window: position, raised, flat and
// pressed buttons, icons (grey when asked) and labels in the bar fonts.
#include "plat/dc.h"
#include "win/keybar_state.h"

namespace wolm {

// Takes the button size from the main window's layout: the laid-out width
// (25 before the first layout, 48 with a fixed font height), height = width.
void fk_update_geometry();

// Total width of the gaps beside the 24 buttons (52): 25 plus 9 for each
// group boundary.
int __fk_bar_width();
// x of slot n's left edge in the main window's client area.
int __fk_button_left(int slot);

// Paints slot n: style 0 raised, 1 flat, 2 flat with a grey icon. dc null:
// the main window's context. Nothing without a main window.
void __fk_paint_button(int slot, plat::Dc* dc, int style);
// Paints slot n pressed.
void __fk_paint_pressed(int slot, plat::Dc* dc);
// Paints every button that meets the update rectangle (every button
// without one) - the main window's painter, after the strip's background:
// pressed, hovered or in the normal style.
void fk_paint_all(plat::Dc& dc, const plat::rect* update = nullptr);
// The separators between the groups of buttons on the strip (client
// rectangle of the strip): dark with a light line beside it, left of the
// first button and in every gap wider than 3 pixels. Only with flat
// buttons ("grayicons" not 0).
void fk_paint_separators(plat::Dc& dc, const plat::rect& strip);
// Paints slot n in the normal style (the "grayicons" setting).
void fk_paint_normal(int slot);

// colour with delta added to each channel, an excess or deficit carried to
// the next channel (red, green, blue, back to red). For delta 32 the result
// is tried on dc: when the device shows another colour the result is white,
// or light grey for a white base colour.
plat::colour __fk_shade_colour(plat::colour colour, int delta, plat::Dc* dc);

// Loads the icon of slot n's current name (names beginning "@"); a label or
// an icon that cannot be found leaves the slot without an icon.
void fk_load_icon(int slot);

} // namespace wolm
