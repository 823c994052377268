#pragma once
// The message statements: one family of statements with a kind number that
// the runtime, the mask engine and the application use to tell the user
// something.
//
//   kind  statement        behaviour
//   0     __msg_show       the text becomes the status-window text
//   1     __msg_wait       __msg_wait_return
//   2     __msg_notice     cursor to row 1, column 1, then the status-window text
//   3     __msg_progress   the status-window text ("Dateien werden geöffnet")
//   4     __msg_line       the status-window text
//   9     __msg_error      __msg_wait_return, long texts split in two
//
// Waiting messages appear as the stop-sign message dialog while the box
// setting is 1 and the dialog is installed; otherwise as the status-window
// text, taking keys until RETURN (every other key beeps).
//
// The window layer shows the status-window text and the dialog through the
// hooks below. A program without windows (no status-text hook) writes the
// texts to standard error and does not wait: there is no screen the user
// could read them on.
//
// All texts are NUL-terminated code page 850; none is kept after the call.

namespace wolm {

struct msg_hook_table {
    // The status window's message text (at most 160 characters are shown).
    int (*status_text)(const char* text, int length) = nullptr;
    // The stop-sign message dialog; returns when the user has closed it.
    int (*error_box)(const char* text) = nullptr;
};

extern msg_hook_table msg_hooks;

// A test's view of every message shown as the dialog, told just before the
// dialog shows it; the program sets none.
extern void (*msg_box_observer)(const char* text);

// 1 at start; the window-depth overflow turns it off for the rest of the run.
extern int msg_box_setting;
// 1 while a non-empty message text is shown in the status window.
extern int msg_shown;
// 1 while a text of kind 0 or 1 is being written.
extern int msg_output_active;

// The kinds of the table above. Each returns 0, except __msg_error, which
// returns 1 when it showed the text in two parts.
int __msg_show(const char* text);
int __msg_wait(const char* text);
int __msg_notice(const char* text);
int __msg_progress(const char* text);
int __msg_line(const char* text);
int __msg_error(const char* text);

// __msg_error; 1.
int __msg_error_text(const char* text);
// __msg_progress; 1.
int __msg_progress_text(const char* text);

// Cursor to row 1, column 1, then shows the text and waits: the message
// dialog with the box setting 1 (when installed), else the status-window text
// with keys taken until RETURN or -1, a beep for every other key, and the
// status-window text cleared afterwards. 0.
int __msg_wait_return(const char* text);

// The status-window text; the message-shown flag becomes 1 for a non-empty
// text, 0 for an empty one. __msg_line_write also takes a highlight flag
// (the status window draws every message alike). 1.
int __msg_in_window(const char* text);
int __msg_line_write(const char* text, int highlight);

// Dispatches a kind number to its statement (unknown kinds show as kind 0).
int msg_by_kind(int kind, const char* text);

} // namespace wolm
