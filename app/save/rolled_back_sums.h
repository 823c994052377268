#pragma once
// After a roll-back: whether what a receipt or a billing stores of its
// parts still agrees with them. A roll-back puts back what its journal
// names; a record the save changed without an entry (a journal that did not
// cover everything) stays as the save left it, and these checks find the
// difference that leaves, to be said with the roll-back.
#include <string>

#include "app/save/save_owner.h"

namespace qz4 {

// The owner's stored count and sums against its parts as stored: a
// receipt's count and gross sum against its positions, a billing's count
// and sums (invoices, eligible amounts, refunds, own shares, what is open)
// against its receipts. "" when they agree or the owner is not stored (a
// new one the roll-back removed), else the difference said in one line.
// The record variables and the status pair are left as they were.
std::string rolled_back_difference(const save_owner& o);

} // namespace qz4
