/*
 * Drives one engine file through the per-file operation table: open, insert, keyed read, scan,
 * rewrite, delete and close. Operations leave their outcome in the global status pair, which ok()
 * turns into a bool and a stderr line, so it must be checked before the next operation overwrites
 * it. A file has to be opened here before the other workloads run on it. Reads share one record
 * buffer, so each read replaces the record before it.
 */
#include "bench/isam_workloads.h"

#include <cstdio>
#include <cstring>

#include "bench/bench_layout.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/key_collation.h"
#include "runtime/status_pair.h"

namespace bench {

namespace {

using namespace wolm;

char record_buffer[record_length + 1];
char work[256];

bool ok(const char* what, int index)
{
    if (status_pair.code == 0 && status_pair.sub_code == 0)
        return true;
    std::fprintf(stderr, "engine: %s (item %d): status %d/%d\n", what, index,
                 static_cast<int>(status_pair.code), static_cast<int>(status_pair.sub_code));
    return false;
}

// Index 0 is searched by the collated form of the id, so every lookup by id passes through here;
// the collation works in place on a copy and keeps the length.
std::string collated_id(const std::string& id)
{
    std::string k = id;
    key_collate_n(k.data(), static_cast<int32_t>(k.size()), 1);
    return k;
}

} // namespace

bool isam_open_file(int file, const std::string& dir, const char* name, const isam_mode& mode)
{
    db_define_file_ops(file);
    db_file_ops.engine = &__isam_entry;
    db_set_file_name(file, name);
    db_file_t& f = db_file[file];
    f.directory_set = true;
    f.directory = dir;
    f.type = 'D';
    f.shared_request = mode.shared ? 1 : 0;
    f.record_length = record_length;
    commit_each_change = mode.commit_each ? 1 : 0;
    load_field_table(file);
    // ok() judges the open by the global pair, so a status left by an earlier operation is cleared
    // first.
    status_set(0, 0);
    db_file_ops.open[file](1, file, 1, key_count, 1024, key_description(), key_flags(), 1);
    return ok("open", 0);
}

void isam_close_file(int file)
{
    if (db_file[file].open_state != 1)
        return;
    db_file_ops.close[file](file);
    db_file[file].open_state = 0;
}

bool isam_insert_all(int file, const bench_data& d)
{
    std::string text, keys;
    for (std::size_t i = 0; i < d.records.size(); ++i) {
        text = record_text(d.records[i]);
        keys = key_list(d.records[i]);
        db_file_ops.insert[file](file, text.data(), keys.data());
        if (!ok("insert", static_cast<int>(i)))
            return false;
    }
    return true;
}

bool isam_fetch(int file, const std::string& id, std::string* text)
{
    const std::string key = collated_id(id);
    db_file_ops.read[file](0, file, record_buffer, 0, key.c_str(), work);
    // A miss is a normal answer here: nothing is printed and *text keeps its old contents.
    if (status_pair.code != 0)
        return false;
    text->assign(record_buffer, record_length);
    return true;
}

bool isam_read_random(int file, const bench_data& d)
{
    std::string key;
    for (std::size_t i = 0; i < d.read_order.size(); ++i) {
        key = collated_id(d.records[static_cast<std::size_t>(d.read_order[i])].id);
        db_file_ops.read[file](0, file, record_buffer, 0, key.c_str(), work);
        if (!ok("read", static_cast<int>(i)))
            return false;
    }
    return true;
}

bool isam_scan_by_name(int file, int* count)
{
    // Blanks weigh less than every name's first letter.
    const std::string lowest(static_cast<std::size_t>(fields[key_field[1]].width), ' ');
    *count = 0;
    db_file_ops.start[file](file, record_buffer, 1, lowest.c_str(), work);
    // A successful start already counts as the first record. With three records the third
    // read_next ends the loop and *count is 3.
    while (status_pair.code == 0) {
        ++*count;
        db_file_ops.read_next[file](file, record_buffer, 1, work);
    }
    // Only this pair is the expected end; any other status stays set and makes ok() report the
    // scan as failed.
    if (status_pair.code == 1051 && status_pair.sub_code == 0)
        status_set(0, 0);  // the end of the key order
    return ok("scan", *count);
}

bool isam_rewrite(int file, const bench_data& d)
{
    std::string key, old_keys, new_keys, text;
    for (std::size_t i = 0; i < d.rewrite_order.size(); ++i) {
        // rewrite_order holds record numbers, while rewritten runs parallel to it: if
        // rewrite_order[0] is 7, records[7] is replaced by rewritten[0].
        const bench_record& before = d.records[static_cast<std::size_t>(d.rewrite_order[i])];
        key = collated_id(before.id);
        db_file_ops.read[file](2, file, record_buffer, 0, key.c_str(), work);
        if (!ok("read for rewrite", static_cast<int>(i)))
            return false;
        // The old keys come from the data set, not from the record just read, so the file must
        // still hold the record as inserted.
        old_keys = key_list(before);
        new_keys = key_list(d.rewritten[i]);
        text = record_text(d.rewritten[i]);
        db_file_ops.rewrite[file](file, text.data(), old_keys.c_str(), new_keys.data());
        if (!ok("rewrite", static_cast<int>(i)))
            return false;
    }
    return true;
}

bool isam_delete(int file, const bench_data& d)
{
    std::string key, keys;
    for (std::size_t i = 0; i < d.delete_order.size(); ++i) {
        const bench_record& r = d.records[static_cast<std::size_t>(d.delete_order[i])];
        key = collated_id(r.id);
        db_file_ops.read[file](3, file, record_buffer, 0, key.c_str(), work);
        if (!ok("read for delete", static_cast<int>(i)))
            return false;
        // These are again the keys as inserted, so delete_order must name records whose keys have
        // not changed since.
        keys = key_list(r);
        db_file_ops.del[file](file, record_buffer, keys.data());
        if (!ok("delete", static_cast<int>(i)))
            return false;
    }
    return true;
}

} // namespace bench
