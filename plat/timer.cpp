// Window timers on the widgets' native timers.
#include "plat/timer.h"

#include <map>
#include <utility>

#include "plat/msg.h"
#include "plat/window_registry.h"

namespace plat {
namespace {

// (window, program timer id) -> native timer id
std::map<std::pair<Window, unsigned>, int>& timers()
{
    static std::map<std::pair<Window, unsigned>, int> table;
    return table;
}

} // namespace

bool set_timer(Window w, unsigned id, int period_ms)
{
    if (!window_exists(w) || period_ms < 1)
        return false;
    // An old timer with this id must stop first, or its native timer would run on with no entry
    // leading to it. If the new start then fails, the old timer is gone all the same.
    kill_timer(w, id);
    const int native = detail::start_native_timer(w, period_ms);
    if (native == 0)
        return false;
    timers()[{w, id}] = native;
    return true;
}

bool kill_timer(Window w, unsigned id)
{
    auto it = timers().find({w, id});
    if (it == timers().end())
        return false;
    detail::stop_native_timer(w, it->second);
    timers().erase(it);
    return true;
}

namespace detail {

void timer_fired(Window w, int native_timer_id)
{
    // The table is keyed by the program's id, so the native id has to be searched for.
    for (auto it = timers().begin(); it != timers().end(); ++it) {
        if (it->first.first == w && it->second == native_timer_id) {
            // Copied before the call, as the procedure may kill this timer and erase the entry;
            // the iterator is not touched afterwards.
            const unsigned id = it->first.second;
            call_proc(w, msg::timer, id, 0);
            return;
        }
    }
}

} // namespace detail
} // namespace plat
