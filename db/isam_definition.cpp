#include "db/isam_definition.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_lock_wait.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

constexpr int tail_blanks = 127;

int write_text(int handle, const std::string& text)
{
    int64_t put = plat::file_write_at(handle, text.data(), text.size(), 0);
    if (put < 0)
        return isam_fail(definition_write_error(static_cast<int>(-put)));
    if (put < static_cast<int64_t>(text.size()))
        return isam_fail(definition_write_error(ENOSPC));
    int rc = plat::file_truncate(handle, static_cast<int64_t>(text.size()));
    // On the disk before the index it speaks for changes: a counter raised
    // only in the system's cache would let a power loss leave index pages
    // half written under a counter that says nothing was changing.
    if (rc == 0)
        rc = plat::file_sync(handle);
    return rc < 0 ? isam_fail(definition_write_error(-rc)) : 0;
}

// A whole decimal number filling the text (after trailing blanks are cut).
bool whole_number(std::string text, long* value, std::string* rest)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == 0 || i > 9)
        return false;
    *value = std::strtol(text.substr(0, i).c_str(), nullptr, 10);
    if (rest)
        *rest = text.substr(i);
    else if (i != text.size())
        return false;
    return true;
}

int lock_whole(int handle)
{
    return isam_lock_range_waiting(handle, isam_definition_range);
}

} // namespace

std::string isam_definition_name()
{
    return std::string(isam_cur().name) + ".wlm";
}

std::string isam_definition_text(int counter)
{
    const isam_file_t& f = isam_cur();
    std::string t = std::to_string(f.key_count) + "\r\n";
    for (int k = 1; k <= f.key_count; ++k)
        t += std::string(f.key_desc[k]) + "\r\n";
    t += std::to_string(f.page_size) + "\r\n";
    t += std::to_string(f.record_length) + (f.dbase ? "D" : "") + "\r\n";
    t += std::to_string(counter) + "N\r\n";
    t += std::string(tail_blanks, ' ') + "\r\n";
    return t;
}

int isam_parse_definition(const std::string& text, isam_definition_t* out)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    auto damaged = [] { return isam_fail(st_definition_broken); };
    long v = 0;
    std::string rest;
    if (lines.empty() || !whole_number(lines[0], &v, nullptr) || v < 1 || v > isam_max_keys)
        return damaged();
    const int k = static_cast<int>(v);
    if (static_cast<int>(lines.size()) < k + 4)
        return damaged();
    out->key_count = k;
    for (int j = 1; j <= k; ++j) {
        std::string line = lines[static_cast<std::size_t>(j)];
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!whole_number(line, &v, &rest) || v < 1 || v > isam_max_key_len)
            return damaged();
        out->key_line[j] = line;
        out->key_len[j] = static_cast<int>(v);
    }
    if (!whole_number(lines[static_cast<std::size_t>(k + 1)], &v, nullptr) || (v != 512 && v != 1024))
        return damaged();
    out->page_size = static_cast<int>(v);
    if (!whole_number(lines[static_cast<std::size_t>(k + 2)], &v, &rest) || v < 1 || v > 32765 ||
        !(rest.empty() || rest == "D"))
        return damaged();
    out->record_length = static_cast<int>(v);
    out->dbase = rest == "D";
    if (!whole_number(lines[static_cast<std::size_t>(k + 3)], &v, &rest) || !(rest.empty() || rest == "N"))
        return damaged();
    out->counter = static_cast<int>(v);
    out->has_n = rest == "N";
    return 0;
}

int isam_read_definition(int handle, isam_definition_t* out)
{
    std::string text;
    char buf[4096];
    for (int64_t offset = 0;;) {
        int64_t got = plat::file_read_at(handle, buf, sizeof buf, offset);
        if (got < 0)
            return isam_fail(definition_write_error(static_cast<int>(-got)));
        text.append(buf, static_cast<std::size_t>(got));
        offset += got;
        if (got < static_cast<int64_t>(sizeof buf) || text.size() > 65536)
            break;
    }
    return isam_parse_definition(text, out);
}

int __isam_format_definition(int handle)
{
    return write_text(handle, isam_definition_text(isam_cur().changed));
}

int __isam_write_definition()
{
    isam_file_t& f = isam_cur();
    if (f.shared == 2) {
        if (f.def_handle < 0)
            return isam_fail(open_error(EBADF));
        return __isam_format_definition(f.def_handle);
    }
    // Not truncated on open: the new text replaces the old in one write and
    // the length is cut after it, so a process killed in between leaves a
    // readable definition file (the old one or the new one, perhaps with a
    // stale tail that readers ignore) instead of an empty one.
    int h = plat::file_open(isam_definition_name(), plat::open_write | plat::open_create);
    if (h < 0)
        return isam_fail(open_error(-h));
    int rc = write_text(h, isam_definition_text(f.changed) + "\r\n\r\n");
    int closed = plat::file_close(h);
    if (rc == 0 && closed < 0)
        return isam_fail(definition_write_error(-closed));
    return rc;
}

namespace {

enum changer_step { changer_keep, changer_take, changer_give_back };

// Adds n to the stored counter under the lock on the definition file's first
// byte; while that lock is held, takes or gives back this process's changer
// slot, so an open (which counts changers under the same lock) always sees
// the counter and the changer slots agree.
int change_counter(int n, changer_step step)
{
    isam_file_t& f = isam_cur();
    const bool own_handle = f.def_handle < 0;
    int h = f.def_handle;
    if (own_handle) {
        h = plat::file_open(isam_definition_name(), plat::open_read | plat::open_write);
        if (h < 0)
            return isam_fail(open_error(-h));
    }
    auto finish = [&](int rc) {
        plat::file_unlock(h, isam_definition_range.start, isam_definition_range.length);
        if (own_handle)
            plat::file_close(h);
        return rc;
    };
    int rc = lock_whole(h);
    if (rc < 0) {
        if (own_handle)
            plat::file_close(h);
        return isam_fail(open_error(-rc));
    }
    isam_definition_t stored;
    if (isam_read_definition(h, &stored) < 0) {
        if (isam_work.code == db_open_failed)
            isam_fail(definition_write_error(EIO));
        return finish(-1);
    }
    int counter = stored.counter + n;
    if (counter < 0)
        counter = 0;
    rc = write_text(h, isam_definition_text(counter));
    const int owner = f.slot_handle >= 0 ? f.slot_handle : f.index_handle;
    if (f.user_slot >= 0 && owner >= 0) {
        const isam_range slot = isam_changer_slot_range(f.user_slot);
        // A changer slot that cannot be had only makes this raise look like
        // a dead changer's: the next open checks or repairs the set.
        if (rc == 0 && step == changer_take)
            plat::file_lock(owner, slot.start, slot.length, plat::lock_exclusive);
        else if (step == changer_give_back)
            plat::file_unlock(owner, slot.start, slot.length);
    }
    return finish(rc);
}

} // namespace

int __isam_mark_definition(int n)
{
    return change_counter(n, changer_keep);
}

int isam_note_change()
{
    isam_file_t& f = isam_cur();
    if (f.changed)
        return 0;
    f.changed = 1;
    int rc = f.shared == 1 ? change_counter(1, changer_take) : __isam_write_definition();
    if (rc < 0)
        f.changed = 0;
    return rc;
}

int isam_note_abandoned()
{
    isam_file_t& f = isam_cur();
    if (isam_work.reorganising || f.name[0] == '\0' || f.abandoned)
        return 0;
    f.abandoned = 1;
    const int code = isam_work.code;
    const int sub_code = isam_work.sub_code;
    int rc = 0;
    if (f.shared == 1)
        rc = __isam_mark_definition(1);
    else if (!f.changed)
        rc = isam_note_change();
    isam_work.code = code;
    isam_work.sub_code = sub_code;
    return rc;
}

int isam_note_closed()
{
    isam_file_t& f = isam_cur();
    // A single-use file whose update was given up keeps its counter.
    if (f.abandoned && f.shared != 1)
        return 0;
    if (!f.changed || !f.writable)
        return 0;
    f.changed = 0;
    return f.shared == 1 ? change_counter(-1, changer_give_back) : __isam_write_definition();
}

} // namespace wolm
