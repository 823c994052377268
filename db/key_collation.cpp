/*
 * Translates key text to collation weights and back through byte tables. The forward way looks
 * each byte up in a table with or without upper-casing built in; the way back uses an inverse
 * table made from the same weights on first use. Upper-casing is lost for good: a key collated
 * from "a" with upper set comes back as "A".
 */
#include "db/key_collation.h"

#include <array>

#include "db/db_file_ops.h"
#include "runtime/str_collation.h"

namespace wolm {

namespace {

// The smallest byte 1-255 of each weight; 0 where no byte has it.
const std::array<uint8_t, 256>& inverse_weights()
{
    static const std::array<uint8_t, 256> inverse = [] {
        std::array<uint8_t, 256> inv{};
        // Counting down lets the smallest byte win a shared weight: 0xFF is entered first and 0xFE
        // then overwrites it. Byte 0 is left out because 0 marks a weight without a byte.
        for (int b = 255; b >= 1; --b)
            inv[collation_weight[b]] = static_cast<uint8_t>(b);
        return inv;
    }();
    return inverse;
}

} // namespace

uint8_t key_collation_weight(uint8_t byte)
{
    return collation_weight[byte];
}

uint8_t key_upper_char(uint8_t byte)
{
    if (byte >= 'a' && byte <= 'z')
        return static_cast<uint8_t>(byte - 'a' + 'A');
    switch (byte) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    default: return byte;
    }
}

void key_collate_n(char* text, int32_t n, int upper)
{
    // The weight of each byte, and of its capital: one look-up a byte.
    static const std::array<uint8_t, 256> upper_weight = [] {
        std::array<uint8_t, 256> w{};
        for (int b = 0; b < 256; ++b)
            w[static_cast<std::size_t>(b)] = collation_weight[key_upper_char(static_cast<uint8_t>(b))];
        return w;
    }();
    const uint8_t* weight = upper != 0 ? upper_weight.data() : collation_weight.data();
    // The cast to uint8_t keeps bytes from 0x80 up, such as the umlauts, from becoming negative
    // indexes where char is signed.
    for (int32_t i = 0; i < n; ++i)
        text[i] = static_cast<char>(weight[static_cast<uint8_t>(text[i])]);
}

int __db_key_collate(char* text, int upper, int file)
{
    if (file < 0 || file > db_file_max)
        return 0;
    const char type = db_file[file].type;
    if (type != 'D' && type != 'E')
        return 0;
    // The count stops before the NUL, so the terminator is not translated.
    int32_t n = 0;
    while (text[n] != 0)
        ++n;
    key_collate_n(text, n, upper);
    return 1;
}

int __db_key_uncollate(str_obj* text)
{
    const std::array<uint8_t, 256>& inverse = inverse_weights();
    // Runs over the object's length, not to a NUL, so a zero byte inside the text does not end the
    // translation.
    for (int32_t i = 0; i < text->len; ++i) {
        const uint8_t b = inverse[static_cast<uint8_t>(text->data[i])];
        if (b != 0)
            text->data[i] = static_cast<char>(b);
    }
    return 1;
}

} // namespace wolm
