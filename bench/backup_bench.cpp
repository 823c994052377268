// backup_bench: the backup of M61 and the restore of its two largest files
// on real data files of the program, with the program's data dictionary,
// engine and offscreen windows. In one run: receipts (ABR) and positions
// (ABRP) are loaded into their files, the whole set is backed up (routine
// 377, its question answered "Ja"), the set's bytes are copied with the
// file layer into another folder as the peer of the backup (the least any
// backup of these bytes costs), and the two files are restored from the
// set (their readers, which read the CSV files and load them anew). Prints
// the times, the backup's ratio to the copy and the restore's records per
// second. Run by hand on a release build:
//
//   backup_bench [--receipts=N] [--positions=N] [--cpu-time]
//
//   --receipts   ABR records (default 100000)
//   --positions  ABRP records (default 300000)
//   --cpu-time   the process's processor time instead of wall-clock time
//
// The files live in a fresh folder below the system's temporary folder,
// removed at the end. Exit status 0, or 1 when a file does not hold its
// records after the restore.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/list_rows.h"
#include "app/admin/m61_restore.h"
#include "app/app_dispatch.h"
#include "app/app_end.h"
#include "app/data_dictionary.h"
#include "app/dd_layouts.h"
#include "app/dd_field_numbers.h"
#include "app/prog_vars.h"
#include "app/record_fields.h"
#include "bench/bench_program.h"
#include "bench/bench_timer.h"
#include "bench/bench_windows.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "plat/fs_ops.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/field_digits.h"
#include "runtime/key_code.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace qz4;
using namespace wolm::literals;

int answer_yes() { return wolm::key_return; }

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
    number(dd_abrp, abrp::bel_kj, 2020 + (i / 3) % 5);
    number(dd_abrp, abrp::bel_nr, i / 3 + 1);
    number(dd_abrp, abrp::pos, i % 3 + 1);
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
    int positions = 300000;
    for (int i = 1; i < argc; ++i) {
        receipts = bench::option(argv[i], "--receipts=", receipts);
        positions = bench::option(argv[i], "--positions=", positions);
        if (std::strcmp(argv[i], "--cpu-time") == 0)
            bench::use_cpu_time(true);
    }
    const fs::path folder = fs::temp_directory_path() / ("backup_bench." + std::to_string(getpid()));
    if (!bench::start_program_data(folder.string(), answer_yes))
        return 1;
    const std::string data = (folder / "Dateien").string();

    load(dd_abr, receipts, receipt, data);
    load(dd_abrp, positions, position, data);
    std::printf("loaded %d receipts and %d positions\n", count(dd_abr), count(dd_abrp));

    bench::stopwatch backup_clock;
    app_dispatch(377);
    const double backup_ms = backup_clock.ms();

    const std::string set = plat::native_path(backup_set_folder(backup_today()));
    const std::string copy = (folder / "copy").string();
    fs::create_directories(copy);
    std::uintmax_t bytes = 0;
    bench::stopwatch copy_clock;
    for (const auto& e : fs::directory_iterator(set)) {
        bytes += e.file_size();
        plat::copy_file(e.path().string(), copy + "/" + e.path().filename().string(), true);
    }
    const double copy_ms = copy_clock.ms();

    // The restore of the two files, as the restore run starts their readers.
    restore_set_folder = backup_set_folder(backup_today());
    wolm::commit_each_change = 0;
    bench::stopwatch restore_clock;
    for (const char* name : {"abr", "abrp"}) {
        set_list_row_text(1, std::string(name) + ";X;X;");
        restore_row = 1;
        restore_reader(*backup_member_named(name));
    }
    const double restore_ms = restore_clock.ms();
    wolm::commit_each_change = 1;
    const bool whole = count(dd_abr) == receipts && count(dd_abrp) == positions;

    std::printf("set: %.1f MB in %d files\n", bytes / 1e6, backup_file_count);
    std::printf("backup (all 31 files)   %10.0f ms\n", backup_ms);
    std::printf("copy of the set's bytes %10.0f ms\n", copy_ms);
    std::printf("ratio backup / copy     %10.1f\n", copy_ms > 0 ? backup_ms / copy_ms : 0.0);
    std::printf("restore of ABR and ABRP %10.0f ms (%.0f records/s)\n", restore_ms,
                (receipts + positions) / (restore_ms / 1000.0));
    std::printf("restored: %s\n", whole ? "every record" : "RECORDS MISSING");
    app_end(999);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return whole ? 0 : 1;
}
