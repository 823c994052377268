// A way out of the masks taken again once the masks in front have closed.
#include "runtime/way_out_later.h"

#include <utility>

namespace wolm {

namespace {

std::function<way_out_state()> pending_due;
std::function<void()> pending_again;

} // namespace

void way_out_later(std::function<way_out_state()> due)
{
    pending_due = std::move(due);
    pending_again = nullptr;
}

void way_out_again(std::function<void()> again)
{
    if (pending_due)
        pending_again = std::move(again);
}

void way_out_resume()
{
    if (!pending_due || !pending_again)
        return;
    const way_out_state state = pending_due();
    if (state == way_out_state::waits)
        return;
    const std::function<void()> again = std::move(pending_again);
    pending_due = nullptr;
    pending_again = nullptr;
    if (state == way_out_state::due)
        again();
}

} // namespace wolm
