#pragma once
// A file number set up directly on an empty index and own-layout data file,
// so the tree operations can be driven without the open command.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/isam_btree.h"
#include "db/isam_definition.h"
#include "db/isam_free_lists.h"
#include "db/isam_header.h"
#include "db/isam_new_index.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace isam_test {

// Opens (creating when asked) the index "<base>.i1", data file "<base>" and
// definition file "<base>.wlm"
// as file number `file` with key 1 of len1 and key 2 of text len2 bytes.
inline void setup_tree_file(int file, const std::string& base, int page_size, int len1, int len2,
                            int shared, bool create, int record_length = 16)
{
    using namespace wolm;
    isam_reset_file(file);
    isam_file_t& f = isam_files[file];
    std::strncpy(f.name, base.c_str(), sizeof f.name - 1);
    std::strncpy(f.base_name, "T", sizeof f.base_name - 1);
    f.key_count = len2 > 0 ? 2 : 1;
    f.key_len[1] = len1;
    f.key_len[2] = len2 + 4;
    f.page_size = page_size;
    f.record_length = record_length;
    f.shared = shared;
    f.writable = 1;
    unsigned flags = plat::open_read | plat::open_write | (create ? plat::open_create : 0u);
    f.index_handle = plat::file_open(base + ".i1", flags);
    f.data_handle = plat::file_open(base, flags);
    std::snprintf(f.key_desc[1], sizeof f.key_desc[1], "%d", len1);
    std::snprintf(f.key_desc[2], sizeof f.key_desc[2], "%d", len2);
    isam_work.file = file;
    if (create) {
        f.shared = 0;
        __isam_write_definition();
        f.shared = shared;
        isam_write_new_index(f.index_handle, f.key_count, page_size, 1);
        std::string record1(static_cast<std::size_t>(record_length), ' ');
        record1[0] = '1';
        plat::file_write_at(f.data_handle, record1.data(), record1.size(), 0);
    }
    f.data_open = 1;
    isam_work.file = file;
    isam_work.reorganising = 0;
    isam_read_header();
    isam_release_page_locks();
}

inline void close_tree_file(int file)
{
    using namespace wolm;
    isam_work.file = file;
    isam_cache_drop_file(file);
    isam_unlock_pages(file);
    isam_unlock_records(file);
    plat::file_close(isam_files[file].index_handle);
    plat::file_close(isam_files[file].data_handle);
    isam_reset_file(file);
}

// Starts a command of the letter on the file.
inline void begin(int file, char letter)
{
    wolm::isam_work.file = file;
    wolm::isam_work.letter = letter;
    wolm::isam_work.code = 0;
    wolm::isam_work.sub_code = 0;
}

// Ends it: the header is written as the change commands do, page locks go.
inline void end(bool write_header)
{
    if (write_header)
        wolm::__isam_write_header();
    wolm::isam_release_page_locks();
}

} // namespace isam_test
