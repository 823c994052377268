// browse_bench: a browse list over a real data file of the program (BEMPF,
// the persons, with the program's data dictionary and engine) on offscreen
// windows, by its secondary key (name and first name). In one run: the
// file is filled, the list opened, paged with PgDn to the end and with PgUp
// back to the start, and a name typed into the incremental search; beside
// it, the same rows read with READ-NEXT alone. Prints the time per page
// turn and per search step, the READ-NEXT time of one page's rows, and the
// list's memory and the process's peak memory at two file sizes. The
// engine reads the files through mappings, so the resident size counts the
// pages of the data and index files the list has passed over (the kernel's
// file cache, shared, given back under pressure); the private memory
// (anonymous pages: heap, stacks) is what the process holds of its own,
// which must not differ beyond noise: the list holds one page, never the
// file. Both are printed. Run by hand on a release build:
//
//   browse_bench [--records=N] [--small=N] [--cpu-time]
//
//   --records  records of the large file (default 100000)
//   --small    records of the small file (default 10000)
//   --cpu-time the process's processor time instead of wall-clock time
//
// Each file size runs in a process of its own. The files live in a fresh
// folder below the system's temporary folder, removed at the end. Exit status 0, or 1 when a list did not reach the end
// of its file or the search did not find its name.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "bench/bench_timer.h"
#include "bench/bench_windows.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_db_state.h"
#include "mask/lst_globals.h"
#include "runtime/key_code.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
namespace dd = qz4;
namespace fs = std::filesystem;

const int file = dd::dd_bempf;

void set_var(int field, const std::string& text)
{
    str_obj* v = dd::dd_record_vars(file)[field];
    std::string t = text;
    t.resize(static_cast<size_t>(v->len), ' ');
    std::memcpy(v->data, t.data(), t.size());
}

std::string name_of(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "NAME%06d", i);
    return buf;
}

// The process's peak resident size in kilobytes (VmHWM).
long peak_kb()
{
    long kb = 0;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld", &kb) == 1)
            break;
    std::fclose(f);
    return kb;
}

// The process's private resident memory in kilobytes: its anonymous pages
// (RssAnon), without the mapped pages of files.
long private_kb()
{
    long kb = 0;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "RssAnon: %ld", &kb) == 1)
            break;
    std::fclose(f);
    return kb;
}

// Resident size in kilobytes.
long resident_kb()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The user of the list: PgDn to the end, PgUp to the start, then the name
// typed, then ESC. Every key read is a moment to time and to measure. The
// end (and the start) is reached when a page turn left the top row as it
// was (the list refused it).
struct user_t {
    enum phase { down, up, typing, done } now = down;
    std::string typed;
    size_t next_char = 0;
    bench::stopwatch* clock = nullptr;
    double opened = -1, phase_start = 0, down_ms = 0, up_ms = 0, typing_ms = 0;
    int turns_down = 0, turns_up = 0;
    int rows = 0;
    std::string last_top;
    long peak_kb = 0, peak_private_kb = 0;
    bool reached_end = false;
    std::string found;
} user;

int reader()
{
    const double now = user.clock->ms();
    user.peak_kb = std::max(user.peak_kb, resident_kb());
    user.peak_private_kb = std::max(user.peak_private_kb, private_kb());
    const browse_state& s = *lst_db_active;
    if (user.opened < 0)
        user.opened = user.phase_start = now;
    user.rows = s.rows;
    if (user.now == user_t::down) {
        if (user.turns_down == 0 || s.row[1].text != user.last_top) {
            user.last_top = s.row[1].text;
            ++user.turns_down;
            return key_page_down;
        }
        user.reached_end = true;
        user.down_ms = now - user.phase_start;
        user.phase_start = now;
        user.last_top.clear();
        user.now = user_t::up;
    }
    if (user.now == user_t::up) {
        if (user.turns_up == 0 || s.row[1].text != user.last_top) {
            user.last_top = s.row[1].text;
            ++user.turns_up;
            return key_page_up;
        }
        user.up_ms = now - user.phase_start;
        user.phase_start = now;
        user.now = user_t::typing;
    }
    if (user.now == user_t::typing) {
        if (user.next_char < user.typed.size())
            return static_cast<unsigned char>(user.typed[user.next_char++]);
        user.typing_ms = now - user.phase_start;
        user.found = s.row[1].text.substr(0, user.typed.size());
        user.now = user_t::done;
    }
    return key_escape;
}

struct figures {
    int records = 0;
    double open_ms = 0, per_turn_down = 0, per_turn_up = 0, per_search = 0, read_next_page = 0;
    int rows = 0, turns = 0;
    long list_kb = 0, list_private_kb = 0;
    long peak_kb = 0, private_kb = 0;
    bool ok = false;
};

figures measure(const std::string& folder, int records)
{
    figures f;
    f.records = records;
    db_file[file].directory = folder + "/";
    db_file[file].directory_set = true;
    dd::dd_open_file(file);
    // Records in an order of their own; names by their number.
    std::mt19937 random(7);
    std::vector<int> order(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i)
        order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int i : order) {
        dd::app_init_record(file);
        set_var(dd::bempf::bnr, std::to_string(1000000000 + i).substr(0, 10));
        set_var(dd::bempf::ber_s, "BH");
        set_var(dd::bempf::name_s, name_of(i));
        set_var(dd::bempf::vname_s, "Vorname");
        __db_write(1, file);
    }

    // READ-NEXT alone over the whole file, in the list's key order.
    dd::app_init_record(file);
    {
        bench::stopwatch clock;
        __db_start(1, file, 1);
        int n = status_pair.code == 0 ? 1 : 0;
        while (status_pair.code == 0) {
            __db_read_next(1, file, 1);
            n += status_pair.code == 0;
        }
        f.read_next_page = records > 0 ? clock.ms() / n : 0;
    }

    // A list opened and left at once, so the first measured list pays no
    // first-use costs (fonts, window classes) in its memory.
    int nav = 0;
    const browse_column_group groups[] = {{4, -1, nullptr, 12}, {1, 0, nullptr, 0}, {5, -1, nullptr, 10}, {}};
    str_obj title{7, 7, const_cast<char*>("Auswahl")};
    str_obj header{16, 16, const_cast<char*>(";Name;Nr;Vorname")};
    str_obj decimal{1, 1, const_cast<char*>(",")};
    auto browse = [&] {
        return __lst_db_browse(&nav, nullptr, 1, 0, -1, 1, file, dd::dd_record_vars(file), 1, 0, &title, &header, 2,
                               &empty_str, 1, 3, &decimal, &empty_str, 1, 0, 0, groups);
    };
    {
        bench::stopwatch clock;
        user = user_t{};
        user.clock = &clock;
        user.now = user_t::done;
        dd::app_init_record(file);
        browse();
    }

    // The list.
    user = user_t{};
    user.typed = name_of(records / 2).substr(0, 8);  // "NAME0050" of 100 000
    dd::app_init_record(file);
    const long before_kb = resident_kb(), before_private_kb = private_kb();
    bench::stopwatch clock;
    user.clock = &clock;
    browse();
    f.open_ms = user.opened;
    f.turns = user.turns_down;
    f.rows = user.rows;
    f.per_turn_down = user.turns_down > 0 ? user.down_ms / user.turns_down : 0;
    f.per_turn_up = user.turns_up > 0 ? user.up_ms / user.turns_up : 0;
    f.per_search = user.typed.empty() ? 0 : user.typing_ms / static_cast<double>(user.typed.size());
    f.read_next_page *= f.rows;
    f.list_kb = user.peak_kb - before_kb;
    f.list_private_kb = user.peak_private_kb - before_private_kb;
    f.ok = user.reached_end && user.found.rfind(user.typed, 0) == 0;
    db_file_ops.close[file](file);
    db_file[file].open_state = 0;
    return f;
}


// One file size in a process of its own (fork), so that its peak memory is
// its own: the windows, the file, the list.
figures run_in_child(const std::string& folder, int records)
{
    int out[2];
    figures f;
    f.records = records;
    if (pipe(out) != 0)
        return f;
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        str_pool_init();
        db_init_file_tables();
        dd::dd_define_files();
        if (!bench::start_windows(reader))
            _exit(1);
        list_max_rows = 20;
        win_pos_row = 2;
        win_pos_col = 2;
        figures r = measure(folder, records);
        r.peak_kb = peak_kb();
        r.private_kb = private_kb();
        __win_close_all();
        (void)!write(out[1], &r, sizeof r);
        _exit(0);
    }
    close(out[1]);
    if (read(out[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f))
        f.ok = false;
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int large = 100000, small = 10000;
    for (int i = 1; i < argc; ++i) {
        large = bench::option(argv[i], "--records=", large);
        small = bench::option(argv[i], "--small=", small);
        if (std::strcmp(argv[i], "--cpu-time") == 0)
            bench::use_cpu_time(true);
    }
    const fs::path base = fs::temp_directory_path() / ("browse_bench_" + std::to_string(getpid()));
    fs::create_directories(base / "small");
    fs::create_directories(base / "large");
    const figures a = run_in_child((base / "small").string(), small);
    const figures b = run_in_child((base / "large").string(), large);
    fs::remove_all(base);

    std::printf("%s time; pages of %d rows\n", bench::using_cpu_time() ? "processor" : "wall-clock", b.rows);
    std::printf("| records | open ms | PgDn turns | ms per PgDn | ms per PgUp | ms per search step | "
                "READ-NEXT of a page, ms | list memory kB (private) | peak memory kB (private at the end) |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const figures& f : {a, b})
        std::printf("| %d | %.1f | %d | %.3f | %.3f | %.3f | %.3f | %ld (%ld) | %ld (%ld) |\n", f.records, f.open_ms,
                    f.turns, f.per_turn_down, f.per_turn_up, f.per_search, f.read_next_page, f.list_kb,
                    f.list_private_kb, f.peak_kb, f.private_kb);
    std::printf("page turn / READ-NEXT of its rows (large file): %.2f\n",
                b.read_next_page > 0 ? b.per_turn_down / b.read_next_page : 0.0);
    return a.ok && b.ok ? 0 : 1;
}
