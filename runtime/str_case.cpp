/*
 * Maps letters between upper and lower case one byte at a time. The two character functions hold
 * the whole mapping; the pool copies reach it through mapped_copy, the in-place versions call it
 * directly. Since one byte always becomes one byte, lengths never change.
 */
#include "runtime/str_case.h"

namespace wolm {

namespace {

constexpr unsigned char upper_ae = 0x8E, lower_ae = 0x84;
constexpr unsigned char upper_oe = 0x99, lower_oe = 0x94;
constexpr unsigned char upper_ue = 0x9A, lower_ue = 0x81;

str_obj* mapped_copy(const str_obj* s, char (*map)(char))
{
    str_obj* copy = str_temp_n(s->data, s->len);
    // Bounded by the copy's length, not the source's: with a full pool the copy is the shared
    // empty_str, which must not be written to.
    for (int32_t i = 0; i < copy->len; ++i)
        copy->data[i] = map(copy->data[i]);
    return copy;
}

} // namespace

char str_upper_char(char c)
{
    // Where char is signed, umlaut bytes such as 0x84 are negative and would match no case below
    // without this conversion.
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 'a' + 'A');
    switch (u) {
    case lower_ae: return static_cast<char>(upper_ae);
    case lower_oe: return static_cast<char>(upper_oe);
    case lower_ue: return static_cast<char>(upper_ue);
    default: return c;
    }
}

char __str_lower_char(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u - 'A' + 'a');
    switch (u) {
    case upper_ae: return static_cast<char>(lower_ae);
    case upper_oe: return static_cast<char>(lower_oe);
    case upper_ue: return static_cast<char>(lower_ue);
    default: return c;
    }
}

str_obj* __str_ucase(const str_obj* s)
{
    return mapped_copy(s, str_upper_char);
}

str_obj* __str_lcase(const str_obj* s)
{
    return mapped_copy(s, __str_lower_char);
}

int __str_upper_c(char* text)
{
    for (; *text != 0; ++text)
        *text = str_upper_char(*text);
    return 1;
}

int __str_lower_c(char* text)
{
    for (; *text != 0; ++text)
        *text = __str_lower_char(*text);
    return 1;
}

} // namespace wolm
