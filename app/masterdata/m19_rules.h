#pragma once
// The rules of M19 apart from the mask: the rule's key, the interval
// names, the date refusals, what each kind enables, the save's checks and
// the overlap with a stored rule.
#include <string>
#include <vector>

namespace qz4 {

// The ZEIT key of the rules of the current person and contract period:
// type "SY" + the rule type, subtype "EIGAN" (or "BEIRU" under the
// premium-refund frame), the person's number as ten digits and family
// code, the insurer. The valid-from date is left as it is.
void m19_set_rule_key();

// The first stored rule of the current person and insurer that begins
// inside the contract term [contract_begin, contract_end] (0 = open) read
// into the ZEIT record; false, with the record cleared to the rule key and
// no dates, when there is none.
bool m19_read_stored_rule(double contract_begin, double contract_end);

// "Kalenderjahr", "Quartal", "Monat", "Woche", "Tag" for the interval codes
// K, Q, M, W, T; "" for any other.
std::string m19_interval_name(const std::string& code);

// The refusal of a valid-from or valid-to date against the contract term
// (dates yyyymmdd, 0 = none or open); "" when it is taken.
std::string m19_from_refusal(long from, long contract_begin, long contract_end);
std::string m19_to_refusal(long to, long from, long contract_begin, long contract_end);

// What choosing a kind (K, Q, F, T) does to the mask.
struct m19_kind_fields {
    bool reset_amount = false, reset_percent = false;
    std::vector<int> enabled, disabled;
    int cursor = 0;
};
m19_kind_fields m19_fields_of_kind(const std::string& kind);

// The first failing check of a save: its message and the field the cursor
// goes to (0: it stays). An empty message when every check passes.
struct m19_refusal {
    std::string text;
    int field = 0;
};
m19_refusal m19_save_check(const std::string& rule_type, long from, const std::string& interval,
                           const std::string& kind, double amount, double percent);

// A stored rule [stored_from, stored_to] (0 = open) that a new rule
// starting at `from` falls into: "1-…" for a closed one, "2-…" for an open
// one; "" when it does not (only rules starting earlier count).
std::string m19_overlap(long stored_from, long stored_to, long from);

} // namespace qz4
