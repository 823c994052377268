#include "app/save/save_journal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/dictionary/dd_field_numbers.h"
#include "db/db_file_ops.h"
#include "plat/clock_wait.h"
#include "plat/dir.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "plat/system_info.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr const char* first_line = "VESTRANA-SPEICHERPROTOKOLL 1\n";
constexpr const char* journal_ending = ".jnl";
constexpr const char* temporary_ending = ".tmp";
// The byte a running save holds locked, past anything the journal holds.
constexpr int64_t running_byte = int64_t{1} << 40;

uint32_t check_sum(const std::string& bytes)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string owner_line(const save_owner& o)
{
    char line[80];
    std::snprintf(line, sizeof line, "O %d %.0f %.0f\n", static_cast<int>(o.kind), o.year, o.number);
    return line;
}

bool ends_with(const std::string& s, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A name no other journal has: the time and a count; the temporary file is
// made exclusively, so two programs never share it.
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
                                                                   plat::open_exclusive | plat::open_append |
                                                                   plat::open_private);
        if (h != -EEXIST)
            return h;
    }
    return -EEXIST;
}

// Parsing the journal's text.
struct reader {
    const std::string& all;
    std::size_t at = 0;
    journal_content out;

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
    bool change(const std::string& text)
    {
        int file = 0;
        char kind = 0;
        unsigned long long length = 0;
        unsigned int sum = 0;
        int used = 0;
        if (std::sscanf(text.c_str(), "C %d %c %llu %8x%n", &file, &kind, &length, &sum, &used) != 4 ||
            used != static_cast<int>(text.size()) || file < 1 || file > wolm::db_file_max || (kind != 'E' && kind != 'N')) {
            damaged("Eintrag \"" + text.substr(0, 40) + "\" unlesbar");
            return false;
        }
        if (all.size() - at < length + 1)
            return false;  // the last entry, cut short: its change never started
        journal_change c;
        c.file = file;
        c.existed = kind == 'E';
        c.text = all.substr(at, length);
        if (all[at + length] != '\n' || check_sum(c.text) != sum) {
            damaged("Satz von Eintrag " + std::to_string(out.changes.size() + 1) + " verfälscht"_cp850);
            return false;
        }
        at += length + 1;
        out.changes.push_back(std::move(c));
        return true;
    }
    void run()
    {
        std::string text;
        if (all.compare(0, std::strlen(first_line), first_line) != 0) {
            damaged("erste Zeile fehlt");
            return;
        }
        at = std::strlen(first_line);
        while (line(text)) {
            if (text.rfind("O ", 0) == 0) {
                int kind = 0;
                double year = 0, number = 0;
                if (std::sscanf(text.c_str(), "O %d %lf %lf", &kind, &year, &number) != 3 || kind < 1 || kind > 2) {
                    damaged("Eintrag \"" + text.substr(0, 40) + "\" unlesbar");
                    return;
                }
                out.owners.push_back({static_cast<owner_kind>(kind), year, number});
            } else if (text.rfind("C ", 0) == 0) {
                if (!change(text))
                    return;
            } else if (text.rfind("V ", 0) == 0) {
                const int index = std::atoi(text.c_str() + 2);
                if (index < 0 || index >= static_cast<int>(out.changes.size())) {
                    damaged("Eintrag \"" + text.substr(0, 40) + "\" unlesbar");
                    return;
                }
                out.changes[static_cast<std::size_t>(index)].voided = true;
            } else {
                damaged("Eintrag \"" + text.substr(0, 40) + "\" unlesbar");
                return;
            }
        }
    }
};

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
    const int rc = plat::make_dir(folder, true);
    if (rc == 0 || rc == -EEXIST)
        return true;
    problem = plat::error_text(-rc);
    return false;
}

int save_journal::put(const std::string& bytes)
{
    const int64_t n = plat::file_write(handle_, bytes.data(), bytes.size());
    if (n < 0)
        return static_cast<int>(n);
    return n == static_cast<int64_t>(bytes.size()) ? 0 : -EIO;
}

int save_journal::start(const std::vector<save_owner>& owners)
{
    std::string problem;
    if (!save_journal_folder_made(problem))
        return -EACCES;
    std::string stem;
    const int h = create_temporary(save_journal_folder(), stem);
    if (h < 0)
        return h;
    handle_ = h;
    changes_ = 0;
    std::string head = first_line;
    for (const save_owner& o : owners)
        head += owner_line(o);
    int rc = plat::file_lock(h, running_byte, 1, plat::lock_exclusive);
    if (rc == 0)
        rc = put(head);
    if (rc == 0)
        rc = plat::file_sync(h);
    if (rc == 0)
        rc = plat::rename_file(stem + temporary_ending, stem + journal_ending);
    if (rc != 0) {
        plat::file_close(h);
        plat::remove_file(stem + temporary_ending);
        handle_ = -1;
        return rc;
    }
    path_ = stem + journal_ending;
    return 0;
}

int save_journal::add_owner(const save_owner& o) { return put(owner_line(o)); }

int save_journal::add_change(const journal_change& c)
{
    char head[96];
    std::snprintf(head, sizeof head, "C %d %c %zu %08x\n", c.file, c.existed ? 'E' : 'N', c.text.size(),
                  check_sum(c.text));
    const int rc = put(head + c.text + "\n");
    return rc == 0 ? changes_++ : rc;
}

int save_journal::void_change(int index) { return put("V " + std::to_string(index) + "\n"); }

int save_journal::remove()
{
    if (handle_ < 0)
        return 0;
    const int rc = plat::remove_file(path_);
    if (rc != 0 && rc != -ENOENT)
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

bool save_journal_temporary(const std::string& path) { return ends_with(path, temporary_ending); }

int save_journal_claim(const std::string& path)
{
    const int h = plat::file_open(path, plat::open_read | plat::open_write);
    if (h < 0)
        return h;
    const int rc = plat::file_lock(h, running_byte, 1, plat::lock_exclusive);
    if (rc != 0) {
        plat::file_close(h);
        return rc;
    }
    return h;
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
    reader r{all, 0, {}};
    r.run();
    return std::move(r.out);
}

} // namespace qz4
