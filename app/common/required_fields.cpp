// The check of a mask's required fields.
#include "app/common/required_fields.h"

#include "app/common/app_toolkit.h"

namespace qz4 {

bool md_required(std::initializer_list<required_field> table) { return md_required_at(0, table); }

bool md_required_at(int mask, std::initializer_list<required_field> table)
{
    for (const required_field& f : table)
        if (md_refused_at(mask, f.blank, f.message, f.field, f.beep))
            return true;
    return false;
}

} // namespace qz4
