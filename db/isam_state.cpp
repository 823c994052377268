/*
 * Defines the engine's global tables and the small functions that set the status, select a key and
 * clear a file's entry.
 */
#include "db/isam_state.h"

namespace wolm {

isam_file_t isam_files[isam_max_file + 1];
isam_work_t isam_work;

int isam_lock_mode[isam_max_file + 1];
int isam_lock_on_read[isam_max_file + 1];
int isam_update_read[isam_max_file + 1];
int isam_read_with_key = 1;
int isam_auto_reorganise = 1;

namespace {
// The switches start as the statements expect them: records not kept
// locked, reads wait for the record lock.
struct switch_init {
    // Static storage starts at zero, so the two switches that begin at 1 have to be set here.
    switch_init()
    {
        for (int f = 0; f <= isam_max_file; ++f) {
            isam_lock_mode[f] = 1;
            isam_lock_on_read[f] = 1;
            isam_update_read[f] = 0;
        }
    }
} switch_init_once;
} // namespace

int isam_fail(int code, int sub_code)
{
    isam_work.code = code;
    isam_work.sub_code = sub_code;
    return -1;
}

int isam_fail(db_pair status)
{
    return isam_fail(status.code, status.sub_code);
}

int isam_fail_io(int err)
{
    return isam_fail(io_error(err));
}

void isam_use_key(int key)
{
    isam_work.key = key;
    // The length comes from the current file, so isam_work.file must be set first; a stored length
    // of 12 gives entries of 16 bytes.
    isam_work.key_len = isam_cur().key_len[key];
    isam_work.entry_size = isam_work.key_len + 4;
}

void isam_reset_file(int file)
{
    // The handles become -1 without being closed, so close them before this call.
    isam_files[file] = isam_file_t{};
}

} // namespace wolm
