// The posted-message queue and the pump over the GUI's event loop.
#include "plat/pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <deque>

#include "plat/window_registry.h"

namespace plat {
namespace {

std::deque<posted_message> queue;
bool quit_flag = false;
int quit_exit_code = 0;

// Delivers the messages queued before this call; those posted meanwhile
// wait for the next round, so a message that re-posts itself cannot starve
// the GUI's events.
bool deliver_posted()
{
    std::size_t n = queue.size();
    bool any = false;
    while (n-- > 0 && !queue.empty()) {
        const posted_message m = queue.front();
        queue.pop_front();
        any = true;
        detail::call_proc(m.window, m.message, m.wparam, m.lparam);
    }
    return any;
}

} // namespace

intptr_t send_message(Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    return detail::call_proc(w, message, wparam, lparam);
}

bool post_message(Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (!window_exists(w))
        return false;
    queue.push_back({w, message, wparam, lparam});
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    return true;
}

int remove_posted(const std::function<bool(const posted_message&)>& match)
{
    int removed = 0;
    for (auto it = queue.begin(); it != queue.end();) {
        if (match(*it)) {
            it = queue.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

int posted_count() { return static_cast<int>(queue.size()); }

bool pump(bool wait)
{
    detail::ensure_gui();
    if (wait && queue.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Rounds until neither GUI events nor posted messages are left; bounded
    // so that a window that keeps posting cannot hold the caller forever.
    for (int round = 0; round < 64; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        detail::reap_destroyed();
        if (!deliver_posted())
            break;
    }
    return !quit_flag;
}

void pump_paint()
{
    detail::ensure_gui();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    detail::reap_destroyed();
}

void pump_for_ms(int ms)
{
    detail::ensure_gui();
    QElapsedTimer clock;
    clock.start();
    pump(false);
    while (clock.elapsed() < ms) {
        const int left = ms - static_cast<int>(clock.elapsed());
        if (left <= 0)
            break;
        // A timer ends the sleep when nothing else arrives meanwhile.
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(left);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        pump(false);
    }
}

void post_quit(int exit_code)
{
    quit_flag = true;
    quit_exit_code = exit_code;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool quit_posted() { return quit_flag; }
int quit_code() { return quit_exit_code; }

} // namespace plat
