#pragma once
// The assignments of tariffs to a contract period (PVTARBER), as the
// contract, tariff and assignment masks share them. A period is its
// insurer, person number, family code and begin; its assignments carry the
// period's begin in PVTARBER.VON.
#include <cstdint>
#include <string>
#include <vector>

namespace qz4 {

struct tariff_period {
    std::string insurer;  // as stored (10 characters)
    double person = 0;
    std::string code;     // family code (3 characters)
    double begin = 0;
};

// The PVTARBER variables cleared and set to the assignment's key.
void md_assignment_key(const tariff_period& p, const std::string& tariff);

// Whether the tariff is assigned to the period (read by key 1; the record
// is then in the variables).
bool md_assignment_exists(const tariff_period& p, const std::string& tariff);

// A new assignment: end 0, premium 0, no waiting mark, stamped. false when
// the write failed.
bool md_new_assignment(const tariff_period& p, const std::string& tariff);

// One assignment of the period as the carry-over keeps it.
struct assignment_entry {
    std::string tariff;
    int64_t premium_cents = 0;
    std::string waiting;  // "X" or blank
};

// The period's assignments in tariff order (key 2).
std::vector<assignment_entry> md_period_assignments(const tariff_period& p);

// The plain sum of the period's premiums in cents (every assignment, the
// waiting and ended ones included).
int64_t md_period_premium_sum(const tariff_period& p);

// Every assignment of the period gets `end`; a failed write is shown and
// the others still get it. The number of failed writes.
int md_end_period_assignments(const tariff_period& p, double end);

// Assignments of a tariff (any period) counted, and deleted one by one; a
// failed delete is shown and passed over.
int md_count_tariff_assignments(const std::string& insurer, const std::string& tariff);
void md_delete_tariff_assignments(const std::string& insurer, const std::string& tariff);

} // namespace qz4
