#pragma once
// Shared inside plat/ only: the bridge from a Window number to its native
// widget and procedure, for the pump, timers, key state and test seams.
// Plain types only; the .cpp files cast the native pointer back.
#include <cstdint>

#include "plat/window.h"

namespace plat::detail {

// Starts the GUI (application object, program-wide event filter) once.
void ensure_gui();

// The native widget of a live window (a QWidget*), or null.
void* native_widget(Window w);
// The program window that owns the native widget (itself or its nearest
// ancestor that is a program window), or no_window.
Window window_of_native(void* widget);

// Calls the window's procedure; 0 when the window does not exist.
intptr_t call_proc(Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// Every live window, in creation order.
int window_count();
Window window_at(int index);

// Destroys native widgets of destroyed windows that are no longer in use by
// an event being handled (called by the pump between rounds).
void reap_destroyed();

// Input state recorded by the event translation, read by key_state.cpp.
void note_modifiers(unsigned modifier_bits);
void note_buttons(unsigned mk_bits);
void note_cursor(int screen_x, int screen_y);
void note_lock_keys(bool caps, bool num, bool scroll);

// The installed program-wide key filter (key_state.cpp), or null.
using key_filter_raw = bool (*)(int vk, bool down, bool repeat, unsigned modifiers, Window target);
key_filter_raw current_key_filter();

// A native timer of window w fired (timer.cpp turns it into msg::timer).
void timer_fired(Window w, int native_timer_id);
// Starts/stops a native timer on the window's widget; 0 when it cannot start.
int start_native_timer(Window w, int period_ms);
void stop_native_timer(Window w, int native_timer_id);

// Qt key code (+ keypad flag) -> virtual key, and back (0 when none).
int vk_from_qt(int qt_key, bool keypad);
int qt_from_vk(int vk);

} // namespace plat::detail
