#pragma once
// The receipts' masks and routines: the scan intake with its picture, and
// the receipt's image, transport costs and diagnoses.
namespace qz4 {

// Registers their builders and routines. 1.
int receipts_register();

} // namespace qz4
