#pragma once
// The messages the program emitted, recorded through the message sink:
// install record_message with msg_set_sink and look at messages (kind,
// text), cleared by the test's set-up.
#include <string>
#include <utility>
#include <vector>

namespace test_support {

inline std::vector<std::pair<int, std::string>> messages;

inline void record_message(int kind, const char* text)
{
    messages.emplace_back(kind, text);
}

} // namespace test_support
