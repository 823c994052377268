#pragma once
// Printer port names.
//
// A device name given to the handle layer's open is a printer when it is
// one of the system's printer ports. This system keeps no list of ports of
// its own, so the printing layer installs the names it knows (its printers'
// ports); until it has, no name is a port.
#include <cstdint>

namespace wolm {

// 1 when the two names are equal ignoring ASCII letter case and one
// trailing ":" on either side ("LPT1:" and "lpt1"), else 0.
int __ch_port_equal(const char* a, const char* b);

// 1 when name equals one of the installed port names (by __ch_port_equal),
// else 0. The first call lets the installed loader install the names.
int __ch_is_port_name(const char* name);

// A function that installs the port names, run once before the first look
// at them (the printing layer asks the print system only when a name must
// be told apart); null: none.
void ch_set_port_loader(void (*loader)());

// Replaces the port names by count names (copied); count 0 removes them.
void ch_set_port_names(const char* const* names, int32_t count);

} // namespace wolm
