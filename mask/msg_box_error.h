#pragma once
// The stop-sign error box, and connecting the message dialog to the parts
// below the mask engine that show messages through it.
namespace wolm {

// The picture the error box shows (at most 127 characters; "STOP.ICO"
// when empty).
extern char msg_stop_icon[128];

// The error box: the message (NUL-terminated, code page 850) in a centred
// dialog with the stop picture at its left and one button "&OK", not
// closable. Semicolons do not break its lines, carriage returns do; an
// empty line follows the text. When the box cannot be shown the text goes
// to the message line instead. 1.
int __msg_error_box(const char* text);

// Makes the runtime's waiting messages use the error box and lets the menu
// tidy up an open dialog before it runs a command. Called once at start-up.
void msg_box_install();

} // namespace wolm
