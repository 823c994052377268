#pragma once
// Qt's keyboard modifiers, mouse buttons and typed characters as our
// messages carry them (only plat/ includes this header).
#include <Qt>

#include <cstdint>

#include "plat/key_state.h"
#include "plat/msg.h"

class QKeyEvent;

namespace plat::detail {

// Shift, Ctrl and Alt as key_state's mod_* bits.
inline unsigned modifier_bits_of(Qt::KeyboardModifiers m)
{
    unsigned bits = 0;
    if (m & Qt::ShiftModifier) bits |= mod_shift;
    if (m & Qt::ControlModifier) bits |= mod_control;
    if (m & Qt::AltModifier) bits |= mod_alt;
    return bits;
}

// Buttons and Shift/Ctrl as the msg::mk_* bits of mouse messages.
inline uintptr_t mk_bits_of(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    uintptr_t bits = 0;
    if (b & Qt::LeftButton) bits |= msg::mk_lbutton;
    if (b & Qt::RightButton) bits |= msg::mk_rbutton;
    if (m & Qt::ShiftModifier) bits |= msg::mk_shift;
    if (m & Qt::ControlModifier) bits |= msg::mk_control;
    return bits;
}

// The code page 850 character a key press produces, or 0; vk is the key's
// virtual-key code. Control with a letter gives the control character
// (Ctrl+A is 1), as the program expects. Windows and the controls' filters
// both translate through it.
int char_of_key(const QKeyEvent& e, int vk);

} // namespace plat::detail
