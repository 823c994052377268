#pragma once
// The pick lists that the navigator and the position query share: the
// main beneficiaries, the members of a household and the service types.
// Each returns the browse list's result (1 chosen, with its record in the
// record variables; 0 cancelled; -1 nothing to show).

namespace qz4 {

// The main beneficiaries by name, at row 2, column 20; the row filter is
// the routine bound to the list's row event for the list's run.
int main_beneficiary_list(int row_filter);

// The persons of the household in BEMPF.BNR, at row 3, column 20.
int household_member_list();

// The service types under "SYLEA", at row 3, column 0.
int service_type_list();

} // namespace qz4
