#pragma once
// The collation weights of code page 850 bytes: the unsigned order of the
// weights is the German alphabetical order (A Ä B ... O Ö P ... U Ü V ... Z,
// a ä b ... o ö p ... s ß t u ü v ... z). Index files store keys in these
// weights, so the table must never change: existing files depend on it.
#include <array>
#include <cstdint>

namespace wolm {

// weight of each byte value 0..255.
extern const std::array<uint8_t, 256> collation_weight;

} // namespace wolm
