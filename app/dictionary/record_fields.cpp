/*
 * Reads and writes single fields through the record variables that dd_record_vars hands out. Texts
 * are copied out, or assigned at the variable's own length; numbers go through the run-time's
 * digit conversions with the decimals that field_decimals takes from the dictionary. The file must
 * be one of the dictionary's: dd_record_vars returns null for others, and its result is indexed at
 * once.
 */
#include "app/dictionary/record_fields.h"

#include <cstdint>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_layouts.h"
#include "runtime/field_digits.h"
#include "runtime/str_obj.h"

namespace qz4 {

std::string field_text(int file, int field)
{
    const wolm::str_obj* v = dd_record_vars(file)[field];
    return v && v->data ? std::string(v->data, v->len) : std::string();
}

std::string field_trimmed(int file, int field) { return trimmed(field_text(file, field)); }

void set_field(int file, int field, const std::string& text)
{
    wolm::str_obj* v = dd_record_vars(file)[field];
    // The frame gives back the pool space of the temporary string made on the next line.
    const wolm::pool_frame frame;
    wolm::__str_assign_fixed(v, v->len, wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())));
}

namespace {

// The decimals of a number field (RE.NETTO: 2); 0 for texts and dates.
int field_decimals(int file, int field)
{
    const dd_file_row* row = dd_file(file);
    if (row == nullptr || field < 1 || field > row->field_count)
        return 0;
    const dd_field_row& f = row->fields[field - 1];
    return f.type == 'N' && f.decimals > 0 ? f.decimals : 0;
}

} // namespace

double field_number(int file, int field)
{
    const wolm::str_obj* v = dd_record_vars(file)[field];
    // The variable's text ends with a NUL, as every string's does.
    return wolm::__num_field_to_double(v && v->data ? v->data : "", field_decimals(file, field));
}

void set_field_number(int file, int field, double x)
{
    wolm::str_obj* v = dd_record_vars(file)[field];
    wolm::__num_store_field(v, v->len, field_decimals(file, field), x);
}

std::string trimmed(std::string text)
{
    text.resize(text.find_last_not_of(' ') + 1);  // npos + 1 is 0: all blanks
    return text;
}

} // namespace qz4
