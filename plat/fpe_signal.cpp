/*
 * Keeps one program-wide handler for SIGFPE and calls it through on_sigfpe, which installs itself
 * again afterwards because signal() may reset the disposition on delivery.
 */
#include "plat/fpe_signal.h"

#include <csignal>

namespace plat {
namespace {

void (*program_handler)(int) = nullptr;

void on_sigfpe(int signal_number)
{
    if (program_handler)
        program_handler(signal_number);
    std::signal(SIGFPE, on_sigfpe);
}

} // namespace

void on_floating_point_signal(void (*handler)(int signal_number))
{
    program_handler = handler;
    std::signal(SIGFPE, handler ? on_sigfpe : SIG_DFL);
}

} // namespace plat
