#pragma once
// Colours of the character screen: the nine colour classes, the current
// colour pair and its attribute byte, which the drawing code reads for
// every text item.
namespace wolm {

// Colour classes 1..9 as (foreground, background); index 0 is unused.
extern int colour_class[10][2];

// The current pair (foreground 0..31, background 0..7) and the attribute:
// background x 16 + (foreground AND 15), plus 128 when the foreground is above 15.
extern int con_foreground;
extern int con_background;
extern int text_attribute;

// The attribute byte of a pair.
int con_attribute(int foreground, int background);

// Puts the colour classes, the pair and the attribute back to their start values.
void con_colours_reset();

} // namespace wolm
