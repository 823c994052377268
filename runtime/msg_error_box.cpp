#include "runtime/msg_error_box.h"

#include <string>

#include "plat/system_info.h"
#include "runtime/channel_status.h"
#include "runtime/msg_output.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

// The explanation that follows the numbers, empty when there is none. The
// channel statements' codes 2001-2006 lie in the range of "2000 + system
// error number" but mean something else; they come with the sub-code 0 and
// are explained as channel codes. The engine's I/O failures carry their
// error number as sub-code too (2002/2 is a missing file) and keep the
// system's text.
std::string status_explanation(int32_t code, int32_t sub_code)
{
    if (code <= 2000)
        return sub_code >= 1 && sub_code <= 99 ? plat::system_error_text(sub_code) : std::string();
    if (sub_code == 0)
        if (const char* channel_text = ch_status_text(code))
            return channel_text;
    return plat::system_error_text(code - 2000);
}

} // namespace

int __msg_file_error(const char* text)
{
    msg_beep();
    std::string shown = text;
    shown += std::to_string(last_errno);
    shown += '.';
    shown += plat::system_error_text(last_errno);
    __msg_error(shown.c_str());
    return 1;
}

int __msg_runtime_error(const char* text)
{
    msg_beep();
    if (status_pair.code == 0) {
        __msg_error(text);
        return 1;
    }
    std::string shown = text;
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    shown += ' ';
    shown += std::to_string(status_pair.code);
    shown += ' ';
    shown += std::to_string(status_pair.sub_code);
    std::string explanation = status_explanation(status_pair.code, status_pair.sub_code);
    if (!explanation.empty()) {
        shown += '.';
        shown += explanation;
    }
    __msg_error(shown.c_str());
    return 1;
}

} // namespace wolm
