#include "db/reorg_commit.h"

#include <cerrno>
#include <string>

#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/fs_ops.h"

namespace wolm {

namespace {

isam_reorg_step_fn step_hook = nullptr;

bool exists(const std::string& path)
{
    plat::path_status st;
    return plat::stat_path(path, st) == 0;
}

// Makes the renames in the folder of path durable.
int sync_folder(const std::string& path)
{
    std::size_t cut = path.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    int h = plat::file_open(folder, plat::open_read);
    if (h < 0)
        return isam_fail_io(-h);
    int rc = plat::file_sync(h);
    plat::file_close(h);
    return rc < 0 ? isam_fail_io(-rc) : 0;
}

int rename_io(const std::string& from, const std::string& to)
{
    int rc = __isam_rename(from, to);
    return rc < 0 ? isam_fail_io(-rc) : 0;
}

// Moves the remaining new files over the old ones, the definition last.
int place_new_files(const reorg_paths& p)
{
    if (exists(p.new_data)) {
        if (rename_io(p.new_data, p.data) < 0)
            return -1;
    }
    reorg_step(reorg_step_data_placed);
    if (exists(p.new_index)) {
        if (rename_io(p.new_index, p.index) < 0)
            return -1;
    }
    reorg_step(reorg_step_index_placed);
    if (rename_io(p.definition_ready, p.definition) < 0)
        return -1;
    return sync_folder(p.definition);
}

// Writes the definition to a new ".rwt" and syncs it; the handle stays open
// (and locked) for the caller. Handle or -1 with 1097/errno.
int write_definition_temp(const std::string& path, const std::string& text)
{
    int h = plat::file_open(path, plat::open_read | plat::open_write | plat::open_create | plat::open_truncate |
                                      plat::open_private);
    if (h < 0)
        return isam_fail(definition_write_error(-h));
    int rc = plat::file_lock(h, isam_definition_range.start, isam_definition_range.length, plat::lock_exclusive);
    int64_t put = rc < 0 ? rc : plat::file_write_at(h, text.data(), text.size(), 0);
    if (put >= 0 && put < static_cast<int64_t>(text.size()))
        put = -ENOSPC;
    if (put >= 0)
        put = plat::file_sync(h);
    if (put < 0) {
        plat::file_close(h);
        return isam_fail(definition_write_error(static_cast<int>(-put)));
    }
    return h;
}

} // namespace

reorg_paths reorg_paths_for(const std::string& name, int program_file, int dbase)
{
    reorg_paths p;
    p.data = name + (program_file ? ".pgm" : dbase ? ".dbf" : "");
    p.index = name + (program_file ? ".pgi" : ".i1");
    p.definition = name + ".wlm";
    p.new_data = name + ".r";
    p.new_index = name + ".ri1";
    p.run1 = name + ".h1";
    p.run2 = name + ".h2";
    p.definition_temp = name + ".rwt";
    p.definition_ready = name + ".rwl";
    return p;
}

int __isam_rename(const std::string& from, const std::string& to)
{
    int rc = plat::rename_file(from, to);
    if (rc < 0) {
        std::string text = "Fehler" + std::to_string(-rc) + " bei RENAME " + from + "->" + to + " ";
        __isam_message(1, text.c_str());
    }
    return rc;
}

int reorg_commit(const reorg_paths& p, const std::string& definition_text, bool* committed)
{
    *committed = false;
    int h = write_definition_temp(p.definition_temp, definition_text);
    if (h < 0)
        return -1;
    // The lock on the new definition tells a concurrent open that the set is
    // being replaced; it moves with the file through both renames.
    int rc = rename_io(p.definition_temp, p.definition_ready);
    if (rc == 0) {
        *committed = true;
        rc = sync_folder(p.definition_ready);
    }
    if (rc == 0) {
        reorg_step(reorg_step_committed);
        rc = place_new_files(p);
    }
    plat::file_close(h);
    if (rc == 0)
        reorg_step(reorg_step_done);
    return rc;
}

int isam_reorg_recover(const std::string& name, int program_file, int dbase)
{
    const reorg_paths p = reorg_paths_for(name, program_file, dbase);
    int h = plat::file_open(p.definition_ready, plat::open_read | plat::open_write);
    if (h < 0)
        return 0;
    // A rebuild that is still running holds this lock until it is done.
    int rc = plat::file_lock(h, isam_definition_range.start, isam_definition_range.length, plat::lock_exclusive);
    if (rc == 0)
        rc = place_new_files(p);
    else
        rc = 0;
    plat::file_close(h);
    return rc;
}

isam_reorg_step_fn isam_set_reorg_step_hook(isam_reorg_step_fn fn)
{
    isam_reorg_step_fn old = step_hook;
    step_hook = fn;
    return old;
}

void reorg_step(int step)
{
    if (step_hook)
        step_hook(step);
}

} // namespace wolm
