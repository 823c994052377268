// engine_bench: runs the same workloads on this program's ISAM engine and on
// SQLite in one run and prints, per workload, the times and the ratios
// engine / SQLite, against SQLite as it comes (2 MB of cache, no mapping)
// and against SQLite tuned (its file mapped up to 256 MB, 64 MB of cache);
// then the statement layer's time for the same work against the bare
// engine's, the process's memory, and how many of the engine's reads went
// without locks. Run by hand on a release build:
//
//   engine_bench [--records=N] [--seed=S] [--changes=N] [--exclusive] [--cache=N]
//                [--cpu-time]
//
//   --records   records inserted and random reads made (default 100000)
//   --seed      seed of the records and of the order of work (default 1)
//   --changes   rewrites and deletes (default 10000, at most records / 2)
//   --exclusive engine files opened for one program with commit_each_change 0
//               (as the application's bulk imports run), SQLite with one
//               transaction per workload; default: shared files, every change
//               committed at once, SQLite one transaction per statement
//   --cache     the engine's page-cache slots, 0-200 (default: the engine's
//               own 20); only files opened exclusively use the cache
//   --cpu-time  measure the process's processor time (user + system) instead
//               of wall-clock time, for a machine busy with other work
//
// All files live in a fresh folder below the system's temporary folder,
// removed at the end. Exit status 0 when every workload did its work, 1 when
// an engine answered unexpectedly (the message says which), 2 for a bad option.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_dictionary.h"
#include "bench/bench_records.h"
#include "bench/bench_timer.h"
#include "bench/isam_workloads.h"
#include "bench/sqlite_workloads.h"
#include "bench/statement_workloads.h"
#include "db/db_file_ops.h"
#include "db/db_statement_events.h"
#include "db/isam_command.h"
#include "db/isam_integrity.h"
#include "db/isam_optimistic.h"
#include "db/isam_page_cache.h"
#include "runtime/key_events.h"
#include "runtime/str_obj.h"

namespace {

using namespace bench;

constexpr int bare_file = 1;
constexpr int statement_file = 2;

struct options {
    int records = 100000;
    unsigned seed = 1;
    int changes = 10000;
    bool exclusive = false;
    int cache = -1;  // -1: leave the engine's default
};

bool parse_int(const char* arg, const char* name, long* out)
{
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0)
        return false;
    char* end = nullptr;
    *out = std::strtol(arg + n, &end, 10);
    return end != arg + n && *end == 0;
}

bool parse(int argc, char** argv, options* o)
{
    for (int i = 1; i < argc; ++i) {
        long v = 0;
        if (parse_int(argv[i], "--records=", &v) && v >= 2 && v <= 10000000)
            o->records = static_cast<int>(v);
        else if (parse_int(argv[i], "--seed=", &v) && v >= 0)
            o->seed = static_cast<unsigned>(v);
        else if (parse_int(argv[i], "--changes=", &v) && v >= 1)
            o->changes = static_cast<int>(v);
        else if (parse_int(argv[i], "--cache=", &v) && v >= 0 && v <= wolm::isam_cache_max)
            o->cache = static_cast<int>(v);
        else if (std::strcmp(argv[i], "--exclusive") == 0)
            o->exclusive = true;
        else if (std::strcmp(argv[i], "--cpu-time") == 0)
            use_cpu_time(true);
        else {
            std::fprintf(stderr,
                         "usage: engine_bench [--records=N (2..10000000)] [--seed=S] "
                         "[--changes=N] [--exclusive] [--cache=0..200] [--cpu-time]\n");
            return false;
        }
    }
    return true;
}

// A fresh folder for the run's files, removed with them at the end.
struct bench_dir {
    std::filesystem::path path;
    bench_dir()
    {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("engine_bench." + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directory(path);
    }
    ~bench_dir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One printed line: a workload's time on two sides, or three (the third
// below 0 when there is none).
struct result_line {
    const char* workload;
    int ops;
    double first_ms;
    double second_ms;
    double third_ms = -1;
};

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

void print_table(const char* title, const char* first, const char* second, const char* third,
                 const std::vector<result_line>& lines)
{
    std::printf("%-34s %8s %11s %11s %8s", title, "ops", first, second, "ratio");
    if (third)
        std::printf(" %11s %8s", third, "ratio");
    std::printf("\n");
    for (const result_line& l : lines) {
        std::printf("%-34s %8d %11.1f %11.1f %8.2f", l.workload, l.ops, l.first_ms, l.second_ms,
                    ratio(l.first_ms, l.second_ms));
        if (third)
            std::printf(" %11.1f %8.2f", l.third_ms, ratio(l.first_ms, l.third_ms));
        std::printf("\n");
    }
}

// The process's memory in KiB as the kernel counts it (/proc/self/status):
// the peak, the memory of its own (heap, stacks) and the pages of files it
// maps (the engine maps its data and index files, tuned SQLite its file).
struct process_memory {
    long peak = 0;
    long own = 0;
    long mapped = 0;
};

process_memory read_memory()
{
    process_memory m;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr)
        return m;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "VmHWM: %ld", &kb) == 1)
            m.peak = kb;
        else if (std::sscanf(line, "RssAnon: %ld", &kb) == 1)
            m.own = kb;
        else if (std::sscanf(line, "RssFile: %ld", &kb) == 1)
            m.mapped = kb;
    }
    std::fclose(f);
    return m;
}

// Runs one workload and notes its time; false when it failed.
template <class Work>
bool timed(Work work, double* ms)
{
    stopwatch w;
    if (!work())
        return false;
    *ms = w.ms();
    return true;
}

// The index must still be sound after the work, or the times mean nothing.
bool check_index(int file)
{
    const std::string fault = wolm::isam_check_index(file);
    if (fault.empty())
        return true;
    std::fprintf(stderr, "engine: index of file %d damaged: %s\n", file, fault.c_str());
    return false;
}

bool check_count(const char* what, int got, int expected)
{
    if (got == expected)
        return true;
    std::fprintf(stderr, "%s: %d records, expected %d\n", what, got, expected);
    return false;
}

// The statements must store exactly the bytes the bare workloads write, or
// the comparison would be of different work.
bool check_same_record(const bench_data& d)
{
    std::string bare, through_statements;
    if (isam_fetch(bare_file, d.records[0].id, &bare) &&
        isam_fetch(statement_file, d.records[0].id, &through_statements) &&
        bare == through_statements && bare == record_text(d.records[0]))
        return true;
    std::fprintf(stderr, "statement: record stored as \"%s\", bare engine as \"%s\"\n",
                 through_statements.c_str(), bare.c_str());
    return false;
}

// The workloads in order. Each runs on the bare engine (file 1), then
// through the statements where they take part (file 2, same records), then
// on SQLite, so the engine's two ways meet the same state of the machine.
bool run_workloads(const bench_data& d, sqlite_bench* s, sqlite_bench* tuned, std::vector<result_line>* peer,
                   std::vector<result_line>* statements)
{
    const int n = static_cast<int>(d.records.size());
    const int changes = static_cast<int>(d.rewrite_order.size());
    double bare = 0, stmt = 0, lite = 0, best = 0;
    int engine_rows = 0, sqlite_rows = 0, tuned_rows = 0;

    if (!timed([&] { return isam_insert_all(bare_file, d); }, &bare) ||
        !timed([&] { return statement_insert_all(statement_file, d); }, &stmt) ||
        !timed([&] { return sqlite_insert_all(s, d); }, &lite) ||
        !timed([&] { return sqlite_insert_all(tuned, d); }, &best) || !check_same_record(d))
        return false;
    peer->push_back({"insert, 3 keys", n, bare, lite, best});
    statements->push_back({"WRITE (insert) vs insert", n, stmt, bare});

    if (!timed([&] { return isam_read_random(bare_file, d); }, &bare) ||
        !timed([&] { return statement_read_random(statement_file, d); }, &stmt) ||
        !timed([&] { return sqlite_read_random(s, d); }, &lite) ||
        !timed([&] { return sqlite_read_random(tuned, d); }, &best))
        return false;
    peer->push_back({"random read by primary key", n, bare, lite, best});
    statements->push_back({"READ vs read", n, stmt, bare});

    if (!timed([&] { return isam_scan_by_name(bare_file, &engine_rows); }, &bare) ||
        !timed([&] { return sqlite_scan_by_name(s, &sqlite_rows); }, &lite) ||
        !timed([&] { return sqlite_scan_by_name(tuned, &tuned_rows); }, &best) ||
        !check_count("engine scan", engine_rows, n) || !check_count("sqlite scan", sqlite_rows, n) ||
        !check_count("tuned sqlite scan", tuned_rows, n))
        return false;
    peer->push_back({"scan in secondary-key order", n, bare, lite, best});

    if (!timed([&] { return isam_rewrite(bare_file, d); }, &bare) ||
        !timed([&] { return statement_rewrite(statement_file, d); }, &stmt) ||
        !timed([&] { return sqlite_rewrite(s, d); }, &lite) ||
        !timed([&] { return sqlite_rewrite(tuned, d); }, &best))
        return false;
    peer->push_back({"rewrite (2 keys change)", changes, bare, lite, best});
    statements->push_back({"READ + WRITE (rewrite) vs rewrite", changes, stmt, bare});

    if (!timed([&] { return isam_delete(bare_file, d); }, &bare) ||
        !timed([&] { return sqlite_delete(s, d); }, &lite) ||
        !timed([&] { return sqlite_delete(tuned, d); }, &best))
        return false;
    peer->push_back({"delete", changes, bare, lite, best});

    return check_count("engine count after deletes",
                       wolm::db_file_ops.count[bare_file](bare_file), n - changes) &&
           check_index(bare_file) && check_index(statement_file);
}

// Opens the engine's two files and the SQLite database, runs the workloads
// and prints both tables.
bool run_bench(const options& o, const bench_data& d, const std::string& dir, const process_memory& data)
{
    isam_mode mode;
    mode.shared = !o.exclusive;
    mode.commit_each = !o.exclusive;
    sqlite_bench s;
    s.one_transaction = o.exclusive;
    sqlite_bench tuned;
    tuned.one_transaction = o.exclusive;
    tuned.tuned = true;
    install_bench_dictionary(statement_file);
    std::vector<result_line> peer, statements;
    const wolm::isam_read_counts reads_before = wolm::isam_reads;
    bool ok = isam_open_file(bare_file, dir, "BENCH", mode) &&
              isam_open_file(statement_file, dir, "BENCHS", mode) &&
              sqlite_open(&s, dir + "bench.sqlite") && sqlite_open(&tuned, dir + "tuned.sqlite");
    if (ok)
        ok = run_workloads(d, &s, &tuned, &peer, &statements);
    const process_memory end = read_memory();
    isam_close_file(bare_file);
    isam_close_file(statement_file);
    for (sqlite_bench* b : {&s, &tuned})
        if (b->db != nullptr)
            sqlite_close(b);
    if (!ok)
        return false;
    print_table("workload", "isam ms", "sqlite ms", "tuned ms", peer);
    std::printf("\n");
    print_table("statement layer", "stmt ms", "bare ms", nullptr, statements);
    const wolm::isam_read_counts& r = wolm::isam_reads;
    std::printf("\nengine reads: %ld without locks, %ld again under the locks after a change, %ld under the locks\n",
                r.kept - reads_before.kept, r.repeated - reads_before.repeated, r.locked - reads_before.locked);
    std::printf("memory: peak %ld MiB; own %ld MiB (of them %ld MiB the bench's records and orders); "
                "pages of mapped files %ld MiB\n",
                end.peak / 1024, end.own / 1024, data.own / 1024, end.mapped / 1024);
    return true;
}

// Sets the engine's page-cache size through its entry, as the application's
// configuration does: command 'Z' with a file number outside 1-250.
bool set_cache(int slots)
{
    int result = 0, code = 0, sub_code = 0;
    char none[1] = {0};
    wolm::__isam_entry('Z', 0, slots, &result, 0, 0, none, none, none, 0, 0, &code, &sub_code, 0);
    if (code == 0 && wolm::isam_cache_size() == slots)
        return true;
    std::fprintf(stderr, "engine: cache size %d not set (status %d/%d)\n", slots, code, sub_code);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse(argc, argv, &o))
        return 2;
    const process_memory start = read_memory();
    const bench_data d = make_bench_data(o.records, o.seed, o.changes);
    process_memory data = read_memory();
    data.own -= start.own;
    bench_dir dir;
    wolm::str_pool_init();
    wolm::db_init_file_tables();
    wolm::event_clear_all();
    wolm::event_continue = 1;
    std::printf("engine_bench: %d records of %zu bytes, seed %u, engine cache %d pages, %s "
                "time, %s\n\n",
                o.records, record_text(d.records[0]).size(), o.seed,
                o.cache >= 0 ? o.cache : wolm::isam_cache_default,
                using_cpu_time() ? "processor" : "wall-clock",
                o.exclusive ? "exclusive files, commit_each_change 0 / one SQLite transaction "
                              "per workload"
                            : "shared files, every change committed / SQLite autocommit");
    if (o.cache >= 0 && !set_cache(o.cache))
        return 1;
    return run_bench(o, d, dir.path.string() + "/", data) ? 0 : 1;
}
