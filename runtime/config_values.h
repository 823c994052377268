#pragma once
// The value forms of the configuration file: integers, colours, gradients.
#include <cstdint>
#include <string>

namespace wolm {

// The usual text-to-integer conversion: leading blanks and one sign allowed,
// conversion stops at the first other character, no digits give 0. Values
// beyond the 32-bit range are held at its ends.
int32_t ini_text_to_int(const std::string& text);

// True when the text's leading number (digits with an optional "." and
// decimals, as "15.10") is zero or absent.
bool ini_number_is_zero(const std::string& text);

// "r,g,b": red is the number at the start, green the number after the first
// ",", blue the number after the second ","; where a "," is missing the
// following components repeat the number at the start ("10,20" gives
// 10, 20, 10; "255" gives 255, 255, 255).
void ini_parse_colour(const std::string& text, int32_t rgb[3]);

// Seven numbers separated by ";"; a missing field counts as 0.
void ini_parse_gradient(const std::string& text, int32_t numbers[7]);

// The written forms: "%d,%d,%d" and "%d;%d;%d;%d;%d;%d;%d".
std::string ini_colour_text(const int32_t rgb[3]);
std::string ini_gradient_text(const int32_t numbers[7]);

} // namespace wolm
