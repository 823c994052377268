#pragma once
// The columns in which a list shows receipts: the receipt pick of the
// receipt mask and the receipt list of a billing.
#include <string>
#include <vector>

#include "mask/lst_db_state.h"

namespace qz4 {

// The column titles (";"-separated, beginning with the separator).
std::string receipt_list_header();

// Number, blocking mark, billing, settled mark, date, amount, payment date,
// both refunds, the provider's names (from the partner record's variables)
// and the insurer's number.
std::vector<wolm::browse_column_group> receipt_list_columns();

} // namespace qz4
