#pragma once
// The price functions' part of the program: the code-table writers, the
// code-table masks M41, M42, M43, M64 and M66, the catalogue set-up, and
// the masks of service kinds, price lists, contracts, point values and
// system values (M13, M20, M31, M39, M44, M45), and the import masks (M51,
// M62, M65).
namespace qz4 {

// Registers their routines and builders with the dispatchers. 1.
int prices_register();

} // namespace qz4
