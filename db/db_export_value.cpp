/*
 * Turns the text of one record field into the bytes of an export value. A descriptor is parsed
 * into type, width, decimals and name, and the type letter picks the rule for a number, a date or
 * a text. The rules are written twice: db_export_value builds a string, while db_export_put_field
 * writes into the caller's buffer and uses the string route only for numbers the digit route
 * refuses and for formatted dates. A change to one has to be made in the other. Buffer writes end
 * in db_export_put_value, which converts and quotes by the table from db_export_conversion.
 */
#include "db/db_export_value.h"

#include <array>
#include <cstring>

#include "plat/codepage.h"
#include "runtime/field_digits.h"
#include "runtime/num_text.h"

namespace wolm {

namespace {

// One character that is not a digit makes the whole result 0, so "01;" gives 0 and not 1.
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

bool is_year_letter(char c)
{
    return c == 'J' || c == 'j' || c == 'Y' || c == 'y';
}

// The length of a text without its trailing blanks (a long text field
// is often blank to its end: eight bytes are looked at together).
std::size_t trimmed_length(std::string_view text)
{
    std::size_t n = text.size();
    // The test n >= 8 keeps the compared block inside the text. At most seven trailing blanks are
    // left for the loop below.
    while (n >= 8 && std::memcmp(text.data() + n - 8, "        ", 8) == 0)
        n -= 8;
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return n;
}

bool all_blank(std::string_view text)
{
    for (const char c : text)
        if (c != ' ')
            return false;
    return true;
}

} // namespace

bool db_export_number_text(std::string_view t, int32_t decimals, char* out, std::size_t* length)
{
    // Nine characters and nine decimals bound the result to 11 characters ("1" with nine decimals
    // gives "0.000000001"), which fits the 16 bytes db_export_put_field provides. An empty text is
    // refused too, and db_export_value then reads it as "0".
    if (t.empty() || t.size() >= 10 || decimals > 9)
        return false;
    const bool negative = t[0] == '-';
    std::string_view digits = t.substr(negative ? 1 : 0);
    for (const char c : digits)
        if (c < '0' || c > '9')
            return false;
    // For digits that are all zeros the search gives npos, and the minimum turns that into the
    // full length, so nothing is left. "-000" therefore comes out as "0", without its sign.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        out[0] = '0';
        *length = 1;
        return true;
    }
    // The whole part and the fraction (zeros in front when the digits are
    // fewer than the decimals).
    const std::size_t d = static_cast<std::size_t>(decimals);
    // "0012345" with three decimals is "12345" by now: two whole digits, then ".345". With no more
    // digits than decimals there is no whole part.
    const std::size_t whole = digits.size() > d ? digits.size() - d : 0;
    std::size_t n = 0;
    if (negative)
        out[n++] = '-';
    if (whole > 0) {
        std::memcpy(out + n, digits.data(), whole);
        n += whole;
    } else if (!negative) {
        // Only a value that is not negative gets a zero before the point: "025" with two decimals
        // gives "0.25", "-025" gives "-.25".
        out[n++] = '0';
    }
    // Zeros at the end of the fraction are dropped, and the point with them when nothing remains:
    // "12000" with three decimals gives "12".
    std::size_t fraction_end = digits.size();
    while (fraction_end > whole && digits[fraction_end - 1] == '0')
        --fraction_end;
    if (fraction_end > whole) {
        out[n++] = '.';
        // Leading zeros were cut above, so those that belong to the fraction are put back: "5"
        // with three decimals gets two and becomes "0.005".
        for (std::size_t k = digits.size(); k < d; ++k)
            out[n++] = '0';
        std::memcpy(out + n, digits.data() + whole, fraction_end - whole);
        n += fraction_end - whole;
    }
    *length = n;
    return true;
}

// A null or empty descriptor gives the default field, type A with width 0. The name is a view into
// the descriptor, which must outlive the field.
export_field db_export_parse_field(const char* descriptor)
{
    export_field f;
    if (descriptor == nullptr || descriptor[0] == 0)
        return f;
    f.type = descriptor[0];
    const std::size_t n = std::strlen(descriptor);
    if (n >= 4)
        f.width = three_digits(descriptor + 1);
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
    // Bytes outside A-Z and "." stay as they are, so letters above 127 keep their case.
    for (std::size_t i = 0; i < out.size(); ++i) {
        char& c = out[i];
        if (c == '.')
            c = '_';
        else if (i > 0 && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// An empty picture would give an empty text here, so the callers test for it first and write the
// stored digits instead.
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
    // "TT.MM.JJ" has two year letters, so for 20240131 the year starts at its third digit and
    // gives "24". With four or more letters it starts at the first.
    std::size_t yi = eight && year_letters < 4 ? 4 - year_letters : 0;
    std::size_t mi = 0, di = 0;
    std::string out;
    // Each letter takes one digit from the front of its part, so a single letter gives the first
    // digit: "T.M.JJ" turns 20240131 into "3.0.24".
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

std::string db_export_value(const export_field& field, std::string_view text, const char* picture)
{
    switch (field.type) {
    case 'N':
    case 'P':
        if (field.decimals > 0) {
            char number[num_text_size];
            // The digits as a C string, as the conversion reads them.
            const std::string digits(text.empty() ? std::string_view("0") : text);
            const double x = __num_field_to_double(digits.c_str(), field.decimals);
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

// The value is compared byte by byte with the separator, so it must already be in the code page of
// the line. The value a"b is appended as "a""b".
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

// The text must not overlap the buffer, because converted bytes are written before the whole value
// has been read.
char* db_export_put_value(char* to, std::string_view value, const export_conversion& conversion)
{
    // Converted in place first; quoted (moved into place from its end)
    // when a converted byte calls for it.
    const std::size_t n = value.size();
    bool quote = false;
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes above 127 would be negative as plain char, so they are made unsigned before they
        // index the tables.
        const unsigned char c = static_cast<unsigned char>(value[i]);
        to[i] = static_cast<char>(conversion.ansi[c]);
        quote |= conversion.quotes[c];
    }
    if (!quote)
        return to + n;
    // Quotes are counted in the converted bytes, as these are what gets doubled.
    std::size_t doubled = 0;
    for (std::size_t i = 0; i < n; ++i)
        doubled += to[i] == '"' ? 1 : 0;
    char* const end = to + n + doubled + 2;
    char* w = end - 1;
    *w-- = '"';
    // Working from the end keeps each write behind the bytes still to be read. For a;" with
    // separator ";" there are three bytes and one doubled quote: the end is at 6, the closing
    // quote goes to 5, the doubled quote to 4 and 3, ";" to 2, a to 1 and the opening quote to 0.
    for (std::size_t i = n; i-- > 0;) {
        const char b = to[i];
        *w-- = b;
        if (b == '"')
            *w-- = '"';
    }
    *w = '"';
    return end;
}

export_conversion db_export_conversion(char separator)
{
    export_conversion c;
    for (int b = 0; b < 256; ++b) {
        const unsigned char a = plat::cp850_to_ansi(static_cast<unsigned char>(b));
        c.ansi[static_cast<std::size_t>(b)] = a;
        // The flag is indexed by the source byte but decided by the converted one, so the
        // separator is taken as a Windows-1252 character.
        c.quotes[static_cast<std::size_t>(b)] = a == static_cast<unsigned char>(separator) || a == '"' || a == '\r' || a == '\n';
    }
    return c;
}

char* db_export_put_field(char* to, const export_field& field, std::string_view text, const char* picture,
                          const export_conversion& conversion)
{
    char number[16];
    switch (field.type) {
    case 'N':
    case 'P':
        if (field.decimals > 0) {
            std::size_t n = 0;
            if (db_export_number_text(text, field.decimals, number, &n))
                return db_export_put_value(to, std::string_view(number, n), conversion);
            // Reached for ten or more characters, an empty text or a character that is no digit.
            // The temporary string lives until the call returns, and its bytes are in the buffer
            // by then.
            return db_export_put_value(to, db_export_value(field, text, picture), conversion);
        }
        while (text.size() > 1 && text.front() == '0')
            text.remove_prefix(1);
        return db_export_put_value(to, text, conversion);
    case 'D':
        if (picture != nullptr && picture[0] != 0)
            return db_export_put_value(to, db_export_value(field, text, picture), conversion);
        // A date never filled may be held as blanks: it is the date of
        // zeros.
        if (!text.empty() && all_blank(text))
            return db_export_put_value(to, std::string(text.size(), '0'), conversion);
        return db_export_put_value(to, text, conversion);
    default:
        return db_export_put_value(to, text.substr(0, trimmed_length(text)), conversion);
    }
}

} // namespace wolm
