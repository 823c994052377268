#pragma once
// Status pairs of the database layer and their German texts.
//
// Every database statement and engine command leaves a status pair
// (runtime/status_pair.h): a code naming the kind of failure and a sub-code
// that narrows it down or carries the system's error number. 0/0 is success.
// Codes 2001-2099 are 2000 + a system error number; sub-codes 1-99 are a
// system error number; sub-codes 901-999 are the engine's own reasons.
#include <cstddef>
#include <cstdint>

namespace wolm {

// Codes the database layer leaves.
enum db_code : int32_t {
    db_ok = 0,
    db_no_memory = 1014,         // no memory for the search buffer (/911)
    db_not_current_key = 1021,   // READ-NEXT/-PREVIOUS on another key than the current one
    db_undefined_file = 1031,    // file number without a definition (/919)
    db_bad_command = 1041,       // wrong key length, key number, command letter, file number
    db_bad_page_size = 1042,     // page size above 1024 (/905)
    db_not_found = 1051,         // no record with that key; end of the key order
    db_duplicate = 1061,         // primary key exists
    db_not_locked = 1062,        // record not read or not locked by this program
    db_read_only = 1063,         // file opened read-only
    db_changed = 1065,           // changed (/926) or deleted (/927) by another program
    db_open_failed = 1071,       // opening, creating, closing
    db_create_write = 1072,      // writing a newly created file failed
    db_reorganise = 1090,        // reorganisation failed (/912) or abandoned (/917)
    db_definition_write = 1097,  // writing the definition file failed
    db_refused = 1098,           // a before-event refused the read
    db_locked = 1901,            // record locked by another program, wait given up
    db_header_read = 1903,       // reading a dBASE header
    db_header_write = 1904,      // writing a dBASE header
    db_nul_in_record = 1905,     // record text contains a NUL byte (/922)
    db_system_error = 2000,      // + system error number, that number as sub-code
};

// The engine's reasons (sub-codes).
enum db_reason : int32_t {
    db_already_open = 901,
    db_not_open = 902,
    db_key_length = 903,
    db_node_size = 905,
    db_create_collision = 906,
    db_exclusive = 907,
    db_definition_broken = 908,
    db_syntax = 909,
    db_wrong_command = 910,
    db_out_of_memory = 911,
    db_index_broken = 912,
    db_structure_changed = 914,
    db_definition_missing = 915,
    db_type_mismatch = 916,
    db_reorganise_abandoned = 917,
    db_dbase_structure = 918,
    db_invalid_file_number = 919,
    db_data_file_missing = 920,
    db_no_secondary_key = 921,
    db_record_has_nul = 922,
    db_record_changed = 926,
    db_record_deleted = 927,
};

// Appends the German text of the pair (code, sub_code) to the NUL-terminated
// text in buffer, which holds size bytes; the caller has written its own
// message and the pair's numbers before. Every text begins with a blank.
// The first rule that applies chooses the text:
//  1. code 2001-2099: the system's text for error number code - 2000;
//  2. sub-code 1-99: the system's text for that error number;
//  3. sub-code 901-999: the reason's text; a reason without one appends nothing;
//  4. code 1062, 1063, 1098: the code's own text;
//  5. otherwise " Fehler <code> <sub-code>".
// What does not fit in size bytes is cut; the buffer stays NUL-terminated.
// A null buffer, size 0 or a buffer without a NUL in its size bytes is left
// unchanged. Result 1.
int __db_error_text(char* buffer, std::size_t size, int32_t code, int32_t sub_code);

} // namespace wolm
