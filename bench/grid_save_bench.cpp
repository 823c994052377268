// grid_save_bench: the position grid's save (routine 935) of a receipt with
// 150 positions, on the program's real data files, data dictionary, engine
// and offscreen windows, as the save of M17 makes it: with its save lock,
// its journal and every sync the save makes. Each round loads the receipt
// into the grid as the grid loads it (908, not timed), puts 150 rows into
// it that differ from the stored ones in every position (code and price)
// and saves them (timed). A first save, not timed, stores the 150
// positions over none. Run by hand on a release build:
//
//   grid_save_bench [--rounds=N] [--positions=N] [--folder=PATH]
//
//   --rounds     timed saves (default 30)
//   --positions  rows of each save (default 150, at most 200)
//   --folder     the disk to measure on: a fresh folder is made below it
//                and removed at the end (default the system's temporary
//                folder)
//
// Prints the wall-clock and processor milliseconds of the saves (median,
// lowest, highest). Exit status 0, or 1 when a save failed or the stored
// receipt does not hold its positions afterwards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/price_vars.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/position_grid.h"
#include "app/start/app_end.h"
#include "bench/bench_program.h"
#include "bench/bench_windows.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/status_pair.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace qz4;
using namespace wolm::literals;

constexpr double year = 2024, receipt_number = 7;

int answers() { return wolm::key_return; }

double cpu_ms()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

void number(int file, int field, double x) { set_field_number(file, field, x); }

bool write(int file)
{
    wolm::__db_write(1, file);
    return wolm::status_pair.code == 0;
}

std::string money(int cents)
{
    return std::to_string(cents / 100) + "," + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
}

// Row pos of a grid with positions of `cents` each, codes prefix + pos.
std::string row_text(int pos, int cents, const std::string& prefix)
{
    const std::string gross = money(cents);
    return "05.03.2024;05.03.2024;" + prefix + std::to_string(pos) + ";;1;1,000000;" + gross + ";" + gross +
           ";;1,000;50;30;900;A1;0,00;0,00;0,00;0,00;;;;" + std::to_string(pos);
}

// The household of person 12 with its rates, provider 4711 with its price
// list, and receipt 2024-7 of 100,00 without positions.
bool store_household_and_receipt()
{
    app_init_record(dd_bempf);
    number(dd_bempf, bempf::bnr, 12);
    set_field(dd_bempf, bempf::ber_s, "000");
    set_field(dd_bempf, bempf::name_s, "Roth");
    app_init_record(dd_bhsatz);
    number(dd_bhsatz, bhsatz::bnr, 12);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, "000");
    number(dd_bhsatz, bhsatz::von, 20200101);
    number(dd_bhsatz, bhsatz::vh_satz, 50);
    number(dd_bhsatz, bhsatz::bh_stell, 900);
    app_init_record(dd_pkvzeit);
    number(dd_pkvzeit, pkvzeit::bhnr, 12);
    set_field(dd_pkvzeit, pkvzeit::ber_s, "000");
    number(dd_pkvzeit, pkvzeit::von, 20200101);
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, "A1");
    number(dd_pkvzeit, pkvzeit::erst_satz, 30);
    if (!write(dd_bempf) || !write(dd_bhsatz) || !write(dd_pkvzeit))
        return false;
    app_init_record(dd_part);
    number(dd_part, part::id, 4711);
    set_field(dd_part, part::typ_s, "AB   ");
    set_field(dd_part, part::name_s, "Müller"_cp850);
    app_init_record(dd_typ4);
    set_field(dd_typ4, typ4::typ1_s, "VERTV");
    set_field(dd_typ4, typ4::typ2_s, "LEAKV");
    set_field(dd_typ4, typ4::typ3_s, "AB");
    set_field(dd_typ4, typ4::typ4_s, "0000004711");
    set_field(dd_typ4, typ4::bez_s, "K001      Hausarztvertrag");
    if (!write(dd_part) || !write(dd_typ4))
        return false;
    app_init_record(dd_abr);
    number(dd_abr, abr::bel_kj, year);
    number(dd_abr, abr::bel_nr, receipt_number);
    number(dd_abr, abr::ler, 4711);
    set_field(dd_abr, abr::lei_art_s, "AB");
    set_field(dd_abr, abr::lei_typ_s, "LEAKV");
    number(dd_abr, abr::qz4_nr, 12);
    set_field(dd_abr, abr::bhe_ber_s, "000");
    number(dd_abr, abr::re_netto, 100);
    number(dd_abr, abr::lei_von, 20240305);
    return write(dd_abr);
}

// The grid's save of `count` rows of `cents` each over the stored receipt:
// its milliseconds (wall, processor), or a negative wall time when it failed.
std::pair<double, double> grid_save(int count, int cents, const std::string& prefix)
{
    app_init_record(dd_bempf);
    number(dd_bempf, bempf::bnr, 12);
    set_field(dd_bempf, bempf::ber_s, "000");
    wolm::__db_read(1, dd_bempf, 0);
    app_init_record(dd_abr);
    number(dd_abr, abr::bel_kj, year);
    number(dd_abr, abr::bel_nr, receipt_number);
    wolm::__db_read(1, dd_abr, 0);
    if (wolm::status_pair.code != 0)
        return {-1, 0};
    set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
    set_text(PREIS_LISTE_s, "K001");
    set_text(MODUS_s, "");
    POS_AKTIV = 1;
    app_dispatch(908);
    for (int pos = 1; pos <= grid_row_count; ++pos)
        set_grid_row(pos, pos <= count ? row_text(pos, cents, prefix) : "");
    const double cpu_start = cpu_ms();
    const auto wall_start = std::chrono::steady_clock::now();
    app_dispatch(935);
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    const double cpu = cpu_ms() - cpu_start;
    const bool failed = POS_FEHLER != 0;
    POS_AKTIV = 0;
    return {failed ? -1 : wall, cpu};
}

// The stored receipt's count of positions and the positions found for it.
std::pair<int, int> stored_counts()
{
    app_init_record(dd_abr);
    number(dd_abr, abr::bel_kj, year);
    number(dd_abr, abr::bel_nr, receipt_number);
    wolm::__db_read(1, dd_abr, 0);
    const int said = static_cast<int>(field_number(dd_abr, abr::anz_upos));
    int found = 0;
    app_init_record(dd_abrp);
    number(dd_abrp, abrp::bel_kj, year);
    number(dd_abrp, abrp::bel_nr, receipt_number);
    wolm::__db_start(1, dd_abrp, 0);
    for (bool ok = wolm::status_pair.code == 0; ok; ok = wolm::status_pair.code == 0) {
        if (field_number(dd_abrp, abrp::bel_nr) != receipt_number)
            break;
        ++found;
        wolm::__db_read_next(1, dd_abrp, 0);
    }
    return {said, found};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 30;
    int positions = 150;
    std::string below = fs::temp_directory_path().string();
    for (int i = 1; i < argc; ++i) {
        rounds = bench::option(argv[i], "--rounds=", rounds);
        positions = std::min(bench::option(argv[i], "--positions=", positions), grid_row_count);
        const std::string arg = argv[i];
        if (arg.rfind("--folder=", 0) == 0)
            below = arg.substr(9);
    }
    const fs::path folder = fs::path(below) / ("grid_save_bench." + std::to_string(getpid()));
    if (!bench::start_program_data(folder.string(), answers))
        return 1;
    set_text(LEI_TYP_s, "LEAKV");
    bool ok = store_household_and_receipt() && grid_save(positions, 100, "A").first >= 0;
    std::vector<double> wall, cpu;
    for (int r = 0; ok && r < rounds; ++r) {
        const bool odd = r % 2 == 1;
        const auto [w, c] = grid_save(positions, odd ? 100 : 250, odd ? "A" : "B");
        ok = w >= 0;
        wall.push_back(w);
        cpu.push_back(c);
    }
    const auto [said, found] = stored_counts();
    ok = ok && said == positions && found == positions;
    std::printf("grid save of %d positions over %d changed ones, %d rounds, in %s\n", positions, positions, rounds,
                below.c_str());
    std::printf("%-10s %10s %10s %10s\n", "ms", "median", "lowest", "highest");
    if (!wall.empty()) {
        std::printf("%-10s %10.1f %10.1f %10.1f\n", "wall", median(wall), *std::min_element(wall.begin(), wall.end()),
                    *std::max_element(wall.begin(), wall.end()));
        std::printf("%-10s %10.1f %10.1f %10.1f\n", "processor", median(cpu), *std::min_element(cpu.begin(), cpu.end()),
                    *std::max_element(cpu.begin(), cpu.end()));
    }
    std::printf("stored: %d positions counted in the receipt, %d found%s\n", said, found, ok ? "" : "  SAVE FAILED");
    app_end(999);
    fs::current_path(below);
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
