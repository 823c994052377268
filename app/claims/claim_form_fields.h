#pragma once
// The field and label shapes that the claim-form masks share, and the
// field switches their routines use on the mask being shown.
#include <initializer_list>
#include <string>
#include <utility>

#include "app/frame/mask_layout.h"

namespace qz4 {

// A date entry on a date variable (yyyymmdd, 0 none): 8 places, left when
// full.
void form_date(md_layout& l, int row, int column, double* var, int exit = 0);
// An amount or hour count entry with two decimals under `picture`.
void form_number(md_layout& l, int row, int column, int width, const char* picture, double* var);
// A text entry `width` wide taking at most `length` characters.
void form_text(md_layout& l, int row, int column, int width, int length, wolm::str_obj* var, int exit = 0);
// A radio button storing `value` in the group's variable.
void form_radio(md_layout& l, int row, int column, char value, wolm::str_obj* var, int exit, const std::string& caption,
                char colour = 'S');
// A text that is only shown.
void form_display(md_layout& l, int row, int column, int width, wolm::str_obj* var);
// A push button with its style.
void form_button(md_layout& l, int row, int column, int width, int exit, wolm::str_obj* var, const char* style);

// The style of the masks' "Speichern" buttons and of their small list
// buttons.
extern const char* const form_save_style;
extern const char* const form_list_style;

// A label row drawn from column `first` to `last`: the line-drawing code
// `line` everywhere (a blank: none), vertical lines at `verticals` and the
// texts at their columns.
std::string form_grid_row(int first, int last, char line, std::initializer_list<int> verticals,
                          std::initializer_list<std::pair<int, std::string>> texts = {});
// The line-drawing codes the window painter draws as lines.
constexpr char form_vertical = 7, form_horizontal = 8, form_junction_down = 17, form_cross = 19;

// While mask `index` is shown: field f enabled or disabled with its
// control (switch), or only its enabled flag set (flag); a field shown
// again while the mask is current or a deferred level is pending
// (0: all).
void form_switch(int index, int f, bool on);
void form_flag(int index, int f, bool on);
void form_redisplay(int index, int f = 0);
// The cursor to field f of mask `index`.
void form_goto(int index, int f);

} // namespace qz4
