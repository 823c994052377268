#pragma once
// The price periods (PREISZ) of one position of a price list, in the order
// of their from-dates (PREISZ key 1: type, kind, list, position, from-date).
//
// After a period is written, the position's periods are walked from the
// newest backwards: the newest is "A" (current) with its own to-date, every
// earlier one "G" (closed), ending the day before the next newer one
// starts.
#include <functional>
#include <string>

namespace qz4 {

// The key of a position: service type, price kind, price list and number
// (PREIS.LEI.TYP$, TYP$, VERTRAG$, POS$; PREISZ carries the same four).
struct position_key {
    std::string type, kind, list, number;
};

// The position in the PREIS record variables.
position_key price_position_key();

// The position's key into the PREISZ record variables (the rest stays).
void set_period_position(const position_key& position);

enum class period_order { oldest_first, newest_first };

// Puts the PREISZ record variables on the position's first period in the
// order; false when the position has none.
bool first_position_period(const position_key& position, period_order order);

// Runs step on each period of the position in the order, the PREISZ record
// variables on it; step may write the period back. The PREISZ record
// variables are left on what the walk read last.
void each_position_period(const position_key& position, period_order order, const std::function<void()>& step);

// Walks the periods of the position from the newest. every_period: every
// period is stamped (ERF.DAT today, ERF.SB$ the user) and written, as M31's
// save does; otherwise only the periods whose state or to-date changes are
// (the imports and the point-value update, which wrote the new period
// themselves). A failed WRITE shows "Fehler c, s bei write <preisz>!" and
// the walk goes on.
void walk_position_periods(const position_key& position, bool every_period);

} // namespace qz4
