#include "runtime/channel_status.h"

namespace wolm {

const char* ch_status_text(int32_t code)
{
    switch (code) {
    case ch_bad_channel:
        return "Channel number outside 1..256";
    case ch_already_open:
        return "Channel already open";
    case ch_not_open:
        return "Channel not open";
    case ch_bad_record_length:
        return "Record length outside 1..65534";
    case ch_not_input:
        return "Channel not open for input";
    default:
        return nullptr;
    }
}

} // namespace wolm
