#pragma once
// The receipt positions' routines: the grid with its save, the price
// look-up, the receipt display and the position query's export.
namespace qz4 {

// Registers them all. 1.
int receipt_positions_register();

} // namespace qz4
