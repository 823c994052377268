#pragma once
// One line of the delimited export (db/db_export.h), made straight from a
// record as the engine reads it: each field's bytes are taken where the
// field lies in the record, as the field's record variable would hold them
// once unpacked (db/record_pack.h), and written by the value rules of
// db/db_export_value.h, converted from code page 850 to Windows-1252 and
// quoted where a value needs it. The line is the one the record variables
// would give, without unpacking the record into them.
#include <cstdint>
#include <string>
#include <vector>

#include "db/db_export_value.h"
#include "db/record_pack.h"
#include "runtime/str_obj.h"

namespace wolm {

struct export_line_field {
    export_field field;
    int32_t offset = 0;             // the field's first byte in the record
    record_field_spec spec{0, -1};  // a dBASE number: the packer's form of it
    bool packed_number = false;
};

// How the lines of one file are made.
struct export_line_form {
    std::vector<export_line_field> fields;
    char separator = ';';
    std::string picture;  // dates: "" as stored, else formatted by it
    export_conversion conversion;
    // The most bytes one line takes (every value quoted with every byte a
    // quote, the separators and CR LF).
    std::size_t most = 0;
};

// The form of the lines of records of record_length bytes whose fields the
// descriptors give, in order ("N010002;RE.NETTO", db_export_value.h). In a
// dBASE record (dbase) the fields follow the deletion byte and numbers
// (type N) are held in the packer's form; in the engine's own layout they
// start at the first byte and are held as they stand. False when the
// fields do not fit the record or a dBASE number has more decimals than
// places: then the descriptors do not describe the record, and only
// db_export_variables_line may use the form.
bool db_export_line_form(const std::vector<const char*>& descriptors, bool dbase, int32_t record_length,
                         char separator, const char* picture, export_line_form& form);

// Writes the line of the record (record_length bytes) at to, which has
// room for form.most bytes: the values joined by the separator, then CR
// LF; nothing when the values come out as an empty line. Returns the end.
char* db_export_record_line(char* to, const export_line_form& form, const char* record);

// The line of the record variables vars[1..] as they stand (a handler run
// after a read may have changed them), written at to like a record's line;
// to has room for db_export_variables_room bytes. Returns the end.
std::size_t db_export_variables_room(const export_line_form& form, str_obj* const* vars);
char* db_export_variables_line(char* to, const export_line_form& form, str_obj* const* vars);

} // namespace wolm
