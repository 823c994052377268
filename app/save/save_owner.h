#pragma once
// What a save of several records belongs to: one receipt (its positions,
// reductions and transport record with it) or one billing. Two programs
// never save for the same owner at the same time (save_locks.h), and a save
// left unfinished names its owners in its journal (save_journal.h).
#include <string>

namespace qz4 {

enum class owner_kind : int { receipt = 1, billing = 2 };

struct save_owner {
    owner_kind kind = owner_kind::receipt;
    double year = 0;    // receipt: ABR.BEL.KJ; billing: ABRREC.KJ
    double number = 0;  // receipt: ABR.BEL.NR; billing: ABRREC.ID
    bool operator==(const save_owner& o) const
    {
        return kind == o.kind && year == o.year && number == o.number;
    }
};

inline save_owner receipt_owner(double year, double number) { return {owner_kind::receipt, year, number}; }
inline save_owner billing_owner(double year, double number) { return {owner_kind::billing, year, number}; }

// "Beleg <2024-7>", "Abrechnung <2025-3>", as the messages name an owner.
std::string owner_text(const save_owner& o);

} // namespace qz4
