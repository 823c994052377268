/*
 * Reads a run of records with one engine command into a zeroed block of fixed-length slices, then
 * copies the slices into the caller's string elements and frees the block.
 */
#include <cstdlib>
#include <cstring>

#include "db/db_file_ops_call.h"
#include "db/db_file_ops_front.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {

// element := n bytes of text (grown like an assignment when too small).
void set_element(str_obj* element, const char* text, int32_t n)
{
    if (element->data == nullptr || element->capacity < n) {
        std::free(element->data);
        // Two bytes beyond the capacity leave room for the terminator written behind the n copied
        // bytes.
        element->data = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(n) + 2));
        element->capacity = n;
    }
    std::memcpy(element->data, text, static_cast<std::size_t>(n));
    element->data[n] = 0;
    element->len = n;
}

} // namespace

int __db_op_read_block(int direction, int file, int k, str_obj* const* array, int n,
                       char* work)
{
    if (n < 1)
        return -2;
    const int32_t length = db_file[file].record_length > 0 ? db_file[file].record_length : 0;
    const std::size_t size = static_cast<std::size_t>(n) * static_cast<std::size_t>(length) + 1;
    char* block = static_cast<char*>(__sys_xmalloc(size));
    std::memset(block, 0, size);
    db_engine_call('M', file, k + 1, direction, n, nullptr, work, block, 0, 0);
    int m = op_result;
    if (m > n)
        m = n;  // never more slices than the block holds
    // Element 0 stays untouched: with length 100, i = 2 takes the slice at offset 100. A zero or
    // negative m skips the loop and is returned as it is.
    for (int i = 1; i <= m; ++i)
        set_element(array[i], block + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(length), length);
    std::free(block);
    return m;
}

} // namespace wolm
