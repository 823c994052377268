#pragma once
// The price functions' part of the program: the code-table writers, the
// code-table masks M41, M42, M43, M64 and M66 and the catalogue set-up.
namespace qz4 {

// Registers their routines and builders with the dispatchers. 1.
int prices_register();

} // namespace qz4
