/*
 * Measures a text against a dictionary field's width and words the refusal. field_text_too_long
 * finds the length and the width and leaves the comparison to text_too_long.
 */
#include "app/dictionary/field_text_fit.h"

#include "app/dictionary/dd_layouts.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

std::string text_too_long(std::size_t length, int width, const std::string& field)
{
    // A negative width is ruled out before the cast, which would turn it into a huge number that
    // any text fits.
    if (width >= 0 && length <= static_cast<std::size_t>(width))
        return "";
    return "Text mit " + std::to_string(length) + " Zeichen zu lang für das Feld"_cp850 +
           (field.empty() ? "" : " " + field) + " (" + std::to_string(width) + " Zeichen)";
}

std::string field_text_too_long(int file, int field, std::string_view text)
{
    const dd_file_row* row = dd_file(file);
    const std::size_t end = text.find_last_not_of(' ');
    const std::size_t length = end == std::string_view::npos ? 0 : end + 1;
    if (row == nullptr || field < 1 || field > row->field_count)
        return text_too_long(length, 0);
    const dd_field_row& f = row->fields[field - 1];
    return text_too_long(length, f.width, std::string(row->name) + "." + f.var);
}

} // namespace qz4
