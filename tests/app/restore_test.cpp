// The restore from a backup set on real data files and real windows: every
// file of a set filled with the values that try the format, backed up,
// emptied and restored field for field (also from the set of M51); the
// marks of the selection list; a file that cannot be reloaded keeping its
// bytes; the readers taking columns by name; the deletion of sets; the
// reminder interval; the display list opening one file.
#include "backup_fixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "app/admin/list_rows.h"
#include "app/admin/m61_delete.h"
#include "app/app_dispatch_rules.h"
#include "app/masks_current.h"
#include "app/prog_vars.h"
#include "app/settings_keys.h"
#include "db/db_file_ops_front.h"
#include "db/isam_command.h"
#include "db/isam_state.h"
#include "mask/lst_globals.h"
#include "plat/process.h"
#include "runtime/cp850_text.h"
#include "tests/support/wait_until.h"

namespace {

using namespace backup_test;
using namespace qz4;
using namespace wolm::literals;

constexpr int32_t today = 20250303;

// The values a set must carry through unchanged, by file and record.
const std::map<int, std::map<int, named_values>> special_values = {
    {dd_typ5, {{1, {{"Typ3", "PUNWE"}, {"Bez", "20240101;0.058287"}}}}},
    {dd_preist, {{1, {{"Text", "Hinweis; \"nur\" bei ärztlicher Verordnung, € 12,50"_cp850}}}}},
    {dd_votodo, {{1, {{"Beschreib", "Erste Zeile\r\nZweite Zeile\r\nDritte Zeile"}}}}},
    {dd_abr, {{1, {{"Bhe_ber", "E00"}, {"Kz", "*"}, {"Abr_kj", "0"}, {"Bh_dif", "-0.50"}}},
              {2, {{"Bhe_ber", "K01"}, {"B_name", "  Stra\xE1" "e"}}}}},
    {dd_abrp, {{1, {{"Lei_art", "ZE"}, {"Grundlage", "MLK"}}}, {2, {{"Lei_art", "HK"}, {"Grundlage", "MLK"}}}}},
    {dd_preis, {{1, {{"Abr_faeh", ""}}}}},
    {dd_zeit, {{1, {{"Wert1", "999999999999.99"}, {"Wert2", "-99999999999.99"}}}}},
    {dd_preisz,
     {{1, {{"Ezp", "99999999.999999"}, {"Puw", "99999.999999"}, {"Pu", "-12"}, {"Faktor", "9999.999999"}}},
      {2, {{"Ezp", "-9999999.999999"}, {"Ges_preis", "-99999999.99"}}}}},
};

class Restore : public BackupFiles {
protected:
    void fill_every_file()
    {
        for (int file = 1; file <= backup_file_count; ++file)
            for (int i = 1; i <= 3; ++i) {
                const auto r = special_values.find(file);
                named_values values;
                if (r != special_values.end() && r->second.count(i))
                    values = r->second.at(i);
                put(file, i, values);
            }
    }
    static void empty_every_file()
    {
        for (int file = 1; file <= backup_file_count; ++file)
            ASSERT_EQ(wolm::__db_clear_file(file), 1) << file;
    }
    // Marks the rows of the files named: Return marks a row and moves down,
    // Down passes one; the keys end at the last row marked.
    void mark(const std::vector<std::string>& names)
    {
        std::vector<int> list_keys;
        for (const backup_member& m : backup_members) {
            const bool wanted = std::find(names.begin(), names.end(), m.name) != names.end();
            list_keys.push_back(wanted ? wolm::key_return : wolm::key_down);
        }
        while (!list_keys.empty() && list_keys.back() == wolm::key_down)
            list_keys.pop_back();
        for (int k : list_keys)
            wolm::key_push_code(k);
        select({});
    }
    std::string done(int n) const
    {
        return "Datei-Rücksicherung für < "_cp850 + std::to_string(n) + "> Dateien erfolgreich durchgeführt!"_cp850;
    }
    bool shown(const std::string& part) const
    {
        for (const std::string& t : texts_of(wolm::msg_wait))
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(Restore, EveryFieldOfEveryRecordComesBackFromBothKindsOfSet)
{
    fill_every_file();
    backup();
    backup();  // the set holds the first run's bookkeeping as well
    const auto backed_up = all_records();
    EXPECT_EQ(backed_up.at(dd_abr).size(), 3u);
    empty_every_file();
    app_test::messages.clear();
    select({wolm::key_f1});
    EXPECT_EQ(RUECK, 31);
    restore();
    EXPECT_EQ(app_test::out_of_keys, 0);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{done(31)});
    const auto restored = all_records();
    for (int file = 1; file <= backup_file_count; ++file)
        EXPECT_EQ(restored.at(file), backed_up.at(file)) << dd_file(file)->name;

    // The set of M51 the same day: dates as day.month.year.
    app_dispatch(374);
    app_dispatch(374);
    EXPECT_NE(read_file_bytes(set_file(today, "abr.csv")).find(";31.01.2024;"), std::string::npos);
    const auto m51_backed_up = all_records();
    empty_every_file();
    app_test::messages.clear();
    select({wolm::key_f1});
    restore();
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{done(31)});
    const auto m51_restored = all_records();
    for (int file = 1; file <= backup_file_count; ++file)
        EXPECT_EQ(m51_restored.at(file), m51_backed_up.at(file)) << dd_file(file)->name;
}

TEST_F(Restore, MarksOfTheSelectionList)
{
    select({wolm::key_f1, wolm::key_f1});
    EXPECT_EQ(RUECK, 31) << "each row marked once";
    select({wolm::key_f1, (wolm::key_f1 + 1)});
    EXPECT_EQ(RUECK, 0);
    select({(wolm::key_f1 + 1)});
    EXPECT_EQ(RUECK, 0);
    // Return marks and moves down; on a marked row it takes the mark back.
    select({wolm::key_return, wolm::key_return, wolm::key_return, wolm::key_up, wolm::key_return});
    EXPECT_EQ(RUECK, 2);
    EXPECT_EQ(list_row_text(1), "abr;X;X;Beleg-Hauptdatei");
    EXPECT_EQ(list_row_text(2), "abrbf;X;X;Beleg-Beförderung"_cp850);
    EXPECT_EQ(list_row_text(3), "abrp;X; ;Beleg-Positionen");
    EXPECT_EQ(list_row_text(31), "zeit;X;;Zeiten");
    EXPECT_EQ(app_test::out_of_keys, 0);

    // The display list builds the rows anew: the marks are gone, so the
    // restore loads nothing, although the count still says 2.
    put(dd_abr, 1);
    backup();
    put(dd_abr, 2);
    const auto before = records(dd_abr);
    keys({wolm::key_escape});
    current_field = 8;
    app_dispatch(381);
    EXPECT_EQ(list_row_text(1), "abr;Beleg-Hauptdatei");
    app_test::messages.clear();
    SICH_DAT = today;
    restore();
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{done(0)});
    EXPECT_EQ(records(dd_abr), before);

    // Nothing marked: no question, nothing changes.
    select({});
    app_test::messages.clear();
    app_dispatch(382);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Keine Rücksicherungs-Dateien ausgewählt!"_cp850});
}

// A file that cannot be reloaded keeps every byte and is named; the other
// marked file is loaded and counted.
TEST_F(Restore, AFileThatCannotBeReloadedKeepsItsBytes)
{
    struct damage {
        const char* what;
        std::function<void(Restore&)> apply;
        std::string shown;
        std::function<void()> undo = [] {};
    };
    const std::string abr_csv = set_file(today, "abr.csv");
    std::vector<damage> damages = {
        {"missing", [&](Restore&) { fs::remove(abr_csv); }, "Fehler beim Öffnen der Datei "_cp850},
        {"unreadable",
         [&](Restore&) {
             fs::remove(abr_csv);
             fs::create_directory(abr_csv);
         },
         "Fehler beim Lesen der Datei ", [&] { fs::remove(abr_csv); }},
        {"quote open at its end",
         [&](Restore&) { std::ofstream(abr_csv, std::ios::app | std::ios::binary) << "9;\"offen\r\n"; },
         "nicht geschlossen"},
        {"no set date", [&](Restore&) { SICH_DAT = 0; }, "Fehler beim Öffnen der Datei "_cp850},
    };
    for (damage& d : damages) {
        SCOPED_TRACE(d.what);
        for (int i = 1; i <= 3; ++i) {
            put(dd_abr, i);
            put(dd_typ1, i);
        }
        backup();
        put(dd_abr, 4);
        put(dd_typ1, 4);
        const auto abr_before = records(dd_abr);
        const std::string dbf_before = read_file_bytes(data_file("abr.dbf"));
        SICH_DAT = today;
        d.apply(*this);
        mark({"abr", "typ1"});
        app_test::messages.clear();
        restore();
        EXPECT_EQ(read_file_bytes(data_file("abr.dbf")), dbf_before);
        EXPECT_EQ(records(dd_abr), abr_before);
        EXPECT_TRUE(shown(d.shown)) << texts_of(wolm::msg_wait).front();
        EXPECT_TRUE(shown("abr")) << "the file is named";
        const bool typ1_loaded = SICH_DAT != 0;
        EXPECT_EQ(texts_of(wolm::msg_wait).back(), done(typ1_loaded ? 1 : 0));
        EXPECT_EQ(records(dd_typ1).size(), typ1_loaded ? 4u : 5u);
        d.undo();
        empty_every_file();
    }
}

TEST_F(Restore, AFileAnotherProgramHoldsOpenIsNotTouched)
{
    for (int i = 1; i <= 3; ++i)
        put(dd_abr, i);
    backup();
    put(dd_abr, 4);
    const std::string dbf_before = read_file_bytes(data_file("abr.dbf"));
    const std::string name = wolm::isam_files[dd_abr].name;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // Another program: the same file set opened under a number of its
        // own, with handles of its own.
        int result = 1, code = 0, sub = 0;
        char record[2048] = {};
        const std::string flags(21, 'N');
        wolm::__isam_entry('O', 200, 0, &result, dd_file(dd_abr)->key_count, 0, name.c_str(), nullptr,
                           const_cast<char*>(flags.c_str()), 1, 1, &code, &sub, 0);
        wolm::__isam_entry('A', 200, 0, &result, 0, 0, nullptr, record, record, 0, 0, &code, &sub, 0);
        const char c = code == 0 ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    mark({"abr"});
    app_test::messages.clear();
    restore();
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    EXPECT_EQ(read_file_bytes(data_file("abr.dbf")), dbf_before);
    EXPECT_TRUE(shown("<abr>")) << texts_of(wolm::msg_wait).front();
    EXPECT_EQ(texts_of(wolm::msg_wait).back(), done(0));
    EXPECT_EQ(records(dd_abr).size(), 4u) << "the file is still open for the program";
}

// A write that fails midway (the file size limit reached): in the record
// file the reader fills, and in the new data file of the engine's load.
TEST_F(Restore, AWriteFailingMidwayLeavesTheFileAsItWas)
{
    for (int i = 1; i <= 20; ++i)
        put(dd_abr, i);
    backup();
    put(dd_abr, 21);
    const int64_t record_length = wolm::db_file[dd_abr].record_length;
    const int64_t records_bytes = 20 * record_length;
    for (const int64_t limit : {records_bytes / 2, records_bytes + 200}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const std::string dbf_before = read_file_bytes(data_file("abr.dbf"));
        const std::string index_before = read_file_bytes(data_file("abr.i1"));
        mark({"abr"});
        app_test::messages.clear();
        keys({wolm::key_left, wolm::key_return});
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto old_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = static_cast<rlim_t>(limit);
        setrlimit(RLIMIT_FSIZE, &small);
        app_dispatch(382);
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, old_handler);
        EXPECT_EQ(read_file_bytes(data_file("abr.dbf")), dbf_before);
        EXPECT_EQ(read_file_bytes(data_file("abr.i1")), index_before);
        EXPECT_TRUE(shown(" bei write <abr>!")) << texts_of(wolm::msg_wait).front();
        EXPECT_EQ(texts_of(wolm::msg_wait).back(), done(0));
        EXPECT_EQ(records(dd_abr).size(), 21u);
        for (const char* left : {"abr.rld", "abr.r", "abr.ri1", "abr.rwt", "abr.rwl"})
            EXPECT_FALSE(fs::exists(data_file(left))) << left;
    }
}

// The readers take the columns by their names: in any order, unknown ones
// passed over, missing ones blank; KUEG by position; the later of two
// lines with one key; dates in both forms; "Firma" and "Filiale".
TEST_F(Restore, ReadersTakeColumnsByName)
{
    fs::create_directories(set_file(today, ""));
    const auto csv = [&](const char* name, const std::string& text) {
        std::ofstream(set_file(today, name), std::ios::binary) << text;
    };
    put(dd_typ1, 1);
    csv("typ1.csv",
        "Erf_sb;Fremd;Typ1;Bez\r\n"
        "Anna;x;AAAAA;erste\r\n"
        "Bert;y;BBBBB;zweite\n"
        "Carl;z;AAAAA;erste neu\r\n");
    csv("kueg.csv",
        "A;B;C;D;E;F;G;H;I;J\r\n"
        "2024;17;3;1;KUERZ;UT;Grund \"a\";-1.5;31.01.2024;Sachb\r\n");
    csv("vodocr.csv",
        "Dok_datum;Dok_uhrz;Dok_size;Firma;Filiale;Typ;Kj;Id\r\n"
        "20240131;10:00;5;4711;E00;ABREC;2024;9\r\n");
    csv("info.csv", "Typ;Utyp;Key\r\n");
    SICH_DAT = today;
    mark({"typ1", "kueg", "vodocr", "info"});
    app_test::messages.clear();
    restore();
    EXPECT_EQ(texts_of(wolm::msg_wait).back(), done(4));

    const auto typ1 = records(dd_typ1);
    ASSERT_EQ(typ1.size(), 2u);
    app_init_record(dd_typ1);
    set_field(dd_typ1, typ1::typ1_s, "AAAAA");
    wolm::__db_read(1, dd_typ1, 0);
    EXPECT_EQ(field_trimmed(dd_typ1, typ1::bez_s), "erste neu");
    EXPECT_EQ(field_trimmed(dd_typ1, typ1::erf_sb_s), "Carl");
    EXPECT_EQ(field_text(dd_typ1, typ1::erf_dat), "        ") << "a missing column is blank";

    ASSERT_EQ(records(dd_kueg).size(), 1u);
    app_init_record(dd_kueg);
    wolm::__db_start(1, dd_kueg, 0);
    EXPECT_EQ(field_text(dd_kueg, kueg::bnr), "0000000017");
    EXPECT_EQ(field_trimmed(dd_kueg, kueg::bez_s), "Grund \"a\"");
    EXPECT_EQ(field_text(dd_kueg, kueg::su), "-000150");
    EXPECT_EQ(field_text(dd_kueg, kueg::erf_dat), "20240131") << "the date of M51's sets";

    ASSERT_EQ(records(dd_vodocr).size(), 1u);
    app_init_record(dd_vodocr);
    wolm::__db_start(1, dd_vodocr, 0);
    EXPECT_EQ(field_text(dd_vodocr, vodocr::bempf), "0000004711");
    EXPECT_EQ(field_text(dd_vodocr, vodocr::ber_s), "E00");
    EXPECT_TRUE(records(dd_info).empty()) << "a header alone empties the file";
}

TEST_F(Restore, DeletedSetsLoseTheirFilesAndDateRecords)
{
    const auto backup_on = [&](int day) {
        const wolm::local_now now{2025, 3, day, 10, 0, 0};
        wolm::dat_set_now(&now);
        backup();
    };
    for (int day : {1, 2, 3})
        backup_on(day);
    const auto dates = [] {
        std::vector<std::string> d;
        app_init_record(dd_info);
        wolm::__db_start(1, dd_info, 0);
        while (wolm::status_pair.code == 0) {
            d.push_back(field_trimmed(dd_info, info::key_s));
            wolm::__db_read_next(1, dd_info, 0);
        }
        return d;
    };
    ASSERT_EQ(dates(), (std::vector<std::string>{"20250301", "20250302", "20250303"}));

    // Nothing marked: nothing deleted, count 0.
    app_test::messages.clear();
    keys({wolm::key_escape});
    app_dispatch(383);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Gelöscht wurden Anzahl Dateien = 0"_cp850});

    // "Dateien anzeigen": the paths, nothing deleted.
    app_test::messages.clear();
    keys({wolm::key_return, wolm::key_escape});
    late_keys = {wolm::key_right, wolm::key_right, wolm::key_return};
    app_dispatch(383);
    ASSERT_EQ(texts_of(wolm::msg_wait).size(), 2u);
    const std::string shown_paths = texts_of(wolm::msg_wait)[0];
    EXPECT_EQ(shown_paths.rfind("Zu löschende Dateien = "_cp850, 0), 0u);
    EXPECT_NE(shown_paths.find("Dateisicherung\\20250301\\abr.csv;"), std::string::npos);
    EXPECT_EQ(std::count(shown_paths.begin(), shown_paths.end(), ';'), 30);
    EXPECT_EQ(texts_of(wolm::msg_wait)[1], "Gelöscht wurden Anzahl Dateien = 0"_cp850);
    EXPECT_TRUE(fs::exists(set_file(20250301, "abr.csv")));

    // The first and third dates marked and deleted. The step down after
    // marking the last row is refused with a beep, which must not take the
    // keys typed ahead here.
    wolm::list_beep_flush = 0;
    app_test::messages.clear();
    keys({wolm::key_return, wolm::key_down, wolm::key_return, wolm::key_escape});
    late_keys = {wolm::key_return};
    app_dispatch(383);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Gelöscht wurden Anzahl Dateien = 62"_cp850});
    EXPECT_EQ(dates(), std::vector<std::string>{"20250302"});
    EXPECT_FALSE(fs::exists(set_file(20250301, "abr.csv")));
    EXPECT_TRUE(fs::exists(set_file(20250301, "")) ) << "the folder stays";
    EXPECT_TRUE(fs::exists(set_file(20250302, "abr.csv")));
    EXPECT_EQ(app_test::out_of_keys, 0);
    wolm::list_beep_flush = 1;
}

TEST_F(Restore, ReminderIntervalOutsideOneToNinetyIsNeverStored)
{
    app_write_setting(setting::backup_interval, "14");
    struct attempt {
        double days;
        int nav;  // -1 left by an ordinary exit, 0 left by a click
        const char* stored;
        double shown_after;  // -1: the cursor stays in the field (the mask's matter)
    };
    const attempt attempts[] = {
        {0, -1, "14", -1}, {91, -1, "14", -1}, {0, 0, "14", 14}, {91, 0, "14", 14}, {90, -1, "90", 90},
        {1, 0, "1", 1},
    };
    current_mask = m61_index;
    for (const attempt& a : attempts) {
        SCOPED_TRACE(std::to_string(a.days) + " nav " + std::to_string(a.nav));
        app_test::messages.clear();
        SICH_TAGE = a.days;
        nav_request = a.nav;
        cur_field_total = 10;
        current_field = 5;
        app_dispatch(379);
        EXPECT_EQ(app_read_setting(setting::backup_interval), a.stored);
        if (a.shown_after >= 0) {
            EXPECT_EQ(SICH_TAGE, a.shown_after);
        }
        const bool refused = a.days == 0 || a.days == 91;
        EXPECT_EQ(texts_of(wolm::msg_wait).size(), refused ? 1u : 0u);
    }
}

TEST_F(Restore, TheChosenCsvFileIsHandedToTheDocumentOpener)
{
    const std::string opener = dir.file("opener.sh");
    const std::string opened = dir.file("opened.txt");
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << opened << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string saved_opener = plat::document_opener();
    plat::set_document_opener(opener);
    put(dd_abr, 1);
    backup();
    current_mask = m61_index;
    current_field = 8;
    // ESC opens nothing.
    keys({wolm::key_escape});
    app_dispatch(381);
    // Return on "abrbf" opens its file.
    keys({wolm::key_down, wolm::key_return});
    app_dispatch(381);
    // The opener runs apart from the program: wait until it has written.
    test_support::wait_until([&] { return !read_file_bytes(opened).empty(); });
    plat::set_document_opener(saved_opener);
    EXPECT_EQ(read_file_bytes(opened), dir.file("Dateien/Dateisicherung/20250303/abrbf.csv") + "|");
}

} // namespace
