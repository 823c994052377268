#pragma once
// The engine's state: one record per file number for every open file, the
// working state of the one command in progress, and the command's status.
//
// The engine runs one command at a time in one thread; the working state is
// global and reset at every entry. A file counts as open while its base name
// is set.
#include <cstdint>

#include "db/db_status_pairs.h"
#include "db/isam_change_count.h"
#include "db/isam_command.h"
#include "db/isam_index_page.h"

namespace wolm {

constexpr int isam_name_max = 260;
constexpr int isam_key_desc_max = 128;   // one key's description text
constexpr int isam_path_max = 16;        // levels of a descent

// A position in one key order: leaf page (0 = none) and entry index
// (-1 = the last entry of that page, used by the previous position).
struct isam_pos {
    uint32_t page = 0;
    int index = 0;
};

struct isam_file_t {
    char name[isam_name_max] = {};  // lower-cased full name without extension; "" = not open
    char base_name[isam_name_max] = {};  // the name as the program gave it (for messages)
    int key_count = 0;
    int key_len[isam_max_keys + 1] = {};  // stored length L per key (secondary keys + 4)
    char key_desc[isam_max_keys + 1][isam_key_desc_max] = {}; // description text per key
    char key_flags[isam_max_keys + 1] = {};  // 21 letters, NUL-terminated
    int page_size = 0;
    int record_length = 0;
    int dbase = 0;
    int program_file = 0;
    int shared = 0;    // 0 single use, 1 shared, 2 exclusive for a rebuild
    int writable = 0;
    int data_handle = -1;
    int index_handle = -1;
    int def_handle = -1;
    int data_offset = 0;  // dBASE header length, 0 for the own layout
    int data_open = 0;
    int changed = 0;      // this process has counted itself in the update counter
    // This process raised the update counter for good in this open (an
    // update given up, damage found): the close leaves it raised, so the
    // next open repairs the set.
    int abandoned = 0;
    // Counted in the unmapped changers of the index header (isam_change_count.h).
    int unmapped_counted = 0;
    int user_slot = -1;
    // How its keys are built from its records is noted (isam_record_key.h).
    int keys_planned = 0;
    // A handle of its own on the index (shared files) that holds the user
    // slot and the changer slot, so the page locks of the index handle can
    // be let go in one call over any span of pages; -1 = none (the slots are
    // then held on the index handle).
    int slot_handle = -1;
    // Header page fields as last read or written.
    uint32_t next_page = 0;
    uint32_t free_record_head = 0;
    uint32_t highest_record = 0;
    uint32_t free_page_head = 0;
    uint32_t live_records = 0;
    // The header fields above were changed by a command with
    // commit_each_change 0 and not yet written to page 1 (files not opened
    // shared only; written at the latest when the file is closed).
    int header_dirty = 0;
    // Position in the current key's order.
    int current_key = 0;  // 0 = none
    isam_pos current;
    isam_pos next;
    isam_pos previous;    // index -1 = last entry of that page
    // The leaf the position was taken from and the last key returned (full
    // stored key); shared files compare the leaf to notice changes by others.
    unsigned char leaf_copy[isam_page_max] = {};
    uint32_t leaf_copy_page = 0;
    // The leaf copy was made by a read without locks that held: it is the
    // leaf as long as no change began since (leaf_copy_stamp, the changes
    // begun then).
    int leaf_copy_stamped = 0;
    uint64_t leaf_copy_stamp = 0;
    unsigned char last_key[isam_key_buffer] = {};
    int has_last_key = 0;
    // The record the last FIND found (0 = none): a FIND that does not start
    // anew goes on after it.
    uint32_t find_last = 0;
    // The record last read by key 1 for a rewrite on a shared file, and that
    // key's text: while this process holds the record's lock, no other can
    // change or delete it, so REWRITE need not look key 1 up again.
    uint32_t update_record = 0;
    char update_key1[isam_key_buffer + 1] = {};
};

extern isam_file_t isam_files[isam_max_file + 1];

// Working state of the command in progress.
struct isam_work_t {
    char letter = 0;
    int file = 0;
    int extra = 0;
    int key = 0;         // current key index of the command
    int key_len = 0;     // stored key length L of that key (secondary keys with their record number)
    int entry_size = 0;  // entry size E = L + 4 (the key and a record or page number)
    int reorganising = 0;
    // The file whose index this command began to change (its "changes
    // begun" raised, isam_change_count.h); 0 = none.
    int changing_file = 0;
    // A read running without locks (isam_optimistic.h), whether it was
    // given up, and the counters it started from.
    int optimistic = 0;
    int optimism_failed = 0;
    isam_quiet_stamp stamp;
    int commit = 1;    // commit_each_change of an insert, delete or rewrite; 1 otherwise
    unsigned char search[isam_key_buffer] = {};
    // The page the last descent ended on (room for one entry beyond a full page).
    unsigned char page[2 * isam_page_max] = {};
    // Descent path: page and chosen position per level, root = level 0.
    int depth = 0;
    uint32_t path_page[isam_path_max] = {};
    int path_pos[isam_path_max] = {};
    int path_n[isam_path_max] = {};  // the page's count (entries or separators)
    // Result of the last descent: leaf page, its count and position.
    uint32_t leaf_page = 0;
    int leaf_n = 0;
    int leaf_i = 0;
    // The leaf the last entry handed out was read from, for the check after
    // waiting for its record.
    unsigned char found_leaf[isam_page_max] = {};
    uint32_t found_leaf_page = 0;
    // The entry handed out last: its key number and stored key, for the
    // check that the record read for it carries that key.
    int found_key_no = 0;
    unsigned char found_key[isam_key_buffer] = {};
    // Set while the set is only being checked (the structural check): a
    // damaged page is reported to the checker, without the waiting message
    // and without raising the update counter.
    int quiet_damage = 0;
    int code = 0;
    int sub_code = 0;
};

extern isam_work_t isam_work;

inline isam_file_t& isam_cur() { return isam_files[isam_work.file]; }

// Sets the command's status pair; returns -1 so failures read
// "return isam_fail(st_...)" (pairs by name in db_status_pairs.h).
int isam_fail(db_pair status);
int isam_fail(int code, int sub_code);
// A failed system call: 2000 + err / err (err > 0).
int isam_fail_io(int err);
// Sets the command's status pair (ok() after success).
inline void isam_set_status(db_pair status)
{
    isam_work.code = status.code;
    isam_work.sub_code = status.sub_code;
}

// Selects file and key for the tree operations: sets key, key_len and entry_size.
void isam_use_key(int key);
inline bool isam_primary() { return isam_work.key == 1; }

// Clears the per-file state of a file number (not open, handles -1).
void isam_reset_file(int file);

} // namespace wolm
