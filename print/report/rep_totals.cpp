/*
 * Links accumulators to the fields that feed them and keeps their values. Setup needs the parsed
 * fields, rep_totals_record_start belongs before a record's fields are counted, and
 * rep_totals_take adds a field's value; rep_total_text turns a slot into digits. Each
 * __rep_totals_sub needs a matching __rep_totals_add, since between them the totals stand as they
 * did before the current record.
 */
#include "print/report/rep_totals.h"

#include <utility>

#include "print/report/rep_format.h"
#include "runtime/num_round.h"

namespace wolm {

namespace {

bool is_total(char kind) { return kind == 'Z' || kind == 'S' || kind == 'X' || kind == 'I' || kind == 'A'; }

// A maximum cannot be taken back by subtraction, so the values from before the record are swapped
// in; a second swap restores the current ones.
void swap_extremes(rep_total& t)
{
    std::swap(t.max, t.max_before);
    std::swap(t.has_max, t.has_max_before);
    std::swap(t.min, t.min_before);
    std::swap(t.has_min, t.has_min_before);
}

} // namespace

void rep_totals_setup(rep_run_data& run)
{
    const int count = static_cast<int>(run.fields.size());
    run.source.assign(static_cast<std::size_t>(count), -1);
    run.total_of.assign(static_cast<std::size_t>(count), -1);
    run.totals.clear();
    for (int k = 0; k < count; ++k) {
        if (!is_total(run.fields[static_cast<std::size_t>(k)].kind))
            continue;
        run.total_of[static_cast<std::size_t>(k)] = static_cast<int>(run.totals.size());
        run.totals.emplace_back();
        for (int s = 0; s < count; ++s) {
            const char kind = run.fields[static_cast<std::size_t>(s)].kind;
            // The search goes on after a match: if two fields share the value, the later one
            // becomes the source, so the total is not fed by both.
            if ((kind == 'D' || kind == 'H') && run.layout->values[s] == run.layout->values[k])
                run.source[static_cast<std::size_t>(k)] = s;
        }
    }
}

void rep_totals_take(rep_run_data& run, int descriptor, double value, char section)
{
    for (std::size_t k = 0; k < run.fields.size(); ++k) {
        if (run.source[k] != descriptor)
            continue;
        rep_total& t = run.totals[static_cast<std::size_t>(run.total_of[k])];
        switch (run.fields[k].kind) {
        case 'Z':
        case 'S':
            t.sum += value;
            if (section != 'W')
                t.record_sum += value;
            break;
        case 'X':
            // The flag lets a first value of -5 become the maximum, which a comparison with the
            // initial 0 would refuse.
            if (!t.has_max || value > t.max) {
                t.max = value;
                t.has_max = true;
            }
            break;
        case 'I':
            if (!t.has_min || value < t.min) {
                t.min = value;
                t.has_min = true;
            }
            break;
        case 'A':
            t.count += 1;
            if (section != 'W')
                t.record_count += 1;
            break;
        }
    }
}

// Only for accumulator kinds: other descriptors have slot -1.
std::string rep_total_text(rep_run_data& run, int descriptor, bool keep)
{
    const rep_field& f = run.fields[static_cast<std::size_t>(descriptor)];
    rep_total& t = run.totals[static_cast<std::size_t>(run.total_of[static_cast<std::size_t>(descriptor)])];
    double v = 0;
    switch (f.kind) {
    case 'Z':
    case 'S': v = t.sum; break;
    case 'X': v = t.has_max ? t.max : 0; break;
    case 'I': v = t.has_min ? t.min : 0; break;
    case 'A': v = t.count; break;
    }
    const std::string text = rep_number_digits(__num_round(-(f.decimals + 1), v), f.width, f.decimals);
    if (f.kind == 'Z' && !keep)
        t.sum = 0;
    return text;
}

void rep_totals_record_start(rep_run_data& run)
{
    for (rep_total& t : run.totals) {
        t.record_sum = 0;
        t.record_count = 0;
        t.max_before = t.max;
        t.has_max_before = t.has_max;
        t.min_before = t.min;
        t.has_min_before = t.has_min;
    }
}

// Example: a group summed 120 and the new record adds 30. The sum goes from 150 back to 120, a 'Z'
// field prints 120 and resets to 0, and __rep_totals_add then leaves 30 for the new group.
void __rep_totals_sub(rep_run_data& run)
{
    for (rep_total& t : run.totals) {
        t.sum -= t.record_sum;
        t.count -= t.record_count;
        swap_extremes(t);
    }
}

void __rep_totals_add(rep_run_data& run)
{
    for (rep_total& t : run.totals) {
        t.sum += t.record_sum;
        t.count += t.record_count;
        swap_extremes(t);
    }
}

} // namespace wolm
