#include "app/save/save_journal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/dictionary/dd_field_numbers.h"
#include "db/db_file_ops.h"
#include "db/isam_hooks.h"
#include "plat/clock_wait.h"
#include "plat/dir.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "plat/system_info.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

void (*save_journal_made_hook)(const std::string& path) = nullptr;

namespace {

constexpr const char* first_line = "VESTRANA-SPEICHERPROTOKOLL 2\n";
constexpr const char* journal_ending = ".jnl";
constexpr const char* temporary_ending = ".tmp";
// The byte a running save holds locked, past anything the journal holds.
constexpr int64_t running_byte = int64_t{1} << 40;

uint32_t check_sum(const std::string& bytes) { return save_journal_check(bytes); }

// A line with its check: "<text> <check>\n".
std::string checked_line(const std::string& text)
{
    char check[16];
    std::snprintf(check, sizeof check, " %08x\n", check_sum(text));
    return text + check;
}

std::string count_line(uint32_t count)
{
    char text[24];
    std::snprintf(text, sizeof text, "N %010u", count);
    return checked_line(text);
}

std::string owner_line(const save_owner& o)
{
    char line[80];
    std::snprintf(line, sizeof line, "O %d %.0f %.0f", static_cast<int>(o.kind), o.year, o.number);
    return checked_line(line);
}

} // namespace

uint32_t save_journal_check(const std::string& bytes)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string save_journal_entry(const journal_change& c)
{
    const char kind = !c.existed ? 'N' : c.rewritten ? 'R' : 'E';
    const std::size_t after = c.existed && c.rewritten ? c.after.size() : 0;
    char head[96];
    std::snprintf(head, sizeof head, "C %d %c %zu %zu", c.file, kind, c.text.size(), after);
    const std::string body = c.text + (after ? c.after : std::string());
    char check[16];
    std::snprintf(check, sizeof check, " %08x\n", check_sum(std::string(head) + "\n" + body));
    return head + std::string(check) + body + "\n";
}

namespace {

bool ends_with(const std::string& s, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A name no other journal has now: the time and a count; the temporary
// file is made exclusively, so two programs never share it (another
// program may still take the journal's name before this one's is named,
// name_journal).
int create_temporary(const std::string& folder, std::string& stem)
{
    static int count = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[96];
        std::snprintf(name, sizeof name, "%" PRId64 "-%" PRId64 "-%d", plat::wall_clock_seconds(),
                      plat::monotonic_ms(), ++count);
        stem = folder + "/" + name;
        plat::path_status st;
        if (plat::stat_path(stem + journal_ending, st) == 0)
            continue;
        const int h = plat::file_open(stem + temporary_ending, plat::open_read | plat::open_write | plat::open_create |
                                                                   plat::open_exclusive | plat::open_private);
        if (h != -EEXIST)
            return h;
    }
    return -EEXIST;
}

// The locked temporary journal under its journal's name, which another
// program may have taken meanwhile (the same time and count): that
// journal is never replaced (-EEXIST, a new name is to be tried). On a
// file system without links the name is taken by renaming. *named: the
// journal's name is this one's.
int name_journal(const std::string& stem, bool& named)
{
    const std::string temporary = stem + temporary_ending, journal = stem + journal_ending;
    int rc = plat::link_file(temporary, journal);
    if (rc == -EPERM || rc == -EOPNOTSUPP || rc == -ENOSYS)
        rc = plat::rename_file(temporary, journal);
    named = rc == 0;
    if (rc == 0)
        rc = plat::remove_file(temporary);
    return rc == -ENOENT && named ? 0 : rc;
}

// The running save's lock of its new journal, waited for every 10 ms
// through the engine's wait for the engine's lock wait: another program
// holds it only while it finds the file empty. 0 or -errno.
int lock_running(int h)
{
    const int tries = wolm::isam_lock_wait_ms >= 10 ? wolm::isam_lock_wait_ms / 10 : 1;
    for (int t = 1;; ++t) {
        const int rc = plat::file_lock(h, running_byte, 1, plat::lock_exclusive);
        if (rc != -EAGAIN || t >= tries)
            return rc;
        wolm::isam_wait(10);
    }
}

// Parsing the journal's text.
struct reader {
    const std::string& all;
    std::size_t at = 0;
    journal_content out;
    uint32_t entries = 0;  // as the count says
    uint32_t read = 0;     // whole entries so far

    // The next line without its line feed; false at an incomplete end.
    bool line(std::string& text)
    {
        const std::size_t end = all.find('\n', at);
        if (end == std::string::npos)
            return false;
        text = all.substr(at, end - at);
        at = end + 1;
        return true;
    }
    void damaged(const std::string& what)
    {
        char where[48];
        std::snprintf(where, sizeof where, " (Byte %zu)", at);
        out.damage = what + where;
    }
    // The line's text without its check, when the check holds and the line
    // is written exactly as a journal writes it.
    static bool checked(const std::string& text, std::string& body)
    {
        if (text.size() < 10)
            return false;
        body = text.substr(0, text.size() - 9);
        return checked_line(body) == text + "\n";
    }
    // The entry quoted in a message: its first 40 bytes, a control
    // character shown as "?".
    void unreadable(const std::string& text)
    {
        std::string shown = text.substr(0, 40);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 32)
                c = '?';
        damaged("Eintrag " + std::to_string(read + 1) + " \"" + shown + "\" unlesbar");
    }
    bool change(const std::string& text)
    {
        int file = 0;
        char kind = 0;
        unsigned long long length = 0, after = 0;
        unsigned int sum = 0;
        int used = 0, head = 0;
        if (std::sscanf(text.c_str(), "C %d %c %llu %llu%n %8x%n", &file, &kind, &length, &after, &head, &sum,
                        &used) != 5 ||
            used != static_cast<int>(text.size()) || file < 1 || file > wolm::db_file_max ||
            (kind != 'E' && kind != 'N' && kind != 'R') || (kind != 'R' && after != 0)) {
            unreadable(text);
            return false;
        }
        char canonical[96];
        std::snprintf(canonical, sizeof canonical, "C %d %c %llu %llu %08x", file, kind, length, after, sum);
        if (text != canonical) {
            damaged("Eintrag " + std::to_string(read + 1) + " verfälscht"_cp850);
            return false;
        }
        // Compared without adding, so no length wraps around.
        const std::size_t left = all.size() - at;
        if (length >= left || after >= left - length) {
            damaged("Eintrag " + std::to_string(read + 1) + " abgeschnitten");
            return false;
        }
        const std::string body = all.substr(at, static_cast<std::size_t>(length + after));
        if (all[at + length + after] != '\n' || check_sum(text.substr(0, static_cast<std::size_t>(head)) + "\n" + body) != sum) {
            damaged("Eintrag " + std::to_string(read + 1) + " verfälscht"_cp850);
            return false;
        }
        journal_change c;
        c.file = file;
        c.existed = kind != 'N';
        c.rewritten = kind == 'R';
        c.text = body.substr(0, static_cast<std::size_t>(length));
        c.after = body.substr(static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length + after) + 1;
        out.changes.push_back(std::move(c));
        return true;
    }
    bool entry()
    {
        std::string text, body;
        if (!line(text)) {
            damaged("Eintrag " + std::to_string(read + 1) + " abgeschnitten");
            return false;
        }
        if (text.rfind("C ", 0) == 0)
            return change(text);
        if (!checked(text, body)) {
            damaged("Eintrag " + std::to_string(read + 1) + " verfälscht"_cp850);
            return false;
        }
        if (body.rfind("O ", 0) == 0) {
            int kind = 0, used = 0;
            double year = 0, number = 0;
            if (std::sscanf(body.c_str(), "O %d %lf %lf%n", &kind, &year, &number, &used) != 3 ||
                used != static_cast<int>(body.size()) || kind < 1 || kind > 2) {
                unreadable(text);
                return false;
            }
            out.owners.push_back({static_cast<owner_kind>(kind), year, number});
            return true;
        }
        if (body.rfind("V ", 0) == 0) {
            int index = -1, used = 0;
            if (std::sscanf(body.c_str(), "V %d%n", &index, &used) != 1 || used != static_cast<int>(body.size()) ||
                index < 0 || index >= static_cast<int>(out.changes.size())) {
                unreadable(text);
                return false;
            }
            out.changes[static_cast<std::size_t>(index)].voided = true;
            return true;
        }
        unreadable(text);
        return false;
    }
    void run()
    {
        std::string text, body;
        if (all.compare(0, std::strlen(first_line), first_line) != 0) {
            damaged("erste Zeile fehlt oder ist verfälscht"_cp850);
            return;
        }
        at = std::strlen(first_line);
        unsigned int count = 0;
        int used = 0;
        if (!line(text) || !checked(text, body) || std::sscanf(body.c_str(), "N %10u%n", &count, &used) != 1 ||
            used != static_cast<int>(body.size())) {
            damaged("Zahl der Einträge unlesbar"_cp850);
            return;
        }
        entries = count;
        // Entries past the count were never begun: what follows them is
        // not read.
        while (read < entries) {
            if (!entry())
                return;
            ++read;
        }
    }
};
} // namespace

namespace {

// The folder of the data files, as a path the folder calls take ("." for
// the current one).
std::string data_folder()
{
    std::string folder = wolm::db_file[dd_abr].directory;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder.empty() ? std::string(".") : folder;
}

} // namespace

std::string save_journal_folder()
{
    std::string folder = wolm::db_file[dd_abr].directory;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/' && folder.back() != ':')
        folder += '/';
    return folder + "Journal";
}

bool save_journal_folder_made(std::string& problem)
{
    const std::string folder = save_journal_folder();
    plat::path_status st;
    if (plat::stat_path(folder, st) == 0 && st.is_dir)
        return true;
    int rc = plat::make_dir(folder, true);
    // The folder's name on the disk before a journal in it is counted on:
    // a journal in a folder a power loss took back covers nothing.
    if (rc == 0)
        rc = plat::sync_dir(data_folder());
    if (rc == 0 || rc == -EEXIST)
        return true;
    problem = plat::error_text(-rc);
    return false;
}

int save_journal::put(const std::string& entry)
{
    int64_t n = plat::file_write_at(handle_, entry.data(), entry.size(), end_);
    if (n >= 0 && n != static_cast<int64_t>(entry.size()))
        n = -EIO;
    int rc = n < 0 ? static_cast<int>(n) : plat::file_sync(handle_);
    if (rc != 0)
        return rc;
    end_ += static_cast<int64_t>(entry.size());
    const std::string count = count_line(entries_ + 1);
    n = plat::file_write_at(handle_, count.data(), count.size(), static_cast<int64_t>(std::strlen(first_line)));
    if (n >= 0 && n != static_cast<int64_t>(count.size()))
        n = -EIO;
    rc = n < 0 ? static_cast<int>(n) : plat::file_sync(handle_);
    if (rc != 0)
        return rc;
    ++entries_;
    return 0;
}

int save_journal::start(const std::vector<save_owner>& owners)
{
    std::string problem;
    if (!save_journal_folder_made(problem))
        return -EACCES;
    const std::string folder = save_journal_folder();
    std::string head = first_line + count_line(static_cast<uint32_t>(owners.size()));
    for (const save_owner& o : owners)
        head += owner_line(o);
    for (int attempt = 1;; ++attempt) {
        std::string stem;
        const int h = create_temporary(folder, stem);
        if (h < 0)
            return h;
        if (save_journal_made_hook)
            save_journal_made_hook(stem + temporary_ending);
        bool named = false;
        int rc = lock_running(h);
        if (rc == 0) {
            const int64_t n = plat::file_write_at(h, head.data(), head.size(), 0);
            rc = n < 0 ? static_cast<int>(n) : n == static_cast<int64_t>(head.size()) ? 0 : -EIO;
        }
        if (rc == 0)
            rc = plat::file_sync(h);
        if (rc == 0)
            rc = name_journal(stem, named);
        if (rc == 0)
            rc = plat::sync_dir(folder);
        if (rc == 0) {
            handle_ = h;
            changes_ = 0;
            end_ = static_cast<int64_t>(head.size());
            entries_ = static_cast<uint32_t>(owners.size());
            path_ = stem + journal_ending;
            return 0;
        }
        // Its names go while it is locked: nobody takes it for one left
        // behind.
        plat::remove_file(stem + temporary_ending);
        if (named)
            plat::remove_file(stem + journal_ending);
        plat::file_close(h);
        if (rc != -EEXIST || attempt >= 10)
            return rc;
    }
}

int save_journal::add_owner(const save_owner& o) { return put(owner_line(o)); }

int save_journal::add_change(const journal_change& c)
{
    const int rc = put(save_journal_entry(c));
    return rc == 0 ? changes_++ : rc;
}

int save_journal::void_change(int index) { return put(checked_line("V " + std::to_string(index))); }

int save_journal::remove()
{
    if (handle_ < 0)
        return 0;
    const int rc = save_journal_remove(path_);
    if (rc != 0)
        return rc;
    plat::file_close(handle_);
    handle_ = -1;
    return 0;
}

void save_journal::leave()
{
    if (handle_ >= 0)
        plat::file_close(handle_);
    handle_ = -1;
}

std::vector<std::string> save_journal_files()
{
    std::vector<std::string> out;
    std::vector<plat::dir_entry> entries;
    const std::string folder = save_journal_folder();
    if (plat::dir_read(folder, entries) != 0)
        return out;
    for (const plat::dir_entry& e : entries)
        if (!e.is_dir && (ends_with(e.name, journal_ending) || ends_with(e.name, temporary_ending)))
            out.push_back(folder + "/" + e.name);
    return out;
}

int save_journal_remove(const std::string& path)
{
    const int rc = plat::remove_file(path);
    if (rc != 0 && rc != -ENOENT)
        return rc;
    return plat::sync_dir(save_journal_folder());
}

bool save_journal_temporary(const std::string& path) { return ends_with(path, temporary_ending); }

int save_journal_open(const std::string& path) { return plat::file_open(path, plat::open_read | plat::open_write); }

int save_journal_claim(int handle, const std::string& path)
{
    int rc = plat::file_lock(handle, running_byte, 1, plat::lock_exclusive);
    // The lock is free once the program that wrote the journal has let it
    // go: the file opened may be one it removed just before.
    if (rc == 0 && !plat::file_named_by(handle, path))
        rc = -ENOENT;
    if (rc != 0)
        plat::file_close(handle);
    return rc;
}

journal_content save_journal_read(int handle)
{
    std::string all;
    const int64_t size = plat::file_size(handle);
    if (size > 0) {
        all.resize(static_cast<std::size_t>(size));
        const int64_t n = plat::file_read_at(handle, all.data(), all.size(), 0);
        all.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    return save_journal_parse(all);
}

journal_content save_journal_parse(const std::string& bytes)
{
    reader r{bytes, 0, {}, 0, 0};
    r.run();
    return std::move(r.out);
}

} // namespace qz4
