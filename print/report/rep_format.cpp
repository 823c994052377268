/*
 * Turns numbers, digit texts and template lines into the characters of a report line. Digit texts
 * are first brought to a fixed width, from a double or from a stored text, and one that does not
 * fit becomes stars. rep_picture then walks the field's picture and puts out one character for
 * each picture character, so its result is as wide as the picture, an empty date included. The
 * functions keep no state between calls.
 */
#include "print/report/rep_format.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"

namespace wolm {

using namespace wolm::literals;

namespace {

// Code page 850 bytes of the control codes 1..31; 0 leaves the byte.
constexpr unsigned char control_code[32] = {
    0,   0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 179, 196, 218, 0,   192, 191, 204, 217, 195,
    180, 194,  193,  197,  186,  205,  201,  200, 187, 188, 0,   185, 203, 202, 0xE1, 206,
};
// These compare the _cp850 literals with the same numbers that the table holds; the table itself
// is not read, so change both together.
static_assert("Ä"_cp850[0] == '\x8E' && "Ö"_cp850[0] == '\x99' && "Ü"_cp850[0] == '\x9A');
static_assert("ä"_cp850[0] == '\x84' && "ö"_cp850[0] == '\x94' && "ü"_cp850[0] == '\x81');
static_assert("ß"_cp850[0] == '\xE1');

bool is_placeholder(char c) { return c == '$' || c == '#' || c == '^'; }

// A negative n is clamped first, as the cast would turn it into a huge length.
std::string stars(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), '*'); }

} // namespace

void __rep_control_codes(std::string& line)
{
    for (char& c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 1 && b <= 31 && control_code[b] != 0)
            c = static_cast<char>(control_code[b]);
    }
}

std::string rep_number_digits(double x, int n, int d)
{
    if (n <= 0)
        return {};
    std::string digits(static_cast<std::size_t>(n) + 1, '\0');
    const int fitted = num_field_digits_lowest(x, digits.data(), n, d);
    digits.resize(static_cast<std::size_t>(n));
    return fitted ? digits : stars(n);
}

// The sign never costs a digit silently. "-0012" in 4 characters loses one zero and the sign
// overwrites the next: "-012". "-1234" in 4 would lose the 1, so it gives "****".
std::string rep_fit_digits(std::string_view value, int n)
{
    const std::size_t width = static_cast<std::size_t>(n > 0 ? n : 0);
    const bool negative = !value.empty() && value.front() == '-';
    if (value.size() > width) {
        const std::size_t cut = value.size() - width;
        std::string kept(value.substr(cut));
        // What is cut, and the place the sign takes, must hold no digit.
        const std::size_t dropped_to = negative && width > 0 ? cut + 1 : cut;
        for (std::size_t k = negative ? 1 : 0; k < dropped_to && k < value.size(); ++k)
            if (value[k] != '0' && value[k] != ' ')
                return stars(n);
        if (negative && width > 0)
            kept[0] = '-';
        return kept;
    }
    std::string out(width - value.size(), '0');
    if (negative) {
        // The zero stands in for the sign, which moves to the front: "-12" in 5 characters becomes
        // "00012", then "-0012".
        out += '0';
        out += value.substr(1);
        out[0] = '-';
        return out;
    }
    out += value;
    return out;
}

double rep_text_value(std::string_view text, int d)
{
    // from_chars does not skip leading blanks; left in, they would make the value 0. Text that is
    // no number also leaves v at 0.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    double v = 0;
    if (d <= 0) {
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    }
    std::string digits;
    // Blanks inside the text count as zeros: "1 5" with d 1 is read as 105 and gives 10.5.
    for (char c : text)
        digits += c == ' ' ? '0' : c;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v / std::pow(10.0, d);
}

std::string rep_picture(std::string value, const rep_field& f, bool blank)
{
    const std::string& picture = f.picture;
    if (f.type == 'A') {
        std::string out;
        std::size_t next = 0;
        for (char p : picture)
            out += p == '&' ? (next < value.size() ? value[next++] : ' ') : p;
        return blank ? std::string(out.size(), ' ') : out;
    }
    // An empty date (no digit but zeros) prints as nothing, as a mask shows
    // it, not as "00.00.0000".
    if (f.type == 'D' && value.find_first_not_of("0 ") == std::string::npos)
        return std::string(picture.size(), ' ');
    if (f.type == 'D' && (value.size() == 6 || value.size() == 8))
        __dat_convert_order(value.data(), static_cast<int32_t>(value.size()), 1);
    std::string out;
    std::size_t next = 0;
    // A date counts as significant from the start, so its leading zeros and separators are
    // printed.
    bool significant = f.type == 'D';
    for (char p : picture) {
        if (!is_placeholder(p)) {
            out += significant ? p : ' ';
            continue;
        }
        // Placeholders beyond the end of the value take zeros.
        char v = next < value.size() ? value[next++] : '0';
        if (v == ' ')
            v = '0';
        if (!significant) {
            // The sign does not end the suppression of leading zeros, so '$' places after it still
            // turn blank.
            if (v == '-') {
                out += '-';
                continue;
            }
            if (v == '0' && p == '$') {
                out += ' ';
                continue;
            }
            significant = true;
        }
        out += v;
    }
    // The decimals of an amount: zeros, their separator and the zero
    // before it are shown once the amount shows anything.
    const int d = f.decimals;
    // With d 2, picture "$$$,$$" and value "00005" the loop leaves only the 5; the steps below
    // complete it to "  0,05". An amount of zeros alone stays blank, since its last character is a
    // blank. Positions in out and picture match one to one.
    if (d > 0 && !out.empty() && out.back() != ' ') {
        std::vector<std::size_t> places;
        for (std::size_t k = picture.size(); k-- > 0 && static_cast<int>(places.size()) < d;)
            if (is_placeholder(picture[k]))
                places.push_back(k);
        const std::size_t first = places.empty() ? 0 : places.back();
        if (static_cast<int>(places.size()) == d && first > 0 && (picture[first - 1] == '.' || picture[first - 1] == ',')) {
            for (std::size_t k : places)
                if (out[k] == ' ')
                    out[k] = '0';
            out[first - 1] = picture[first - 1];
            if (first >= 2 && out[first - 2] == ' ')
                out[first - 2] = '0';
        }
    }
    if (f.type != 'D') {
        const std::size_t sign = out.find_first_not_of(' ');
        if (sign != std::string::npos && out[sign] == '-') {
            const std::size_t digit = out.find_first_not_of(' ', sign + 1);
            if (digit != std::string::npos) {
                // Moves the sign next to the first shown character: "- 12,50" becomes " -12,50".
                // The blank is written first because both positions may be the same.
                out[sign] = ' ';
                out[digit - 1] = '-';
            }
        }
    }
    return blank ? std::string(out.size(), ' ') : out;
}

} // namespace wolm
