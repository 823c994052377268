/*
 * Converts text between code page 850, Windows-1252 and UTF-8, with Unicode code points as the
 * meeting point. Bytes below 0x80 pass unchanged; the upper half is looked up in a table, and the
 * way back searches that table. Conversions between the two code pages are worked out once for
 * each byte value, on first use, and later calls only read the result. They replace a missing
 * character by a look-alike or '?', while the way from UTF-8 to code page 850 knows only '?'. The
 * byte 0x80 is handled apart from the tables, as the euro sign.
 */
#include "plat/codepage.h"
#include "plat/cp850_table.h"

#include <array>

namespace plat {

namespace {

// Unicode of the Windows-1252 bytes 0x80..0xFF; 0 where the byte is undefined.
constexpr char16_t cp1252_upper[128] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,  // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,  // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // 0xB8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // 0xC8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // 0xD8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // 0xE8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // 0xF8
};

constexpr char32_t euro = 0x20AC;

// Look-alikes for characters one code page lacks, as the system's own
// best-fit conversion gives them.
char fallback_ascii(char32_t u)
{
    // The switch comes before the range test, so single and double horizontal lines get '-' and
    // '=', while corners and crossings end as '+'. 0xA6 is meant as a Windows-1252 byte;
    // cp1252_upper holds no box characters, so only to_ansi can receive it.
    switch (u) {
    case 0x2500: case 0x2013: case 0x2014: return '-';
    case 0x2550: case 0x2017: return '=';
    case 0x201A: case 0x2018: case 0x2019: return '\'';
    case 0x201E: case 0x201C: case 0x201D: return '"';
    case 0x2026: return '.';
    case 0x2020: case 0x2021: return '+';
    case 0x02C6: return '^';
    case 0x02DC: return '~';
    case 0x2030: return '%';
    case 0x2039: return '<';
    case 0x203A: return '>';
    case 0x2022: return 'o';
    case 0x2122: return 'T';
    case 0x0160: return 'S';
    case 0x0161: return 's';
    case 0x0152: return 'O';
    case 0x0153: return 'o';
    case 0x017D: return 'Z';
    case 0x017E: return 'z';
    case 0x0178: return 'Y';
    case 0x0131: return 'i';
    default: break;
    }
    if (u >= 0x2500 && u <= 0x257F)
        return (u == 0x2502 || u == 0x2551) ? '\xA6' : '+';  // vertical lines as '¦'
    return '?';
}

// Indexed by the source byte: to_ansi takes code page 850, to_oem takes Windows-1252.
struct ReverseTables {
    std::array<unsigned char, 256> to_ansi{};
    std::array<unsigned char, 256> to_oem{};
};

unsigned char ansi_of_unicode(char32_t u)
{
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    // Undefined bytes are 0 in the table and cannot match, as u is at least 0x80 here.
    for (int i = 0; i < 128; ++i)
        if (cp1252_upper[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return static_cast<unsigned char>(fallback_ascii(u));
}

const ReverseTables& tables()
{
    // Built once on first use; the language makes this initialisation of a local static
    // thread-safe.
    static const ReverseTables built = [] {
        ReverseTables t;
        for (int c = 0; c < 256; ++c) {
            if (c < 0x80) {
                t.to_ansi[c] = t.to_oem[c] = static_cast<unsigned char>(c);
                continue;
            }
            t.to_ansi[c] = ansi_of_unicode(cp850_upper[c - 0x80]);
            char32_t u = cp1252_upper[c - 0x80];
            // 0 stands for a missing character as well as for an undefined byte, and both go to
            // the fallback: 0x81 ends as '?', 0x8A (U+0160) as 'S'.
            unsigned char oem = u == 0 ? 0 : unicode_to_cp850(u);
            t.to_oem[c] = oem != 0 ? oem : static_cast<unsigned char>(fallback_ascii(u));
        }
        // The euro byte is the same in both code pages.
        t.to_ansi[0x80] = 0x80;
        t.to_oem[0x80] = 0x80;
        return t;
    }();
    return built;
}

// Example: U+20AC takes the three byte branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed input gives
// U+FFFD and consumes one byte.
char32_t next_code_point(std::string_view text, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three; a stray
    // continuation byte gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return lead;
    }
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
    char32_t u = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cont = byte(i + static_cast<std::size_t>(k));
        if ((cont & 0xC0) != 0x80) {
            // Only the lead is skipped, so that a good character behind it survives: C3 41 gives
            // U+FFFD, then 'A'.
            ++i;
            return 0xFFFD;
        }
        u = (u << 6) | (cont & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return u;
}

} // namespace

char32_t cp850_to_unicode(unsigned char c)
{
    if (c < 0x80)
        return c;
    // Tested before the table, so that this byte gives the euro whatever cp850_upper holds first.
    if (c == 0x80)
        return euro;
    return cp850_upper[c - 0x80];
}

char32_t ansi_to_unicode(unsigned char c)
{
    return c < 0x80 ? c : cp1252_upper[c - 0x80];
}

// 0 is also the answer for U+0000, so a caller must tell the two apart, as utf8_to_cp850 does.
unsigned char unicode_to_cp850(char32_t u)
{
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    if (u == euro)
        return 0x80;
    for (int i = 0; i < 128; ++i)
        if (cp850_upper[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::string cp850_to_utf8(std::string_view cp850)
{
    std::string out;
    // Only a first guess: the euro sign takes three bytes, and the string grows when needed.
    out.reserve(cp850.size() * 2);
    for (char c : cp850)
        append_utf8(out, cp850_to_unicode(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8_to_cp850(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t u = next_code_point(utf8, i);
        unsigned char c = unicode_to_cp850(u);
        out += static_cast<char>(c != 0 || u == 0 ? c : '?');
    }
    return out;
}

bool is_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // The last byte of the sequence must lie inside the text, so a cut-off ending is refused.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            return false;
        char32_t u = lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80)
                return false;
            u = (u << 6) | (cont & 0x3F);
        }
        // The smallest value each length may carry, indexed by extra: C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (u < smallest[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

unsigned char cp850_to_ansi(unsigned char c)
{
    return tables().to_ansi[c];
}

unsigned char ansi_to_cp850(unsigned char c)
{
    return tables().to_oem[c];
}

std::string cp850_to_ansi(std::string_view cp850)
{
    std::string out(cp850);
    const unsigned char* to = tables().to_ansi.data();
    // The cast to unsigned char keeps bytes from 0x80 up from becoming negative indexes where char
    // is signed.
    for (char& c : out)
        c = static_cast<char>(to[static_cast<unsigned char>(c)]);
    return out;
}

std::string ansi_to_cp850(std::string_view ansi)
{
    std::string out(ansi);
    const unsigned char* to = tables().to_oem.data();
    for (char& c : out)
        c = static_cast<char>(to[static_cast<unsigned char>(c)]);
    return out;
}

} // namespace plat
