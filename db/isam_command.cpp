// The engine entry: checks the file number and the file's state, runs the
// command of the letter, releases the page locks the command took on a
// shared index, and hands the status out.
#include "db/isam_command.h"

#include <cstring>

#include "db/isam_btree.h"
#include "db/isam_change_count.h"
#include "db/isam_commands.h"
#include "db/isam_empty.h"
#include "db/isam_find.h"
#include "db/isam_header.h"
#include "db/isam_open.h"
#include "db/isam_optimistic.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_io.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_locks.h"
#include "db/isam_search.h"
#include "db/isam_state.h"
#include "db/isam_user_slots.h"

namespace wolm {

namespace {

// Gives the entry's general arguments their meaning for 'C' and 'O'. Null texts become empty
// strings, so the open code gets no null pointer from here.
isam_open_args open_args(int a, int sharing, int type, int b, const char* text1, const char* text2,
                         const char* record, int c, int d)
{
    isam_open_args args;
    args.sharing = sharing;
    args.key_count = type;
    args.program_file = a;
    args.page_size = b;
    args.name = text1 ? text1 : "";
    args.key_desc = text2 ? text2 : "";
    args.key_flags = record ? record : "";
    args.access = c;
    args.dbase = d;
    return args;
}

// Under the locked regime other programs can change the count, so the header is read again first,
// and its page locks go as soon as it is read. On failure *result keeps the 0 set by the entry.
int count_live(int* result)
{
    if (isam_locked_regime()) {
        const int rc = isam_run_read(false, [] {
            const int read = isam_read_header();
            isam_release_page_locks();
            return read;
        });
        if (rc < 0)
            return -1;
    }
    *result = static_cast<int>(isam_cur().live_records);
    return 0;
}

// Runs the command of a letter on an open file (or 'C', 'O', 'K'). Returns
// 0 when the letter has no command of its own to report, else 1.
int dispatch(char letter, int a, int* result, int type, int b, const char* text1, char* text2,
             char* record, int c, int d)
{
    isam_file_t& f = isam_cur();
    const int file = isam_work.file;
    switch (letter) {
    case 'A': count_live(result); return 1;
    case 'B': isam_cmd_empty(result); return 1;
    // The new set is opened at once with the same arguments, but with an empty key description. If
    // the create fails, no open is tried and the create's status stands.
    case 'C': {
        isam_open_args args = open_args(a, *result, type, b, text1, text2, record, c, d);
        if (__isam_create(args) == 0) {
            args.key_desc = "";
            __isam_open(args);
        }
        return 1;
    }
    case 'D': isam_cmd_delete(text2, b, result); return 1;
    case 'E': isam_cmd_reorganise(text1); return 1;
    case 'F':
        isam_cmd_find(a, text1, text2, record, c, static_cast<char>(d), result);
        return 1;
    case 'G': isam_cmd_read_key('G', a, 0, text1, record, result); return 1;
    case 'H':
        __isam_search_to_file(text1, text2, record, type, result, c, d, static_cast<char>(a), b);
        return 1;
    case 'I': isam_cmd_insert(text2, record, b, result); return 1;
    case 'K': __isam_close(0); return 1;
    case 'L': isam_lock_mode[file] = 0; return 0;
    case 'M': isam_cmd_read_block(a, type == 1, b, record, result); return 1;
    case 'N': isam_cmd_step(true, a, record, result); return 1;
    case 'O': __isam_open(open_args(a, *result, type, 0, text1, text2, record, c, d)); return 1;
    case 'P': isam_cmd_step(false, a, record, result); return 1;
    case 'R': isam_cmd_rewrite(text1, text2, record, b, result); return 1;
    case 'S': isam_cmd_read_key('S', a, type, text1, record, result); return 1;
    // The mode alone affects only later commands, so records still locked since an 'L' are given
    // back here.
    case 'U':
        isam_lock_mode[file] = 1;
        if (f.shared == 1)
            isam_unlock_records(file);
        return 0;
    case 'V': *result = __isam_count_users(); return 1;
    default: isam_fail(st_wrong_command); return 1;
    }
}

} // namespace

int __isam_entry(char letter, int file, int a, int* result, int type, int b, const char* text1, char* text2,
                 char* record, int c, int d, int* code, int* sub_code, int extra)
{
    if (letter != 'C' && letter != 'O' && letter != 'H')
        *result = 0;
    isam_work.letter = letter;
    isam_work.file = file;
    isam_work.extra = extra;
    isam_work.depth = 0;
    isam_work.reorganising = 0;
    // For other letters b means something else, so it must not be taken as the commit flag: 'M'
    // with b = 20 asks for 20 records and runs with commit 1.
    isam_work.commit = letter == 'I' || letter == 'D' || letter == 'R' ? b : 1;
    isam_set_status(ok());
    // Copies the status as it stands at the call, so it must come after the last step that can
    // change it.
    auto out = [&](int ran) {
        *code = isam_work.code;
        *sub_code = isam_work.sub_code;
        return ran;
    };
    // Must come before isam_cur(), which goes by the file number just stored.
    if (file < 1 || file > isam_max_file) {
        if (letter == 'Z') {
            __isam_set_cache(a);
            return out(0);
        }
        isam_fail(st_invalid_file_number);
        return out(0);
    }
    isam_file_t& f = isam_cur();
    // An unopened file is no error for 'B': it returns with status 0/0 and -5 in *result.
    if (letter == 'B') {
        *result = -5;
        if (f.name[0] == '\0')
            return out(0);
    }
    // 'C' and 'O' work on a set not yet open, and 'K' checks the name itself. For the rest, a set
    // whose data files are not open yet gets them opened here, by its first command.
    if (letter != 'C' && letter != 'O' && letter != 'K') {
        if (f.name[0] == '\0') {
            isam_fail(st_file_not_open);
            // Tells a file that is not open from a block read that found 0 records.
            if (letter == 'M')
                *result = -1;
            return out(0);
        }
        if (!f.data_open && __isam_open_data() < 0)
            return out(0);
    }
    // The steps below run whether or not the command succeeded. A change left counted as begun
    // would keep every reader of the set on the locked path.
    int ran = dispatch(letter, a, result, type, b, text1, text2, record, c, d);
    isam_end_index_change();
    if (isam_files[file].shared == 1 || f.index_handle >= 0)
        isam_unlock_pages(file);
    return out(ran);
}

} // namespace wolm
