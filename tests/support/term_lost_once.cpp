// Preloaded into a test's X server: the first SIGTERM the server is handed
// does not reach its handler, as if it had never come. Xvfb once served on
// for minutes after the signal of a test's end; with this library it does
// so every time until a second one comes.
#include <dlfcn.h>
#include <signal.h>

namespace {

void (*server_handler)(int) = nullptr;
volatile sig_atomic_t lost = 0;

void first_lost(int sig)
{
    if (lost == 0) {
        lost = 1;
        return;
    }
    server_handler(sig);
}

} // namespace

extern "C" int sigaction(int sig, const struct sigaction* act, struct sigaction* old)
{
    using sigaction_function = int (*)(int, const struct sigaction*, struct sigaction*);
    static const auto real_sigaction = reinterpret_cast<sigaction_function>(dlsym(RTLD_NEXT, "sigaction"));
    const bool own_handler = act != nullptr && (act->sa_flags & SA_SIGINFO) == 0 && act->sa_handler != SIG_DFL &&
                             act->sa_handler != SIG_IGN;
    if (sig != SIGTERM || !own_handler)
        return real_sigaction(sig, act, old);
    server_handler = act->sa_handler;
    struct sigaction wrapped = *act;
    wrapped.sa_handler = first_lost;
    return real_sigaction(sig, &wrapped, old);
}
