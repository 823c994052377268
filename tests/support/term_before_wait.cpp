// Preloaded into a test's X server: the server takes SIGTERM only in the
// instant before it waits for clients, after its own last look for an end
// asked of it. A busy machine hands it the signal there now and then, by
// chance; with this library every time.
#include <dlfcn.h>
#include <signal.h>
#include <sys/epoll.h>

namespace {

sigset_t term_only()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    return set;
}

// Held from the start, so the signal never wakes the server from its wait.
__attribute__((constructor)) void hold_term()
{
    const sigset_t set = term_only();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

extern "C" int epoll_wait(int epfd, epoll_event* events, int maxevents, int timeout)
{
    using wait_function = int (*)(int, epoll_event*, int, int);
    static const auto real_wait = reinterpret_cast<wait_function>(dlsym(RTLD_NEXT, "epoll_wait"));
    // A SIGTERM sent meanwhile is handled here, then the wait begins with it held again.
    const sigset_t set = term_only();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    return real_wait(epfd, events, maxevents, timeout);
}
