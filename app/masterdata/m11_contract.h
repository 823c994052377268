#pragma once
// The contract link of a partner (routines 85, 556, 559, 560).
#include <string>

namespace qz4 {

// The partner number as the link's key: ten digits with leading zeros
// (4711 gives "0000004711").
std::string m11_partner_key(double partner);

// Registers routines 85, 556, 559 and 560.
void m11_contract_register();

} // namespace qz4
