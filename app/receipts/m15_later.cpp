// The receipt entry's hooks for what is built elsewhere.
#include "app/receipts/m15_later.h"

#include <iterator>
#include <utility>

#include "app/common/app_toolkit.h"
#include "app/dispatch/app_dispatch.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Checks, for each routine number in a fixed table, whether a routine is registered, and registers
// a message in place of a missing one that has a notice text. The findings stay in missing[],
// which m15_later_missing() reads; until m15_later_register() has run, it answers false for any
// number.
struct later_hook {
    int routine;
    const char* notice;  // null: the step is passed over
};

constexpr later_hook hooks[] = {
    {146, nullptr},
    {833, "Die Einzelpositionen sind in dieser Version noch nicht verfügbar."_cp850},
    {906, nullptr},
    {907, nullptr},
};
constexpr int hook_count = static_cast<int>(std::size(hooks));

bool missing[hook_count] = {};

// A routine takes no arguments, so each table row gets its own instance with the row index
// compiled in.
template <int I>
int notice()
{
    md_wait(hooks[I].notice);
    return 1;
}

template <int... I>
constexpr routine_fn notices_of(int i, std::integer_sequence<int, I...>)
{
    constexpr routine_fn all[] = {&notice<I>...};
    return all[i];
}

routine_fn notice_of(int i) { return notices_of(i, std::make_integer_sequence<int, hook_count>{}); }

} // namespace

void m15_later_register()
{
    for (int i = 0; i < hook_count; ++i) {
        // Has to be asked before the notice is registered, since afterwards the number would count
        // as taken.
        missing[i] = app_routine_registered(hooks[i].routine) == 0;
        if (missing[i] && hooks[i].notice)
            app_register_routine(hooks[i].routine, notice_of(i));
    }
}

bool m15_later_missing(int n)
{
    for (int i = 0; i < hook_count; ++i)
        if (hooks[i].routine == n)
            return missing[i];
    return false;
}

} // namespace qz4
