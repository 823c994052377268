/*
 * Empties or reorganises the current file by closing it, changing its set on disk and opening it
 * again with the settings it had. Both commands copy the file's state before the close and build
 * the arguments of the later open from that copy. Emptying does its own work under the definition
 * file's lock: data, then index, then definition, each step run only when the ones before it
 * succeeded. Reorganising leaves the work to __isam_open, called with its rebuild flag set.
 */
#include "db/isam_empty.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "db/isam_dbase_header.h"
#include "db/isam_definition.h"
#include "db/isam_hooks.h"
#include "db/isam_index_page.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_new_index.h"
#include "db/isam_file_names.h"
#include "db/isam_open.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

// Cuts the data file back to its start: the dBASE header as it stands with
// a record count of 0 and today's date (its descriptors are kept), or
// own-layout record 1 holding "1". 0 or -1.
int cut_data(const isam_file_t& f, const char* path)
{
    int h = plat::file_open(path, plat::open_read | plat::open_write);
    if (h < 0)
        return isam_fail(open_error(-h));
    int rc = 0;
    // The header length comes from the file itself, so the cut falls right behind the descriptors.
    // The count is set to 0 only after the cut has succeeded.
    if (f.dbase) {
        int header_length = 0;
        rc = isam_read_dbase_header(h, nullptr, &header_length);
        if (rc == 0) {
            int t = plat::file_truncate(h, header_length);
            rc = t < 0 ? isam_fail_io(-t) : isam_store_dbase_count(h, 0, true);
        }
    } else {
        // With a record length of 80 this is "1" and 79 blanks, and the file ends up 80 bytes
        // long. The length must be at least 1, as the first byte is set without a check.
        std::string record1(static_cast<std::size_t>(f.record_length), ' ');
        record1[0] = '1';
        int64_t put = plat::file_write_at(h, record1.data(), record1.size(), 0);
        int t = plat::file_truncate(h, f.record_length);
        // A failed or short write is reported ahead of a failed cut. A short write carries no
        // error number of its own, so it counts as a full disk.
        if (put < static_cast<int64_t>(record1.size()))
            rc = isam_fail_io(put < 0 ? static_cast<int>(-put) : ENOSPC);
        else if (t < 0)
            rc = isam_fail_io(-t);
    }
    plat::file_close(h);
    return rc;
}

} // namespace

// The result is set to -5 before anything can fail, so each early return already reports failure;
// only the last step changes it to 1.
int isam_cmd_empty(int* result)
{
    *result = -5;
    isam_file_t& f = isam_cur();
    const isam_file_t noted = f;
    if (!noted.writable)
        return isam_fail(st_read_only);
    if (__isam_close(0) < 0)
        return -1;
    // Work on the closed set as its only user: the definition file's lock
    // keeps other openers out meanwhile.
    f = noted;
    // The slot was just filled from the copy again because the path functions below build their
    // names from it. The copy itself keeps the old sharing mode for the reopening.
    f.shared = 0;
    f.changed = 0;
    const std::string def_path = isam_definition_name();
    const std::string data_path = isam_data_path();
    const std::string index_path = isam_index_path();
    int def = plat::file_open(def_path, plat::open_read | plat::open_write);
    int rc = def < 0 ? isam_fail(open_error(-def)) : 0;
    if (rc == 0) {
        int l = plat::file_lock(def, isam_definition_range.start, isam_definition_range.length,
                                plat::lock_exclusive);
        if (l < 0)
            rc = isam_fail(l == -EAGAIN ? st_held_exclusively : open_error(-l));
    }
    if (rc == 0)
        rc = cut_data(noted, data_path.c_str());
    if (rc == 0) {
        int ih = plat::file_open(index_path, plat::open_read | plat::open_write | plat::open_create |
                                                 plat::open_truncate | plat::open_private);
        if (ih < 0) {
            rc = isam_fail(open_error(-ih));
        } else {
            // The last argument is 1 for the own layout, whose data file keeps record 1, and 0 for
            // dBASE, whose data file keeps no record.
            int w = isam_write_new_index(ih, noted.key_count, noted.page_size, noted.dbase ? 0 : 1);
            plat::file_close(ih);
            if (w < 0)
                rc = isam_fail_io(-w);
        }
    }
    if (rc == 0)
        rc = __isam_format_definition(def);
    if (def >= 0)
        plat::file_close(def);
    // Saved before the slot is reset and reopened, so a failure above is reported with its own
    // status whatever the reopening leaves there.
    const int code = isam_work.code;
    const int sub_code = isam_work.sub_code;
    // Open again as before.
    std::string name = noted.name;
    // Clears what was put back for the work above. The key flags are not among the open arguments,
    // so they go into the slot by hand, after the reset.
    isam_reset_file(isam_work.file);
    std::memcpy(f.key_flags, noted.key_flags, sizeof f.key_flags);
    isam_open_args args;
    args.sharing = noted.shared;
    args.key_count = noted.key_count;
    args.program_file = noted.program_file;
    args.name = name.c_str();
    args.access = noted.writable;
    args.dbase = noted.dbase;
    int reopened = __isam_open(args);
    // The reopening is tried even when the emptying failed, and the earlier failure is the one
    // reported.
    if (rc < 0)
        return isam_fail(code, sub_code);
    if (reopened < 0)
        return -1;
    *result = 1;
    return 0;
}

int isam_cmd_reorganise(const char* load_from)
{
    isam_file_t& f = isam_cur();
    const isam_file_t noted = f;
    if (!noted.writable)
        return isam_fail(st_read_only);
    if (__isam_close(0) < 0)
        return -1;
    std::memcpy(f.key_flags, noted.key_flags, sizeof f.key_flags);
    isam_open_args args;
    args.sharing = noted.shared;
    args.key_count = noted.key_count;
    args.program_file = noted.program_file;
    args.name = noted.name;
    args.access = noted.writable;
    args.dbase = noted.dbase;
    args.rebuild = 1;
    args.load_from = load_from != nullptr ? load_from : "";
    if (__isam_open(args) == 0)
        return 0;
    if (args.load_from[0] == '\0')
        return -1;
    // The load was given up: the old set is open again for the program.
    const int code = isam_work.code;
    const int sub_code = isam_work.sub_code;
    // An empty name means that the failed load left no file open in this slot, so the old set is
    // opened without rebuild or load. The load's status is returned whichever way this open ends.
    if (f.name[0] == '\0') {
        std::memcpy(f.key_flags, noted.key_flags, sizeof f.key_flags);
        args.rebuild = 0;
        args.load_from = "";
        __isam_open(args);
    }
    return isam_fail(code, sub_code);
}

} // namespace wolm
