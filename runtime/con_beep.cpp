/*
 * Sounds the desktop beep behind an on/off switch and gives the message sink a wrapper that drops
 * the result.
 */
#include "runtime/con_beep.h"

#include "plat/beep.h"
#include "runtime/msg_sink.h"

namespace wolm {

int con_sound_on = 1;

int __con_beep()
{
    if (con_sound_on == 0)
        return 0;
    plat::beep();
    return 1;
}

namespace {

void sink_beep() { __con_beep(); }

} // namespace

void con_install_beep()
{
    msg_set_beep(sink_beep);
}

} // namespace wolm
