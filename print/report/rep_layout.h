#pragma once
// A report layout: template lines and print-field descriptors, as the
// application's report layouts give them to the report generator.
//
// Template line: character 1 the section ('K' page header, 'D' detail, once
// per record, 'W' group change, 'E' end of report, 'F' page footer),
// characters 2-3 the line number within the section, from character 4 the
// text, one character per print column. Lines of a section follow each
// other. Bytes 1..31 are control codes for umlauts and line-drawing
// characters, replaced at the start of every run (10 and 26 stay).
//
// Print-field descriptor, character positions from 0:
//   0-1   line number of its template line     4-6   width n of the value
//   7-8   decimals d                           11    kind: 'D' record field,
//         'H' program variable, 'Z' sum reset after printing, 'S' running
//         sum, 'X' maximum, 'I' minimum, 'A' count
//   12    'J': a group field (a change of its value is a group change)
//   17    section letter                       18-20 print column (1-based)
//   29-31 field routine called first (000 none)
//   32-34 'J': bold, italic, underline on a printer through the driver
//   35    value type: 'A' text, 'N' number, 'D' date
//   36-37 group field: lines left after a group change, 99 a new page
//   38-   picture up to the first blank; after it an optional extension:
//         line height (4 digits, twips), character width (4), right-aligned
//         'J', centred 'J', then a font face to the end
// Picture characters: for 'A' '&' takes the next character of the value;
// for 'N' and 'D' '$', '#' and '^' take the next digit, '.', ',', '-' and
// blanks are separators; other characters are copied.
//
// Values, one per descriptor: kind 'D' the text of a record field (digits
// with d implied decimals for numbers); 'H' a text variable (type 'A') or a
// number; the accumulator kinds point at the value of the field they
// accumulate.
#include <string>

#include "runtime/str_obj.h"

namespace wolm {

struct rep_value {
    str_obj* text = nullptr;   // kind 'D', or kind 'H' of type 'A'
    double* number = nullptr;  // kind 'H' of the types 'N' and 'D'
    bool operator==(const rep_value&) const = default;
};

struct rep_layout {
    const char* const* descriptors = nullptr;
    const rep_value* values = nullptr;
    int descriptor_count = 0;
    const char* const* templates = nullptr;
    int template_count = 0;
    int (*dispatch)(int routine) = nullptr;  // runs a field routine by number
    int* nav_request = nullptr;              // cleared around every field routine
    int detail_lines = 0;  // lines one record needs, kept together on a page
    int group_lines = 0;   // lines of the closing 'W' section
    int end_lines = 0;     // lines of the 'E' section
    int footer_lines = 0;  // lines of the 'F' section
    std::string print_file;  // blank: the LPRINT printer
    int data_file = 0;       // the file read record by record; 0 none
    int key = 0;
    int backwards = 0;       // 1: read backwards from the key
};

// The fields of a descriptor.
struct rep_field {
    int line = 0;
    int width = 0;
    int decimals = 0;
    char kind = ' ';
    bool group = false;
    char section = ' ';
    int column = 0;
    int routine = 0;
    bool bold = false, italic = false, underline = false;
    char type = ' ';
    int group_lines = 0;
    std::string picture;
    bool has_extension = false;
    int ext_line_height = 0;
    int ext_char_width = 0;
    bool ext_right = false;
    bool ext_centred = false;
    std::string ext_face;
};

rep_field rep_parse_field(const char* descriptor);

// The number of the digits at the position (at most count of them; other
// characters read as 0).
int rep_digits_at(const char* text, std::size_t at, std::size_t count);

} // namespace wolm
