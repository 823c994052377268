/*
 * Collects bytes in a heap buffer that starts at 64 and doubles as needed. Every append reserves
 * first and ends with a NUL that the length leaves out.
 */
#include "runtime/print_text.h"

#include <cstdlib>
#include <cstring>

#include "runtime/sys_fatal.h"

namespace wolm {

print_text::~print_text()
{
    std::free(data_);
}

void print_text::reserve(int32_t extra)
{
    // The 1 is for the NUL: 60 bytes plus 10 need 71, so a buffer of 64 grows to 128.
    if (len_ + extra + 1 <= capacity_)
        return;
    int32_t wanted = capacity_ < 64 ? 64 : capacity_;
    while (wanted < len_ + extra + 1)
        wanted *= 2;
    data_ = static_cast<char*>(sys_xrealloc(data_, static_cast<std::size_t>(wanted)));
    capacity_ = wanted;
}

void print_text::add(char c)
{
    reserve(1);
    data_[len_++] = c;
    data_[len_] = 0;
}

void print_text::add(const char* bytes, int32_t n)
{
    if (n <= 0)
        return;
    reserve(n);
    std::memcpy(data_ + len_, bytes, static_cast<std::size_t>(n));
    len_ += n;
    data_[len_] = 0;
}

void print_text::add_repeated(char c, int32_t n)
{
    if (n <= 0)
        return;
    reserve(n);
    std::memset(data_ + len_, c, static_cast<std::size_t>(n));
    len_ += n;
    data_[len_] = 0;
}

} // namespace wolm
