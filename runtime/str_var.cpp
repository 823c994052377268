#include "runtime/str_var.h"

#include <cstdlib>
#include <cstring>

#include "runtime/sys_fatal.h"

namespace wolm {

int __str_set_length(str_obj* var, int32_t n)
{
    if (n < 0)
        n = 0;
    if (var->len < n) {
        if (var->data == nullptr || var->capacity < n) {
            // The growth rule of assignment: exactly n characters, the NUL
            // and one spare byte; the text so far is kept.
            var->data = static_cast<char*>(sys_xrealloc(var->data, static_cast<std::size_t>(n) + 2));
            var->capacity = n;
        }
        std::memset(var->data + var->len, ' ', static_cast<std::size_t>(n - var->len));
    }
    var->data[n] = 0;
    var->len = n;
    return 1;
}

int __str_trim_in_place(int flag, str_obj* var)
{
    if (var->data == nullptr)
        return 1;
    if (flag != 0) {
        while (var->len > 0 && var->data[var->len - 1] == ' ')
            --var->len;
    } else {
        int32_t lead = 0;
        while (lead < var->len && var->data[lead] == ' ')
            ++lead;
        std::memmove(var->data, var->data + lead, static_cast<std::size_t>(var->len - lead));
        var->len -= lead;
    }
    var->data[var->len] = 0;
    return 1;
}

} // namespace wolm
