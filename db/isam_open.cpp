#include "db/isam_open.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/isam_dbase_header.h"
#include "db/isam_definition.h"
#include "db/isam_header.h"
#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_new_index.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_count.h"
#include "db/isam_record_locks.h"
#include "db/isam_search.h"
#include "db/isam_state.h"
#include "db/isam_user_slots.h"
#include "plat/file.h"
#include "runtime/msg_sink.h"

namespace wolm {

namespace {

std::string data_path_text;
std::string index_path_text;

constexpr unsigned create_flags =
    plat::open_read | plat::open_write | plat::open_create | plat::open_truncate | plat::open_private;

bool exists(const std::string& path)
{
    int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return false;
    plat::file_close(h);
    return true;
}

void set_paths()
{
    const isam_file_t& f = isam_cur();
    std::string base = f.name;
    data_path_text = base + (f.program_file ? ".pgm" : f.dbase ? ".dbf" : "");
    index_path_text = base + (f.program_file ? ".pgi" : ".i1");
}

// Sets the lower-cased name and the name for messages (the last path part).
void set_name(const char* full)
{
    isam_file_t& f = isam_cur();
    std::strncpy(f.name, full, sizeof f.name - 1);
    f.name[sizeof f.name - 1] = '\0';
    __isam_lower_name(f.name);
    const char* base = full;
    for (const char* c = full; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == ':')
            base = c + 1;
    std::strncpy(f.base_name, base, sizeof f.base_name - 1);
    f.base_name[sizeof f.base_name - 1] = '\0';
}

void store_key_flags(const char* flags)
{
    isam_file_t& f = isam_cur();
    if (flags && std::strlen(flags) == isam_max_keys) {
        std::memcpy(f.key_flags, flags, isam_max_keys);
    } else if (f.key_flags[0] == '\0') {
        std::memset(f.key_flags, 'J', isam_max_keys);
    }
    f.key_flags[isam_max_keys] = '\0';
}

struct description {
    int record_length = 0;
    int key_count = 0;
    std::string key[isam_max_keys + 1];
    int key_len[isam_max_keys + 1] = {};
};

// Parses a compiled key description. false when malformed.
bool parse_description(const char* text, description* d)
{
    std::string t = text ? text : "";
    std::size_t bar = t.find('|');
    d->record_length = std::atoi(t.substr(0, bar).c_str());
    d->key_count = 0;
    while (bar != std::string::npos) {
        std::size_t next = t.find('|', bar + 1);
        std::string part = t.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        if (d->key_count == isam_max_keys)
            return false;
        ++d->key_count;
        d->key[d->key_count] = part;
        d->key_len[d->key_count] = std::atoi(part.c_str());
        if (d->key_len[d->key_count] < 1 || d->key_len[d->key_count] > isam_max_key_len)
            return false;
        bar = next;
    }
    return d->record_length > 0;
}

void apply_description(const description& d)
{
    isam_file_t& f = isam_cur();
    f.record_length = d.record_length;
    f.key_count = d.key_count;
    for (int k = 1; k <= isam_max_keys; ++k) {
        if (k <= d.key_count) {
            std::strncpy(f.key_desc[k], d.key[k].c_str(), isam_key_desc_max - 1);
            f.key_len[k] = d.key_len[k] + (k > 1 ? 4 : 0);
        } else {
            f.key_desc[k][0] = '\0';
            f.key_len[k] = 0;
        }
    }
}

int write_all(int handle, const void* data, std::size_t n, int64_t offset, int code)
{
    int64_t put = plat::file_write_at(handle, data, n, offset);
    if (put < 0)
        return isam_fail(code, static_cast<int>(-put));
    return put < static_cast<int64_t>(n) ? isam_fail(code, ENOSPC) : 0;
}

// Other processes that hold a user slot of the index (each a program with
// the file open). Tried through a handle of our own, given back at once.
int other_holders(const std::string& index_path, int key_count, int page_size)
{
    int h = plat::file_open(index_path, plat::open_read | plat::open_write);
    if (h < 0)
        return 0;
    isam_range all = isam_user_slots_from(key_count, page_size, 0);
    int holders = 0;
    if (plat::file_lock(h, all.start, all.length, plat::lock_exclusive) == 0) {
        plat::file_unlock(h, all.start, all.length);
    } else {
        for (int s = 0; s < page_size; ++s) {
            isam_range r = isam_user_slot_range(key_count, page_size, s);
            if (plat::file_lock(h, r.start, r.length, plat::lock_exclusive) == 0)
                plat::file_unlock(h, r.start, r.length);
            else
                ++holders;
        }
    }
    plat::file_close(h);
    return holders;
}

void close_handle(int* handle)
{
    if (*handle >= 0)
        plat::file_close(*handle);
    *handle = -1;
}

// A failed close step: beep, 2000 + errno, the message in the error box.
int close_failure(const char* text, int err)
{
    __msg_beep();
    isam_fail_io(err);
    std::string message = std::string(text) + " " + std::to_string(isam_work.code) + "/" +
                          std::to_string(isam_work.sub_code);
    __msg_emit(msg_error, message.c_str());
    return -1;
}

} // namespace

const char* isam_data_path()
{
    set_paths();
    return data_path_text.c_str();
}

const char* isam_index_path()
{
    set_paths();
    return index_path_text.c_str();
}

int __isam_create(const isam_open_args& a)
{
    isam_file_t& f = isam_cur();
    if (a.key_count == 0 || a.page_size == 0)
        return isam_fail(1041, 909);
    if (f.name[0] != '\0')
        return isam_fail(1071, 901);
    isam_reset_file(isam_work.file);
    store_key_flags(a.key_flags);
    int page_size = a.page_size;
    if (page_size > isam_page_max)
        return isam_fail(1042, 905);
    // Only 512 and 1024 can be opened again.
    page_size = page_size <= 512 ? 512 : isam_page_max;
    description d;
    if (!parse_description(a.key_desc, &d) || d.key_count != a.key_count ||
        (!a.dbase && !a.program_file && d.record_length < 11) || (a.program_file && d.record_length < 11))
        return isam_fail(1041, 909);
    apply_description(d);
    f.page_size = page_size;
    f.program_file = a.program_file;
    f.dbase = a.program_file ? 0 : a.dbase;
    f.shared = a.sharing;
    f.writable = 1;
    set_name(a.name);
    const std::string def_path = isam_definition_name();
    set_paths();
    auto abandon = [&](int rc) {
        f.name[0] = '\0';
        return rc;
    };
    if (exists(def_path))
        return abandon(isam_fail(1071, 906));
    int def = plat::file_open(def_path, plat::open_write | plat::open_create | plat::open_exclusive |
                                            plat::open_private);
    if (def < 0)
        return abandon(isam_fail(1071, -def));
    plat::file_close(def);
    f.changed = 0;
    const int sharing = f.shared;
    f.shared = 0;  // the definition is written whole, as by a single user
    int rc = __isam_write_definition();
    f.shared = sharing;
    if (rc < 0)
        return abandon(-1);
    int data = plat::file_open(data_path_text, create_flags);
    if (data < 0)
        return abandon(isam_fail(1071, -data));
    int index = plat::file_open(index_path_text, create_flags);
    if (index < 0) {
        plat::file_close(data);
        return abandon(isam_fail(1071, -index));
    }
    if (f.dbase) {
        rc = __isam_write_dbase_header(data) == 1 ? 0 : -1;
        if (rc < 0)
            isam_work.code = 1072;
    } else {
        std::string record1(static_cast<std::size_t>(f.record_length), ' ');
        record1[0] = '1';
        rc = write_all(data, record1.data(), record1.size(), 0, 1072);
    }
    if (rc == 0) {
        int irc = isam_write_new_index(index, f.key_count, f.page_size, f.dbase ? 0 : 1);
        if (irc < 0)
            rc = isam_fail(1072, -irc);
    }
    plat::file_close(data);
    plat::file_close(index);
    isam_reset_file(isam_work.file);
    if (rc < 0)
        return -1;
    isam_work.code = 0;
    isam_work.sub_code = 0;
    return 0;
}

int __isam_open(const isam_open_args& a)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] != '\0')
        return isam_fail(1071, 901);
    char kept_flags[isam_max_keys + 1];
    std::memcpy(kept_flags, f.key_flags, sizeof kept_flags);
    isam_reset_file(isam_work.file);
    std::memcpy(f.key_flags, kept_flags, sizeof kept_flags);
    store_key_flags(a.key_flags);
    f.program_file = a.program_file;
    f.dbase = a.program_file ? 0 : a.dbase;
    set_name(a.name);
    const std::string def_path = isam_definition_name();
    set_paths();
    auto abandon = [&](int rc) {
        close_handle(&f.def_handle);
        f.name[0] = '\0';
        return rc;
    };
    const bool have_index = exists(index_path_text);
    const bool have_data = exists(data_path_text);
    if (!exists(def_path))
        return abandon(isam_fail(1071, have_index || have_data ? 915 : 904));
    if (!have_data)
        return abandon(isam_fail(1071, 920));
    if (f.dbase) {
        int h = plat::file_open(data_path_text, plat::open_read);
        if (h < 0)
            return abandon(isam_fail(1071, -h));
        int rc = isam_check_dbase_fields(h);
        plat::file_close(h);
        if (rc < 0)
            return abandon(-1);
    }
    const bool shared_request = a.sharing == 1;
    f.def_handle = plat::file_open(def_path, shared_request ? plat::open_read | plat::open_write : plat::open_read);
    if (f.def_handle < 0) {
        int err = -f.def_handle;
        f.def_handle = -1;
        return abandon(isam_fail(1071, err));
    }
    if (shared_request) {
        const int tries = isam_lock_wait_ms / 10 > 0 ? isam_lock_wait_ms / 10 : 1;
        int rc = -EAGAIN;
        for (int t = 0; t < tries && rc == -EAGAIN; ++t) {
            rc = plat::file_lock(f.def_handle, isam_definition_range.start, isam_definition_range.length,
                                 plat::lock_exclusive);
            if (rc == -EAGAIN)
                isam_wait(10);
        }
        if (rc < 0)
            return abandon(isam_fail(1071, rc == -EAGAIN ? 907 : -rc));
    }
    isam_definition_t def;
    if (isam_read_definition(f.def_handle, &def) < 0)
        return abandon(-1);
    if (def.dbase != f.dbase)
        return abandon(isam_fail(1071, 916));
    description stored;
    stored.record_length = def.record_length;
    stored.key_count = def.key_count;
    for (int k = 1; k <= def.key_count; ++k) {
        stored.key[k] = def.key_line[k];
        stored.key_len[k] = def.key_len[k];
    }
    apply_description(stored);
    f.page_size = def.page_size;
    if (a.key_desc && a.key_desc[0] != '\0') {
        description wanted;
        bool same = parse_description(a.key_desc, &wanted) && wanted.record_length == stored.record_length &&
                    wanted.key_count == stored.key_count && wanted.key_count == a.key_count;
        for (int k = 1; same && k <= wanted.key_count; ++k)
            same = wanted.key[k] == stored.key[k];
        // A changed structure needs the index rebuilt from the records.
        if (!same)
            return abandon(isam_fail(1071, 914));
    }
    f.shared = a.sharing;
    f.writable = a.access != 0;
    const bool interrupted = !have_index || def.counter != 0 || !def.has_n;
    if (interrupted) {
        // Processes that have the file open and counted themselves are
        // running, not crashed: only changes of programs that are gone make
        // the index untrustworthy, and those stay counted after the last
        // holder closes.
        const bool live_holders =
            have_index && def.has_n && other_holders(index_path_text, f.key_count, f.page_size) > 0;
        if (!live_holders)
            return abandon(isam_fail(1071, 912));
    }
    f.changed = 0;
    f.current_key = 0;
    if (f.shared == 1) {
        if (__isam_open_data() < 0) {
            close_handle(&f.def_handle);
            return -1;
        }
        close_handle(&f.def_handle);
    } else if (f.shared == 2) {
        if (f.writable && __isam_write_definition() < 0)
            return abandon(-1);
    } else {
        close_handle(&f.def_handle);
    }
    isam_lock_mode[isam_work.file] = 1;
    isam_work.code = 0;
    isam_work.sub_code = 0;
    return 0;
}

int __isam_open_data()
{
    isam_file_t& f = isam_cur();
    set_paths();
    auto abandon = [&](int rc) {
        close_handle(&f.data_handle);
        close_handle(&f.index_handle);
        if (f.shared == 2)
            close_handle(&f.def_handle);
        f.name[0] = '\0';
        return rc;
    };
    const unsigned mode = f.writable ? plat::open_read | plat::open_write : plat::open_read;
    f.data_handle = plat::file_open(data_path_text, mode);
    if (f.data_handle < 0) {
        int err = -f.data_handle;
        f.data_handle = -1;
        return abandon(isam_fail(1071, err));
    }
    f.data_offset = 0;
    if (f.dbase) {
        int header_length = 0;
        if (isam_read_dbase_header(f.data_handle, nullptr, &header_length) < 0)
            return abandon(-1);
        f.data_offset = header_length;
    }
    // The index is opened read-write: user slots and page locks need it.
    f.index_handle = plat::file_open(index_path_text, plat::open_read | plat::open_write);
    if (f.index_handle < 0) {
        int err = -f.index_handle;
        f.index_handle = -1;
        return abandon(isam_fail(1071, err));
    }
    const int saved_reorg = isam_work.reorganising;
    isam_work.reorganising = 0;
    f.next_page = static_cast<uint32_t>(f.key_count + 3);  // until the header is read
    int rc = isam_read_header();
    if (f.shared == 1)
        isam_unlock_page(1);
    isam_work.reorganising = saved_reorg;
    if (rc < 0)
        return abandon(-1);
    if (f.shared != 1) {
        uint32_t highest = 0;
        if (isam_read_data_count(&highest) < 0)
            return abandon(-1);
        f.highest_record = highest;
    }
    if (__isam_user_slot(1) < 0)
        return abandon(isam_fail(1071, 925));
    f.data_open = 1;
    isam_work.code = 0;
    isam_work.sub_code = 0;
    return 0;
}

int __isam_close(int)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] == '\0')
        return isam_fail(1071, 902);
    int failure = 0;
    if (f.data_open) {
        if (f.shared != 1 && __isam_write_header() < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : PUT INDEX SATZ 1", isam_work.sub_code);
        if (isam_cache_drop_file(isam_work.file) < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : PUT PUFFER", isam_work.sub_code);
        if (!failure && f.shared != 1 && f.writable && isam_store_data_count(f.highest_record, true) < 0) {
            if (!f.dbase)
                failure = close_failure("FEHLER WOLMTREE-CLOSE : PUT DATENSATZ 1. ", isam_work.sub_code);
            else
                failure = -1;
        }
        if (!failure) {
            isam_work.code = 0;
            isam_work.sub_code = 0;
        }
        if (!failure && isam_note_closed() < 0)
            failure = -1;
        isam_unlock_pages(isam_work.file);
        isam_unlock_records(isam_work.file);
        __isam_user_slot(0);
        if (f.def_handle >= 0 && plat::file_close(f.def_handle) < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : CLOSE f_wlm", errno);
        f.def_handle = -1;
        int rc = plat::file_close(f.data_handle);
        if (rc < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : CLOSE fdat", -rc);
        rc = plat::file_close(f.index_handle);
        if (rc < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : CLOSE fh", -rc);
    } else {
        isam_cache_drop_file(isam_work.file);
        close_handle(&f.def_handle);
        isam_work.code = 0;
        isam_work.sub_code = 0;
    }
    char flags[isam_max_keys + 1];
    std::memcpy(flags, f.key_flags, sizeof flags);
    isam_reset_file(isam_work.file);
    std::memcpy(f.key_flags, flags, sizeof flags);
    return failure ? -1 : 0;
}

} // namespace wolm
