#include "runtime/msg_sink.h"

#include <cstdio>
#include <string>

#include "plat/codepage.h"

namespace wolm {

namespace {

void stderr_sink(int kind, const char* text)
{
    std::string utf8 = plat::cp850_to_utf8(text);
    std::fprintf(stderr, "[%d] %s\n", kind, utf8.c_str());
}

void no_beep() {}

msg_sink_fn current_sink = stderr_sink;
beep_fn current_beep = no_beep;

} // namespace

msg_sink_fn __msg_set_sink(msg_sink_fn sink)
{
    msg_sink_fn previous = current_sink;
    current_sink = sink != nullptr ? sink : stderr_sink;
    return previous;
}

void __msg_emit(int kind, const char* text)
{
    current_sink(kind, text);
}

beep_fn __msg_set_beep(beep_fn beep)
{
    beep_fn previous = current_beep;
    current_beep = beep != nullptr ? beep : no_beep;
    return previous;
}

void __msg_beep()
{
    current_beep();
}

} // namespace wolm
