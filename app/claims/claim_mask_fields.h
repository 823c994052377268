#pragma once
// Fields both claim pages (aid office and PKV) declare alike.
#include "app/frame/mask_layout.h"
#include "runtime/str_obj.h"

namespace qz4 {

// An amount of the billing, shown only ("$.$$$.$$#,##", two decimals).
void claim_amount_field(md_layout& l, int row, int column, wolm::str_obj* var);

// A date of the billing: entered (and left when full) or shown only.
md_field_spec claim_date_field(int row, int column, bool entered);

} // namespace qz4
