// Change commands: insert, delete and rewrite a record with all its keys.
//
// Each key is one step with a descent of its own. A step's pages are spared
// when it ends (isam_page_locks.h): the next step locks what it needs, and
// the pages still held go before any wait or at the end of the command.
//
// Every key part is checked before anything is changed, so a refused
// command writes nothing. When a secondary entry cannot be removed, the
// entries removed so far are put back and the record stays live, so a
// record and its keys never disagree because of a refused delete.
//
// Between the steps the record and its entries disagree; a process killed
// there has counted itself in the update counter first, so the next open
// checks or rebuilds the set. A rewrite writes the record before it moves
// any entry: an entry left behind then still leads to the right record,
// with its old key, which every read through it compares with the
// record's (isam_record_key.h) and the check after a dead changer finds.
#include <cerrno>
#include <cstring>
#include <vector>

#include "db/isam_btree.h"
#include "db/isam_commands.h"
#include "db/isam_data_records.h"
#include "db/isam_definition.h"
#include "db/isam_free_lists.h"
#include "db/isam_header.h"
#include "db/isam_page_io.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_count.h"
#include "db/isam_record_key.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"

namespace wolm {

namespace {

using key_parts = char[isam_max_keys + 1][129];

isam_change_step_fn step_hook = nullptr;

void step_done(char letter, int step)
{
    if (step_hook)
        step_hook(letter, step);
}

int text_len(int key)
{
    return key == 1 ? isam_cur().key_len[1] : isam_cur().key_len[key] - 4;
}

// Checks every part's length: 0, or -1 with the code given.
int check_lengths(key_parts parts, int sub_code)
{
    const isam_file_t& f = isam_cur();
    for (int k = 1; k <= f.key_count; ++k)
        if (static_cast<int>(std::strlen(parts[k])) != text_len(k))
            return isam_fail({db_bad_command, sub_code});
    return 0;
}

// The stored key of part k for record rec.
void stored_key(key_parts parts, int k, uint32_t rec, unsigned char* out)
{
    const int len = text_len(k);
    std::memcpy(out, parts[k], static_cast<std::size_t>(len));
    if (k > 1)
        __isam_put_u32(out, len, rec);
}

// Whether record rec carries the keys of the list, before a delete marks it
// or a rewrite overwrites it: it must be live and hold key 1's text, which
// its key-1 entry was found by, or else the entry leads to another record
// (a damaged index or data file), which is not to be deleted or
// overwritten. A secondary key the record does not hold is the caller's:
// its entry is not in a sound index either. On a shared file the record is
// read under its lock (held for the change, or taken for the look when
// free); a record another program holds is that program's to change, and
// is taken as it is. 0 agrees; -1 with the status: 2000/0 damage (1051/800
// + key index for a secondary key the record does not hold), or a read
// failure.
int record_carries(uint32_t rec, key_parts parts)
{
    const isam_file_t& f = isam_cur();
    const int file = isam_work.file;
    bool taken = false;
    if (f.shared == 1 && !isam_record_lock_held(file, rec)) {
        if (isam_lock_record_once(rec) < 0)
            return 0;
        taken = true;
    }
    std::vector<char> record(static_cast<std::size_t>(f.record_length) + 1);
    int rc = isam_read_record_at(rec, record.data());
    unsigned char built[isam_key_buffer];
    for (int k = 1; rc == 0 && k <= f.key_count; ++k) {
        const bool live = isam_record_live(record.data());
        if (!live || (isam_record_key(k, record.data(), built) &&
                      std::memcmp(built, parts[k], static_cast<std::size_t>(text_len(k))) != 0))
            rc = k == 1 || !live ? __isam_index_damaged() : isam_fail(entry_missing(k - 1));
    }
    if (taken)
        isam_unlock_record(file, rec);
    return rc;
}

} // namespace

isam_change_step_fn isam_set_change_step_hook(isam_change_step_fn fn)
{
    isam_change_step_fn old = step_hook;
    step_hook = fn;
    return old;
}

int isam_split_keys(const char* list, char parts[][129])
{
    const isam_file_t& f = isam_cur();
    if (f.name[0] == '\0')
        return isam_fail(st_file_not_open);
    int n = 1;
    int at = 0;
    for (const char* c = list; *c; ++c) {
        if (*c == '|') {
            parts[n][at] = '\0';
            if (++n > f.key_count)
                return isam_fail(st_syntax);
            at = 0;
        } else if (at < 128) {
            parts[n][at++] = *c;
        } else {
            return isam_fail(st_key_length);
        }
    }
    parts[n][at] = '\0';
    return n == f.key_count ? 0 : isam_fail(st_syntax);
}

int isam_cmd_insert(const char* key_list, const char* record, int commit, int* result)
{
    isam_file_t& f = isam_cur();
    const int file = isam_work.file;
    if (!f.writable)
        return isam_fail(st_read_only);
    key_parts parts;
    if (isam_split_keys(key_list, parts) < 0 || check_lengths(parts, db_key_length) < 0)
        return -1;
    if (f.current_key == 0)
        f.current_key = 1;
    f.update_record = 0;  // a rewrite after this insert looks its record up
    uint32_t rec = 0;
    unsigned char stored[isam_key_buffer];
    for (int k = 1; k <= f.key_count; ++k) {
        stored_key(parts, k, rec, stored);
        int rc = __isam_insert_key(k, stored, &rec, k == 1 ? record : nullptr);
        isam_spare_page_locks();
        if (rc < 0) {
            if (k == 1 && (isam_work.code == db_duplicate || isam_work.code == db_not_locked))
                *result = static_cast<int>(rec);
            // The record has its key 1 entry but not all the others: the
            // next open rebuilds the index from the records.
            if (k > 1)
                isam_note_abandoned();
            return -1;
        }
        step_done('I', k);
    }
    *result = static_cast<int>(rec);
    if (f.shared == 1 && isam_lock_mode[file] == 1)
        isam_unlock_record(file, rec);
    if ((commit == 1 || f.shared == 1) && rec == f.highest_record && isam_store_data_count(rec, false) < 0)
        return -1;
    // The live count went up with the record's number (one header period
    // per insert); a file not opened shared writes its header now.
    if (!isam_locked_regime() && __isam_write_header() < 0)
        return -1;
    isam_set_status(ok());
    return 0;
}

int isam_cmd_delete(const char* key_list, int, int* result)
{
    isam_file_t& f = isam_cur();
    const int file = isam_work.file;
    if (!f.writable)
        return isam_fail(st_read_only);
    key_parts parts;
    if (isam_split_keys(key_list, parts) < 0 || check_lengths(parts, db_key_length) < 0)
        return -1;
    if (isam_note_change() < 0)
        return -1;
    if (f.current_key == 0)
        f.current_key = 1;
    f.update_record = 0;  // a rewrite after this delete looks its record up
    uint32_t rec = 0;
    unsigned char stored[isam_key_buffer];
    stored_key(parts, 1, 0, stored);
    int rc = __isam_delete_key(1, stored, &rec);
    isam_spare_page_locks();
    if (rc < 0)
        return -1;
    if (record_carries(rec, parts) < 0) {
        // The entry goes back; nothing else was changed.
        const int code = isam_work.code;
        const int sub_code = isam_work.sub_code;
        uint32_t r = rec;
        if (__isam_insert_key(1, stored, &r, nullptr) < 0)
            isam_note_abandoned();
        isam_spare_page_locks();
        return isam_fail(code, sub_code);
    }
    step_done('D', 1);
    for (int k = 2; k <= f.key_count; ++k) {
        uint32_t found = 0;
        stored_key(parts, k, rec, stored);
        rc = __isam_delete_key(k, stored, &found);
        isam_spare_page_locks();
        if (rc == 0) {
            step_done('D', k);
            continue;
        }
        // Put back what was removed; the record stays live with its keys.
        const int code = isam_work.code;
        const int sub_code = isam_work.sub_code;
        bool all_back = true;
        for (int back = k - 1; back >= 1; --back) {
            uint32_t r = rec;
            stored_key(parts, back, rec, stored);
            if (__isam_insert_key(back, stored, &r, nullptr) < 0)
                all_back = false;
            isam_spare_page_locks();
        }
        // An entry that could not be put back leaves the record with keys
        // missing: the next open rebuilds the index from the records.
        if (!all_back)
            isam_note_abandoned();
        return isam_fail(code, sub_code);
    }
    *result = static_cast<int>(rec);
    if (isam_mark_record_deleted(rec) < 0) {
        // The entries are gone and the record is still live.
        isam_note_abandoned();
        return -1;
    }
    step_done('D', 0);
    if (f.shared == 1 && isam_lock_mode[file] == 1)
        isam_unlock_record(file, rec);
    // The header is read once and written once, so the freed number and the
    // live count go out together.
    if (isam_locked_regime() && isam_read_header() < 0)
        return -1;
    if (!f.dbase && isam_release_record(rec) < 0)
        return -1;
    f.live_records--;
    if (__isam_write_header() < 0)
        return -1;
    isam_set_status(ok());
    return 0;
}

int isam_cmd_rewrite(const char* old_list, const char* new_list, const char* record, int, int* result)
{
    isam_file_t& f = isam_cur();
    const int file = isam_work.file;
    if (!f.writable)
        return isam_fail(st_read_only);
    key_parts old_parts;
    key_parts new_parts;
    if (isam_split_keys(old_list, old_parts) < 0 || isam_split_keys(new_list, new_parts) < 0)
        return -1;
    for (int k = 2; k <= f.key_count; ++k)
        if (static_cast<int>(std::strlen(old_parts[k])) != text_len(k) ||
            static_cast<int>(std::strlen(new_parts[k])) != text_len(k))
            return isam_fail(st_syntax);
    uint32_t rec = 0;
    // The record read for this rewrite is still locked by this process: its
    // number stands, and key 1 (which a rewrite never changes) need not be
    // looked up again.
    if (f.shared == 1 && f.update_record != 0 && isam_record_lock_held(file, f.update_record) &&
        std::strcmp(old_parts[1], f.update_key1) == 0) {
        rec = f.update_record;
    } else if (__isam_position('S', 1, 2, reinterpret_cast<const unsigned char*>(old_parts[1]),
                               static_cast<int>(std::strlen(old_parts[1])), &rec, nullptr) < 0) {
        return -1;
    }
    f.update_record = 0;
    isam_spare_page_locks();
    *result = static_cast<int>(rec);
    // From the write of the record until its last entry has moved, record
    // and entries disagree: the record stays locked meanwhile (and counted
    // as held), so a read that takes its lock finds them agreeing again and
    // reads without locks keep off. A record another program holds is that
    // program's to change (record_carries) and is taken as it is.
    struct lock_for_rewrite {
        int file = 0;
        uint32_t rec = 0;
        ~lock_for_rewrite()
        {
            if (rec != 0)
                isam_unlock_record(file, rec);
        }
    } own_lock;
    if (f.shared == 1 && !isam_record_lock_held(file, rec) && isam_lock_record_once(rec, true) == 0) {
        own_lock.file = file;
        own_lock.rec = rec;
    }
    if (record_carries(rec, old_parts) < 0)
        return -1;
    bool keys_move = false;
    for (int k = 2; k <= f.key_count; ++k)
        keys_move = keys_move || std::strcmp(old_parts[k], new_parts[k]) != 0;
    // Counted as a change before the record is written: from then on the
    // record and its entries disagree until every entry has moved.
    if (keys_move && isam_note_change() < 0)
        return -1;
    if (isam_write_record(rec, record) < 0)
        return -1;
    step_done('R', 0);
    const char saved_letter = isam_work.letter;
    unsigned char stored[isam_key_buffer];
    for (int k = 2; k <= f.key_count; ++k) {
        if (std::strcmp(old_parts[k], new_parts[k]) == 0)
            continue;
        isam_work.letter = 'D';
        stored_key(old_parts, k, rec, stored);
        uint32_t found = 0;
        int rc = __isam_delete_key(k, stored, &found);
        isam_spare_page_locks();
        if (rc == 0) {
            isam_work.letter = 'I';
            uint32_t r = rec;
            stored_key(new_parts, k, rec, stored);
            rc = __isam_insert_key(k, stored, &r, nullptr);
            isam_spare_page_locks();
        }
        isam_work.letter = saved_letter;
        if (rc < 0) {
            // The record is written and this entry (with those after it)
            // still has the old key: the next open rebuilds the set.
            isam_note_abandoned();
            return -1;
        }
        step_done('R', k);
    }
    if (f.shared == 1)
        isam_unlock_record(file, rec);
    isam_set_status(ok());
    return 0;
}

} // namespace wolm
