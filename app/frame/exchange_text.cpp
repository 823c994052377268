#include "app/frame/exchange_text.h"

#include "plat/codepage.h"

namespace qz4 {

namespace {

constexpr std::string_view utf8_bom = "\uFEFF";  // the byte-order mark as UTF-8

// The code page 850 byte of a code point: its own, or the look-alike of its
// Windows-1252 byte, or '?'.
char cp850_of(char32_t u)
{
    if (const unsigned char c = plat::unicode_to_cp850(u))
        return static_cast<char>(c);
    for (int b = 0x80; b <= 0xFF; ++b)
        if (plat::ansi_to_unicode(static_cast<unsigned char>(b)) == u)
            return static_cast<char>(plat::ansi_to_cp850(static_cast<unsigned char>(b)));
    return '?';
}

} // namespace

std::size_t exchange_bom_length(std::string_view bytes) { return bytes.substr(0, 3) == utf8_bom ? 3 : 0; }

exchange_charset exchange_charset_of(std::string_view whole_file)
{
    if (exchange_bom_length(whole_file) != 0)
        return exchange_charset::utf8;
    bool high = false;
    for (const char c : whole_file)
        if (static_cast<unsigned char>(c) > 127) {
            high = true;
            break;
        }
    return high && plat::is_utf8(whole_file) ? exchange_charset::utf8 : exchange_charset::windows_1252;
}

std::string exchange_to_cp850(std::string_view text, exchange_charset charset)
{
    if (charset == exchange_charset::windows_1252)
        return plat::ansi_to_cp850(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
        char32_t u = lead & (0x3F >> extra);
        std::size_t k = 1;
        for (; k <= static_cast<std::size_t>(extra) && i + k < text.size() &&
               (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
             ++k)
            u = (u << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // A malformed sequence (the file was checked whole, so only a text
        // cut inside a character) gives '?' for its bytes.
        out += extra == 0 || k != static_cast<std::size_t>(extra) + 1 ? '?' : cp850_of(u);
        i += k;
    }
    return out;
}

} // namespace qz4
