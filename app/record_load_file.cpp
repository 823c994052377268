/*
 * Collects records in a temporary file of equally long slots and has the engine load a data file
 * from it. create() must succeed first; add() then packs the current record variables once per
 * record, and load() finishes the file before passing its path on. The destructor closes what is
 * still open and removes the file.
 */
#include "app/record_load_file.h"

#include <cerrno>

#include "app/data_dictionary.h"
#include "app/startup_folders.h"
#include "app/startup_text.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/isam_command.h"
#include "plat/file.h"
#include "plat/fs_ops.h"

namespace qz4 {

record_load_file::record_load_file(int file) : file_(file), length_(wolm::db_file[file].record_length) {}

record_load_file::~record_load_file()
{
    if (handle_ >= 0)
        plat::file_close(handle_);
    if (!path_.empty())
        plat::remove_file(path_);
}

int record_load_file::create(const std::string& name)
{
    path_ = text_of(data_dir) + name + ".rld";
    const int h = plat::file_open(path_, plat::open_read | plat::open_write | plat::open_create | plat::open_truncate |
                                             plat::open_private);
    if (h < 0) {
        // With the path cleared, the destructor does not remove a file this object never opened.
        path_.clear();
        return -h;
    }
    handle_ = h;
    return 0;
}

int record_load_file::add()
{
    dd_pack_record(0, file_);
    char key[wolm::isam_max_key_len + 1] = {};
    dd_build_key(file_, 0, key);
    // The first key decides the slot, and a later record with the same key overwrites it: keys A,
    // B, A go to slots 0, 1, 0 and count_ ends at 2.
    const auto [at, added] = positions_.try_emplace(std::string(key, sizeof key), count_);
    const uint32_t position = at->second;
    if (added)
        ++count_;
    last_place_ = position;
    last_replaced_ = !added;
    const int64_t n = plat::file_write_at(handle_, *wolm::db_dictionary.record_buffer,
                                          static_cast<std::size_t>(length_), static_cast<int64_t>(position) * length_);
    if (n < 0)
        return static_cast<int>(-n);
    // A short write without an error code is reported as a full disk.
    return n < length_ ? ENOSPC : 0;
}

int record_load_file::finish()
{
    if (handle_ < 0)
        return 0;
    int r = plat::file_sync(handle_);
    const int closed = plat::file_close(handle_);
    // Cleared even when closing failed, so neither the destructor nor a second finish() closes the
    // handle again.
    handle_ = -1;
    if (r == 0)
        r = closed;
    return r < 0 ? -r : 0;
}

int record_load_file::load()
{
    // The caller gets -6, while the errno value itself stays in error_.
    if ((error_ = finish()) != 0)
        return -6;
    // The new data file's header is written from the engine's field table,
    // which must be this file's own also when no record was packed.
    dd_load_field_table(file_);
    return wolm::db_load_file(file_, path_.c_str());
}

} // namespace qz4
