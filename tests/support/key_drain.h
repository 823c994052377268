#pragma once
// The key codes a test left on the key queue, taken off in order.
#include <algorithm>
#include <vector>

#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace test_support {

// Every queued key code, priority keys first; the queue is empty afterwards.
inline std::vector<int> take_queued_codes()
{
    std::vector<int> codes;
    bool priority = false;
    while (wolm::key_queued() > 0)
        codes.push_back(wolm::key_take(priority));
    return codes;
}

// The same without the level-switch requests (5009) that opening and
// closing windows queue on the way.
inline std::vector<int> take_queued_codes_but_switches()
{
    std::vector<int> codes = take_queued_codes();
    codes.erase(std::remove(codes.begin(), codes.end(), wolm::key_request_switch_dialog), codes.end());
    return codes;
}

} // namespace test_support
