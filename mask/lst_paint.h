#pragma once
// Drawing helpers shared by the list windows: drawing on a list's level
// whatever level is current, colour classes as the painter shows them,
// texts and blanks at fractional cells, measuring and cutting texts.
#include <string>
#include <string_view>

#include "win/paint_text_state.h"

namespace wolm {

// Draws on another level for as long as it lives: the current level, its
// sizes, the colour pair and the text output state are put back afterwards.
class lst_on_level {
public:
    explicit lst_on_level(int level);
    ~lst_on_level();
    lst_on_level(const lst_on_level&) = delete;
    lst_on_level& operator=(const lst_on_level&) = delete;

private:
    text_state state_;
    int rows_, cols_, colour_class_, fg_, bg_;
};

// Colour class k as the painter shows it: its pair, and with the standard
// colours class 2 as marked and class 3 as highlighted; colour overrides off.
void lst_apply_class(int k);
// A palette entry's colour into an override (text or background).
void lst_set_rgb(int* out, int palette_index);

// A text item at a (fractional) cell of the current level; n blanks (at
// most 511).
void lst_print(double row, double column, std::string_view text);
void lst_blanks(double row, double column, int n);

// Width of a text in cells in the current font.
double lst_measure(std::string_view text);
// The cells a text takes as the grid draws it: a proportional font wider
// than the text's characters' cells is drawn narrowed into them.
double lst_drawn_width(std::string_view text);
// The text cut from its end until it is drawn in no more than room cells.
std::string_view lst_cut_end(std::string_view text, double room);
// The text cut from its start until it is drawn in no more than room cells.
std::string_view lst_cut_start(std::string_view text, double room);

} // namespace wolm
