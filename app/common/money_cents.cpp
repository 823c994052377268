// Amounts in cents.
#include "app/common/money_cents.h"

#include <cmath>

#include "app/dictionary/record_fields.h"

namespace qz4 {

int64_t md_hundredths(double x) { return static_cast<int64_t>(std::llround(x * 100.0)); }

double md_of_hundredths(int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }

int64_t md_cents_of_field(int file, int field) { return md_hundredths(field_number(file, field)); }

void md_set_field_cents(int file, int field, int64_t cents) { set_field_number(file, field, md_of_hundredths(cents)); }

std::string md_money_text(int64_t cents, int width)
{
    const bool negative = cents < 0;
    // The magnitude is formed in unsigned arithmetic because negating the smallest int64_t as a
    // signed value would overflow.
    const uint64_t a = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    const std::string whole = std::to_string(a / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A dot goes in front of a digit when the digits left, this one included, are a multiple
        // of three: 1234567 gets them at i = 1 and i = 4, giving 1.234.567.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += '.';
        grouped += whole[i];
    }
    const unsigned fraction = static_cast<unsigned>(a % 100);
    // Both decimals are always written, and the sign comes from the flag, so -5 cents gives
    // "-0,05" although its whole part is 0.
    std::string text = (negative ? "-" : "") + grouped + "," + static_cast<char>('0' + fraction / 10) +
                       static_cast<char>('0' + fraction % 10);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::optional<int64_t> md_cents_of_text(const std::string& text)
{
    std::size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos)
        return std::nullopt;
    const std::size_t to = text.find_last_not_of(' ');
    bool negative = false;
    if (text[from] == '-') {
        negative = true;
        ++from;
    }
    int64_t whole = 0, fraction = 0;
    int decimals = -1;  // -1: before the decimal mark
    bool digits = false;
    for (std::size_t i = from; i <= to; ++i) {
        const char c = text[i];
        // A dot is skipped only before the comma; after it, the dot fails the digit test below and
        // the text is refused.
        if (c == '.' && decimals < 0)
            continue;
        if (c == ',' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // The limit is tested before the next digit is added, so whole never passes
        // 9000000000000009 and whole * 100 still fits int64_t.
        if (c < '0' || c > '9' || decimals >= 2 || whole > 900000000000000LL)
            return std::nullopt;
        digits = true;
        if (decimals < 0) {
            whole = whole * 10 + (c - '0');
        } else {
            fraction = fraction * 10 + (c - '0');
            ++decimals;
        }
    }
    // Refuses a lone "-" or ",", which the loop lets through.
    if (!digits)
        return std::nullopt;
    // A single decimal means tenths: "12,5" has fraction 5, made 50, and gives 1250 cents.
    if (decimals == 1)
        fraction *= 10;
    const int64_t cents = whole * 100 + fraction;
    return negative ? -cents : cents;
}

} // namespace qz4
