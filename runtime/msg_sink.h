#pragma once
// Where message texts of the runtime go until the window system shows them.
//
// The message statements (plain, wait, notice, progress, message line,
// error) end in one sink. At start the sink hands each text to the message
// statement of its kind (runtime/msg_output.h), which the window layer
// connects to the status window and the message dialog; tests install a
// recorder.

namespace wolm {

enum msg_kind : int {
    msg_plain = 0,
    msg_wait = 1,
    msg_notice = 2,
    msg_progress = 3,
    msg_line = 4,
    msg_error = 9,
};

// text is code page 850, NUL-terminated.
using msg_sink_fn = void (*)(int kind, const char* text);

// Installs a sink; null restores the message statements. Returns the previous one.
msg_sink_fn msg_set_sink(msg_sink_fn sink);
void msg_emit(int kind, const char* text);

// Beep of the console; the window layer installs the real one.
using beep_fn = void (*)();
beep_fn msg_set_beep(beep_fn beep);
void msg_beep();

} // namespace wolm
