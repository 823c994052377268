/*
 * Reads and sets a record's fields as text through the engine's string variables, which
 * dd_record_vars finds by file and field number.
 */
#include "app/record_fields.h"

#include <cstdint>

#include "app/data_dictionary.h"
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
    const wolm::pool_frame frame;
    wolm::__str_assign_fixed(v, v->len, wolm::__str_temp_n(text.data(), static_cast<int32_t>(text.size())));
}

// Only spaces at the end go; leading ones stay, and a text of nothing but spaces becomes empty.
std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace qz4
