#pragma once
// Characters of the character grid: control codes that stand for umlauts
// and line-drawing characters, the classes that split a text into runs,
// the characters drawn in the Symbol font and the line-drawing characters.
namespace wolm {

// The code page 850 character a control code 1..31 stands for while
// line_graphics is 1 (1 Ä, 7 │, 30 ß, ...); other bytes unchanged.
unsigned char win_translate_control(unsigned char c);

// Class of a character for splitting runs: 2 blank, 0 letters and digits
// (umlauts and ß included), 1 fillers (. _ - : =), 3 symbol characters
// (224 and above, and characters the Windows code page has no glyph for), 4 line-drawing
// characters (0 while line_graphics_off is 1).
int __win_char_class(unsigned char c);

// Maps a character drawn in the Symbol font to its Symbol code in place;
// 1 when mapped, 0 when not (the character is unchanged).
int __win_symbol_char(unsigned char* c);

// 1 for the line-drawing characters of code page 850 and the control codes
// 7 to 29 and 31 that stand for them; 0 otherwise and whenever line graphics
// are off.
int __win_is_box_char(unsigned char c);

// true for the code page 850 line-drawing characters (│ ┤ ╣ ║ ╗ ╝ ┐ └ ┴ ┬ ├ ─
// ┼ ╚ ╔ ╩ ╦ ╠ ═ ╬ ┘ ┌). The accented letters that share the range 179..218
// in code page 850 (Á Â À © ¢ ¥ ã Ã ¤ ð Ð Ê Ë È ı Í Î Ï) are letters.
bool win_is_line_char(unsigned char c);

} // namespace wolm
