/*
 * Finds the character of a key press from the virtual key for Ctrl with a letter, otherwise from
 * the event's text.
 */
#include <QKeyEvent>

#include "plat/codepage.h"
#include "plat/input_bits_native.h"

namespace plat::detail {

int char_of_key(const QKeyEvent& e, int vk)
{
    const unsigned mods = modifier_bits_of(e.modifiers());
    // Ctrl+Alt is left to the text, because AltGr can arrive as that pair.
    if ((mods & mod_control) && !(mods & mod_alt) && vk >= 'A' && vk <= 'Z')
        return vk - 64;
    const QString text = e.text();
    if (text.isEmpty())
        return 0;
    const char32_t u = text.toUcs4().value(0);
    if (u == 8 || u == 9 || u == 13 || u == 27)
        return static_cast<int>(u);
    if (u < 32 || u == 127)
        return 0;
    return unicode_to_cp850(u);
}

} // namespace plat::detail
