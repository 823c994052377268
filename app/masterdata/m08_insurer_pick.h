#pragma once
// M8 (mask index 5): the entry to the PKV tariffs. The user picks a
// private insurer (a partner of type "PKV  ") and opens its tariffs in M23.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m8_index = 5;

extern wolm::str_obj BUT_PKV_UNTERN_s, BUT_PKV_TARIF_BEARB_s;

// Fields of M8.
namespace m8 {
constexpr int insurer_button = 1, insurer_name = 2, tariffs = 3;
}

// Registers the builder and routines 38-40.
int m8_register();

} // namespace qz4
