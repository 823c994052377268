#include "app/frame/record_load_file.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/wait_hook.h"

namespace qz4 {

record_load_file::record_load_file(int file)
    : file_(file), length_(wolm::db_file[file].record_length), key_length_(dd_compiled(file).keys[0].length)
{
}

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
        path_.clear();
        return -h;
    }
    handle_ = h;
    return 0;
}

namespace {

uint64_t key_hash(const char* key, int length)
{
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (int i = 0; i < length; ++i)
        h = (h ^ static_cast<unsigned char>(key[i])) * 1099511628211ull;
    return h ^ (h >> 29);
}

} // namespace

std::pair<uint32_t, bool> record_load_file::place_of(const char* key)
{
    const std::size_t length = static_cast<std::size_t>(key_length_);
    if ((static_cast<std::size_t>(count_) + 1) * 2 > slots_.size()) {
        // Grown to twice the places and filled again.
        slots_.assign(std::max<std::size_t>(1024, slots_.size() * 2), 0);
        const std::size_t mask = slots_.size() - 1;
        for (uint32_t place = 0; place < count_; ++place) {
            std::size_t at = key_hash(keys_.data() + place * length, key_length_) & mask;
            while (slots_[at] != 0)
                at = (at + 1) & mask;
            slots_[at] = place + 1;
        }
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = key_hash(key, key_length_) & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        const uint32_t place = slots_[at] - 1;
        if (std::memcmp(keys_.data() + place * length, key, length) == 0)
            return {place, false};
    }
    slots_[at] = count_ + 1;
    keys_.append(key, length);
    return {count_++, true};
}

int record_load_file::add()
{
    dd_pack_record(0, file_);
    return add_packed(*wolm::db_dictionary.record_buffer);
}

int record_load_file::add_packed(const char* record)
{
    char key[wolm::isam_max_key_len + 1] = {};
    dd_build_key(file_, 0, key);
    const auto [position, added] = place_of(key);
    last_place_ = position;
    last_replaced_ = !added;
    const std::size_t length = static_cast<std::size_t>(length_);
    // The records go out in blocks; a record replacing one already written
    // goes to its place at once.
    const uint32_t pending_count = static_cast<uint32_t>(pending_.size() / length);
    if (position >= pending_first_ && position < pending_first_ + pending_count) {
        pending_.replace(static_cast<std::size_t>(position - pending_first_) * length, length, record, length);
    } else if (position == pending_first_ + pending_count) {
        pending_.append(record, length);
    } else {
        const int64_t n = plat::file_write_at(handle_, record, length, static_cast<int64_t>(position) * length_);
        if (n < 0)
            return static_cast<int>(-n);
        if (n < length_)
            return ENOSPC;
    }
    return pending_.size() >= block_bytes ? flush() : 0;
}

int record_load_file::flush()
{
    if (pending_.empty())
        return 0;
    const int64_t n =
        plat::file_write_at(handle_, pending_.data(), pending_.size(), static_cast<int64_t>(pending_first_) * length_);
    if (n < 0)
        return static_cast<int>(-n);
    if (static_cast<std::size_t>(n) < pending_.size())
        return ENOSPC;
    pending_first_ += static_cast<uint32_t>(pending_.size() / static_cast<std::size_t>(length_));
    pending_.clear();
    return 0;
}

int record_load_file::finish()
{
    if (handle_ < 0)
        return 0;
    // Not synced: the record file is a work file the load reads at once;
    // after a crash it is made anew, and the load syncs what it builds.
    const int written = flush();
    const int closed = plat::file_close(handle_);
    handle_ = -1;
    if (written != 0)
        return written;
    return closed < 0 ? -closed : 0;
}

namespace {

// The engine's wait while a load rebuilds the file. Between its blocks it
// waits 1 ms to let the windows breathe; over the many blocks of a large
// file those waits added up to seconds (the better part of a restore). The
// windows breathe once in 50 ms here; longer waits (a lock) are waited.
wolm::isam_wait_fn kept_wait = nullptr;

void load_wait(int ms)
{
    static std::chrono::steady_clock::time_point last_breath{};
    const auto now = std::chrono::steady_clock::now();
    if (ms > 1 || now - last_breath >= std::chrono::milliseconds(50)) {
        if (kept_wait)
            kept_wait(ms);
        else
            wolm::sys_wait_ms(ms);
        last_breath = std::chrono::steady_clock::now();
    }
}

} // namespace

int record_load_file::load()
{
    if ((error_ = finish()) != 0)
        return -6;
    // The new data file's header is written from the engine's field table,
    // which must be this file's own also when no record was packed.
    dd_load_field_table(file_);
    kept_wait = wolm::isam_set_wait_hook(&load_wait);
    const int result = wolm::db_load_file(file_, path_.c_str());
    wolm::isam_set_wait_hook(kept_wait);
    kept_wait = nullptr;
    return result;
}

} // namespace qz4
