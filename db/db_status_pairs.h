#pragma once
// The status pairs the database layer leaves, by name: the code and sub-code
// of db_status.h put together as the engine and the statements report them.
// ok() is success; the functions give the pairs that carry a system error
// number as sub-code.
#include <cstdint>

#include "db/db_status.h"
#include "runtime/status_pair.h"

namespace wolm {

struct db_pair {
    int32_t code;
    int32_t sub_code;
};

constexpr db_pair ok()
{
    return {db_ok, 0};
}

// Opening, creating, closing (code 1071, 1042).
constexpr db_pair st_already_open{db_open_failed, db_already_open};            // 1071/901
constexpr db_pair st_file_not_open{db_open_failed, db_not_open};               // 1071/902
constexpr db_pair st_nothing_there{db_open_failed, 904};                       // 1071/904: no file of the set exists
constexpr db_pair st_create_collision{db_open_failed, db_create_collision};    // 1071/906
constexpr db_pair st_held_exclusively{db_open_failed, db_exclusive};           // 1071/907
constexpr db_pair st_definition_broken{db_open_failed, db_definition_broken};  // 1071/908
constexpr db_pair st_index_broken{db_open_failed, db_index_broken};            // 1071/912
constexpr db_pair st_structure_changed{db_open_failed, db_structure_changed};  // 1071/914
constexpr db_pair st_definition_missing{db_open_failed, db_definition_missing};  // 1071/915
constexpr db_pair st_type_mismatch{db_open_failed, db_type_mismatch};          // 1071/916
constexpr db_pair st_dbase_structure{db_open_failed, db_dbase_structure};      // 1071/918
constexpr db_pair st_data_file_missing{db_open_failed, db_data_file_missing};  // 1071/920
constexpr db_pair st_no_user_slot{db_open_failed, 925};                        // 1071/925
constexpr db_pair st_node_size{db_bad_page_size, db_node_size};                // 1042/905

// Commands and their arguments (1041, 1021, 1031).
constexpr db_pair st_key_length{db_bad_command, db_key_length};                // 1041/903
constexpr db_pair st_syntax{db_bad_command, db_syntax};                        // 1041/909
constexpr db_pair st_wrong_command{db_bad_command, db_wrong_command};          // 1041/910
constexpr db_pair st_invalid_file_number{db_bad_command, db_invalid_file_number};  // 1041/919
constexpr db_pair st_no_secondary_key{db_bad_command, db_no_secondary_key};    // 1041/921
constexpr db_pair st_not_current_key{db_not_current_key, 0};                   // 1021/0
constexpr db_pair st_undefined_file{db_undefined_file, db_invalid_file_number};  // 1031/919

// Records and keys.
constexpr db_pair st_not_found{db_not_found, 0};                               // 1051/0, also end of a key order
constexpr db_pair st_duplicate{db_duplicate, 0};                               // 1061/0
constexpr db_pair st_not_locked{db_not_locked, 0};                             // 1062/0
constexpr db_pair st_read_only{db_read_only, 0};                               // 1063/0
constexpr db_pair st_changed_meanwhile{db_changed, db_record_changed};         // 1065/926
constexpr db_pair st_deleted_meanwhile{db_changed, db_record_deleted};         // 1065/927
constexpr db_pair st_read_refused{db_refused, 0};                              // 1098/0
constexpr db_pair st_locked_at_once{db_locked, 0};                             // 1901/0: a browse read found the record locked
constexpr db_pair st_no_memory{db_no_memory, db_out_of_memory};                // 1014/911

// The index and the reorganisation.
constexpr db_pair st_index_damaged{db_system_error, 0};                        // 2000/0
constexpr db_pair st_repair_declined{db_reorganise, db_index_broken};          // 1090/912
constexpr db_pair st_reorganise_abandoned{db_reorganise, db_reorganise_abandoned};  // 1090/917
constexpr db_pair st_reorganise_out_of_step{1999, 9999};                       // 1999/9999

// The entry of a record to remove is missing from key key_index + 1.
constexpr db_pair entry_missing(int key_index)
{
    return {db_not_found, 800 + key_index};  // 1051/800 + key index
}

// Pairs with a system error number err as sub-code.
constexpr db_pair open_error(int err)
{
    return {db_open_failed, err};  // 1071/err: a file of the set cannot be opened or created
}
constexpr db_pair create_write_error(int err)
{
    return {db_create_write, err};  // 1072/err
}
constexpr db_pair definition_write_error(int err)
{
    return {db_definition_write, err};  // 1097/err
}
constexpr db_pair header_read_error(int err)
{
    return {db_header_read, err};  // 1903/err
}
constexpr db_pair header_write_error(int err)
{
    return {db_header_write, err};  // 1904/err
}
constexpr db_pair lock_given_up(int err)
{
    return {db_locked, err};  // 1901/err: the user gave up waiting for a lock
}
constexpr db_pair io_error(int err)
{
    return {db_system_error + err, err};  // 2000 + err / err
}

// The statements' status pair := status.
inline void db_set_status(db_pair status)
{
    status_set(status.code, status.sub_code);
}

// The statements' status pair is the pair given.
inline bool db_status_is(db_pair status)
{
    return status_pair.code == status.code && status_pair.sub_code == status.sub_code;
}

// The statements' status pair is 0/0.
inline bool db_status_ok()
{
    return status_pair.code == 0 && status_pair.sub_code == 0;
}

} // namespace wolm
