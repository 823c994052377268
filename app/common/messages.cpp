/*
 * Passes texts and beeps on to the runtime's message sink, which is told whether a text waits.
 */
#include "app/common/messages.h"

#include "runtime/msg_sink.h"

namespace qz4 {

void md_wait(const std::string& text, bool with_beep)
{
    if (with_beep)
        md_beep();
    wolm::msg_emit(wolm::msg_wait, text.c_str());
}

void md_line(const std::string& text) { wolm::msg_emit(wolm::msg_plain, text.c_str()); }
void md_beep() { wolm::msg_beep(); }

} // namespace qz4
