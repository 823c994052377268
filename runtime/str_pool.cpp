#include "runtime/str_obj.h"

#include <cstdlib>
#include <cstring>

#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {
char empty_text[1] = {0};
}

str_obj empty_str{0, 0, empty_text};
temp_pool_t temp_pool;

void str_pool_init()
{
    for (str_obj& slot : temp_pool.pool_slots) {
        std::free(slot.data);
        slot = str_obj{};
    }
    temp_pool.pool_index = 0;
    temp_pool.routine_mark = 0;
    temp_pool.user_mark = 0;
    temp_pool.user_depth = 0;
    empty_text[0] = 0;
    empty_str = str_obj{0, 0, empty_text};
}

int __str_temp_slot(int32_t n)
{
    if (temp_pool.pool_index >= pool_size) {
        // Index back to 0 first, so the message path can use temporaries.
        temp_pool.pool_index = 0;
        msg_emit(msg_error, "Tabellenüberlauf"_cp850);
        sys_call_app_end(1);
        return -1;
    }
    if (n < 0)
        n = 0;
    str_obj& slot = temp_pool.pool_slots[temp_pool.pool_index];
    if (slot.data == nullptr || slot.capacity == 0 || slot.capacity < n) {
        slot.data = static_cast<char*>(sys_xrealloc(slot.data, static_cast<std::size_t>(n) + 1));
        slot.capacity = n;
    }
    slot.len = 0;
    slot.data[0] = 0;
    return 1;
}

str_obj* str_temp_n(const char* text, int32_t n)
{
    if (n < 0)
        n = 0;
    if (__str_temp_slot(n) < 0)
        return &empty_str;
    str_obj& slot = temp_pool.pool_slots[temp_pool.pool_index++];
    std::memcpy(slot.data, text, static_cast<std::size_t>(n));
    slot.data[n] = 0;
    slot.len = n;
    return &slot;
}

str_obj* __str_temp(const char* text)
{
    return str_temp_n(text, static_cast<int32_t>(std::strlen(text)));
}

str_obj* __str_concat(std::initializer_list<const str_obj*> parts)
{
    int32_t total = 0;
    for (const str_obj* part : parts)
        total += part->len;
    if (__str_temp_slot(total) < 0)
        return &empty_str;
    str_obj& slot = temp_pool.pool_slots[temp_pool.pool_index];
    // A part may be this very slot from an earlier, released use; its text
    // is then already in place at the start, so copy with memmove.
    int32_t at = 0;
    for (const str_obj* part : parts) {
        std::memmove(slot.data + at, part->data, static_cast<std::size_t>(part->len));
        at += part->len;
    }
    slot.data[at] = 0;
    slot.len = at;
    ++temp_pool.pool_index;
    return &slot;
}

int __str_pool_reset()
{
    temp_pool.pool_index = temp_pool.user_depth > 0 ? temp_pool.user_mark : temp_pool.routine_mark;
    return 1;
}

int __str_assign(str_obj* dest, const str_obj* source)
{
    if (dest->data != source->data) {
        if (dest->data == nullptr || dest->capacity < source->len) {
            std::free(dest->data);
            dest->data = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(source->len) + 2));
            dest->capacity = source->len;
        }
        std::memcpy(dest->data, source->data, static_cast<std::size_t>(source->len));
        dest->data[source->len] = 0;
        dest->len = source->len;
    }
    return __str_pool_reset();
}

int __str_assign_fixed(str_obj* dest, int32_t n, const str_obj* source)
{
    if (n < 0)
        n = 0;
    if (dest->data == nullptr || dest->capacity < n) {
        // A fixed-length variable is created with at least its length; one
        // that is smaller grows here instead of being written past its end.
        // Growing in place keeps the text when source is dest itself.
        dest->data = static_cast<char*>(sys_xrealloc(dest->data, static_cast<std::size_t>(n) + 2));
        dest->capacity = n;
    }
    if (source->len < n) {
        std::memmove(dest->data, source->data, static_cast<std::size_t>(source->len));
        std::memset(dest->data + source->len, ' ', static_cast<std::size_t>(n - source->len));
    } else {
        std::memmove(dest->data, source->data, static_cast<std::size_t>(n));
    }
    dest->data[n] = 0;
    dest->len = n;
    return __str_pool_reset();
}

} // namespace wolm
