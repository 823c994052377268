#pragma once
// M28 (mask index 25): the tariff contributions of the current receipt:
// the PKV insurer and contract period, the aid office and aid-rate period,
// the billing type and both rates; "Beiträge+Leistungen" lists the
// person's tariffs of that contract with their contributions and, for the
// receipt's year, the invoice totals and expected PKV benefits, and a
// tariff chosen there becomes the receipt's PKV tariff. The invoice amount
// is the mask's one input; leaving it with an amount leaves the mask.
//
// Works on what the receipt entry leaves current: the receipt (ABR), the
// valid PKV contract (PKVZEIT) and aid-rate record (BHSATZ), PKV_NAME_s,
// BS_NAM_s, NAME_s and PKV_TARIF_s. Writes nothing: the receipt keeps the
// chosen tariff in its variables until its mask saves it.
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m28_index = 25;

extern wolm::str_obj M15_BUT_PKV_TV_s;
// The aid office's name as the receipt entry shows it.
extern wolm::str_obj BS_NAM_s;

// Fields of M28.
namespace m28 {
constexpr int contributions = 13, tariff = 14, tariff_text = 15, amount = 16;
}

// The builder of mask index 25; returns its after-build routine (251).
int m28_build_mask();

// Registers the builder and routines 248-251 and 668.
int m28_register();

} // namespace qz4
