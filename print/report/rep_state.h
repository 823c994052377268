#pragma once
// The state of a report run: what field routines may read (page, line,
// section), what they answer (rep_status), and the generator's own work
// data for the run under way.
#include <string>
#include <vector>

#include "print/report/rep_layout.h"

namespace wolm {

// Set by the layout before a run: lines per page and columns per line.
extern int rep_page_lines;
extern int rep_page_columns;

extern int rep_running;
extern char rep_section;     // the section printing now, ' ' outside
extern double rep_line;      // lines on the page so far
extern double rep_page;      // the page number
// A field routine's answer: 0 print, 1 skip the line, 2 skip the rest of
// the section, 3 print blanks (and count nothing), 99 end the report. A
// detail section that keeps its lines back (a layout with group fields)
// prints nothing of a record skipped (2) or ending the report (99).
extern int rep_status;

// One accumulator's values: the total, the part of the current record,
// and the extremes before the current record.
struct rep_total {
    double sum = 0, record_sum = 0;
    double count = 0, record_count = 0;
    double max = 0, max_before = 0;
    double min = 0, min_before = 0;
    bool has_max = false, has_max_before = false;  // a value was taken
    bool has_min = false, has_min_before = false;
};

// A line kept back while a record's detail section prints (group fields).
struct rep_stored_line {
    int index = 0;  // template line number (1-based), -1 an empty line
    std::string text;
    int style = 0;
};

struct rep_run_data {
    const rep_layout* layout = nullptr;
    std::vector<std::string> lines;    // the template lines of this run
    std::vector<rep_field> fields;     // the parsed descriptors
    std::vector<int> source;           // per descriptor: the descriptor it accumulates, -1 none
    std::vector<int> total_of;         // per descriptor: its accumulator slot, -1 none
    std::vector<int> group_of;         // per descriptor: its group slot, -1 none
    std::vector<rep_total> totals;
    std::vector<std::string> compare;  // group compare buffers (empty: no value yet)
    int header_lines = 0;              // 'K' template lines
    int top_of_page = 0;               // rep_line after the page header
    int shaded_rows = 0;               // lines of shaded sections printed on this page
    int group_change = 0;
    int lines_after_change = 0;
    bool store_mode = false;
    std::vector<rep_stored_line> stored;  // the first 100 lines of a record
    int stored_count = 0;                 // lines of the record, spilled ones included
    std::string spill_name;
    int spill_fd = -1;
    int output = -1;          // the output's channel handle
    bool output_enabled = false;
};
extern rep_run_data rep_run_state;

} // namespace wolm
