#pragma once
// Program texts are code page 850, as the data files, the screen grid and the
// printers expect. In the sources they are written as UTF-8 literals, so a
// reader and grep see "Überprüfen"; the suffix _cp850 converts them while
// compiling:
//
//     msg_emit(msg_error, "Tabellenüberlauf"_cp850);
//
// The result is a pointer to a NUL-terminated code page 850 text with static
// storage. A character code page 850 lacks, or malformed UTF-8, stops the
// compile. The euro sign becomes 0x80, as everywhere in this program.
#include <cstddef>

#include "plat/cp850_table.h"

namespace wolm {

// One UTF-8 literal converted to code page 850; the text is never longer
// than its UTF-8 form, the rest of the array stays zero.
template <std::size_t N>
struct cp850_literal {
    char text[N]{};

    consteval cp850_literal(const char (&utf8)[N])
    {
        std::size_t out = 0;
        for (std::size_t i = 0; i + 1 < N;) {
            const unsigned char lead = static_cast<unsigned char>(utf8[i]);
            std::size_t length = 1;
            char32_t u = lead;
            if (lead >= 0xF0 && lead < 0xF8) { length = 4; u = lead & 0x07; }
            else if (lead >= 0xE0) { length = 3; u = lead & 0x0F; }
            else if (lead >= 0xC0) { length = 2; u = lead & 0x1F; }
            else if (lead >= 0x80) throw "malformed UTF-8 in a program text";
            if (i + length >= N) throw "malformed UTF-8 in a program text";
            for (std::size_t k = 1; k < length; ++k) {
                const unsigned char b = static_cast<unsigned char>(utf8[i + k]);
                if ((b & 0xC0) != 0x80) throw "malformed UTF-8 in a program text";
                u = (u << 6) | (b & 0x3F);
            }
            text[out++] = static_cast<char>(byte_of(u));
            i += length;
        }
    }

    static consteval unsigned char byte_of(char32_t u)
    {
        if (u < 0x80) return static_cast<unsigned char>(u);
        if (u == 0x20AC) return 0x80;
        for (int c = 0; c < 128; ++c)
            if (plat::cp850_upper[c] == u) return static_cast<unsigned char>(0x80 + c);
        throw "character not in code page 850";
    }
};

inline namespace literals {

template <cp850_literal S>
consteval const char* operator""_cp850()
{
    return S.text;
}

} // namespace literals
} // namespace wolm
