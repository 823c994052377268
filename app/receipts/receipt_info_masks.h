#pragma once
// The masks the receipt entry leads to for the receipt's additional
// information (M16) and its tariff contributions (M28).
namespace qz4 {

// Registers their builders and routines. 1.
int receipt_info_masks_register();

} // namespace qz4
