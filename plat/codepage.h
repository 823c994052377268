#pragma once
// Code-page conversion at the program's boundaries.
//
// Program text is code page 850. Window text and file names are UTF-8 on
// this platform; exchange files (CSV sets, exports) are "ANSI" text, that is
// Windows-1252. The byte 0x80 stands for the euro sign in program text: it
// is kept as 0x80 between code page 850 and Windows-1252 (where 0x80 is the
// euro sign too) and shown as "€" on the screen.
#include <string>
#include <string_view>

namespace plat {

// Code page 850 -> UTF-8 (0x80 becomes U+20AC).
std::string cp850_to_utf8(std::string_view cp850);
// UTF-8 -> code page 850; U+20AC becomes 0x80, characters the code page
// lacks become '?', malformed sequences become '?' per byte.
std::string utf8_to_cp850(std::string_view utf8);

// true when the text is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF); plain ASCII is.
bool is_utf8(std::string_view text);

// One byte code page 850 -> Windows-1252 ("OEM to ANSI"). 0x80 stays 0x80;
// characters without a Windows-1252 form take a look-alike ('+', '-', '=',
// '¦') or '?'.
unsigned char cp850_to_ansi(unsigned char c);
// One byte Windows-1252 -> code page 850 ("ANSI to OEM"). 0x80 stays 0x80;
// characters code page 850 lacks take a look-alike (typographic quotes and
// dashes, Š/š and the like) or '?'.
unsigned char ansi_to_cp850(unsigned char c);

// Whole texts, same length as the source.
std::string cp850_to_ansi(std::string_view cp850);
std::string ansi_to_cp850(std::string_view ansi);

// Unicode code point of a code page 850 byte (0x80 gives U+20AC).
char32_t cp850_to_unicode(unsigned char c);
// Code page 850 byte of a code point, or 0 when the code page lacks it.
unsigned char unicode_to_cp850(char32_t u);

// Unicode code point of a Windows-1252 byte (0x80 gives U+20AC); 0 for the
// bytes Windows-1252 leaves undefined.
char32_t ansi_to_unicode(unsigned char c);

} // namespace plat
