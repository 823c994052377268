#pragma once
// The records that name a service type or kind ("SYLEA" codes): receipts,
// their positions, the price positions and periods, the price lists and
// provider assignments, and a type's kinds; and the entries below any code
// entry. A code they name is not deleted.
#include <string>
#include <vector>

#include "app/common/record_users.h"

namespace qz4 {

std::vector<record_user> service_type_users(const std::string& type);
std::vector<record_user> service_kind_users(const std::string& type, const std::string& kind);
// A kind's price list (TYP4 "VERTR"): its positions and prices, the
// providers assigned to it, its contract data and the receipts and positions
// billed by it.
std::vector<record_user> price_list_users(const std::string& type, const std::string& kind, const std::string& list);

// A service-kind group of a price list (TYP5 "LEGRU"): the price periods
// of the list's positions given to it.
std::vector<record_user> service_kind_group_users(const std::string& type, const std::string& kind,
                                                 const std::string& list, const std::string& group);

// The records that name the code entry of a level (1-5) held in that
// level's record variables: the entries below it, and for the service
// codes and price lists the records above.
std::vector<record_user> code_entry_users(int level);

} // namespace qz4
