#pragma once
// Building the key texts of a reorganisation from the records themselves.
//
// A key's description (as the definition file holds it) is its declared
// length followed by up to ten segments, each the byte 0x7F, the 1-based
// start in the record (in a dBASE record position 1 is the deletion byte),
// "}" and the segment's length. The key text is the concatenation of the
// segments' record bytes, filled with blanks (or cut) to the declared length.
//
// Before the bytes are taken, the fields of a dBASE record that lie wholly
// inside a segment are brought into the form the statements give their keys
// (field table of the file, db/field_table.h): in a number a "." is removed
// by moving the digits before it one place right behind a leading "0",
// blanks become "0", and a "-" after the first place becomes "0" with "-" in
// the first place; a date of zeros only becomes eight blanks.
//
// The same texts are what a read through an index compares with the entry
// it came from (isam_record_key.h): a key the statements build from a
// record's variables equals the key built here from the packed record.
#include <vector>

namespace wolm {

constexpr int reorg_max_segments = 10;

struct reorg_segment {
    int start = 0;   // 1-based position in the record
    int length = 0;
};

// Where bytes of a field go in the key text: length bytes from the field's
// byte `from` (0-based) to the text's byte `to`.
struct reorg_key_piece {
    int from = 0;
    int to = 0;
    int length = 0;
};

// A number or date field of a dBASE record that lies wholly inside one of a
// key's segments, and every piece of it that a segment puts in the text.
struct reorg_key_field {
    int start = 0;   // 1-based position in the record
    int width = 0;
    char type = 'N'; // 'N' number, 'D' date
    int pieces = 0;
    reorg_key_piece piece[reorg_max_segments];
};

struct reorg_key_layout {
    int length = 0;  // declared key length (the text's length)
    int segments = 0;
    reorg_segment segment[reorg_max_segments];
    // The fields normalised in dBASE records, from the field table current
    // when the description was parsed.
    std::vector<reorg_key_field> fields;
};

// Parses a key description and notes the number and date fields of the
// current field table (db/field_table.h) that lie wholly inside one of its
// segments. 0, or -1 when it is malformed or has more than ten segments.
int reorg_parse_key(const char* description, reorg_key_layout* out);

// Writes the key text (layout.length bytes) of the record (record_length
// bytes) to out. With dbase the key's number and date fields are normalised
// first (in a copy: the record is not changed). Bytes beyond the record are
// blanks.
void reorg_key_text(const char* record, int record_length, const reorg_key_layout& layout, bool dbase,
                    char* out);

// Whether the keys of the named file (lower-cased full name without
// extension) are translated through the key collation when rebuilt: all but
// program files and the files whose name ends in "dovized?" or "wolmmli?"
// (names of at least 8 characters).
bool reorg_collates(const char* name, int program_file);

} // namespace wolm
