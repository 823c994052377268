#pragma once
// The positions of a receipt tested against the position query's
// conditions and written to its export "abrp.csv": the conditions (an
// operator "=" or "#" and a value each), the hit flag of the position being
// tested, the running count and sums of the rows listed, and the two
// routines that the query runs per receipt (877) and per position (922).
#include <string>
#include <vector>

#include "runtime/str_obj.h"

namespace qz4 {

// Conditions 1..6: operator and value; condition 7 the receipt year.
//   1 ABR.BHE.BER$   2 ABR.PKV.UNR$   3 ABRP.PV.TV$   (compared as stored)
//   4 ABRP.LEI.TYP$  5 ABRP.LEI.ART$  6 ABRP.LEI.UART$ (trailing blanks cut)
//   7 ABRP.BEL.KJ against SEL_WERT_7 (0: no condition)
// A blank value tests nothing; an operator other than "=" and "#" neither.
extern wolm::str_obj H_BED_1_s, H_BED_2_s, H_BED_3_s, H_BED_4_s, H_BED_5_s, H_BED_6_s, H_BED_7_s;
extern wolm::str_obj SEL_WERT_1_s, SEL_WERT_2_s, SEL_WERT_3_s, SEL_WERT_4_s, SEL_WERT_5_s, SEL_WERT_6_s;
extern double SEL_WERT_7;

// "X" before a position is tested; the test empties it on a mismatch.
extern wolm::str_obj query_hit_flag;
// What the running query has found, reset when its scan begins: the
// positions found so far, the sums of their gross amounts, aid refunds and
// PKV refunds; shared_list_count holds the rows listed of them.
struct position_query_result {
    double query_hit_count = 0, query_sum_gross = 0, query_sum_aid = 0, query_sum_pkv = 0;
};
extern position_query_result query_result;

// The most positions the result list shows: its rows and the sum row fill
// the long list rows 1..50000. The export file and the sums take every
// position found.
constexpr int query_listed_max = 49999;

// The channel the export lines are printed to.
constexpr int query_export_channel = 1;

// The 30 fields of the position in the ABRP variables: the receipt's
// family code and first name from ABR, the price text and the provider's
// name as given.
std::vector<std::string> position_export_fields(const std::string& price_text, const std::string& provider_name);

// The export line of the fields: joined by ";", a field holding ";", a
// double quote or a line break between double quotes (quotes doubled), so
// every reader finds the 30 columns; the texts of the records kept from
// starting a formula (app/frame/spreadsheet_cell.h). An empty date is an empty
// field.
std::string position_export_line(const std::vector<std::string>& fields);

// The row of the result list: the fields joined by ";", a ";" inside a
// field shown as ",", since the list splits its columns at every ";".
std::string position_list_row(const std::vector<std::string>& fields);

// Prints one line (code page 850) to the export channel in the Windows
// code page; "2.Ausgabefehler" with its reason when that fails.
void query_print_line(const std::string& line);

// A position code of service kind "RP" as the lists show it: the number at
// its start without leading zeros, left-aligned in ten places ("0012" gives
// "12        ").
std::string rp_code_text(const std::string& code);

// The price position of the position in the ABRP variables (its type,
// kind, contract and code) read into PREIS; a cleared record when missing.
void read_position_price();

// The provider of the receipt in the ABR variables (ABR.LER) read into
// PART; a cleared record when missing. Its name: first name, " ", name.
std::string read_receipt_provider();

// 922: the conditions applied to the receipt and position in the ABR and
// ABRP variables; every mismatch empties query_hit_flag. 1.
int m38_test_position();

// 877: every position of the receipt in the ABR variables tested; each hit
// other than a balancing position ("Diff-Ausgl") counted, summed, put into
// the long list rows (the first query_listed_max of them) and printed to
// the export channel. 1.
int m38_collect_receipt_positions();

// A run of the query over many receipts, while an object of this class
// lives (an abandoned action ends it too): the provider and the price of a
// position come from memory once read, as the same few providers and
// codes recur in every receipt. Outside a run every position reads them.
class position_query_run {
public:
    position_query_run();
    ~position_query_run();
    position_query_run(const position_query_run&) = delete;
    position_query_run& operator=(const position_query_run&) = delete;
};

// Registers 877 and 922.
void position_query_register();

} // namespace qz4
