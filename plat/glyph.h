#pragma once
// Glyph tables: the characters of the Symbol font and of the PC (OEM) font
// as Unicode code points, so that texts made for those fonts draw with any
// Unicode face.
namespace plat {

// The Unicode character of a Symbol font code; 0 for codes without a glyph.
char32_t symbol_to_unicode(unsigned char code);

// The character the PC font shows for a code page 850 byte: the pictures of
// the codes 1..31 and 127 (smileys, card suits, arrows, ...) and otherwise
// the code page 850 character. 0 stays 0.
char32_t oem_glyph(unsigned char c);

} // namespace plat
