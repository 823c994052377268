/*
 * Calls the installed print service, or returns 0 without one.
 */
#include "runtime/con_print_screen.h"

namespace wolm {

int (*print_screen_service)() = nullptr;

int __con_print_screen()
{
    return print_screen_service ? print_screen_service() : 0;
}

} // namespace wolm
