#pragma once
// Writing the positions and price periods that the imports read: each
// record is written as the other writers do (read by its key first, so an
// existing record is replaced); a failed WRITE shows "Fehler c, s bei write
// <preis>!" (or "<preisz>!") and the import goes on.
#include <cstdint>
#include <string>

#include "app/prices/price_periods.h"

namespace qz4 {

// The position's PREIS record: its text, billable ("A"), stamped today
// with writer in ERF.SB$. The number of failed writes (0 or 1).
int write_imported_position(const position_key& key, const std::string& text, const std::string& writer);

// A price period as exact decimals: count, factor (millionths), points,
// point value (cents per point, millionths), unit price (millionths),
// total (cents).
struct imported_period {
    int32_t from = 0;
    int64_t count = 1, factor = 1000000, points = 0, point_value = 0, unit_price = 0, total = 0;
};

// The period of the position written just before: open, current ("A"),
// stamped as its PREIS record; a period stored under its date keeps its
// service-kind group. The position's earlier periods are then closed. The
// number of failed writes (0 or 1).
int write_imported_period(const position_key& key, const imported_period& period);

} // namespace qz4
