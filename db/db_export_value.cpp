#include "db/db_export_value.h"

#include <cstring>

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

} // namespace wolm
