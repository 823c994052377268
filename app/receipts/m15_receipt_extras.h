#pragma once
// F11 of the receipt entry, offered while a stored receipt is shown: the
// receipt's additional information (M16) or its tariff contributions
// (M28), chosen in a question. Both run with the receipt entry's keys lent
// to them and given back when they end.
namespace qz4 {

constexpr int m15_extras_routine = 817;

// F11 bound to routine 817.
void m15_bind_extras_key();

// Registers routine 817.
void m15_extras_register();

} // namespace qz4
