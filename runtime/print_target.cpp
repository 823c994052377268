/*
 * Holds the one pointer to the output operations. It starts at a table of do-nothing functions, so
 * callers need no null test.
 */
#include "runtime/print_target.h"

namespace wolm {

namespace {

int32_t no_channel(int32_t)
{
    return -1;
}

int32_t no_printer()
{
    return -1;
}

int32_t no_write(int32_t, const char*, int32_t)
{
    return 0;
}

// Column 1 is a zone start, so a comma separator asks for no blanks.
int32_t first_column(int32_t)
{
    return 1;
}

void no_screen_print(const char*, int32_t) {}

int32_t no_screen_column()
{
    return 1;
}

void nothing() {}

// Filled by position: several entries share a type, so the compiler would not notice a swap.
const print_target_ops unconnected{no_channel,       no_printer, no_write, first_column, no_screen_print,
                                   no_screen_column, nothing,    nothing,  nothing};

const print_target_ops* installed = &unconnected;

} // namespace

const print_target_ops* print_set_target(const print_target_ops* ops)
{
    const print_target_ops* previous = installed;
    installed = ops != nullptr ? ops : &unconnected;
    return previous;
}

const print_target_ops* installed_print_target()
{
    return installed;
}

} // namespace wolm
