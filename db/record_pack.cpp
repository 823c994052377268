#include "db/record_pack.h"

#include <cstring>

#include "db/field_table.h"
#include "db/record_pack_support.h"

namespace wolm {

namespace {

field_table_loader_fn field_table_loader = nullptr;

bool is_number(const record_field_spec& f)
{
    return f.decimals >= 0;
}

// Whether field `field` of the current field table is a date.
bool is_date_field(int table_file, int field)
{
    return db_field_table.file == table_file && field >= 1 && field <= db_field_table.count
           && db_field_table.fields[field - 1].type == 'D';
}

// The numeric value of a date variable is 0: after leading blanks and a
// sign, no digit other than "0" before the first non-digit.
bool date_is_zero(const char* text, int32_t n)
{
    int32_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        if (text[i] != '0')
            return false;
    return true;
}

// Record bytes of a number into field digits: the first "-" and every blank
// become "0", and a negative number gets "-" in the first place.
void number_to_digits(char* text, int32_t n)
{
    bool negative = false;
    for (int32_t i = 0; i < n; ++i) {
        if (text[i] == '-' && !negative) {
            negative = true;
            text[i] = '0';
        } else if (text[i] == ' ') {
            text[i] = '0';
        }
    }
    if (negative && n > 0)
        text[0] = '-';
}

// Field digits laid out at the field's width into the record form: leading
// zeros become blanks (the last digit of a whole number and the digit before
// the point stay), and "-" goes just before the first remaining byte.
void digits_to_number(char* out, const record_field_spec& f)
{
    const int32_t w = f.width;
    bool negative = false;
    if (w > 0 && out[0] == '-') {
        out[0] = '0';
        negative = true;
    }
    const int32_t max_blanks = f.decimals > 0 ? w - f.decimals - 2 : w - 1;
    int32_t i = 0;
    while (i < max_blanks && out[i] == '0') {
        out[i] = ' ';
        ++i;
    }
    if (negative) {
        int32_t first = 0;
        while (first < w && out[first] == ' ')
            ++first;
        out[first > 0 ? first - 1 : 0] = '-';
    }
}

// The variable's text of the field at `at` into text (its length known:
// unpacked_length).
void unpack_text(const char* at, const record_field_spec& f, char* text)
{
    if (f.decimals > 0) {
        const int32_t before = f.width - f.decimals - 1;
        std::memcpy(text, at, static_cast<std::size_t>(before));
        std::memcpy(text + before, at + before + 1, static_cast<std::size_t>(f.decimals));
        number_to_digits(text, f.width - 1);
        return;
    }
    std::memcpy(text, at, static_cast<std::size_t>(f.width));
    if (is_number(f))
        number_to_digits(text, f.width);
}

int32_t unpacked_length(const record_field_spec& f)
{
    return f.decimals > 0 ? f.width - 1 : f.width;
}

void unpack_field(const char* at, str_obj* var, const record_field_spec& f)
{
    unpack_text(at, f, record_var_sized(var, unpacked_length(f)));
}

// Writes the field into its place in the record (the width bytes at at).
void pack_field(char* at, const str_obj* var, const record_field_spec& f, bool date)
{
    if (f.decimals > 0) {
        // The variable holds width - 1 digits: the part before the point,
        // then the decimals.
        const int32_t before = f.width - f.decimals - 1;
        char digits[record_field_width_max];
        record_var_read(var, f.width - 1, digits);
        std::memcpy(at, digits, static_cast<std::size_t>(before));
        at[before] = '.';
        std::memcpy(at + before + 1, digits + before, static_cast<std::size_t>(f.decimals));
    } else {
        record_var_read(var, f.width, at);
        if (date && date_is_zero(at, f.width))
            std::memset(at, ' ', static_cast<std::size_t>(f.width));
    }
    if (is_number(f))
        digits_to_number(at, f);
}

bool usable(const record_field_spec& f)
{
    if (f.width <= 0 || f.width >= record_field_width_max)
        return false;
    return f.decimals <= f.width - 1;
}

} // namespace

void __db_pack_field(char* at, const str_obj* var, const record_field_spec& field, bool date)
{
    if (usable(field))
        pack_field(at, var, field, date);
}

bool db_field_unpacks(const record_field_spec& field)
{
    return usable(field);
}

int32_t db_unpack_field_text(const char* at, const record_field_spec& field, char* text)
{
    unpack_text(at, field, text);
    const int32_t n = unpacked_length(field);
    text[n] = 0;
    return n;
}

field_table_loader_fn db_set_field_table_loader(field_table_loader_fn loader)
{
    field_table_loader_fn previous = field_table_loader;
    field_table_loader = loader;
    return previous;
}

int __db_record_fields(int select, int file, int32_t record_length, int direction,
                       int first_field, int32_t offset, str_obj* const* vars, char* record,
                       int table_file, int field_count, const record_field_spec* fields)
{
    if (direction == record_dir_unpack) {
        // Without a selection every field is taken, and no bit is looked up.
        const bool all = select == 0 || !record_selection_kept(file);
        int32_t p = offset + 1;
        for (int i = 1; i <= field_count; ++i) {
            const record_field_spec& f = fields[i - 1];
            str_obj* var = vars[first_field + i];
            if (!usable(f)) {
                p += f.width > 0 ? f.width : 0;
                continue;
            }
            if (all || record_field_selected(select, file, first_field + i))
                unpack_field(record + p, var, f);
            else if (var->data != nullptr)
                std::memset(var->data, ' ', static_cast<std::size_t>(var->len));
            p += f.width;
        }
        return 0;
    }
    if (direction != record_dir_pack)
        return 0;

    if (db_field_table.file != table_file && field_table_loader != nullptr)
        field_table_loader(table_file);
    record[0] = ' ';
    if (select == 1) {
        bool any_unselected = false;
        for (int i = 1; i <= field_count; ++i)
            any_unselected = any_unselected || !record_field_selected(1, file, first_field + i);
        // From this chunk's first field to the end of the record, so that the
        // fields of earlier chunks stay as they were packed.
        if (any_unselected && record_length - 1 > offset)
            std::memset(record + offset + 1, ' ', static_cast<std::size_t>(record_length - 1 - offset));
    }
    int32_t p = offset + 1;
    for (int i = 1; i <= field_count; ++i) {
        const record_field_spec& f = fields[i - 1];
        const int field = first_field + i;
        if (usable(f) && record_field_selected(select, file, field))
            pack_field(record + p, vars[field], f, is_date_field(table_file, field));
        p += f.width > 0 ? f.width : 0;
    }
    record[p] = 0;
    return 0;
}

} // namespace wolm
