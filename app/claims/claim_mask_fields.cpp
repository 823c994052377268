// Fields both claim pages declare alike.
#include "app/claims/claim_mask_fields.h"

namespace qz4 {

void claim_amount_field(md_layout& l, int row, int column, wolm::str_obj* var)
{
    // The 9 matches the picture's nine digit places, decimals included: 1.234.567,89 fills it
    // completely.
    md_field_spec f{row, column, 9, 'D', 'N'};
    f.decimals = 2;
    f.picture = "$.$$$.$$#,##";
    f.enabled = false;
    l.add(f, var);
}

md_field_spec claim_date_field(int row, int column, bool entered)
{
    // The 8 matches the picture's digit places without the points, as in 17.03.2025.
    md_field_spec f{row, column, 8, 'D', 'D'};
    f.picture = "^^.^^.^^^^";
    f.enabled = entered;
    f.leave_when_full = entered;
    return f;
}

} // namespace qz4
