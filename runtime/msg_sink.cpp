/*
 * Message texts and the beep each go through a function pointer kept here. A pointer starts at its
 * default and a null argument puts that default back, so msg_emit and msg_beep call through
 * without a null test.
 */
#include "runtime/msg_sink.h"

#include "runtime/msg_output.h"

namespace wolm {

namespace {

// Every message goes to the message statement of its kind.
void statement_sink(int kind, const char* text)
{
    msg_by_kind(kind, text);
}

void no_beep() {}

msg_sink_fn current_sink = statement_sink;
beep_fn current_beep = no_beep;

} // namespace

msg_sink_fn msg_set_sink(msg_sink_fn sink)
{
    msg_sink_fn previous = current_sink;
    current_sink = sink != nullptr ? sink : statement_sink;
    return previous;
}

void msg_emit(int kind, const char* text)
{
    current_sink(kind, text);
}

beep_fn msg_set_beep(beep_fn beep)
{
    beep_fn previous = current_beep;
    current_beep = beep != nullptr ? beep : no_beep;
    return previous;
}

void msg_beep()
{
    current_beep();
}

} // namespace wolm
