// The reorganisation as one sequential protocol: question, new data file,
// new index key by key, commit. It is kept in one function because every
// step hands its state to the next and a failure at any point takes the
// same way out (work files deleted unless committed, file closed).
#include "db/reorg_run.h"

#include <string>
#include <vector>

#include "db/isam_definition.h"
#include "db/isam_hooks.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_count.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"
#include "db/isam_user_slots.h"
#include "db/reorg_commit.h"
#include "db/reorg_copy.h"
#include "db/reorg_index.h"
#include "db/reorg_job.h"
#include "db/reorg_keys.h"
#include "db/reorg_view.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"

namespace wolm {

int isam_ask_before_reorganise = 1;
int isam_reorg_block_size = 130000;

namespace {

void close_handle(int* h)
{
    if (*h >= 0)
        plat::file_close(*h);
    *h = -1;
}

// Leaves the file closed: locks, user slot and cached pages given up, every
// handle closed, the name cleared (the structure stays).
void close_file(reorg_job& job)
{
    isam_file_t& f = isam_cur();
    const int file = isam_work.file;
    isam_unlock_pages(file);
    isam_unlock_records(file);
    if (f.index_handle >= 0 && f.index_handle != job.new_index)
        __isam_user_slot(0);
    isam_cache_drop_file(file);
    if (f.data_handle != job.old_data)
        close_handle(&f.data_handle);
    if (f.index_handle != job.new_index)
        close_handle(&f.index_handle);
    close_handle(&job.old_data);
    close_handle(&job.new_data);
    close_handle(&job.new_index);
    close_handle(&f.def_handle);
    f.data_handle = -1;
    f.index_handle = -1;
    f.data_open = 0;
    f.changed = 0;
    f.current_key = 0;
    f.name[0] = '\0';
}

// The repair question. 0 to go on; -1 with 1090/912 when declined.
int ask_repair(const isam_reorg_request& rq)
{
    isam_file_t& f = isam_cur();
    if (rq.mode != reorg_repair || rq.asked || !isam_ask_before_reorganise)
        return 0;
    const std::string base = f.base_name;
    const std::string line1 = rq.structure_changed ? base + ": Datei-Struktur hat sich geändert."_cp850
                                                   : "Die Datei " + base + " ist defekt.";
    const int answer = isam_auto_reorganise ? __isam_ask(line1.c_str(), "Soll die Datei reorganisiert werden ?") : 'N';
    // Counter 1 makes the question come again at the next open, should the
    // repair be declined or fail. Not for a changed structure: the
    // definition would then describe records the data file does not hold
    // yet, and the structure difference brings the question back anyway.
    if (!rq.structure_changed) {
        f.changed = 1;
        int rc = __isam_write_definition();
        f.changed = 0;
        if (rc < 0)
            return -1;
    }
    if (answer == 'J')
        return 0;
    if (f.data_handle >= 0) {
        uint32_t highest = 0;
        if (isam_read_data_count(&highest) == 0)
            f.highest_record = highest;
    }
    return isam_fail(st_repair_declined);
}

int open_old_data(reorg_job& job, const isam_reorg_request& rq)
{
    isam_file_t& f = isam_cur();
    if (job.mode == reorg_load) {
        // The data file stays held as it is (its share lock keeps other
        // programs out); the records come from the record file.
        job.old_data = plat::file_open(rq.load_from != nullptr ? rq.load_from : "", plat::open_read);
        if (job.old_data < 0) {
            int err = -job.old_data;
            job.old_data = -1;
            return isam_fail(open_error(err));
        }
        return 0;
    }
    if (f.data_handle >= 0) {
        job.old_data = f.data_handle;
        f.data_handle = -1;
        return 0;
    }
    job.old_data = plat::file_open(job.paths.data, plat::open_read);
    if (job.old_data < 0) {
        int err = -job.old_data;
        job.old_data = -1;
        return isam_fail(open_error(err));
    }
    return 0;
}

int build(reorg_job& job)
{
    isam_file_t& f = isam_cur();
    if (reorg_start_data(job) < 0)
        return -1;
    if (job.mode != reorg_empty && reorg_copy_records(job) < 0)
        return -1;
    reorg_step(reorg_step_copied);
    for (;;) {
        if (reorg_start_index(job) < 0)
            return -1;
        std::vector<uint32_t> dropped;
        for (int key = 1; key <= f.key_count; ++key) {
            if (reorg_build_key(job, key, &dropped) < 0)
                return -1;
            if (!dropped.empty())
                break;
        }
        if (dropped.empty())
            break;
        // Records whose primary key another record holds leave the data
        // file for good; the index is built again over the renumbered rest.
        if (reorg_drop_records(job, dropped) < 0)
            return -1;
    }
    reorg_step(reorg_step_indexed);
    if (reorg_finish_index(job) < 0)
        return -1;
    std::string total = "Reorganisiert gesamt: " + std::to_string(job.count);
    reorg_view_show(3, 2, total.c_str());
    if (reorg_finish_data(job) < 0)
        return -1;
    reorg_step(reorg_step_synced);
    return 0;
}

} // namespace

int __isam_reorganise(const isam_reorg_request& rq)
{
    isam_file_t& f = isam_cur();
    reorg_job job;
    if (f.name[0] == '\0')
        return isam_fail(st_file_not_open);
    job.mode = rq.mode;
    // A record file holds records of the current length.
    job.old_record_length =
        rq.old_record_length > 0 && rq.mode != reorg_load ? rq.old_record_length : f.record_length;
    job.new_record_length = f.record_length;
    job.block_size = isam_reorg_block_size > 0 ? isam_reorg_block_size : 130000;
    job.paths = reorg_paths_for(f.name, f.program_file, f.dbase);
    job.base = f.base_name;
    job.collate = reorg_collates(f.name, f.program_file);
    if (ask_repair(rq) < 0) {
        close_file(job);
        return -1;
    }
    isam_work.reorganising = 1;
    f.current_key = 0;
    f.changed = 0;
    const std::string title = "Reorganisation von " + job.base;
    reorg_view_open(title.c_str());
    bool committed = false;
    int rc = __isam_set_cache(isam_cache_default);
    if (rc == 0)
        rc = open_old_data(job, rq);
    if (rc == 0)
        rc = build(job);
    if (rc == 0) {
        const std::string definition = isam_definition_text(0) + "\r\n\r\n";
        // The old files are closed before they are replaced.
        f.index_handle = -1;
        close_handle(&job.new_index);
        close_handle(&job.new_data);
        close_handle(&job.old_data);
        close_handle(&f.data_handle);
        close_handle(&f.def_handle);
        rc = reorg_commit(job.paths, definition, &committed);
    }
    const int code = isam_work.code;
    const int sub_code = isam_work.sub_code;
    close_file(job);
    if (rc < 0 && !committed) {
        plat::remove_file(job.paths.new_data);
        plat::remove_file(job.paths.new_index);
        plat::remove_file(job.paths.definition_temp);
    }
    plat::remove_file(job.paths.run1);
    plat::remove_file(job.paths.run2);
    isam_work.reorganising = 0;
    __isam_set_cache(isam_cache_default);
    reorg_view_close();
    if (rc < 0)
        return isam_fail(code, sub_code);
    isam_set_status(ok());
    return 0;
}

} // namespace wolm
