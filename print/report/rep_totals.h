#pragma once
// The accumulators of a report: sums ('Z' reset when printed, 'S'
// running), maxima ('X'), minima ('I') and counts ('A'), each fed by the
// detail field that shares its value. A group change prints its section
// with the totals of the group that ended: the record that started the new
// group is taken out first and put back afterwards.
#include <string>

#include "print/report/rep_state.h"

namespace wolm {

// Finds every accumulator's source field and starts the totals: sums and
// counts 0, no maximum and no minimum yet (they print as 0).
void rep_totals_setup(rep_run_data& run);
// The value of a field goes into every accumulator it feeds; in a 'W'
// section it does not count for the current record.
void rep_totals_take(rep_run_data& run, int descriptor, double value, char section);
// The accumulator's value as n digits with d implied decimals (brought to
// d + 1 decimals first); a 'Z' sum starts again at 0 unless keep is set.
std::string rep_total_text(rep_run_data& run, int descriptor, bool keep);
// The start of a record: nothing of it counted yet.
void rep_totals_record_start(rep_run_data& run);
void __rep_totals_sub(rep_run_data& run);
void __rep_totals_add(rep_run_data& run);

} // namespace wolm
