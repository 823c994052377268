#include "db/db_export_value.h"

#include <array>
#include <cstring>

#include "plat/codepage.h"
#include "runtime/field_digits.h"
#include "runtime/num_text.h"

namespace wolm {

namespace {

int32_t three_digits(const char* p)
{
    int32_t n = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return 0;
        n = n * 10 + (p[i] - '0');
    }
    return n;
}

std::string_view var_text(const str_obj* var)
{
    if (var == nullptr || var->data == nullptr || var->len <= 0)
        return {};
    return std::string_view(var->data, static_cast<std::size_t>(var->len));
}

bool is_year_letter(char c)
{
    return c == 'J' || c == 'j' || c == 'Y' || c == 'y';
}

// The number text of field digits with decimals (an optional "-", then
// digits only, fewer than ten characters: the whole number is exact), as
// the 15-digit number text of their value gives it: no leading zeros, no
// trailing zeros after the point, "0" for zero, "0.5" but "-.5". False for
// any other digits, which take the way through the value.
bool exact_number_text(std::string_view t, int32_t decimals, char* out, std::size_t* length)
{
    if (t.empty() || t.size() >= 10 || decimals > 9)
        return false;
    const bool negative = t[0] == '-';
    std::string_view digits = t.substr(negative ? 1 : 0);
    for (const char c : digits)
        if (c < '0' || c > '9')
            return false;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        out[0] = '0';
        *length = 1;
        return true;
    }
    // The whole part and the fraction (zeros in front when the digits are
    // fewer than the decimals).
    const std::size_t d = static_cast<std::size_t>(decimals);
    const std::size_t whole = digits.size() > d ? digits.size() - d : 0;
    std::size_t n = 0;
    if (negative)
        out[n++] = '-';
    if (whole > 0) {
        std::memcpy(out + n, digits.data(), whole);
        n += whole;
    } else if (!negative) {
        out[n++] = '0';
    }
    std::size_t fraction_end = digits.size();
    while (fraction_end > whole && digits[fraction_end - 1] == '0')
        --fraction_end;
    if (fraction_end > whole) {
        out[n++] = '.';
        for (std::size_t k = digits.size(); k < d; ++k)
            out[n++] = '0';
        std::memcpy(out + n, digits.data() + whole, fraction_end - whole);
        n += fraction_end - whole;
    }
    *length = n;
    return true;
}

// The Windows-1252 byte of each code page 850 byte.
const std::array<unsigned char, 256>& ansi_of()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = plat::cp850_to_ansi(static_cast<unsigned char>(c));
        return t;
    }();
    return table;
}

// Whether a byte makes a value quoted (the separator, a quote, CR, LF).
bool needs_quotes(char c, char separator)
{
    return c == separator || c == '"' || c == '\r' || c == '\n';
}

} // namespace

export_field db_export_parse_field(const char* descriptor)
{
    export_field f;
    if (descriptor == nullptr || descriptor[0] == 0)
        return f;
    f.type = descriptor[0];
    const std::size_t n = std::strlen(descriptor);
    const char* semicolon = std::strchr(descriptor, ';');
    // "N010002;..." : the decimals follow the width of a number.
    if ((f.type == 'N' || f.type == 'P') && n >= 7 && descriptor[4] != ';')
        f.decimals = three_digits(descriptor + 4);
    if (semicolon != nullptr)
        f.name = std::string_view(semicolon + 1);
    return f;
}

std::string db_export_header_name(std::string_view name)
{
    if (!name.empty() && name.back() == '$')
        name.remove_suffix(1);
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char& c = out[i];
        if (c == '.')
            c = '_';
        else if (i > 0 && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string db_export_date(std::string_view date, const char* picture)
{
    if ((date.size() != 8 && date.size() != 6) || picture == nullptr)
        return std::string(date);
    const bool eight = date.size() == 8;
    const std::string_view year = date.substr(0, eight ? 4 : 2);
    const std::string_view month = date.substr(eight ? 4 : 2, 2);
    const std::string_view day = date.substr(eight ? 6 : 4, 2);
    std::size_t year_letters = 0;
    for (const char* p = picture; *p != 0; ++p)
        year_letters += is_year_letter(*p) ? 1 : 0;
    std::size_t yi = eight && year_letters < 4 ? 4 - year_letters : 0;
    std::size_t mi = 0, di = 0;
    std::string out;
    for (const char* p = picture; *p != 0; ++p) {
        const char c = *p;
        if (c == 'T' || c == 't' || c == 'D' || c == 'd') {
            if (di < day.size())
                out += day[di++];
        } else if (c == 'M' || c == 'm') {
            if (mi < month.size())
                out += month[mi++];
        } else if (is_year_letter(c)) {
            if (yi < year.size())
                out += year[yi++];
        } else {
            out += c;
        }
    }
    return out;
}

std::string db_export_value(const export_field& field, const str_obj* var, const char* picture)
{
    std::string_view text = var_text(var);
    switch (field.type) {
    case 'N':
    case 'P':
        if (field.decimals > 0) {
            char number[num_text_size];
            const double x = __num_field_to_double(var != nullptr && var->data != nullptr ? var->data : "0",
                                                   field.decimals);
            const int32_t n = num_text15(0, x, number);
            return std::string(number, static_cast<std::size_t>(n));
        }
        while (text.size() > 1 && text.front() == '0')
            text.remove_prefix(1);
        return std::string(text);
    case 'D': {
        // A date never filled may be held as blanks: it is the date of
        // zeros.
        std::string date(text);
        if (!date.empty() && date.find_first_not_of(' ') == std::string::npos)
            date.assign(date.size(), '0');
        if (picture == nullptr || picture[0] == 0)
            return date;
        return db_export_date(date, picture);
    }
    default:
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return std::string(text);
    }
}

void db_export_append_value(std::string& line, std::string_view value, char separator)
{
    bool quote = false;
    for (const char c : value)
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    if (!quote) {
        line.append(value);
        return;
    }
    line += '"';
    for (char c : value) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

void db_export_append_field(std::string& line, const export_field& field, const str_obj* var, const char* picture,
                            char separator)
{
    static std::string general;  // the value of a field that takes the general way
    std::string_view value;
    char number[16];
    std::string_view text = var_text(var);
    switch (field.type) {
    case 'N':
    case 'P':
        if (field.decimals > 0) {
            std::size_t n = 0;
            if (exact_number_text(text, field.decimals, number, &n)) {
                value = std::string_view(number, n);
                break;
            }
            general = db_export_value(field, var, picture);
            value = general;
            break;
        }
        while (text.size() > 1 && text.front() == '0')
            text.remove_prefix(1);
        value = text;
        break;
    case 'D':
        general = db_export_value(field, var, picture);
        value = general;
        break;
    default:
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        value = text;
        break;
    }
    // Converted while it is appended; quoted (from the start again) when a
    // converted byte calls for it.
    const std::array<unsigned char, 256>& ansi = ansi_of();
    const std::size_t start = line.size();
    line.resize(start + value.size());
    char* to = line.data() + start;
    bool quote = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char a = static_cast<char>(ansi[static_cast<unsigned char>(value[i])]);
        quote = quote || needs_quotes(a, separator);
        to[i] = a;
    }
    if (!quote)
        return;
    general.assign(line, start, std::string::npos);
    line.resize(start);
    db_export_append_value(line, general, separator);
}

} // namespace wolm
