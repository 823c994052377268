/*
 * Pads, joins, cuts, compares and parses NUL-terminated texts in the caller's buffers. The copying
 * functions measure a text with strlen before writing and put the terminator in afterwards.
 */
#include "runtime/str_plain.h"

#include <cstdlib>
#include <cstring>

#include "runtime/sys_fatal.h"

namespace wolm {

void __str_pad_copy(int32_t n, char* dest, const char* source)
{
    std::size_t len = std::strlen(source);
    // memmove with a length taken beforehand lets source be dest itself, which pads a text in
    // place.
    std::memmove(dest, source, len);
    while (static_cast<int64_t>(len) < n)
        dest[len++] = ' ';
    dest[len] = 0;
}

int __str_cat_list(char* dest, std::initializer_list<const char*> texts)
{
    bool first = true;
    std::size_t at = 0;
    for (const char* text : texts) {
        std::size_t len = std::strlen(text);
        // Skipping the first text when it is dest turns the call into an append: with dest "ab"
        // and the list {dest, "cd"}, at becomes 2 and "cd" lands there. A later text lying in dest
        // is read as the earlier copies have left it.
        if (!(first && text == dest))
            std::memmove(dest + at, text, len);
        at += len;
        dest[at] = 0;
        first = false;
    }
    if (first)
        dest[0] = 0;
    return 1;
}

int32_t __num_max(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

void __str_ncopy(char* dest, const char* source, int32_t n)
{
    std::size_t len = std::strlen(source);
    // Without this, a negative n would become a huge std::size_t below and let the whole source
    // through.
    if (n < 0)
        n = 0;
    if (len > static_cast<std::size_t>(n))
        len = static_cast<std::size_t>(n);
    std::memmove(dest, source, len);
    dest[len] = 0;
}

int __str_compare_n(const char* a, const char* b, int32_t n)
{
    if (n <= 0)
        return 0;
    // memcmp does not stop at a NUL, so both buffers must hold n readable bytes. Only the sign of
    // its result is defined, hence the mapping to -1, 0 or 1.
    int c = std::memcmp(a, b, static_cast<std::size_t>(n));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void __str_rtrim_c(char* text)
{
    std::size_t len = std::strlen(text);
    while (len > 0 && text[len - 1] == ' ')
        --len;
    text[len] = 0;
}

int __str_is_blank(const str_obj* s)
{
    for (int32_t i = 0; i < s->len; ++i)
        if (s->data[i] != ' ')
            return 0;
    return 1;
}

int __str_is_blank_c(const char* text)
{
    if (text == nullptr)
        return 1;
    for (; *text != 0; ++text)
        if (*text != ' ')
            return 0;
    return 1;
}

int32_t __str_len_trimmed(const char* text)
{
    std::size_t len = std::strlen(text);
    while (len > 0 && text[len - 1] == ' ')
        --len;
    return static_cast<int32_t>(len);
}

int32_t __str_atoi_n(const char* text, int32_t offset, int32_t n)
{
    constexpr int32_t max_chars = 31;
    // The negative check has to come before the cast, which would wrap such an offset to a huge
    // value.
    if (offset < 0 || n <= 0 || static_cast<std::size_t>(offset) >= std::strlen(text))
        return 0;
    if (n > max_chars)
        n = max_chars;
    const char* p = text + offset;
    const char* end = p;
    while (end - p < n && *end != 0)
        ++end;
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    int64_t value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Holding value at 2147483648 keeps long digit runs within 64 bits, since the next step
        // reaches at most 21474836489 and is held again. The limit is one above INT32_MAX so that
        // a minus sign can still give INT32_MIN; a positive value is cut further down.
        if (value > INT32_MAX)
            value = int64_t{INT32_MAX} + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}

char* __str_dup(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t len = std::strlen(text);
    char* copy = static_cast<char*>(__sys_xmalloc(len + 1));
    std::memcpy(copy, text, len + 1);
    return copy;
}

const char* __str_zero_key_blank(const char* text)
{
    static const char eight_blanks[] = "        ";
    for (const char* p = text; *p != 0; ++p)
        if (*p != '0')
            return text;
    return eight_blanks;
}

} // namespace wolm
