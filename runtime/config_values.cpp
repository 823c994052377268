/*
 * Converts the configuration file's integer, colour and gradient texts to numbers and back;
 * parsing has no failure result, since text without digits counts as 0. Colours and gradients are
 * cut at their separators and each piece goes through the same integer reader, so blanks, signs
 * and range limits behave alike in them. The written forms read back as the same numbers.
 */
#include "runtime/config_values.h"

#include <cstdint>

namespace wolm {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int32_t ini_text_to_int(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at 2147483648, one above INT32_MAX: long digit strings cannot overflow 64 bits, and
        // -2147483648 can still be reached.
        if (value > int64_t{INT32_MAX} + 1)
            value = int64_t{INT32_MAX} + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}

bool ini_number_is_zero(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool point = false;
    // "0.50" is not zero because of the 5; "0.0.5" is, since the second point ends the number.
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point)
            point = true;
        else if (!is_digit(text[i]))
            break;
        else if (text[i] != '0')
            return false;
    }
    return true;
}

void ini_parse_colour(const std::string& text, int32_t rgb[3])
{
    rgb[0] = rgb[1] = rgb[2] = ini_text_to_int(text);
    std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return;
    rgb[1] = ini_text_to_int(text.substr(comma + 1));
    comma = text.find(',', comma + 1);
    if (comma != std::string::npos)
        rgb[2] = ini_text_to_int(text.substr(comma + 1));
}

void ini_parse_gradient(const std::string& text, int32_t numbers[7])
{
    std::size_t at = 0;
    for (int i = 0; i < 7; ++i) {
        if (at > text.size()) {
            numbers[i] = 0;
            continue;
        }
        std::size_t semi = text.find(';', at);
        std::size_t end = semi == std::string::npos ? text.size() : semi;
        numbers[i] = ini_text_to_int(text.substr(at, end - at));
        // A position past the end means no field is left. "1;2" sets it to 4 after the second
        // field, so the other five become 0.
        at = semi == std::string::npos ? text.size() + 1 : semi + 1;
    }
}

std::string ini_colour_text(const int32_t rgb[3])
{
    return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
}

std::string ini_gradient_text(const int32_t numbers[7])
{
    std::string text = std::to_string(numbers[0]);
    for (int i = 1; i < 7; ++i)
        text += ";" + std::to_string(numbers[i]);
    return text;
}

} // namespace wolm
