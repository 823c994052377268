#pragma once
// The records that name a partner or a person beyond those the delete
// masks count themselves (receipts, aid-rate and contract periods, family
// members): a partner or person still named by them is not deleted.
#include <string>
#include <vector>

#include "app/common/record_users.h"

namespace qz4 {

// A partner by its number; an insurer (type "PKV") also by its insurer
// number, which the contracts, tariffs and receipts hold.
std::vector<record_user> partner_users(double partner, const std::string& type, const std::string& insurer);

// A person by number and family code; an entitled person ("000") also by
// the billings of the household.
std::vector<record_user> person_users(double person, const std::string& code);

} // namespace qz4
