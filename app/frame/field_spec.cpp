// Field descriptors of the master-data masks.
#include "app/frame/field_spec.h"
#include "mask/field_desc.h"
#include "win/field_kind.h"

#include <cstdio>

namespace qz4 {

// Turns the parts of a mask field into one descriptor string whose columns have fixed positions.
// The md_..._spec functions prepare an md_field_spec for common cases, and a caller may still
// change it before md_field_desc writes it out. Parts are appended strictly in column order, so a
// part of the wrong length shifts everything after it.
const char* const md_button_style = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";
const char* const md_save_style = "WOLM_TYPE_01;;;;J;J;L;A;;;N";
const char* const md_delete_style = "WOLM_TYPE_02;;;;J;J;L;A;;;N";
const char* const md_action_style = "WOLM_TYPE_03;;;;J;J;L;A;;;N";

md_field_spec md_record_spec(int row, int column, int width, char type, int file, char key)
{
    md_field_spec f{row, column, width, 'D', type};
    f.enabled = false;
    f.leave_when_full = true;
    f.key = key;
    f.file = file;
    f.style = "11";
    if (type == 'N') {
        f.text_case = ' ';
        f.char_class = ' ';
    }
    return f;
}

md_field_spec md_file_field_spec(int row, int column, int width, char type, int file, bool entered)
{
    md_field_spec f{row, column, width, 'D', type};
    f.enabled = entered;
    // Set outright because md_field_desc would otherwise give an enabled entry field the colour
    // 'N'.
    f.colour = 'D';
    f.key = '0';
    f.file = file;
    if (!entered)
        f.style = "11";
    if (type != 'A') {
        f.text_case = ' ';
        f.char_class = ' ';
        // Needed for dates: left at 0, md_field_desc writes 'N' only for type 'N' and a blank for
        // other types.
        f.negative = 'N';
    }
    return f;
}

md_field_spec md_date_var_spec(int row, int column, bool entered, int entry, int exit)
{
    md_field_spec f{row, column, 8, wolm::field_kind_variable, 'D', entry, exit};
    f.enabled = entered;
    f.leave_when_full = entered;
    f.text_case = ' ';
    f.negative = 'N';
    f.char_class = ' ';
    if (!entered)
        f.style = "11";
    return f;
}

std::string md_field_desc(const md_field_spec& f)
{
    const bool shown = !f.enabled;
    const char colour = f.colour ? f.colour : f.kind == wolm::field_kind_entry && !shown ? 'N' : 'D';
    const char negative = f.negative ? f.negative : f.type == 'N' ? 'N' : ' ';
    char head[64];
    // Only the last two digits of the column fit here; the full number follows near the end. Row
    // 5, column 120, width 8 without decimals starts "052000800", and "120" is appended later.
    std::snprintf(head, sizeof head, "%02d%02d%03d%02d%cN%c%c%cI%c%c", f.row, f.column % 100, f.width, f.decimals,
                  negative, f.kind, colour, shown ? 'N' : 'J', f.text_case, f.char_class);
    std::string d = head;
    d += std::string(10, ' ');  // allowed characters 1-10; a radio button's value first
    if (f.kind == wolm::field_kind_radio)
        d[wolm::fd_allowed1] = f.value;
    // Overwrites a character already in the string, so the columns that follow do not move.
    if (f.fixed_width)
        d[wolm::fd_fixed_width] = 'D';
    d += f.key;                 // key number, units
    d += f.leave_when_full ? 'J' : 'N';
    char routines[16];
    std::snprintf(routines, sizeof routines, "%03d%03d%c%02d", f.entry, f.exit, f.type, f.file);
    d += routines;
    // The style must be exactly two characters long to keep the later columns in place.
    d += f.style;
    d += "  ";                  // key number tens, reserved
    d += std::string(10, ' ');  // allowed characters 11-20
    char column[8];
    std::snprintf(column, sizeof column, "%03d", f.column);
    d += column;
    std::string picture = f.picture;
    if (picture.empty()) {
        // A default picture depends on the type: a number of width 5 gets "$$$$#", a text of width
        // 3 "&&&". A number needs a width of at least 1, since width - 1 becomes an unsigned
        // count.
        if (f.type == 'D')
            picture = "^^.^^.^^^^";
        else if (f.type == 'N')
            picture = std::string(static_cast<std::size_t>(f.width - 1), '$') + "#";
        else
            picture = std::string(static_cast<std::size_t>(f.width), '&');
    }
    return d + picture;
}

} // namespace qz4
