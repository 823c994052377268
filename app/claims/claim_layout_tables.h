#pragma once
// The six report layouts of the claims as constant tables: template lines
// (box characters as the generator's control codes), print-field
// descriptors, and per descriptor the variable or record field whose value
// it prints, with the page geometry and the data file each layout reads.
//
//   1 "R52" receipt list          4 "R55" control sheet
//   2 cover letter (aid office)   5 "R56" transport-cost annex
//   3 cover letter (PKV)          6 "R58" single positions
#include "runtime/str_obj.h"

namespace qz4 {

// What a descriptor's value is: a field of a data file's record
// variables, a text or number variable, or one of the three values the
// run itself supplies (today as DD.MM.YY, the clock time HH:MM:SS taken
// fresh when printed, the page number).
enum class binding_kind { record, text, number, today, time, page };

struct claim_binding {
    const char* name;  // as the layout's description names it ("ABR.BEL.NR", "today", "claim_title")
    binding_kind kind;
    int file;   // binding_kind::record: the data file and field number
    int field;
    wolm::str_obj* text;
    double* number;
};

struct claim_layout_table {
    const char* const* templates;
    int template_count;
    const char* const* descriptors;
    const claim_binding* bindings;  // one per descriptor
    int descriptor_count;
    int data_file;  // read forwards on this key (numbered from 0)
    int key;
    int page_lines, columns;
    int detail_lines, group_lines, end_lines, footer_lines;
};

constexpr int claim_layout_count = 6;
// Layout n is claim_layout_tables[n - 1].
extern const claim_layout_table claim_layout_tables[claim_layout_count];

} // namespace qz4
