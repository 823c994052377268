/*
 * Passes the progress calls on to callbacks held in one file-wide view, skipping those that are
 * null, and limits by elapsed time how often progress is due.
 */
#include "db/reorg_view.h"

#include <string>

#include "db/isam_hooks.h"
#include "plat/clock_wait.h"

namespace wolm {

namespace {

isam_reorg_view current_view;

long long now_ms()
{
    return plat::monotonic_ms();
}

} // namespace

isam_reorg_view isam_set_reorg_view(const isam_reorg_view& view)
{
    isam_reorg_view old = current_view;
    current_view = view;
    return old;
}

void reorg_view_open(const char* title)
{
    if (current_view.open)
        current_view.open(title, reorg_view_rows, reorg_view_columns);
}

void reorg_view_show(int row, int column, const char* text)
{
    if (current_view.show) {
        // Without the blanks, a shorter text would leave the end of a longer one standing.
        if (row == 3)
            current_view.show(row, column, std::string(reorg_view_columns, ' ').c_str());
        current_view.show(row, column, text);
    }
    if (row == 3)
        __isam_message(0, text);
}

void reorg_view_close()
{
    if (current_view.close)
        current_view.close();
}

reorg_ticker::reorg_ticker() : last_ms_(now_ms()) {}

bool reorg_ticker::due()
{
    long long t = now_ms();
    if (t - last_ms_ < 500)
        return false;
    // Counts from this call, not from the missed deadline: started at 0, a call at 700 is true and
    // the next is due at 1200.
    last_ms_ = t;
    return true;
}

void reorg_pump()
{
    isam_wait(1);
}

} // namespace wolm
