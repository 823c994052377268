/*
 * Turns the text of one CSV value into the fixed-width digits of a record field, or into a message
 * saying why it can't. Both functions work on views of the caller's text, first cutting it down or
 * reordering it, then testing it. The digits parameter is written only once the value has passed,
 * so after a refusal it still holds its earlier content.
 */
#include "app/admin/restore_values.h"

#include <algorithm>

#include "app/prices/import_file.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

bool all_digits(std::string_view s)
{
    // True for an empty text as well, so callers test for missing digits themselves.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(std::string_view value) { return "\"" + std::string(value) + "\""; }

} // namespace

std::string restore_number(std::string_view value, int width, int decimals, std::string& digits)
{
    std::string_view text = value;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A lone "-" or "." has no digit on either side and is refused, while "12." and ".5" pass. A
    // second point stays in the fraction and fails the digit test.
    if ((!value.empty() && whole.empty() && fraction.empty()) || !all_digits(whole) || !all_digits(fraction))
        return quoted(value) + " ist keine Zahl";
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    if (static_cast<int>(fraction.size()) > decimals)
        return quoted(value) + " hat mehr als " + std::to_string(decimals) + " Nachkommastellen";
    // The digits with the point implied: the whole part, the fraction and
    // the zeros that fill it to the field's decimals, without leading zeros.
    const std::size_t fill = static_cast<std::size_t>(decimals) - fraction.size();
    // The fill was counted before these zeros go: "0.05" with two decimals leaves "5" and no fill.
    if (whole.empty()) {
        const std::size_t lead = std::min(fraction.find_first_not_of('0'), fraction.size());
        fraction.remove_prefix(lead);
    }
    const std::size_t length = whole.size() + fraction.size() + (whole.empty() && fraction.empty() ? 0 : fill);
    // "-0" is stored as plain zeros, without a sign.
    const bool minus = negative && length > 0;
    if (static_cast<int>(length) > width - (minus ? 1 : 0))
        return "Zahl "_cp850 + quoted(value) + " zu groß für das Feld ("_cp850 + std::to_string(width) + " Stellen)";
    // "-.5" with width 5 and two decimals: length 2, so "000", then "5", then one filling "0" give
    // "00050", and the sign makes it "-0050".
    digits.assign(static_cast<std::size_t>(width) - length, '0');
    digits.append(whole);
    digits.append(fraction);
    if (length > 0)
        digits.append(fill, '0');
    if (minus)
        digits[0] = '-';
    return "";
}

std::string restore_date(std::string_view value, std::string& digits)
{
    std::string_view d = value;
    char turned[8];
    if (d.size() == 10 && d[2] == '.' && d[5] == '.') {
        // Positions of year, month and day in DD.MM.YYYY: "31.12.2024" becomes "20241231".
        const char order[8] = {6, 7, 8, 9, 3, 4, 0, 1};
        for (int i = 0; i < 8; ++i)
            turned[i] = d[static_cast<std::size_t>(order[i])];
        d = std::string_view(turned, 8);
    }
    // Tested after the turning, so "00.00.0000" also means no date.
    if (d.empty() || d == "0" || d == "00000000") {
        digits.assign("00000000");
        return "";
    }
    int date = 0;
    if (d.size() != 8 || !all_digits(d) || !date_digits_valid(std::string(d), date))
        return quoted(value) + " ist kein gültiges Datum"_cp850;
    digits.assign(d);
    return "";
}

} // namespace qz4
