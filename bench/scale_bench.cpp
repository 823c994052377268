// scale_bench: the actions whose cost must follow what they show, not the
// whole history, on three data sets of growing history, each written
// through the program's statement layer (WRITE) into the program's real
// data files:
//
//   small   1 000 receipts,   5 000 positions: one household, 3 years
//   medium  10 000 receipts,  50 000 positions: one household, 30 years
//   large   100 000 receipts, 500 000 positions: 10 households, 30 years
//
// Every household has about 333 receipts a year, of which those of the last
// half year are not billed yet and some of the last two years not paid or
// not refunded yet; older ones are paid, refunded and billed. So the
// navigator's counters and M21's open-receipt list show the same at every
// size, and the position query over all receipts grows with the data.
//
// Per set, in a process of its own, on offscreen windows with the program's
// data dictionary and engine, the actions run as the program runs them:
//   query all      the position query over every receipt (routine 331, no
//                  household chosen), its export file and result list
//   query one      the same over the first household (routine 331)
//   navigator      the navigator's two counters (routines 702 and 703)
//   open receipts  M21's open-receipt list of the first household (195)
//   backup         the backup of all 31 files (routine 377)
//   restore        the restore of ABR and ABRP from that backup
// Each action runs --repeat times; the median is printed, as processor time
// of the process (user + system) and wall-clock time. At the end a table
// gives the processor time per set and its growth per 10x of data (the
// ratio medium / small and large / medium): an action that only shows what
// belongs to the last years stays near 1, one that reads the whole history
// near 10.
//
//   scale_bench [--sets=sml] [--repeat=N] [--keep=FOLDER] [--no-backup] [--only=N]
//
//   --sets      which sets to run: s, m, l in any combination (default sml)
//   --repeat    runs per action, the median printed (default 3)
//   --keep      keeps the sets in FOLDER/small, FOLDER/medium, FOLDER/large
//               and uses them again in later runs (the large set's 600 000
//               records are written once); without it each set is built in
//               a fresh folder below the system's temporary folder and
//               removed
//   --no-backup leaves out the backup and the restore
//   --only      runs only the action of that number (1 query all .. 6
//               restore), for a profiler
//
// Exit status 0, or 1 when an action did not do its work (the export file
// without its lines, a count that does not match the set).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/list_rows.h"
#include "app/admin/m37_navigator.h"
#include "app/admin/m38_query.h"
#include "app/admin/m61_restore.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/premium_statement.h"
#include "app/receipts/position_query.h"
#include "app/start/app_end.h"
#include "bench/bench_program.h"
#include "bench/bench_windows.h"
#include "db/db_file_ops.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"

namespace {

namespace fs = std::filesystem;
using namespace qz4;
using namespace wolm::literals;

struct data_set {
    const char* name;
    int households;
    int years;
    int receipts;  // of all households together
};

constexpr data_set sets[] = {
    {"small", 1, 3, 1000},
    {"medium", 1, 30, 10000},
    {"large", 10, 30, 100000},
};
constexpr int positions_per_receipt = 5;
constexpr int providers = 300;
constexpr int price_codes = 400;
constexpr int aid_office = 9001;
const char* const members[] = {"000", "001", "002"};

// ---------------------------------------------------------------- clocks

struct times {
    double cpu_ms = 0, wall_ms = 0;
};

class clocks {
public:
    clocks() : wall_(std::chrono::steady_clock::now()), cpu_(std::clock()) {}
    times elapsed() const
    {
        const auto d = std::chrono::steady_clock::now() - wall_;
        return {1000.0 * static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC,
                std::chrono::duration<double, std::milli>(d).count()};
    }

private:
    std::chrono::steady_clock::time_point wall_;
    std::clock_t cpu_;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---------------------------------------------------------- the data set

int the_key = wolm::key_return;
int answer() { return the_key; }

void text(int file, int field, const std::string& t) { set_field(file, field, t); }
void number(int file, int field, double x) { set_field_number(file, field, x); }

bool write(int file)
{
    if (md_write(file))
        return true;
    std::fprintf(stderr, "WRITE of file %d failed: %s\n", file, md_status_text().c_str());
    return false;
}

long today() { return md_today(); }

// A price code of the catalogue ("0001" .. "0400").
std::string code_of(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%04d", n % price_codes + 1);
    return b;
}

bool build_masters(int households)
{
    for (int h = 1; h <= households; ++h)
        for (int m = 0; m < 3; ++m) {
            app_init_record(dd_bempf);
            number(dd_bempf, bempf::bnr, h);
            text(dd_bempf, bempf::ber_s, members[m]);
            text(dd_bempf, bempf::name_s, "Haushalt" + std::to_string(h));
            text(dd_bempf, bempf::vname_s, std::string(m == 0 ? "Hans" : m == 1 ? "Maria" : "Paul"));
            if (!write(dd_bempf))
                return false;
        }
    for (int p = 1; p <= providers; ++p) {
        app_init_record(dd_part);
        number(dd_part, part::id, p);
        text(dd_part, part::name_s, "Praxis" + std::to_string(p));
        text(dd_part, part::vname_s, "Dr. med.");
        if (!write(dd_part))
            return false;
    }
    app_init_record(dd_part);
    number(dd_part, part::id, aid_office);
    text(dd_part, part::name_s, "Beihilfestelle Nord");
    if (!write(dd_part))
        return false;
    // Every code but the last few has its price position.
    for (int c = 0; c < price_codes - 10; ++c) {
        app_init_record(dd_preis);
        text(dd_preis, preis::lei_typ_s, "ARZT");
        text(dd_preis, preis::typ_s, "AB");
        text(dd_preis, preis::vertrag_s, "GOAE");
        text(dd_preis, preis::pos_s, code_of(c));
        text(dd_preis, preis::bez_s, "Leistung " + code_of(c) + "; Beratung");
        if (!write(dd_preis))
            return false;
    }
    return true;
}

// Receipt n (0-based, all households) and its positions.
bool build_receipt(const data_set& s, int n, long this_year)
{
    const int per_household = s.receipts / s.households;
    const int household = n / per_household + 1;
    const int k = n % per_household;  // 0 the oldest
    const double age_years = static_cast<double>(per_household - 1 - k) * s.years / per_household;
    const long year = this_year - static_cast<long>(age_years);
    const int day_of_year = static_cast<int>((1.0 - (age_years - std::floor(age_years))) * 359);
    const long date = year * 10000 + (day_of_year / 30 + 1) * 100 + day_of_year % 28 + 1;
    const bool recent = age_years < 0.5;
    const bool last_two = age_years < 2;
    const std::string member = members[k % 3];
    const int provider = (n * 7) % providers + 1;

    app_init_record(dd_abr);
    number(dd_abr, abr::bel_kj, year);
    number(dd_abr, abr::bel_nr, n + 1);
    number(dd_abr, abr::qz4_nr, household);
    text(dd_abr, abr::bhe_ber_s, member);
    text(dd_abr, abr::b_name_s, "Haushalt" + std::to_string(household));
    text(dd_abr, abr::b_vname_s, std::string(k % 3 == 0 ? "Hans" : k % 3 == 1 ? "Maria" : "Paul"));
    number(dd_abr, abr::re_dat, static_cast<double>(date));
    text(dd_abr, abr::re_nr_s, "R" + std::to_string(n + 1));
    number(dd_abr, abr::re_netto, 50 + (n % 400));
    number(dd_abr, abr::ler, provider);
    text(dd_abr, abr::ler_nam_s, "Praxis" + std::to_string(provider));
    text(dd_abr, abr::lei_art_s, "AB");
    text(dd_abr, abr::lei_typ_s, "ARZT");
    number(dd_abr, abr::bh_stell, aid_office);
    text(dd_abr, abr::pkv_unr_s, "PKV01");
    number(dd_abr, abr::bh_satz, 50);
    number(dd_abr, abr::pv_satz, 50);
    const bool unpaid = last_two && k % 3 == 0;
    const bool unrefunded = last_two && k % 4 == 0;
    number(dd_abr, abr::re_zah_dat, unpaid ? 0 : static_cast<double>(date));
    number(dd_abr, abr::bh_erst, unrefunded ? 0 : 25 + (n % 200));
    number(dd_abr, abr::pv_erst, unrefunded ? 0 : 20 + (n % 150));
    if (!recent) {
        number(dd_abr, abr::abr_kj, year);
        number(dd_abr, abr::nr, 1 + k / 20);
        number(dd_abr, abr::bearb_stat, 2);
    }
    if (!write(dd_abr))
        return false;
    for (int p = 1; p <= positions_per_receipt; ++p) {
        app_init_record(dd_abrp);
        number(dd_abrp, abrp::bel_kj, year);
        number(dd_abrp, abrp::bel_nr, n + 1);
        number(dd_abrp, abrp::pos, p);
        text(dd_abrp, abrp::lei_typ_s, "ARZT");
        text(dd_abrp, abrp::lei_art_s, "AB");
        text(dd_abrp, abrp::grundlage_s, "GOAE");
        text(dd_abrp, abrp::lei_uart_s, code_of(n * 3 + p * 17));
        number(dd_abrp, abrp::lei_dat, static_cast<double>(date));
        number(dd_abrp, abrp::netto, 10 + (n + p) % 90);
        number(dd_abrp, abrp::men, 1);
        number(dd_abrp, abrp::faktor, 2.3);
        number(dd_abrp, abrp::brutto, 23 + (n + p) % 207);
        number(dd_abrp, abrp::bh_stel, aid_office);
        number(dd_abrp, abrp::bh_satz, 50);
        number(dd_abrp, abrp::bh_erst, 11 + (n + p) % 100);
        text(dd_abrp, abrp::pkv_unr_s, "PKV01");
        number(dd_abrp, abrp::pv_satz, 50);
        text(dd_abrp, abrp::pv_tv_s, "TARIF-A");
        number(dd_abrp, abrp::pv_erst, 11 + (n + p) % 100);
        if (!recent) {
            number(dd_abrp, abrp::abr_kj, year);
            number(dd_abrp, abrp::abr_nr, 1 + k / 20);
        }
        if (!write(dd_abrp))
            return false;
    }
    return true;
}

bool build(const data_set& s)
{
    wolm::commit_each_change = 0;
    bool ok = build_masters(s.households);
    const long this_year = today() / 10000;
    for (int n = 0; ok && n < s.receipts; ++n)
        ok = build_receipt(s, n, this_year);
    wolm::commit_each_change = 1;
    return ok;
}

int count(int file) { return wolm::db_file_ops.count[file](file); }

// ------------------------------------------------------------ the actions

void choose_household(double household)
{
    app_init_record(dd_bempf);
    number(dd_bempf, bempf::bnr, household);
    if (household != 0) {
        text(dd_bempf, bempf::ber_s, "000");
        md_read(dd_bempf);
    }
}

std::size_t export_lines()
{
    std::ifstream in(plat::native_path(m38_export_file()), std::ios::binary);
    std::size_t lines = 0;
    std::string line;
    while (std::getline(in, line))
        ++lines;
    return lines;
}

struct action {
    const char* name;
    bool (*run)(const data_set& s);
};

bool query(const data_set& s, double household)
{
    for (wolm::str_obj* v : {&H_BED_1_s, &H_BED_2_s, &H_BED_3_s, &H_BED_4_s, &H_BED_5_s, &H_BED_6_s, &H_BED_7_s})
        set_text(*v, "=");
    for (wolm::str_obj* v : {&SEL_WERT_1_s, &SEL_WERT_2_s, &SEL_WERT_3_s, &SEL_WERT_4_s, &SEL_WERT_5_s, &SEL_WERT_6_s})
        set_text(*v, "");
    SEL_WERT_7 = 0;
    choose_household(household);
    the_key = wolm::key_escape;
    app_dispatch(331);
    const int expected = (household == 0 ? s.receipts : s.receipts / s.households) * positions_per_receipt;
    if (query_result.query_hit_count != expected || export_lines() != static_cast<std::size_t>(expected) + 1) {
        std::fprintf(stderr, "query: %.0f hits, %zu export lines, %d positions expected\n", query_result.query_hit_count,
                     export_lines(), expected);
        return false;
    }
    return true;
}

bool query_all(const data_set& s) { return query(s, 0); }
bool query_one(const data_set& s) { return query(s, 1); }

bool navigator(const data_set&)
{
    choose_household(1);
    M37_B_ANZ = M37_E_ANZ = -1;
    app_dispatch(702);
    app_dispatch(703);
    // 333 receipts a year: a third of the last two years unpaid, a quarter
    // without refunds.
    if (M37_B_ANZ < 150 || M37_B_ANZ > 300 || M37_E_ANZ < 100 || M37_E_ANZ > 250) {
        std::fprintf(stderr, "navigator: %.0f open receipts, %.0f open refunds\n", M37_B_ANZ, M37_E_ANZ);
        return false;
    }
    return true;
}

bool open_receipts(const data_set&)
{
    BNR_VON = 1;
    set_text(BH_BER_VON_s, "000");
    the_key = wolm::key_escape;
    shared_list_count = 0;
    app_dispatch(195);
    return true;
}

bool backup(const data_set&)
{
    the_key = wolm::key_return;
    app_dispatch(377);
    return true;
}

bool restore(const data_set& s)
{
    restore_run.restore_set_folder = backup_set_folder(backup_today());
    wolm::commit_each_change = 0;
    for (const char* name : {"abr", "abrp"}) {
        set_list_row_text(1, std::string(name) + ";X;X;");
        restore_run.restore_row = 1;
        restore_reader(*backup_member_named(name));
    }
    wolm::commit_each_change = 1;
    if (count(dd_abr) != s.receipts || count(dd_abrp) != s.receipts * positions_per_receipt) {
        std::fprintf(stderr, "restore: %d receipts, %d positions\n", count(dd_abr), count(dd_abrp));
        return false;
    }
    return true;
}

const action actions[] = {
    {"query all", query_all},         {"query one", query_one}, {"navigator", navigator},
    {"open receipts", open_receipts}, {"backup", backup},       {"restore", restore},
};
constexpr int action_count = sizeof actions / sizeof actions[0];
constexpr int backup_action = 4;

// Runs one set in this process and writes "name cpu wall" lines to out.
int only_action = 0;

int run_set(const data_set& s, const std::string& keep, int repeat, bool with_backup, std::FILE* out)
{
    const bool kept = !keep.empty();
    const fs::path folder = kept ? fs::path(keep) / s.name
                                 : fs::temp_directory_path() / ("scale_bench." + std::to_string(getpid()));
    const bool built = fs::exists(folder / "built.txt");
    if (!bench::start_program_data(folder.string(), answer))
        return 1;

    if (!built) {
        const clocks c;
        if (!build(s))
            return 1;
        const times t = c.elapsed();
        std::fprintf(stderr, "%s: built %d receipts and %d positions in %.0f ms (processor %.0f ms)\n", s.name,
                     count(dd_abr), count(dd_abrp), t.wall_ms, t.cpu_ms);
        std::ofstream(folder / "built.txt") << s.receipts << "\n";
    }
    if (count(dd_abr) != s.receipts || count(dd_abrp) != s.receipts * positions_per_receipt) {
        std::fprintf(stderr, "%s: the set holds %d receipts and %d positions\n", s.name, count(dd_abr),
                     count(dd_abrp));
        return 1;
    }
    int status = 0;
    for (int a = 0; a < action_count; ++a) {
        if ((a >= backup_action && !with_backup) || (only_action != 0 && a + 1 != only_action))
            continue;
        const int runs = a >= backup_action ? 1 : repeat;
        std::vector<double> cpu, wall;
        for (int r = 0; r < runs; ++r) {
            const clocks c;
            if (!actions[a].run(s))
                status = 1;
            const times t = c.elapsed();
            cpu.push_back(t.cpu_ms);
            wall.push_back(t.wall_ms);
        }
        std::fprintf(out, "%d %.3f %.3f\n", a, median(cpu), median(wall));
        std::fflush(out);
    }
    app_end(999);
    if (!kept) {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(folder);
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::string which = "sml", keep;
    int repeat = 3;
    bool with_backup = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--sets=", 7) == 0)
            which = argv[i] + 7;
        else if (std::strncmp(argv[i], "--keep=", 7) == 0)
            keep = fs::absolute(argv[i] + 7).string();
        else if (std::strcmp(argv[i], "--no-backup") == 0)
            with_backup = false;
        else if (std::strncmp(argv[i], "--only=", 7) == 0)
            only_action = std::atoi(argv[i] + 7);
        else
            repeat = bench::option(argv[i], "--repeat=", repeat);
    }
    // set -> action -> times
    std::map<int, std::map<int, times>> results;
    int status = 0;
    for (int si = 0; si < 3; ++si) {
        if (which.find(sets[si].name[0]) == std::string::npos)
            continue;
        std::FILE* report = std::tmpfile();
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
            std::_Exit(run_set(sets[si], keep, repeat, with_backup, report));
        int child_status = 0;
        waitpid(child, &child_status, 0);
        if (!WIFEXITED(child_status) || WEXITSTATUS(child_status) != 0) {
            std::fprintf(stderr, "%s: the run failed\n", sets[si].name);
            status = 1;
        }
        std::rewind(report);
        int a = 0;
        times t;
        while (std::fscanf(report, "%d %lf %lf", &a, &t.cpu_ms, &t.wall_ms) == 3)
            results[si][a] = t;
        std::fclose(report);
    }

    std::printf("processor time, ms (wall-clock time in brackets); median of %d runs, backup and restore one run\n\n",
                repeat);
    std::printf("%-14s", "action");
    for (const auto& [si, r] : results)
        std::printf(" %22s", sets[si].name);
    std::printf(" %10s %10s\n", "medium/sm", "large/med");
    for (int a = 0; a < action_count; ++a) {
        if (a >= backup_action && !with_backup)
            continue;
        std::printf("%-14s", actions[a].name);
        for (const auto& [si, r] : results) {
            const auto it = r.find(a);
            if (it == r.end())
                std::printf(" %22s", "-");
            else
                std::printf(" %10.1f (%9.1f)", it->second.cpu_ms, it->second.wall_ms);
        }
        for (int si = 1; si < 3; ++si) {
            const auto lo = results.find(si - 1), hi = results.find(si);
            if (lo == results.end() || hi == results.end() || !lo->second.count(a) || !hi->second.count(a) ||
                lo->second[a].cpu_ms <= 0)
                std::printf(" %10s", "-");
            else
                std::printf(" %10.2f", hi->second[a].cpu_ms / lo->second[a].cpu_ms);
        }
        std::printf("\n");
    }
    return status;
}
