// Tariff assignments of contract periods.
#include "app/masterdata/md_tariff_assignment.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/money_cents.h"

namespace qz4 {

namespace {

// Looks at the record in the variables; all four parts must match, because one person may have
// several periods with the same insurer.
bool of_period(const tariff_period& p)
{
    return field_text(dd_pvtarber, pvtarber::pkv_nr_s) == p.insurer &&
           field_number(dd_pvtarber, pvtarber::bhnr) == p.person &&
           field_text(dd_pvtarber, pvtarber::ber_s) == p.code && field_number(dd_pvtarber, pvtarber::von) == p.begin;
}

// Positioned on the period's first assignment in key-2 order; false when
// it has none.
bool first_of_period(const tariff_period& p)
{
    md_assignment_key(p, "");
    return md_start(dd_pvtarber, 2) && of_period(p);
}

// Person, code and begin stay cleared, so a start by key 1 comes out ahead of the tariff's first
// assignment.
void tariff_key(const std::string& insurer, const std::string& tariff)
{
    app_init_record(dd_pvtarber);
    set_field(dd_pvtarber, pvtarber::pkv_nr_s, insurer);
    set_field(dd_pvtarber, pvtarber::tarif_s, tariff);
}

bool of_tariff(const std::string& insurer, const std::string& tariff)
{
    return field_text(dd_pvtarber, pvtarber::pkv_nr_s) == insurer &&
           field_text(dd_pvtarber, pvtarber::tarif_s) == tariff;
}

} // namespace

// Clearing the whole record first matters beyond the key: md_new_assignment writes it as it
// stands, and its end, premium and waiting mark come from here.
void md_assignment_key(const tariff_period& p, const std::string& tariff)
{
    app_init_record(dd_pvtarber);
    set_field(dd_pvtarber, pvtarber::pkv_nr_s, p.insurer);
    set_field(dd_pvtarber, pvtarber::tarif_s, tariff);
    set_field_number(dd_pvtarber, pvtarber::bhnr, p.person);
    set_field(dd_pvtarber, pvtarber::ber_s, p.code);
    set_field_number(dd_pvtarber, pvtarber::von, p.begin);
}

bool md_assignment_exists(const tariff_period& p, const std::string& tariff)
{
    md_assignment_key(p, tariff);
    return md_read(dd_pvtarber);
}

// Does not look whether the assignment is already stored; md_assignment_exists answers that
// beforehand.
bool md_new_assignment(const tariff_period& p, const std::string& tariff)
{
    md_assignment_key(p, tariff);
    md_stamp(dd_pvtarber, pvtarber::erf_dat, pvtarber::erf_sb_s);
    return md_write(dd_pvtarber);
}

// The entries are copies, so a caller may read and write PVTARBER while going through them. Within
// the loop nothing else may move the file, since md_next goes on from the current record.
std::vector<assignment_entry> md_period_assignments(const tariff_period& p)
{
    std::vector<assignment_entry> out;
    for (bool ok = first_of_period(p); ok && of_period(p); ok = md_next(dd_pvtarber, 2))
        out.push_back({field_text(dd_pvtarber, pvtarber::tarif_s), md_cents_of_field(dd_pvtarber, pvtarber::mo_beit),
                       field_text(dd_pvtarber, pvtarber::anwar_tv_s)});
    return out;
}

// Premiums of 1250 and 800 cents give 2050; a period without assignments gives 0. PVTARBER is
// moved.
int64_t md_period_premium_sum(const tariff_period& p)
{
    int64_t sum = 0;
    for (const assignment_entry& e : md_period_assignments(p))
        sum += e.premium_cents;
    return sum;
}

int md_end_period_assignments(const tariff_period& p, double end)
{
    // The keys first: every write then reads its own record afresh.
    int failed = 0;
    for (const assignment_entry& e : md_period_assignments(p)) {
        md_assignment_key(p, e.tariff);
        // The read brings premium, waiting mark and stamp back into the variables, so the write
        // changes the end alone. A record that can no longer be read counts as failed, like a
        // refused write.
        if (md_read(dd_pvtarber)) {
            set_field_number(dd_pvtarber, pvtarber::bis, end);
            if (md_write(dd_pvtarber))
                continue;
        }
        md_statement_error(" bei write <pvtarber>!");
        ++failed;
    }
    return failed;
}

// Counts by key 1 over the insurer's tariff across persons and periods; the PVTARBER variables are
// moved.
int md_count_tariff_assignments(const std::string& insurer, const std::string& tariff)
{
    int n = 0;
    tariff_key(insurer, tariff);
    for (bool ok = md_start(dd_pvtarber); ok && of_tariff(insurer, tariff); ok = md_next(dd_pvtarber))
        ++n;
    return n;
}

void md_delete_tariff_assignments(const std::string& insurer, const std::string& tariff)
{
    // The keys are collected before the first delete, so that removing records cannot disturb the
    // walk through them.
    std::vector<tariff_period> periods;
    tariff_key(insurer, tariff);
    for (bool ok = md_start(dd_pvtarber); ok && of_tariff(insurer, tariff); ok = md_next(dd_pvtarber))
        periods.push_back({insurer, field_number(dd_pvtarber, pvtarber::bhnr), field_text(dd_pvtarber, pvtarber::ber_s),
                           field_number(dd_pvtarber, pvtarber::von)});
    // md_assignment_exists also loads the record that md_delete then removes, so the order of the
    // two calls is fixed. A failure of either shows the message and the loop goes on.
    for (const tariff_period& p : periods)
        if (!md_assignment_exists(p, tariff) || !md_delete(dd_pvtarber))
            md_statement_error(" bei delete <pvtarber>!");
}

} // namespace qz4
