#pragma once
// The items of the description's strings: each string is cut at every
// separator and its items are read from left to right in one of a few
// forms. A missing item is absent and reads as its default. Numbers are
// read and printed without the process locale ('.' is the decimal point).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/backing.h"
#include "print/charts/chart_state.h"

namespace wolm {

using chart_item = std::optional<std::string_view>;

class chart_items {
public:
    // The text must outlive the reader.
    chart_items(std::string_view text, char separator);
    chart_item next();
    // The item at index i (0-based), absent beyond the last.
    chart_item at(std::size_t i) const;
    std::size_t count() const { return items_.size(); }

private:
    std::vector<std::string_view> items_;
    std::size_t pos_ = 0;
};

// The number of separators in the text.
int chart_separator_count(std::string_view text, char separator);

// As the C library reads numbers: leading white space, a sign, digits (and
// for reals a fraction and an exponent); what follows is ignored, no number
// reads 0.
int chart_atoi(std::string_view text);
double chart_atof(std::string_view text);

// yes: the first non-blank character is y, Y, j or J.
bool chart_yes(chart_item item);
int chart_whole(chart_item item);
// A real number; none when absent or empty (automatic).
std::optional<double> chart_real(chart_item item);
// The first character, '\0' when absent or empty.
char chart_letter(chart_item item);
// "r,g,b": exactly two commas between three whole numbers; else none.
std::optional<plat::colour> chart_colour(chart_item item);
std::string chart_text(chart_item item);
// Absent or only blanks.
bool chart_blank(chart_item item);

// The value in a number format: blanks, an optional '+', the number of
// decimals (none: 0). The value gets exactly that many decimals, '.' as
// the point, no grouping, and '+' when asked for and the value is not 0.
std::string chart_format(double value, std::string_view format);

// The four items of a font: size in points, colour, the styles bold,
// italic, underline as three yes-flags separated by commas (blank: not
// given), face (blank: not given).
chart_font_spec chart_read_font(chart_items& items);

} // namespace wolm
