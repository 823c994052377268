// Read commands: positioning or stepping in a key, then reading the record
// the entry points to. When the leaf changed while the record lock was
// awaited, the same entry is looked up again, so no record is lost or
// returned twice.
#include <cstring>
#include <vector>

#include "db/isam_btree.h"
#include "db/isam_commands.h"
#include "db/isam_optimistic.h"
#include "db/isam_record_locks.h"
#include "db/isam_record_read.h"
#include "db/isam_state.h"

namespace wolm {

namespace {

int read_key(char letter, int key, int mode, const char* key_text, char* record, int* result)
{
    const int file = isam_work.file;
    const int len = static_cast<int>(std::strlen(key_text));
    for (;;) {
        uint32_t rec = 0;
        if (__isam_position(letter, key, letter == 'S' ? mode : 0,
                            reinterpret_cast<const unsigned char*>(key_text), len, &rec, nullptr) < 0)
            return -1;
        const int saved = isam_update_read[file];
        if (letter == 'S' && mode == 3)
            isam_update_read[file] = 1;
        int rc = __isam_read_record(rec, record, isam_cur().shared == 1);
        isam_update_read[file] = saved;
        if (rc < 0)
            return -1;
        if (rc == 0) {
            *result = static_cast<int>(rec);
            isam_file_t& f = isam_cur();
            f.update_record = 0;
            if (letter == 'S' && key == 1 && f.shared == 1 && len <= isam_key_buffer &&
                isam_record_lock_held(file, rec)) {
                f.update_record = rec;
                std::memcpy(f.update_key1, key_text, static_cast<std::size_t>(len) + 1);
            }
            return 0;
        }
    }
}

int step(bool forward, int key, char* record, int* result)
{
    isam_file_t& f = isam_cur();
    for (;;) {
        uint32_t rec = 0;
        int rc = forward ? __isam_next(key, &rec, nullptr) : __isam_previous(key, &rec, nullptr);
        if (rc < 0)
            return -1;
        if (!isam_read_with_key) {
            *result = static_cast<int>(rec);
            return 0;
        }
        rc = __isam_read_record(rec, record, f.shared == 1);
        if (rc < 0)
            return -1;
        if (rc == 0) {
            *result = static_cast<int>(rec);
            return 0;
        }
        // The leaf changed while the record was awaited: the next step must
        // find this entry again (or what follows it, if it is gone).
        if (forward)
            f.next = f.current;
        else
            f.previous = f.current;
    }
}

} // namespace

int isam_cmd_read_key(char letter, int key, int mode, const char* key_text, char* record, int* result)
{
    // A read for an update keeps its record locked: always under the locks.
    if (letter == 'S' && mode == 3)
        return read_key(letter, key, mode, key_text, record, result);
    return isam_run_read(true, [&] { return read_key(letter, key, mode, key_text, record, result); });
}

int isam_cmd_step(bool forward, int key, char* record, int* result)
{
    return isam_run_read(isam_read_with_key != 0, [&] { return step(forward, key, record, result); });
}

int isam_cmd_read_block(int key, bool forward, int count, char* block, int* result)
{
    isam_file_t& f = isam_cur();
    if (key < 1 || key > f.key_count) {
        *result = -3;
        return 0;
    }
    std::vector<char> one(static_cast<std::size_t>(f.record_length) + 1);
    int copied = 0;
    int rc = 0;
    for (int j = 0; j < count; ++j) {
        if (!isam_read_with_key)
            break;
        int rec = 0;
        rc = isam_cmd_step(forward, key, one.data(), &rec);
        if (rc < 0)
            break;
        std::memcpy(block + static_cast<std::size_t>(copied) * f.record_length, one.data(),
                    static_cast<std::size_t>(f.record_length));
        ++copied;
    }
    *result = copied;
    return rc;
}

} // namespace wolm
