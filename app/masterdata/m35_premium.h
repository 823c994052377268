#pragma once
// M35 (mask index 31, full screen): the premium statement of one entitled
// person's household for a calendar year (premium_statement.h), shown by
// months and by tariff periods in lists titled "Ergebnis". The year and
// the options live in the user's settings file and come back on every
// opening. Opened from the main menu's "PKV-Beitrag anzeigen".
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m35_index = 31;

extern wolm::str_obj BUT_M35_ANSPR_TR_s, BUT_M35_BEITRAG_s;

// Fields of M35.
namespace m35 {
constexpr int person = 2, number = 3, family = 4, name = 5, year = 6, by_month = 7, by_period = 8, refund_only = 9;
constexpr int compute = 10;
}

// The builder of mask index 31 (no after-build routine).
int m35_build_mask();

// Registers the builder, routines 296-299, the household pick's row filter
// 698 and the statement's routines.
int m35_register();

} // namespace qz4
