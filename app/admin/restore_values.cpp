#include "app/admin/restore_values.h"

#include <algorithm>

#include "app/prices/import_file.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

bool all_digits(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(const std::string& value) { return "\"" + value + "\""; }

} // namespace

std::string restore_number(const std::string& value, int width, int decimals, std::string& digits)
{
    std::string text = value;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if ((!value.empty() && whole.empty() && fraction.empty()) || !all_digits(whole) || !all_digits(fraction))
        return quoted(value) + " ist keine Zahl";
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (static_cast<int>(fraction.size()) > decimals)
        return quoted(value) + " hat mehr als " + std::to_string(decimals) + " Nachkommastellen";
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    std::string scaled = whole + fraction;
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size()));
    const bool minus = negative && !scaled.empty();
    if (static_cast<int>(scaled.size()) > width - (minus ? 1 : 0))
        return "Zahl "_cp850 + quoted(value) + " zu groß für das Feld ("_cp850 + std::to_string(width) + " Stellen)";
    digits = std::string(static_cast<std::size_t>(width) - scaled.size(), '0') + scaled;
    if (minus)
        digits[0] = '-';
    return "";
}

std::string restore_date(const std::string& value, std::string& digits)
{
    std::string d = value;
    if (d.size() == 10 && d[2] == '.' && d[5] == '.')
        d = d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
    if (d.empty() || d == "0" || d == "00000000") {
        digits = "00000000";
        return "";
    }
    int date = 0;
    if (d.size() != 8 || !all_digits(d) || !date_digits_valid(d, date))
        return quoted(value) + " ist kein gültiges Datum"_cp850;
    digits = d;
    return "";
}

} // namespace qz4
