#pragma once
// Asking the field editor to show its field again.

namespace wolm {

// Pushes the key string FF 05 03 on the main key queue; the field editor
// takes it as key code 5003 and redisplays the field. 1.
int __win_queue_redisplay();

} // namespace wolm
