// backup_bench: the backup of M61 and the full restore against `cp -r` of
// the data folder, on real data files of the program, with the program's
// data dictionary, engine and offscreen windows. In one run: receipts
// (ABR) with their 14 persons (BEMPF) and positions (ABRP) of those
// receipts (the restore refuses a record whose parent is missing) are
// loaded into their files, the data folder
// is copied by `cp -r` (the peer: the least any copy of these bytes costs),
// all 31 files are backed up (routine 377, its question answered "Ja") and
// all 31 are restored from the set (routine 382 with every file marked:
// each file read and checked, then loaded anew in one commit). Prints the
// wall-clock and processor times of the three and both ratios to the copy;
// the goal is a backup within 3 and a restore within 10 times the copy.
// Run by hand on a release build:
//
//   backup_bench [--receipts=N] [--positions=N]
//
//   --receipts   ABR records (default 100000)
//   --positions  ABRP records (default 100000)
//
// The processor time is the process's own (user + system) for the backup
// and the restore, and the copy's for `cp`. The files live in a fresh
// folder below the system's temporary folder, removed at the end. Exit
// status 0, or 1 when a file does not hold its records after the restore.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/list_rows.h"
#include "app/admin/m61_mask.h"
#include "app/admin/m61_restore.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/start/app_end.h"
#include "bench/bench_program.h"
#include "bench/bench_timer.h"
#include "bench/bench_windows.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "plat/fs_ops.h"
#include "plat/path.h"
#include "plat/process.h"
#include "runtime/cp850_text.h"
#include "runtime/field_digits.h"
#include "runtime/key_code.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace qz4;
using namespace wolm::literals;

// The user: RETURN to every question and message, but Left before the
// RETURN that answers the restore's question, whose "Nein" has the focus.
bool restoring = false;
int answers()
{
    static bool left_given = false;
    if (restoring && !left_given) {
        left_given = true;
        return wolm::key_left;
    }
    return wolm::key_return;
}

// Wall-clock and processor milliseconds of one step.
struct step_time {
    double wall = 0, cpu = 0;
};

double cpu_ms(int who)
{
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

template <typename F>
step_time timed(int who, F step)
{
    const double cpu_start = cpu_ms(who);
    const auto wall_start = std::chrono::steady_clock::now();
    step();
    step_time t;
    t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    t.cpu = cpu_ms(who) - cpu_start;
    return t;
}

// `cp -r from to`, by the path the system installs it to.
void copy_folder(const std::string& from, const std::string& to)
{
    int pid = 0;
    if (plat::start_process({"/bin/cp", "-r", from, to}, pid) != 0)
        return;
    int exit_code = 0;
    while (plat::poll_process(pid, exit_code) == 1)
        usleep(1000);
}

void number(int file, int field, double x)
{
    wolm::str_obj* v = dd_record_vars(file)[field];
    wolm::__num_store_field(v, v->len, dd_file(file)->fields[field - 1].decimals, x);
}

// Loads n records of the file, record i made by fill(i), through a record
// file: the quick way to a large file.
void load(int file, int n, void (*fill)(int), const std::string& folder)
{
    const std::string path = folder + "/bench.rld";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    const std::size_t length = static_cast<std::size_t>(wolm::db_file[file].record_length);
    for (int i = 1; i <= n; ++i) {
        app_init_record(file);
        fill(i);
        dd_pack_record(0, file);
        std::fwrite(*wolm::db_dictionary.record_buffer, 1, length, out);
    }
    std::fclose(out);
    wolm::db_load_file(file, path.c_str());
    fs::remove(path);
}

// The receipts' persons: numbers 1 to 7, each with the family codes "E00"
// and "K01" (records 1 to 14), so that every receipt finds its person.
constexpr int persons = 14;

void person(int i)
{
    number(dd_bempf, bempf::bnr, (i - 1) / 2 + 1);
    set_field(dd_bempf, bempf::ber_s, i % 2 == 1 ? "E00" : "K01");
    set_field(dd_bempf, bempf::name_s, "Müller"_cp850);
}

int receipt_count = 0;

void receipt(int i)
{
    number(dd_abr, abr::bel_kj, 2020 + i % 5);
    number(dd_abr, abr::bel_nr, i);
    number(dd_abr, abr::qz4_nr, i % 7 + 1);
    set_field(dd_abr, abr::b_name_s, "Müller; Hans-Jürgen"_cp850);
    set_field(dd_abr, abr::bhe_ber_s, i % 3 == 0 ? "E00" : "K01");
    set_field(dd_abr, abr::re_nr_s, "RE-" + std::to_string(i));
    number(dd_abr, abr::re_netto, (i % 50000) / 100.0);
    number(dd_abr, abr::re_dat, 20240101 + i % 28);
    set_field(dd_abr, abr::ler_nam_s, "Praxis Dr. \"Sommer\"");
}

void position(int i)
{
    // Three positions a receipt, and three more each round over them all.
    const int of_receipt = (i / 3) % receipt_count + 1;
    number(dd_abrp, abrp::bel_kj, 2020 + of_receipt % 5);
    number(dd_abrp, abrp::bel_nr, of_receipt);
    number(dd_abrp, abrp::pos, i / 3 / receipt_count * 3 + i % 3 + 1);
    set_field(dd_abrp, abrp::lei_art_s, "AB");
    set_field(dd_abrp, abrp::grundlage_s, "GOA");
    number(dd_abrp, abrp::lei_dat, 20240101 + i % 28);
    number(dd_abrp, abrp::netto, (i % 9000) / 100.0 - 10);
    number(dd_abrp, abrp::faktor, 2.3);
}

int count(int file) { return wolm::db_file_ops.count[file](file); }

} // namespace

int main(int argc, char** argv)
{
    int receipts = 100000;
    int positions = 100000;
    for (int i = 1; i < argc; ++i) {
        receipts = bench::option(argv[i], "--receipts=", receipts);
        positions = bench::option(argv[i], "--positions=", positions);
    }
    const fs::path folder = fs::temp_directory_path() / ("backup_bench." + std::to_string(getpid()));
    if (!bench::start_program_data(folder.string(), answers))
        return 1;
    const std::string data = (folder / "Dateien").string();

    receipt_count = receipts;
    load(dd_bempf, persons, person, data);
    load(dd_abr, receipts, receipt, data);
    load(dd_abrp, positions, position, data);
    std::uintmax_t bytes = 0;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(data))
        if (e.is_regular_file()) {
            bytes += e.file_size();
            ++files;
        }
    std::printf("%d receipts, %d positions: a data folder of %.1f MB in %d files\n", count(dd_abr), count(dd_abrp),
                bytes / 1e6, files);

    const step_time copy = timed(RUSAGE_CHILDREN, [&] { copy_folder(data, (folder / "copy").string()); });
    const step_time backup = timed(RUSAGE_SELF, [] { app_dispatch(377); });

    // Every file marked in the selection list, the restore started.
    int row = 0;
    for (const backup_member& m : backup_members)
        set_list_row_text(++row, std::string(m.name) + ";X;X;" + m.title);
    shared_list_count = row;
    restore_chosen.restore_marked_count = row;
    SICH_DAT = backup_today();
    restoring = true;
    const step_time restore = timed(RUSAGE_SELF, [] { app_dispatch(382); });
    const bool whole =
        restore_run.restored_files_count == backup_file_count && count(dd_abr) == receipts && count(dd_abrp) == positions;

    std::printf("%-28s %10s %10s\n", "", "wall ms", "cpu ms");
    std::printf("%-28s %10.0f %10.0f\n", "cp -r of the data folder", copy.wall, copy.cpu);
    std::printf("%-28s %10.0f %10.0f\n", "backup of all 31 files", backup.wall, backup.cpu);
    std::printf("%-28s %10.0f %10.0f\n", "restore of all 31 files", restore.wall, restore.cpu);
    std::printf("%-28s %10.1f %10.1f   (goal: 3)\n", "ratio backup / cp -r", backup.wall / copy.wall,
                backup.cpu / copy.cpu);
    std::printf("%-28s %10.1f %10.1f   (goal: 10)\n", "ratio restore / cp -r", restore.wall / copy.wall,
                restore.cpu / copy.cpu);
    std::printf("restored: %s\n", whole ? "all 31 files, every receipt and position" : "RECORDS MISSING");
    app_end(999);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return whole ? 0 : 1;
}
