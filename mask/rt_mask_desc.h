#pragma once
// The short descriptor of a field defined while the program runs (the
// framework's own dialog boxes build their fields from it) and its
// conversion into a field descriptor.
//
// COLUMNS of a run-time descriptor (0-based; at least 36 characters)
//   0      kind: E input, S today's date, B / P button, R radio, C check box
//          (upper case only)
//   1-2    row in the window            3-4  column in the window
//   5-6    decimals (forms 2, 4)        7    negatives allowed J/N (forms 2, 4)
//   8      J/N, goes to column 10       9    colour class D E I M N S U
//   10     enabled J/N                  11   I/A, goes to column 14
//   12     case A/G/K (forms 1, 3)      13   any character J/N (forms 1, 3)
//   14     blank or digit, key units (forms 3, 4)
//   15     leave when full J/N
//   16-35  two area texts of ten characters (allowed characters, forms 1, 3)
//   36-    picture; for R and C one character, then the caption
// The letters of columns 7-15 are taken in either case and stored in upper
// case.
//
// Forms: 1 text input, 2 numeric input (both check the variable's length
// against the width), 3 text, 4 numeric. An input field becomes kind "D"
// in forms 1 and 2 and kind "H" in forms 3 and 4.
#include <string>

#include "runtime/str_obj.h"

namespace wolm {

// Result codes of the run-time mask services and the input line.
constexpr int rt_no_room = 6100;
constexpr int rt_bad_kind = 6101;
constexpr int rt_bad_row = 6102;
constexpr int rt_bad_column = 6103;
constexpr int rt_bad_length = 6104;
constexpr int rt_decimals_too_many = 6105;
constexpr int rt_decimals_differ = 6106;
constexpr int rt_decimal_twice = 6107;
constexpr int rt_bad_negative = 6108;      // 6108..6116: columns 7..15
constexpr int rt_bad_blink = 6109;
constexpr int rt_bad_colour = 6110;
constexpr int rt_bad_enabled = 6111;
constexpr int rt_bad_io_mark = 6112;
constexpr int rt_bad_case = 6113;
constexpr int rt_bad_char_class = 6114;
constexpr int rt_bad_key_digit = 6115;
constexpr int rt_bad_auto_leave = 6116;
constexpr int rt_bad_descriptor = 6117;    // too short, or a date picture not accepted
constexpr int rt_run_no_window = 6118;
constexpr int rt_run_no_fields = 6119;
constexpr int rt_run_busy = 6120;
constexpr int rt_define_busy = 6121;
constexpr int rt_nesting_full = 6124;

// Shortest run-time descriptor: columns 0-35 (an empty picture).
constexpr int runtime_desc_min_length = 36;

// The field descriptor built by the last conversion. Every conversion
// replaces it, a failed one too.
extern std::string runtime_desc_buffer;

// Checks the run-time descriptor and converts it into a field descriptor
// (in runtime_desc_buffer). form 1..4; icon goes to columns 36-37; variable
// is only read in forms 1 and 2 (its length must equal the picture's
// width; null counts as empty); decimal_char's first character is the
// decimal mark of forms 2 and 4; entry and exit routine numbers go to
// columns 29-34. Rows and columns are checked against the current level's
// window (the screen on level 0). 0, or the first error code met.
int __msk_parse_runtime_desc(const str_obj* descriptor, int form, int icon, const str_obj* variable,
                             const char* decimal_char, int entry_routine, int exit_routine);

// A run-time descriptor with its column (columns 3-4) replaced by the
// column's last two digits: the dialog boxes place their buttons by the
// window's width.
std::string msk_runtime_desc_at(const char* model, int column);

} // namespace wolm
