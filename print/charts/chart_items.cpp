/*
 * Cuts description strings into items and turns each item into a number, flag, letter, colour,
 * text or font. The reader class hands out views in order, and the small converters take such an
 * item, present or not, and fall back to a default instead of reporting an error. Numbers are
 * parsed by hand or with the locale-free character conversions, and the same goes for printing a
 * value in a number format.
 */
#include "print/charts/chart_items.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace wolm {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view skip_space(std::string_view t)
{
    while (!t.empty() && space(t.front()))
        t.remove_prefix(1);
    return t;
}

// Reads "[+-]digits" at the start of t: the value (saturated) and whether
// any digit came.
bool read_int(std::string_view& t, long long& out)
{
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    long long v = 0;
    bool any = false;
    while (!t.empty() && t.front() >= '0' && t.front() <= '9') {
        any = true;
        // Further digits are still consumed but no longer counted, so v stays below 10^12 and
        // cannot overflow.
        if (v < 100000000000LL)
            v = v * 10 + (t.front() - '0');
        t.remove_prefix(1);
    }
    out = negative ? -v : v;
    return any;
}

constexpr int max_decimals = 1023;  // more never shows in a label of 1023 characters

} // namespace

// The end of the text closes an item too, so there is one item more than separators: "a,,b" gives
// three, the middle one empty, and an empty text gives one empty item.
chart_items::chart_items(std::string_view text, char separator)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            items_.push_back(text.substr(start, i - start));
            start = i + 1;
        }
}

// Past the last item each call returns an absent one, so a short string can be read as if it were
// complete.
chart_item chart_items::next()
{
    if (pos_ >= items_.size())
        return std::nullopt;
    return items_[pos_++];
}

chart_item chart_items::at(std::size_t i) const
{
    if (i >= items_.size())
        return std::nullopt;
    return items_[i];
}

int chart_separator_count(std::string_view text, char separator)
{
    return static_cast<int>(std::count(text.begin(), text.end(), separator));
}

int chart_atoi(std::string_view text)
{
    text = skip_space(text);
    long long v = 0;
    // Without digits v is 0, so the result flag is not needed here.
    read_int(text, v);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double chart_atof(std::string_view text)
{
    text = skip_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The conversion below accepts a minus of its own, so a second sign is caught here; "+-5"
    // reads 0 and not -5.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        return 0;
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        v = HUGE_VAL;
    else if (r.ec != std::errc())
        v = 0;
    return negative ? -v : v;
}

bool chart_yes(chart_item item)
{
    if (!item)
        return false;
    const std::string_view t = skip_space(*item);
    return !t.empty() && (t.front() == 'y' || t.front() == 'Y' || t.front() == 'j' || t.front() == 'J');
}

int chart_whole(chart_item item) { return item ? chart_atoi(*item) : 0; }

// Only an absent or empty item counts as automatic; one of blanks alone reads as 0.
std::optional<double> chart_real(chart_item item)
{
    if (!item || item->empty())
        return std::nullopt;
    return chart_atof(*item);
}

char chart_letter(chart_item item) { return item && !item->empty() ? item->front() : '\0'; }

std::optional<plat::colour> chart_colour(chart_item item)
{
    if (!item || std::count(item->begin(), item->end(), ',') != 2)
        return std::nullopt;
    std::string_view t = *item;
    long long c[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        // Blanks may stand before a number but not between it and the comma: "255, 128, 0" is a
        // colour, "255 ,128,0" is none. Whatever follows the third number is ignored.
        t = skip_space(t);
        if (!read_int(t, c[k]))
            return std::nullopt;
        if (k < 2) {
            if (t.empty() || t.front() != ',')
                return std::nullopt;
            t.remove_prefix(1);
        }
    }
    // Only the low eight bits of each component are kept, so 256 becomes 0 and -1 becomes 255.
    return plat::make_rgb(static_cast<int>(c[0] & 0xFF), static_cast<int>(c[1] & 0xFF), static_cast<int>(c[2] & 0xFF));
}

std::string chart_text(chart_item item) { return item ? std::string(*item) : std::string(); }

bool chart_blank(chart_item item) { return !item || skip_space(*item).empty(); }

// The value 3.14159 in the format "+2" gives "+3.14".
std::string chart_format(double value, std::string_view format)
{
    std::string_view t = format;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    bool plus = false;
    if (!t.empty() && t.front() == '+') {
        plus = true;
        t.remove_prefix(1);
    }
    const int decimals = std::clamp(chart_atoi(t), 0, max_decimals);
    std::string out;
    // The sign is decided before rounding, so 0.001 in the format "+2" prints as "+0.00".
    if (plus && value != 0 && !std::signbit(value))
        out += '+';
    // The largest double has 309 digits before the point; with a sign, the point and 1023 decimals
    // that makes 1334 characters, within the 1423 here.
    char buffer[max_decimals + 400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, r.ec == std::errc() ? r.ptr : buffer);
    return out;
}

// Four items are consumed whatever they hold, so the caller's reader stands right behind the font.
// Style flags left out read as no: "y" alone means bold only.
chart_font_spec chart_read_font(chart_items& items)
{
    chart_font_spec f;
    f.size = chart_whole(items.next());
    if (const auto c = chart_colour(items.next())) {
        f.colour = *c;
        f.colour_given = true;
    }
    const chart_item styles = items.next();
    if (!chart_blank(styles)) {
        chart_items flags(*styles, ',');
        f.bold = chart_yes(flags.next());
        f.italic = chart_yes(flags.next());
        f.underline = chart_yes(flags.next());
        f.styles_given = true;
    }
    const chart_item face = items.next();
    if (!chart_blank(face))
        f.face = std::string(*face);
    return f;
}

} // namespace wolm
