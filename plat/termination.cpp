#include "plat/termination.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/window_registry.h"

namespace plat {
namespace {

// The signal only writes a byte into this pipe (all a signal handler may
// safely do); the GUI's event loop reads it and posts the close message.
int wake_pipe[2] = {-1, -1};
Window close_target = no_window;

void on_signal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(wake_pipe[1], &byte, 1);
    (void)written;  // a full pipe already holds a wake-up
}

bool install()
{
    if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto* notifier = new QSocketNotifier(wake_pipe[0], QSocketNotifier::Read);  // lives with the program
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
        }
        if (window_exists(close_target))
            post_message(close_target, msg::close, 0, 0);
    });
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    return true;
}

} // namespace

void close_on_termination(Window w)
{
    detail::ensure_gui();
    static const bool installed = install();
    (void)installed;
    close_target = w;
}

} // namespace plat
