#pragma once
// The position grid's save run by other processes on this test's data
// folder: this test program started again as the child, which opens the
// folder, loads receipt 2024-7 as the grid does, puts its rows into the
// grid and saves. The child and this process talk through two named pipes:
// the child reports ('s') each step of its save, when asked to: before and
// after each change of a receipt or position record the engine makes, and
// the start and removal of the save's journal (app/save/whole_save.h); and
// that it has loaded the receipt ('r'). After each report it waits
// until this process lets it go on; at its end it reports how its save
// ended: 'S' saved, 'L' refused because another program held the receipt,
// 'Q' refused because another program had changed it (the question
// answered by loading the stored rows, which then show in the grid), 'F'
// anything else. Asked to, it also reports ('w', going on at once) that its
// save waits for a backup another program runs (save_locks.h).
#include "tests/app/receipts/positions_fixture.h"

#include "tests/app/child_channel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/position_grid.h"
#include "app/save/whole_save.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "db/isam_hooks.h"
#include "plat/process.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace grid_processes {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

constexpr double year = 2024, number = 7;

// What the child is asked to do, through its environment.
constexpr const char* folder_variable = "VESTRANA_GRID_SAVE_FOLDER";    // the data folder
constexpr const char* channel_variable = "VESTRANA_GRID_SAVE_CHANNEL";  // the pipes' folder
constexpr const char* rows_variable = "VESTRANA_GRID_SAVE_ROWS";        // "count gross-cents code-prefix"
constexpr const char* mode_variable = "VESTRANA_GRID_SAVE_MODE";        // letters: r ready, s steps,
                                                                        // o only open (roll back),
                                                                        // w waits for a backup
constexpr const char* lock_wait_variable = "VESTRANA_GRID_SAVE_LOCK_WAIT";  // ms of the lock wait

// The rows a child saves: `count` positions of `cents` each, codes
// prefix + number.
struct row_set {
    int count;
    int cents;
    std::string prefix;
    std::string text() const { return std::to_string(count) + " " + std::to_string(cents) + " " + prefix; }
};

inline std::string money(int cents)
{
    return std::to_string(cents / 100) + "," + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
}

inline std::string row_text(int pos, const row_set& r)
{
    const std::string gross = money(r.cents);
    return "05.03.2024;05.03.2024;" + r.prefix + std::to_string(pos) + ";;1;1,000000;" + gross + ";" + gross +
           ";;1,000;50;30;900;A1;0,00;0,00;0,00;0,00;;;;" + std::to_string(pos);
}

inline app_test::step_channel child_channel;

// The child's engine operations on the receipts and positions, each
// change reported before and after it.
inline wolm::db_op_change_fn engine_insert[2], engine_delete[2];
inline wolm::db_op_rewrite_fn engine_rewrite[2];
inline int slot_of(int file) { return file == dd_abr ? 0 : 1; }
inline void reported_change() { child_channel.report_and_wait('s'); }
inline int reported_insert(int file, char* record, char* keys)
{
    reported_change();
    engine_insert[slot_of(file)](file, record, keys);
    reported_change();
    return 1;
}
inline int reported_delete(int file, char* record, char* keys)
{
    reported_change();
    engine_delete[slot_of(file)](file, record, keys);
    reported_change();
    return 1;
}
inline int reported_rewrite(int file, char* record, const char* old_keys, char* new_keys)
{
    reported_change();
    engine_rewrite[slot_of(file)](file, record, old_keys, new_keys);
    reported_change();
    return 1;
}
// The message line of a save that waits for a backup, reported once.
inline wolm::msg_sink_fn kept_sink = nullptr;
inline bool wait_reported = false;
inline void report_backup_wait()
{
    kept_sink = wolm::msg_set_sink([](int kind, const char* text) {
        kept_sink(kind, text);
        if (kind == wolm::msg_line && !wait_reported &&
            std::string(text).find("Speichern wartet seit") != std::string::npos) {
            wait_reported = true;
            child_channel.report('w');
        }
    });
}

inline void report_every_change()
{
    for (int file : {dd_abr, dd_abrp}) {
        engine_insert[slot_of(file)] = std::exchange(wolm::db_file_ops.insert[file], reported_insert);
        engine_delete[slot_of(file)] = std::exchange(wolm::db_file_ops.del[file], reported_delete);
        engine_rewrite[slot_of(file)] = std::exchange(wolm::db_file_ops.rewrite[file], reported_rewrite);
    }
    whole_save_step_hook = [](const char* step) {
        if (std::string(step) == "journal" || std::string(step) == "remove")
            reported_change();
    };
}

class GridSaveProcesses : public positions_test::Positions {
protected:
    // The household of person 12 with its rates and the provider's price
    // list, and receipt 2024-7 of 100,00 with `old_rows` positions of
    // `cents` each, its count and gross sum as a save leaves them.
    void store_receipt(const row_set& old_rows)
    {
        store(dd_bempf, {{bempf::bnr, 12}, {bempf::ber_s, "000"}, {bempf::name_s, "Roth"}});
        store(dd_bhsatz, {{bhsatz::bnr, 12}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101},
                          {bhsatz::vh_satz, 50}, {bhsatz::bh_stell, 900}});
        store(dd_pkvzeit, {{pkvzeit::bhnr, 12}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                           {pkvzeit::pkv_nr_s, "A1"}, {pkvzeit::erst_satz, 30}});
        provider_with_list();
        for (int pos = 1; pos <= old_rows.count; ++pos)
            store(dd_abrp, {{abrp::bel_kj, year}, {abrp::bel_nr, number}, {abrp::pos, pos}, {abrp::lei_art_s, "AB"},
                            {abrp::lei_uart_s, old_rows.prefix + std::to_string(pos)}, {abrp::lei_dat, 20240305},
                            {abrp::brutto, old_rows.cents / 100.0}, {abrp::netto, old_rows.cents / 100.0}});
        receipt_in_variables(number);
        set_field_number(dd_abr, abr::qz4_nr, 12);
        set_field(dd_abr, abr::bhe_ber_s, "000");
        set_field_number(dd_abr, abr::re_netto, 100);
        set_field_number(dd_abr, abr::lei_von, 20240305);
        set_field_number(dd_abr, abr::anz_upos, old_rows.count);
        set_field_number(dd_abr, abr::ezp_su, old_rows.count * old_rows.cents / 100.0);
        wolm::__db_write(1, dd_abr);
        ASSERT_EQ(wolm::status_pair.code, 0);
    }

    // The receipt as stored: its count and gross sum, and its positions as
    // "code|gross".
    struct stored_receipt {
        double count = 0, gross = 0;
        std::vector<std::string> positions;
        int64_t position_cents = 0;
    };
    static stored_receipt stored()
    {
        stored_receipt s;
        fill(dd_abr, {{abr::bel_kj, year}, {abr::bel_nr, number}});
        if (md_read(dd_abr)) {
            s.count = field_number(dd_abr, abr::anz_upos);
            s.gross = field_number(dd_abr, abr::ezp_su);
        }
        fill(dd_abrp, {{abrp::bel_kj, year}, {abrp::bel_nr, number}});
        for (bool ok = md_start(dd_abrp); ok && field_number(dd_abrp, abrp::bel_nr) == number; ok = md_next(dd_abrp)) {
            s.positions.push_back(field_trimmed(dd_abrp, abrp::lei_uart_s) + "|" +
                                  md_number_text(field_number(dd_abrp, abrp::brutto)));
            s.position_cents += static_cast<int64_t>(field_number(dd_abrp, abrp::brutto) * 100 + 0.5);
        }
        return s;
    }
    // The positions a save of these rows leaves.
    static std::vector<std::string> positions_of(const row_set& r)
    {
        std::vector<std::string> out;
        for (int pos = 1; pos <= r.count; ++pos)
            out.push_back(r.prefix + std::to_string(pos) + "|" + md_number_text(r.cents / 100.0));
        return out;
    }
    // The receipt is whole: its count and gross sum are those of its
    // positions, which are all of one set of rows.
    static void expect_whole(const stored_receipt& s, const std::vector<row_set>& sets, const std::string& when)
    {
        EXPECT_EQ(s.count, static_cast<double>(s.positions.size())) << when;
        EXPECT_EQ(static_cast<int64_t>(s.gross * 100 + 0.5), s.position_cents) << when;
        bool one_set = false;
        for (const row_set& r : sets)
            one_set = one_set || s.positions == positions_of(r);
        EXPECT_TRUE(one_set) << when << ": " << s.positions.size() << " positions, the first "
                             << (s.positions.empty() ? "" : s.positions.front());
    }

    // Receipt 2024-7 loaded as the grid loads it, and the rows put into the
    // grid: what the grid's save (935) then saves.
    static void load_into_grid(const row_set& rows)
    {
        fill(dd_bempf, {{bempf::bnr, 12}, {bempf::ber_s, "000"}});
        md_read(dd_bempf);
        fill(dd_abr, {{abr::bel_kj, year}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
        set_text(PREIS_LISTE_s, "K001");
        set_text(MODUS_s, "");
        POS_AKTIV = 1;
        app_dispatch(908);
        for (int pos = 1; pos <= grid_row_count; ++pos)
            set_grid_row(pos, pos <= rows.count ? row_text(pos, rows) : "");
    }

    // A child on this folder, with its rows and mode; its process id.
    int start_child(const std::string& channel, const row_set& rows, const std::string& mode, int lock_wait_ms = 5000)
    {
        return app_test::start_this_program("GridSaveChild.*", {{folder_variable, dir.path()},
                                                                {channel_variable, channel},
                                                                {rows_variable, rows.text()},
                                                                {mode_variable, mode},
                                                                {lock_wait_variable, std::to_string(lock_wait_ms)}});
    }
    static int end_of(int pid) { return app_test::end_of_child(pid); }

    // The data folder's files kept for the rounds, and put back.
    void keep_folder() { app_test::keep_data_folder(dir.path(), kept()); }
    void restore_folder() { app_test::restore_data_folder(dir.path(), kept()); }
    std::string kept() const { return dir.file("kept"); }
};

// The child: loads the receipt, sets its rows and saves them, reporting
// as its mode asks.
class GridSaveChild : public GridSaveProcesses {
protected:
    void run_child()
    {
        const std::string folder = std::getenv(folder_variable);
        const std::string mode = std::getenv(mode_variable);
        wolm::isam_lock_wait_ms = std::atoi(std::getenv(lock_wait_variable));
        row_set rows{0, 0, ""};
        char prefix[16] = "";
        std::sscanf(std::getenv(rows_variable), "%d %d %15s", &rows.count, &rows.cents, prefix);
        rows.prefix = prefix;
        app_end(999);
        child_channel.open_as_child(std::getenv(channel_variable));
        wolm::__db_set_file_path(1, 999, (folder + "/").c_str(), wolm::temp_pool.pool_index);
        if (mode.find('o') != std::string::npos) {
            // The start's roll-back of a save left half done, step by step.
            wolm::isam_set_ask_hook([](const char*, const char*) { return static_cast<int>('J'); });
            whole_save_step_hook = [](const char* step) {
                if (std::string(step) == "restore")
                    child_channel.report_and_wait('s');
            };
            app_open_files(999);
            whole_save_step_hook = nullptr;
            wolm::isam_set_ask_hook(nullptr);
            child_channel.report(wolm::status_pair.code == 0 ? 'O' : 'F');
            return;
        }
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        ASSERT_NO_FATAL_FAILURE(load_into_grid(rows));
        question({'j'});  // a receipt changed meanwhile: the stored one loaded
        if (mode.find('r') != std::string::npos)
            child_channel.report_and_wait('r');
        if (mode.find('s') != std::string::npos)
            report_every_change();
        if (mode.find('w') != std::string::npos)
            report_backup_wait();
        app_dispatch(935);
        whole_save_step_hook = nullptr;
        child_channel.report(outcome());
        POS_AKTIV = 0;
    }

private:
    char outcome()
    {
        if (POS_FEHLER == 0)
            return 'S';
        for (const std::string& text : waited())
            if (text == save_locked_text(receipt_owner(year, number)))
                return 'L';
        if (asked.size() == 1 && asked[0].rfind("Beleg geändert|"_cp850, 0) == 0) {
            // The grid shows the stored positions now.
            const std::vector<std::string> now = stored().positions;
            for (std::size_t i = 0; i < now.size(); ++i)
                if (grid_cell(static_cast<int>(i) + 1, 3) != now[i].substr(0, now[i].find('|')))
                    return 'F';
            return 'Q';
        }
        return 'F';
    }
};

} // namespace grid_processes

// The child's part; the parent starts this test program again with a
// filter for it.
namespace grid_processes {

TEST_F(GridSaveChild, SavesItsRows)
{
    if (std::getenv(folder_variable) == nullptr)
        GTEST_SKIP() << "run by the tests that start a child";
    run_child();
}

} // namespace grid_processes
