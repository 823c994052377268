#pragma once
// The premium statement: what a household paid to its private insurers in
// one calendar year, tariff by tariff and month by month, from the tariff
// assignments of its PKV contract periods. M35 shows it in lists; the
// billing export appends it to its file. It reads BEMPF, PKVZEIT, PVTARBER
// and PVTARIF and writes no data file.
//
// Input: KJ (the year), BNR_VON (the entitled person), NACH_TARIFZEIT_s and
// NUR_RUECK_s ("X" when set). Output: the month rows in text_array_medium
// (1..month_rows, then the total row) and, with NACH_TARIFZEIT_s "X", the
// period rows in text_array_large (1..period_rows, the total row last).
#include <cstdint>

#include "app/frame/prog_vars.h"
#include "runtime/str_obj.h"

namespace qz4 {

// The chosen person: number, family code; the options of M35.
extern double BNR_VON;
extern wolm::str_obj BH_BER_VON_s;
extern wolm::str_obj NACH_MONATEN_s, NACH_TARIFZEIT_s, NUR_RUECK_s;

// Who runs the statement; they differ in their checks and messages only.
enum class premium_variant {
    mask,      // M35 (routine 699): checks the year, shows the lists
    export_a,  // the export's block A (913): tells a missing contract, tariff or insurer number
    export_b,  // the export's block B (961, 962): quiet like M35, but no year check
};

// The lists of the last statement; they stay until the next one.
struct premium_lists {
    int month_rows = 0;       // without the total row
    int64_t total_cents = 0;
    int period_rows = 0;      // with the total row; 0 when none was built
};
extern premium_lists premium_result;

// At most this many month rows: the total row takes the list's last cell.
constexpr int premium_month_rows_max = text_array_medium_last - 1;

// Runs the statement. Every member of the person's household (BEMPF key
// 1) is walked with its contracts: the latest begun on or before 1
// January of KJ (else its first), then the later ones; each contract's
// assignments give their months (premium_month.h). A statement that
// would give more month rows than the list holds stops there and says
// so. The lists are emptied first.
void premium_statement(premium_variant variant);

// Registers the statement's routines (699, 913, 961, 962) and the
// export's premium blocks (855, 947).
void premium_statement_register();

} // namespace qz4
