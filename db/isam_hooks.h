#pragma once
// What the engine needs from the layers above it: a wait that keeps the
// windows alive, a key wait, a yes/no question and message output. Waits and
// keys go to the runtime's own wait and key wait, messages to the runtime's
// message sink; the question answers "N" until the window layer installs the
// question box. Tests install doubles.

namespace wolm {

// Waits about ms milliseconds (the window layer pumps messages meanwhile).
using isam_wait_fn = void (*)(int ms);
// Asks a yes/no question of two lines (code page 850); returns 'J' or 'N'.
using isam_ask_fn = int (*)(const char* line1, const char* line2);
// type 1: waiting message (the user confirms with RETURN); other types: the
// text goes to the message line (an empty text clears it).
using isam_message_fn = void (*)(int type, const char* text);

// Waits for the next key and returns its key code.
using isam_key_fn = int (*)();

// Defaults: the runtime's one wait (sys_wait_ms) and key wait (__key_get).
isam_wait_fn isam_set_wait_hook(isam_wait_fn fn);     // null restores the default
isam_key_fn isam_set_key_hook(isam_key_fn fn);
isam_ask_fn isam_set_ask_hook(isam_ask_fn fn);
isam_message_fn isam_set_message_hook(isam_message_fn fn);

void isam_wait(int ms);
int isam_wait_key();

// The message-line text while a record of the named file is locked:
// "Datensatz in NAME ist gesperrt seit N Sek. Abbruch mit ESC." (or
// "HOME/Pos1." when the runtime's abort key is not ESC).
void isam_locked_text(char* out, int size, const char* name, long seconds);
int __isam_ask(const char* line1, const char* line2);
void __isam_message(int type, const char* text);

// How long one lock wait lasts before it counts as failed (5 seconds; the
// record and page locks retry every 10 ms within it).
extern int isam_lock_wait_ms;

} // namespace wolm
