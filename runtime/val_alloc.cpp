/*
 * Creates and refills the string objects that variable tables point to. Each fixed-width variable
 * passes through fill_field, which grows the buffer only when it is too small and then overwrites
 * the whole width, so a refill keeps the object's address. vars_allocated switches the record
 * variables from creating to refilling.
 */
#include "runtime/val_alloc.h"

#include <cstdlib>
#include <cstring>

#include "runtime/sys_fatal.h"

namespace wolm {

int vars_allocated = 0;

namespace {

str_obj* new_object()
{
    auto* obj = static_cast<str_obj*>(__sys_xmalloc(sizeof(str_obj)));
    *obj = str_obj{};
    return obj;
}

// Makes obj hold exactly |width| characters of "0" (negative width) or blanks.
void fill_field(str_obj* obj, int32_t width)
{
    int32_t n = width < 0 ? -width : width;
    if (obj->data == nullptr || obj->capacity < n) {
        // Capacity leaves out the closing zero byte, hence the one byte more: a width of -8 takes
        // 9 bytes.
        obj->data = static_cast<char*>(sys_xrealloc(obj->data, static_cast<std::size_t>(n) + 1));
        obj->capacity = n;
    }
    std::memset(obj->data, width < 0 ? '0' : ' ', static_cast<std::size_t>(n));
    obj->data[n] = 0;
    obj->len = n;
}

void create_field(str_obj** entry, int32_t width)
{
    *entry = new_object();
    fill_field(*entry, width);
}

} // namespace

str_obj* __val_new_string(int32_t n, int blank)
{
    if (n < 0)
        n = 0;
    str_obj* obj = new_object();
    // The sign picks the fill character: n = 3 with blank 0 becomes width -3 and gives "000".
    fill_field(obj, blank != 0 ? n : -n);
    return obj;
}

str_obj* __val_new_empty(int32_t n)
{
    if (n < 1)
        n = 1;
    str_obj* obj = new_object();
    obj->data = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(n)));
    obj->data[0] = 0;
    obj->capacity = n - 1;
    return obj;
}

int __val_new_table(str_obj** table, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        table[i] = new_object();
    for (int32_t i = 0; i < count; ++i) {
        table[i]->data = static_cast<char*>(__sys_xmalloc(1));
        table[i]->data[0] = 0;
    }
    return 1;
}

int __val_alloc_record_vars(int32_t start, str_obj** table, std::initializer_list<int32_t> widths)
{
    int32_t k = 0;
    for (int32_t width : widths) {
        if (width == 0)
            break;
        // With start 10 and widths 5, -8, 0, entry 11 gets five blanks, entry 12 eight zeros, and
        // the 0 ends the list.
        str_obj** entry = &table[start + ++k];
        if (vars_allocated == 0 || *entry == nullptr)
            create_field(entry, width);
        else
            fill_field(*entry, width);
    }
    return 1;
}

int __val_alloc_strings(int mode, str_obj** table, const int32_t* widths, int32_t count)
{
    for (int32_t i = 1; i <= count; ++i) {
        // Mode 1 is tested first, so the entry's old value is not read and may be uninitialised.
        if (mode == 1 || table[i] == nullptr)
            create_field(&table[i], widths[i - 1]);
        else
            fill_field(table[i], widths[i - 1]);
    }
    return 1;
}

int __val_free_tail(int32_t count, int32_t start, char** table)
{
    if (table == nullptr || start >= count)
        return 1;
    for (int32_t i = start + 1; i <= count; ++i) {
        std::free(table[i]);
        // Nulling makes a second call harmless, since free ignores null.
        table[i] = nullptr;
    }
    return 1;
}

} // namespace wolm
