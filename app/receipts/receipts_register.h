#pragma once
// The receipts: the receipt entry (M15) with its picks, checks, saves and
// open-item lists, the valid rates and the receipt arithmetic, the billing
// sums; the scan intake with its picture, and the receipt's image, transport
// costs and diagnoses.
namespace qz4 {

// Registers the masks' builders and routines. 1.
int receipts_register();

} // namespace qz4
