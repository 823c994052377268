#pragma once
// What the dictionary derives from the layout rows of a data file
// (app/dictionary/dd_layouts.h) and serves to the engine and the runtime: the field
// descriptor texts, the width list of INIT RECORD, the conversion list of
// the record packer, the keys resolved to their fields, the key layout text
// and the compiled key description handed to OPEN.
#include <cstdint>

#include "app/dictionary/dd_layouts.h"
#include "db/record_pack.h"

namespace qz4 {

constexpr int dd_max_segments = 8;        // VOTODO's keys have 7 segments
constexpr int dd_field_desc_size = 32;    // "N010002;RE.NETTO" and its NUL
constexpr int dd_key_text_size = 512;     // key layout or key description and NUL

// One key segment: the record variable (field number) it takes, its length,
// and whether a zero date contributes eight blanks instead of its digits
// (date fields of type 'D' files). field is 0 when the layout names no field.
struct dd_key_segment {
    int16_t field;
    int16_t length;
    bool blank_zero_date;
};

struct dd_compiled_key {
    int32_t length;  // the sum of the segment lengths
    int32_t segment_count;
    dd_key_segment segments[dd_max_segments];
};

struct dd_compiled_file {
    // field_desc[i - 1]: "N010002;RE.NETTO", "A035;NAME$", "D008;GEB.DAT".
    char field_desc[dd_max_fields][dd_field_desc_size];
    // INIT RECORD widths: w blanks for a text field, -n "0" for numbers and
    // dates, n being the digits the variable holds.
    int32_t init_widths[dd_max_fields];
    // Type 'D' conversion list: width and decimals (-1 text or date).
    wolm::record_field_spec conversion_list[dd_max_fields];
    // Type 'E' conversion list: the widths.
    int32_t own_widths[dd_max_fields];
    dd_compiled_key keys[dd_max_keys];
    // The keys' layouts, each followed by ';'.
    char key_layout[dd_key_text_size];
    // Record length, then per key "|", its length and its segments, each
    // 0x7F, position, "}" and length, contiguous segments merged.
    char key_desc[dd_key_text_size];
};

// The derived description of data file n. Precondition: 1 <= n <= 31. The
// descriptions are built on first use and live for the whole run.
const dd_compiled_file& dd_compiled(int n);

// Fills out with the key description for a record length and a key layout
// text in the form of dd_compiled_file::key_layout ("N,2,9;A,11,50;").
// out holds dd_key_text_size bytes; a description that would not fit is cut
// there. Returns the number of keys.
int dd_compile_key_desc(int32_t record_length, const char* key_layout, char* out);

} // namespace qz4
