// Reading the file of a browse list.
#include "mask/lst_db_read.h"

#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "db/isam_command.h"
#include "runtime/key_events.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

// The file's keep-image switch held at 0 for as long as it lives.
class no_image {
public:
    // The member order matters: kept_ copies the switch before the body zeroes it, and the
    // destructor restores it on every return path.
    explicit no_image(int file) : file_(file), kept_(isam_lock_on_read[file]) { isam_lock_on_read[file] = 0; }
    ~no_image() { isam_lock_on_read[file_] = kept_; }
    no_image(const no_image&) = delete;
    no_image& operator=(const no_image&) = delete;

private:
    int file_;
    int kept_;
};

// The lock test has to come first because db_locked is itself a non-zero code; otherwise a locked
// record would end the list.
browse_read outcome(const browse_state& s)
{
    if (status_pair.code == db_locked)
        return browse_read::locked;
    if (status_pair.code != 0)
        return browse_read::end;
    // A record outside the prefix gives end while the status pair still reads 0, so callers must
    // go by the returned value.
    return lst_db_in_prefix(s) ? browse_read::record : browse_read::end;
}

} // namespace

std::string lst_db_list_key(const browse_state& s)
{
    // The extra zeroed byte terminates a key of full length, and the returned string stops at the
    // first zero byte.
    char buf[isam_max_key_len + 1] = {};
    if (!db_dictionary.build_key || db_dictionary.build_key(s.file, s.key, buf) != 0)
        return {};
    return buf;
}

std::string lst_db_primary_key(const browse_state& s)
{
    char buf[isam_max_key_len + 1] = {};
    if (!db_dictionary.build_key || db_dictionary.build_key(s.file, 0, buf) != 0)
        return {};
    return buf;
}

bool lst_db_in_prefix(const browse_state& s)
{
    if (s.prefix <= 0)
        return true;
    const std::string key = lst_db_list_key(s);
    // Only the length of prefix_key is compared: with "AB", key "AB17" belongs and "AC01" does
    // not. An empty key from a failed build fails against any non-empty prefix_key.
    return key.compare(0, s.prefix_key.size(), s.prefix_key) == 0;
}

browse_read lst_db_start(browse_state& s, const std::string& key_text)
{
    if (!db_statement_ready(s.file))
        return browse_read::end;
    const no_image hold(s.file);
    status_set(0, 0);
    // START takes a writable pointer, so it gets a copy and the caller's text stays as it was.
    std::string key = key_text;
    db_file_ops.start[s.file](s.file, db_record_buffer(), s.key, key.data(), key_work_buffer);
    // Runs before outcome() because the prefix test builds its key from the variables, not from
    // the record buffer.
    __db_after_hook(db_stmt_start, 1, s.file, s.key);
    return outcome(s);
}

browse_read lst_db_step(browse_state& s, bool forwards)
{
    const no_image hold(s.file);
    // Equals "forwards in an ascending list or backwards in a descending one". Descending and
    // forwards gives true != true, so the previous record is read.
    if (forwards != (s.descending != 0))
        __db_read_next(1, s.file, s.key);
    else
        __db_read_previous(1, s.file, s.key);
    return outcome(s);
}

browse_read lst_db_step_index(browse_state& s, bool forwards)
{
    if (!db_statement_ready(s.file))
        return browse_read::end;
    const no_image hold(s.file);
    const int kept = isam_read_with_key;
    isam_read_with_key = 0;
    status_set(0, 0);
    // Calls the file operations directly, without the after-read hook. The variables keep the
    // earlier record, so no prefix test is possible here and a step may leave the prefix.
    if (forwards != (s.descending != 0))
        db_file_ops.read_next[s.file](s.file, db_record_buffer(), s.key, key_work_buffer);
    else
        db_file_ops.read_previous[s.file](s.file, db_record_buffer(), s.key, key_work_buffer);
    isam_read_with_key = kept;
    // A locked record still counts as a step, since only the index entry matters here.
    return status_pair.code == 0 || status_pair.code == db_locked ? browse_read::record : browse_read::end;
}

bool lst_db_row_event_set() { return event_is_set(event_list_row_read); }

int lst_db_row_event(browse_state& s)
{
    if (!lst_db_row_event_set())
        return 1;
    // The event may run file statements of its own, so the status pair of the list's read is set
    // aside.
    const status_pair_t kept = status_pair;
    // Preset to 1, so an event that sets no result shows its row.
    row_event_result = 1;
    row_style.len = 0;
    if (row_style.data)
        row_style.data[0] = '\0';
    list_command = 0;
    lst_db_store(s);
    event_call(event_list_row_read);
    // Stored again to take over what the event changed in the globals; activating then makes this
    // list current even if the event left another one active.
    lst_db_store(s);
    lst_db_activate(s);
    status_pair = kept;
    return row_event_result == 0 ? 0 : row_event_result == 99 ? 99 : 1;
}

void lst_db_read_by_key(browse_state& s, const std::string& key, int mode, bool keep)
{
    if (!db_statement_ready(s.file))
        return;
    status_set(0, 0);
    // This branch leaves before the guard is built, so the switch keeps the value it has at the
    // call.
    if (keep) {
        db_file_ops.read[s.file](mode, s.file, db_record_buffer(), 0, key.c_str(), key_work_buffer);
        return;
    }
    const no_image hold(s.file);
    db_file_ops.read[s.file](mode, s.file, db_record_buffer(), 0, key.c_str(), key_work_buffer);
}

} // namespace wolm
