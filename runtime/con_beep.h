#pragma once
// The console's beep, sounded before refusals and warnings.

namespace wolm {

// Sound switch: 1 (the start value) lets __con_beep sound, 0 keeps it silent.
extern int con_sound_on;

// Sounds the desktop's warning beep when the sound switch is on. Returns 1
// when it sounded, 0 when the switch is off.
int __con_beep();

// Makes __con_beep the beep behind msg_beep (runtime/msg_sink.h), which
// the runtime's own messages use. Called once when the program starts.
void con_install_beep();

} // namespace wolm
