/*
 * Maps channel status codes to fixed German texts. A code without a case of its own gives null, so
 * callers must test the result before using it as text.
 */
#include "runtime/channel_status.h"

#include "runtime/cp850_text.h"

namespace wolm {

using namespace wolm::literals;

const char* ch_status_text(int32_t code)
{
    switch (code) {
    case ch_bad_channel:
        return "Kanalnummer außerhalb von 1..256"_cp850;
    case ch_already_open:
        return "Kanal bereits geöffnet"_cp850;
    case ch_not_open:
        return "Kanal nicht geöffnet"_cp850;
    case ch_bad_record_length:
        return "Satzlänge außerhalb von 1..65534"_cp850;
    case ch_not_input:
        return "Kanal nicht zum Lesen geöffnet"_cp850;
    default:
        return nullptr;
    }
}

} // namespace wolm
