#pragma once
// The message and question dialog: a small mask built at run time on a
// window level of its own. It prints the message text line by line, shows
// one pushbutton per caption and runs a mask dialogue on these buttons; the
// result is the number of the button chosen.
//
//   __msg_box(title, text, captions, styles, separator, picture,
//             picture_above, default_button, font_class, zoom,
//             button_height, button_width, colour_class, unused,
//             closable, text r/g/b, background r/g/b)
//
// The separator's first character (';' when it is empty) ends text lines
// (so does a carriage return, CR LF counting once) and separates captions
// and style entries. Empty captions give one button "&OK". A style entry 0
// to 5 selects the button style, "@file" a picture button. The text is
// wrapped at ';' '-' ' ' ',' '.' to fit the screen; a word that does not fit
// (a long path) is cut into rows of its own, and the text after it follows,
// so nothing of it is left out. The buttons stand in one row, or in two when
// one is wider than the screen.
//
// Result: the button's number 1..N in caption order; 0 when the dialog was
// closed with the abort key or the close box (only when closable);
// msg_box_too_wide (-1) when it does not fit even with two button rows;
// msg_box_too_many (-2) for more than eight buttons. With -1 and -2 nothing
// is shown.
//
// Inside the dialog: Enter or Space on the focused button, a click on a
// button or its accelerator letter press it; Left, Up and Shift+Tab go to
// the previous button (from the first to the last), Right, Down and Tab to
// the next (from the last to the first). F1, the field help, the input end
// (F12, Ctrl+E) and the screen colours are switched off meanwhile. When not
// closable the abort key and the close box do nothing.
#include "mask/mask_dialog.h"
#include "mask/msg_box_layout.h"
#include "runtime/str_obj.h"

namespace wolm {

// The value __msg_box returns; 0 before the dialogue runs.
extern int msg_box_result;
// 1 from the start of __msg_box until __msg_box_restore has run.
extern int msg_box_open;

int __msg_box(const str_obj* title, const str_obj* text, const str_obj* captions, const str_obj* styles,
              const str_obj* separator, const str_obj* picture, int picture_above, int default_button,
              int font_class, double zoom, double button_height, int button_width, int colour_class, int unused,
              int closable, int text_red, int text_green, int text_blue, int back_red, int back_green,
              int back_blue);

// Undoes the key and colour changes of a running dialog: colour class 4's
// pair, and the four editor functions that were switched on when it began
// (their key-bar buttons refreshed). Clears msg_box_open. 1. The menu runs it
// before a command chosen while a dialog is open, since the command may
// leave the dialog for good.
int __msg_box_restore();

// The dialog's call-backs into the mask engine.
// Builds mask 1 (the buttons); any other index: -1.
int __msg_box_build(int mask_index, mask_dialog* context);
// Routine 1 chooses the current button, 3 goes to the previous one, others
// do nothing. 1.
int __msg_box_dispatch(int routine);
// The current button becomes the result; the dialogue ends.
int __msg_box_choose();
// The focus goes to the previous button, from the first to the last.
int __msg_box_previous();
// No help texts: "".
const char* msg_box_help(int mask_index, int field, int flag);
// The dialog has one mask: nothing to switch. 1.
int __msg_box_nop(int mask_index);

} // namespace wolm
