// Field descriptors of the master-data masks.
#include "app/frame/field_spec.h"
#include "mask/field_desc.h"
#include "win/field_kind.h"

#include <cstdio>

namespace qz4 {

const char* const md_button_style = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";

std::string md_field_desc(const md_field_spec& f)
{
    const bool shown = !f.enabled;
    const char colour = f.colour ? f.colour : f.kind == wolm::field_kind_entry && !shown ? 'N' : 'D';
    const char negative = f.type == 'N' ? 'N' : ' ';
    char head[64];
    std::snprintf(head, sizeof head, "%02d%02d%03d%02d%cN%c%c%cI%cJ", f.row, f.column % 100, f.width, f.decimals,
                  negative, f.kind, colour, shown ? 'N' : 'J', f.text_case);
    std::string d = head;
    d += std::string(10, ' ');  // allowed characters 1-10; a radio button's value first
    if (f.kind == wolm::field_kind_radio)
        d[wolm::fd_allowed1] = f.value;
    d += ' ';                   // key number, units
    d += f.leave_when_full ? 'J' : 'N';
    char routines[16];
    std::snprintf(routines, sizeof routines, "%03d%03d%c00", f.entry, f.exit, f.type);
    d += routines;
    d += "  ";                  // default text style
    d += "  ";                  // key number tens, reserved
    d += std::string(10, ' ');  // allowed characters 11-20
    char column[8];
    std::snprintf(column, sizeof column, "%03d", f.column);
    d += column;
    std::string picture = f.picture;
    if (picture.empty()) {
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
