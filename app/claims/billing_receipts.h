#pragma once
// Walking the receipts of the chosen billing (ABRREC_KJ, ABRREC_ID) of one
// person in ABR key-4 order (person, billing year, billing number, receipt
// number), each in the ABR record variables:
//
//   for (bool ok = billing_receipts_first(person); ok; ok = billing_receipts_next(person))
namespace qz4 {

// The billing's first receipt; false when it has none.
bool billing_receipts_first(double person);
// The next one; false past the billing's last.
bool billing_receipts_next(double person);

} // namespace qz4
