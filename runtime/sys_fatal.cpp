#include "runtime/sys_fatal.h"

#include <cstdlib>

#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace wolm {

namespace {
app_end_fn installed_app_end = nullptr;
}

void sys_set_app_end(app_end_fn fn)
{
    installed_app_end = fn;
}

bool sys_app_end_installed() { return installed_app_end != nullptr; }

int sys_call_app_end(int mode)
{
    if (installed_app_end != nullptr)
        return installed_app_end(mode);
    std::exit(mode == 1 ? 0 : mode);
}

void __sys_out_of_memory()
{
    msg_beep();
    msg_emit(msg_error, "Nicht genügend Hauptspeicher (RAM) vorhanden. Programm wird abgebrochen."_cp850);
    sys_end_fatally();
}

void sys_end_fatally()
{
    // Before the application has installed its end routine (start-up) the
    // process ends at once with exit code 1; the end routine decides its
    // own exit code, and should it return, the process still ends here.
    if (installed_app_end != nullptr)
        installed_app_end(1);
    std::exit(1);
}

void* __sys_xmalloc(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        __sys_out_of_memory();
    return block;
}

void* sys_xrealloc(void* block, std::size_t size)
{
    void* grown = std::realloc(block, size == 0 ? 1 : size);
    if (grown == nullptr)
        __sys_out_of_memory();
    return grown;
}

} // namespace wolm
