#pragma once
// M38, the position query (mask index 34): the positions of the receipts
// selected by up to eight conditions. Condition 0 is the household (its
// main beneficiary), conditions 1 to 7 the family member, the insurer, the
// tariff, the service type, the service kind, the position and the year,
// each with an operator "=" or "#" (app/receipts/position_query.h holds the
// values and operators the test of a position reads). The conditions are
// kept per user in the settings file. "START" lists the positions found
// with a sum row and writes them to "abrp.csv" in the user's folder;
// "ABRP-alle" lists every position of the file.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m38_index = 34;

// The button captions.
extern wolm::str_obj B_38_STAMM_s, B_SEL_1_s, B_SEL_2_s, B_SEL_3_s, B_SEL_4_s, B_SEL_5_s, B_SEL_6_s, B_SEL_KJ_s;
extern wolm::str_obj B_CHANGE_1_s, B_CHANGE_2_s, B_CHANGE_3_s, B_CHANGE_4_s, B_CHANGE_5_s, B_CHANGE_6_s,
    B_CHANGE_7_s;
extern wolm::str_obj B_38_START_s, B_38_SEL_s, B_38_BEREINIG_s;
// The texts shown beside the values of conditions 2 to 6.
extern wolm::str_obj SEL_WERT_BEZ_2_s, SEL_WERT_BEZ_3_s, SEL_WERT_BEZ_4_s, SEL_WERT_BEZ_5_s, SEL_WERT_BEZ_6_s;

// Fields of M38.
namespace m38 {
constexpr int main_button = 1, number = 2, name = 3;
constexpr int member_button = 4, member_operator_button = 5, member_operator = 6, member_code = 7;
constexpr int member_name = 8, member_first_name = 9;
constexpr int insurer_button = 10, insurer_operator_button = 11, insurer_operator = 12, insurer = 13,
              insurer_text = 14;
constexpr int tariff_button = 15, tariff_operator_button = 16, tariff_operator = 17, tariff = 18, tariff_text = 19;
constexpr int type_button = 20, type_operator_button = 21, type_operator = 22, type = 23, type_text = 24;
constexpr int kind_button = 25, kind_operator_button = 26, kind_operator = 27, kind = 28, kind_text = 29;
constexpr int position_button = 30, position_operator_button = 31, position_operator = 32, position = 33,
              position_text = 34;
constexpr int year_button = 35, year_operator_button = 36, year_operator = 37, year = 38;
constexpr int start_button = 39, all_button = 40, cleanup_button = 41;
}

// The export file of the query: "abrp.csv" in the user's folder (program
// path).
std::string m38_export_file();

// The builder of mask index 34 (no after-build routine).
int m38_build_mask();

// The cursor goes to field f of M38 (the routine then ends).
void m38_goto(int field);

// Registers the builder and the routines 314-333 and 710-714.
void m38_register();
// Registers the routines of the query run (331, 711-713) and the lists of
// all positions (332, 714) and the clean-up button (333).
void m38_run_register();
void m38_lists_register();

} // namespace qz4
