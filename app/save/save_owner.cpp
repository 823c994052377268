/*
 * Turns an owner into message text; a kind other than receipt is worded as a billing.
 */
#include "app/save/save_owner.h"

#include "app/common/app_toolkit.h"

namespace qz4 {

std::string owner_text(const save_owner& o)
{
    return std::string(o.kind == owner_kind::receipt ? "Beleg <" : "Abrechnung <") + md_number_text(o.year) + "-" +
           md_number_text(o.number) + ">";
}

} // namespace qz4
