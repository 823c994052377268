// A backup taken while another program saves: the backup of M51 runs in
// one child process on this test's data folder, the position grid's save
// of receipt 2024-7 in another, round after round, the receipt saved with
// 150 positions and with 120 in turn. Either the backup comes while the
// save is at some step in the middle, or the save comes while the backup
// stands between the receipts' file and the positions' file. The backup
// waits for the running save, or the save for the running backup, each
// told so on its message line; every set holds the receipt whole: its
// count and gross sum are those of its positions in the set, all of one
// save.
#include "tests/app/receipts/grid_save_processes.h"

#include <algorithm>

#include "app/admin/backup_set.h"
#include "app/admin/csv_set_reader.h"
#include "app/dictionary/dd_layouts.h"
#include "app/frame/startup_folders.h"
#include "app/start/startup_routines.h"
#include "db/db_export_value.h"
#include "runtime/num_convert.h"

namespace {

using namespace grid_processes;

constexpr const char* backup_channel_variable = "VESTRANA_BACKUP_CHANNEL";
constexpr const char* rounds_variable = "VESTRANA_BACKUP_ROUNDS";
constexpr int rounds = 12;

// Odd rounds stop the backup before the later of the receipts' and the
// positions' files, so a save can come between them.
bool stops_between(int round) { return round % 2 == 1; }
std::string later_file() { return backup_csv_name(std::max(dd_abr, dd_abrp)); }

// The child taking the backups: reports 'r' when ready and 'B' after each
// backup, and waits there for the next round; 'w' (going on at once) when
// its backup waits for a save; in the rounds that stop between the files,
// 'f' before the later of them, waiting there.
app_test::step_channel backup_channel;
wolm::msg_sink_fn backup_kept_sink = nullptr;
bool waits_reported = false;
bool stop_between = false;

void backup_reports(int kind, const char* text)
{
    backup_kept_sink(kind, text);
    if (kind != wolm::msg_line)
        return;
    const std::string t = text;
    if (!waits_reported && t.find(" auf eine Speicherung an einem anderen Arbeitsplatz") != std::string::npos) {
        waits_reported = true;
        backup_channel.report('w');
    }
    if (stop_between && t == "Dateisicherung erfolgt für "_cp850 + later_file())
        backup_channel.report_and_wait('f');
}

class BackupWhileSavingChild : public GridSaveProcesses {};

TEST_F(BackupWhileSavingChild, TakesBackups)
{
    if (std::getenv(backup_channel_variable) == nullptr)
        GTEST_SKIP() << "run by the test that starts a child";
    const std::string folder = std::getenv(folder_variable);
    const int count = std::atoi(std::getenv(rounds_variable));
    app_end(999);
    backup_channel.open_as_child(std::getenv(backup_channel_variable));
    wolm::__db_set_file_path(1, 999, (folder + "/").c_str(), wolm::temp_pool.pool_index);
    startup_register_routines();
    app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0);
    set_text(backup_dir, folder + "/Dateisicherung\\");
    // A record another program holds is given up at once (the run shows
    // it and goes on) rather than waited for with a key.
    wolm::isam_lock_wait_ms = 100;
    wolm::isam_set_key_hook([] { return wolm::abort_key; });
    backup_kept_sink = wolm::msg_set_sink(backup_reports);
    backup_channel.report_and_wait('r');
    for (int round = 0; round < count; ++round) {
        waits_reported = false;
        stop_between = stops_between(round);
        app_dispatch(374);
        backup_channel.report_and_wait('B');
    }
}

// The receipt 2024-7 in the set: its count and gross sum, and its
// positions as "code|gross".
struct receipt_in_set {
    bool found = false;
    double count = 0, gross = 0;
    std::vector<std::string> positions;
    int64_t position_cents = 0;
};

std::vector<std::vector<std::string>> records_of(const std::string& path, int file)
{
    csv_set_reader reader;
    EXPECT_EQ(reader.open(path), 0) << path;
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> values;
    EXPECT_EQ(reader.next(values), csv_set_reader::outcome::record) << path;
    // The columns are the fields in dictionary order.
    const dd_file_row* row = dd_file(file);
    EXPECT_EQ(static_cast<int>(values.size()), row->field_count) << path;
    for (int i = 0; i < row->field_count && i < static_cast<int>(values.size()); ++i)
        EXPECT_EQ(values[static_cast<std::size_t>(i)], wolm::db_export_header_name(row->fields[i].var)) << path;
    csv_set_reader::outcome o;
    while ((o = reader.next(values)) == csv_set_reader::outcome::record)
        out.push_back(values);
    EXPECT_EQ(o, csv_set_reader::outcome::end) << path;
    return out;
}

std::string column(const std::vector<std::string>& values, int field)
{
    return static_cast<std::size_t>(field) <= values.size() ? values[static_cast<std::size_t>(field) - 1] : "";
}

bool of_receipt(const std::vector<std::string>& values, int year_field, int number_field)
{
    return wolm::__num_val(column(values, year_field).c_str()) == year &&
           wolm::__num_val(column(values, number_field).c_str()) == number;
}

class BackupWhileSaving : public GridSaveProcesses {
protected:
    void SetUp() override
    {
        GridSaveProcesses::SetUp();
        ::signal(SIGPIPE, SIG_IGN);
        ASSERT_NO_FATAL_FAILURE(store_receipt(versions[1]));
        app_end(999);
        std::filesystem::create_directories(dir.file("Dateisicherung"));
    }

    receipt_in_set receipt_in_todays_set()
    {
        const std::string set = dir.path() + "/Dateisicherung/" + std::to_string(backup_today()) + "/";
        receipt_in_set r;
        for (const auto& values : records_of(set + backup_csv_name(dd_abr) + ".csv", dd_abr))
            if (of_receipt(values, abr::bel_kj, abr::bel_nr)) {
                r.found = true;
                r.count = wolm::__num_val(column(values, abr::anz_upos).c_str());
                r.gross = wolm::__num_val(column(values, abr::ezp_su).c_str());
            }
        for (const auto& values : records_of(set + backup_csv_name(dd_abrp) + ".csv", dd_abrp))
            if (of_receipt(values, abrp::bel_kj, abrp::bel_nr)) {
                const double gross = wolm::__num_val(column(values, abrp::brutto).c_str());
                r.positions.push_back(column(values, abrp::lei_uart_s) + "|" + md_number_text(gross));
                r.position_cents += static_cast<int64_t>(gross * 100 + 0.5);
            }
        return r;
    }

    // The set holds the receipt as the save of `rows` left it, whole.
    void expect_set_holds(const row_set& rows, const std::string& when)
    {
        const receipt_in_set r = receipt_in_todays_set();
        ASSERT_TRUE(r.found) << when;
        EXPECT_EQ(r.count, static_cast<double>(r.positions.size())) << when << ": the receipt's count";
        EXPECT_EQ(static_cast<int64_t>(r.gross * 100 + 0.5), r.position_cents) << when << ": the receipt's gross sum";
        EXPECT_EQ(r.positions, positions_of(rows)) << when << ": " << r.positions.size() << " positions, the first "
                                                   << (r.positions.empty() ? "" : r.positions.front());
    }

    // A saver of `rows` started and ready, the receipt loaded.
    int start_saver(const row_set& rows, const std::string& mode)
    {
        saver.make(dir.file("saver" + std::to_string(saver_count)));
        const int pid = start_child(dir.file("saver" + std::to_string(saver_count++)), rows, mode);
        saver.open_as_parent();
        EXPECT_EQ(saver.next(), 'r');
        return pid;
    }
    void end_saver(int pid)
    {
        end_of(pid);
        saver.close();
    }
    // The saver's remaining steps let go; how its save ended.
    char saver_to_its_end()
    {
        char c = 0;
        while ((c = saver.next()) == 's')
            saver.proceed();
        return c;
    }

    // The receipt saved with 150 positions and with 120 in turn.
    const row_set versions[2] = {{150, 200, "EINS"}, {120, 300, "ZWEI"}};
    app_test::step_channel saver, backup;
    int saver_count = 0;
};

TEST_F(BackupWhileSaving, EveryReceiptInEverySetIsWhole)
{
    backup.make(dir.file("backup"));
    const int backup_pid =
        app_test::start_this_program("BackupWhileSavingChild.*", {{folder_variable, dir.path()},
                                                                  {backup_channel_variable, dir.file("backup")},
                                                                  {rounds_variable, std::to_string(rounds)}});
    backup.open_as_parent();
    ASSERT_EQ(backup.next(), 'r');
    for (int round = 0; round < rounds; ++round) {
        const std::string when = "round " + std::to_string(round);
        const row_set& before = versions[(round + 1) % 2];
        const row_set& rows = versions[round % 2];
        if (!stops_between(round)) {
            // The backup comes while the save stands at one of its steps
            // (each deletes a position, writes one or the receipt: more
            // than 500 in all).
            const int pid = start_saver(rows, "rs");
            saver.proceed();
            const int steps = 1 + round * 41 % 500;
            for (int s = 0; s < steps; ++s) {
                ASSERT_EQ(saver.next(), 's') << when;
                if (s + 1 < steps)
                    saver.proceed();
            }
            backup.proceed();
            const char first = backup.next();
            EXPECT_EQ(first, 'w') << when << ": the backup did not wait for the save";
            saver.proceed();
            EXPECT_EQ(saver_to_its_end(), 'S') << when;
            if (first == 'w') {
                EXPECT_EQ(backup.next(), 'B') << when;
            }
            end_saver(pid);
            expect_set_holds(rows, when);
        } else {
            // The save comes while the backup stands between the receipts'
            // file and the positions' file.
            const int pid = start_saver(rows, "rw");
            backup.proceed();
            ASSERT_EQ(backup.next(), 'f') << when;
            saver.proceed();
            const char first = saver.next();
            EXPECT_EQ(first, 'w') << when << ": the save did not wait for the backup";
            backup.proceed();
            EXPECT_EQ(backup.next(), 'B') << when;
            if (first == 'w') {
                EXPECT_EQ(saver.next(), 'S') << when;
            }
            end_saver(pid);
            expect_set_holds(before, when);
        }
        if (HasFailure())
            break;
    }
    // The child's rounds run out, and it ends.
    do
        backup.proceed();
    while (backup.next() != 0);
    EXPECT_EQ(app_test::end_of_child(backup_pid), 0);
    backup.close();
}

} // namespace
