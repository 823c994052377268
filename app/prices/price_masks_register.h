#pragma once
namespace qz4 {

// Registers the builders and routines of M13, M20, M31, M39, M44 and M45. 1.
int price_masks_register();

} // namespace qz4
