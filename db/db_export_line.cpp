#include "db/db_export_line.h"

#include <algorithm>
#include <cstring>

namespace wolm {

namespace {

// Room beyond a field's width for the longest number text of its digits.
constexpr std::size_t number_text_room = 40;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The value text of a dBASE number whose bytes are as the packer writes
// them (db/record_pack.h): blanks, an optional "-", digits, and with
// decimals the point in its place and digits after it, at most ten bytes
// then. Written to out (room for the width and two more): what the number
// rule gives for the digits the field unpacks into, found in one pass over
// its bytes. Returns the length, or -1 for other bytes, whose digits take
// the way through unpacking.
int packed_number_text(const char* at, const record_field_spec& f, char* out)
{
    const int32_t width = f.width;
    const int32_t decimals = f.decimals;
    int32_t i = 0;
    while (i < width && at[i] == ' ')
        ++i;
    const int32_t blanks = i;
    const bool negative = i < width && at[i] == '-';
    if (negative)
        ++i;
    const int32_t point = decimals > 0 ? width - decimals - 1 : width;
    if (i > point)
        return -1;
    for (int32_t j = i; j < point; ++j)
        if (!is_digit(at[j]))
            return -1;
    if (decimals == 0) {
        // The digits unpack as "0" for each blank before them; a negative
        // number keeps its zeros after the "-", a positive one loses them.
        int32_t n = 0;
        if (negative) {
            out[n++] = '-';
            std::memset(out + n, '0', static_cast<std::size_t>(blanks));
            n += blanks;
        } else {
            while (i < width - 1 && at[i] == '0')
                ++i;
            if (i == width)
                out[n++] = '0';
        }
        std::memcpy(out + n, at + i, static_cast<std::size_t>(width - i));
        return n + (width - i);
    }
    if (width > 10 || at[point] != '.')
        return -1;
    for (int32_t j = point + 1; j < width; ++j)
        if (!is_digit(at[j]))
            return -1;
    // The unpacked digits: "-" or "0" for the sign's place, "0" for each
    // blank, the digits before and after the point.
    char digits[10];
    int32_t n = 0;
    if (negative)
        digits[n++] = '-';
    std::memset(digits + n, '0', static_cast<std::size_t>(blanks));
    n += blanks;
    std::memcpy(digits + n, at + i, static_cast<std::size_t>(point - i));
    n += point - i;
    std::memcpy(digits + n, at + point + 1, static_cast<std::size_t>(decimals));
    n += decimals;
    std::size_t length = 0;
    if (!db_export_number_text(std::string_view(digits, static_cast<std::size_t>(n)), decimals, out, &length))
        return -1;
    return static_cast<int>(length);
}

// The most bytes a value of a field takes before its quoting, its text
// `held` bytes long.
std::size_t value_room(std::size_t held, const export_line_form& form)
{
    return std::max(held + number_text_room, form.picture.size());
}

// Ends the line begun at start with CR LF, unless nothing was written.
char* end_line(char* start, char* to)
{
    if (to == start)
        return to;
    *to++ = '\r';
    *to++ = '\n';
    return to;
}

std::string_view held_text(const str_obj* var)
{
    if (var == nullptr || var->data == nullptr || var->len <= 0)
        return {};
    return std::string_view(var->data, static_cast<std::size_t>(var->len));
}

} // namespace

bool db_export_line_form(const std::vector<const char*>& descriptors, bool dbase, int32_t record_length,
                         char separator, const char* picture, export_line_form& form)
{
    form = export_line_form{};
    form.separator = separator;
    form.picture = picture != nullptr ? picture : "";
    form.conversion = db_export_conversion(separator);
    int32_t at = dbase ? 1 : 0;  // a dBASE record begins with its deletion byte
    std::size_t most = 2;        // CR LF
    bool fits = true;
    for (const char* descriptor : descriptors) {
        export_line_field f;
        f.field = db_export_parse_field(descriptor);
        f.offset = at;
        f.packed_number = dbase && f.field.type == 'N';
        f.spec = record_field_spec{f.field.width, f.packed_number ? f.field.decimals : -1};
        fits = fits && at + f.field.width <= record_length && (!dbase || db_field_unpacks(f.spec));
        at += f.field.width;
        // Quoted, every byte doubled; the separator.
        most += 2 * value_room(static_cast<std::size_t>(f.field.width), form) + 2 + 1;
        form.fields.push_back(f);
    }
    form.most = most;
    return fits;
}

char* db_export_record_line(char* to, const export_line_form& form, const char* record)
{
    char* const start = to;
    const char* picture = form.picture.c_str();
    char digits[record_field_width_max];
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const export_line_field& f = form.fields[i];
        if (i > 0)
            *to++ = form.separator;
        const char* at = record + f.offset;
        std::string_view text(at, static_cast<std::size_t>(f.field.width));
        if (f.packed_number) {
            const int n = packed_number_text(at, f.spec, digits);
            if (n >= 0) {
                to = db_export_put_value(to, std::string_view(digits, static_cast<std::size_t>(n)), form.conversion);
                continue;
            }
            text = std::string_view(digits, static_cast<std::size_t>(db_unpack_field_text(at, f.spec, digits)));
        }
        to = db_export_put_field(to, f.field, text, picture, form.conversion);
    }
    return end_line(start, to);
}

std::size_t db_export_variables_room(const export_line_form& form, str_obj* const* vars)
{
    std::size_t most = 2;
    for (std::size_t i = 0; i < form.fields.size(); ++i)
        most += 2 * value_room(held_text(vars[i + 1]).size(), form) + 2 + 1;
    return most;
}

char* db_export_variables_line(char* to, const export_line_form& form, str_obj* const* vars)
{
    char* const start = to;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        if (i > 0)
            *to++ = form.separator;
        to = db_export_put_field(to, form.fields[i].field, held_text(vars[i + 1]), form.picture.c_str(),
                                 form.conversion);
    }
    return end_line(start, to);
}

} // namespace wolm
