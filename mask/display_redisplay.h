#pragma once
// REDISPLAY: shows the fields of a mask from their variables, one position
// or all of them.
#include "mask/mask_dialog.h"

namespace wolm {

// The text a text field shows, taken from its variable, into out (size
// bytes): kinds D and M their buffer's text; kind H of type A the text cut
// or padded with blanks to the length (stored back padded into the
// variable when store_hidden is set, as a redisplay does); kind H of
// types N and D the number as field digits of the width and decimals. Date
// digits are turned into entry order. Returns its length; -1 when the
// field has no variable to show.
// (Known by its given name __msk_value_to_buffer.)
int msk_value_text(const field_desc& d, field_var var, int length, char* out, int size, bool store_hidden);

// The option length of a field of type A (a decimal number above 0 in its
// option text), else 0.
int msk_option_length(const mask_dialog& dlg, int field);

// Redisplays the text fields of the dialogue's mask: first 0 or -1 all
// positions (then redisplay_after_routine is cleared), n only tab position
// n. A control field hands its control the value. 0 when the mask has no
// fields or first lies beyond the count, else 1.
int __msk_redisplay_all(mask_dialog& dlg, int first);

// REDISPLAY on the current window level: 0 when the level has no
// dialogue, else 1 (after __msk_redisplay_all).
int __msk_redisplay(int first);

// Has the cells of the field at a tab position (and the few pixels around
// them that a highlighted field's frame takes) painted again from the
// level's paint list: what the field showed while it was edited goes.
void msk_repaint_field_area(const mask_dialog& d, int position);

// Installs the whole-mask redisplay as the walk's redisplay seam and the
// edited-field display as the field editor's display seam.
void msk_display_connect();

} // namespace wolm
