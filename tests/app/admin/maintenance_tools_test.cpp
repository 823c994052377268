// The maintenance tools, run through the menu handler's command texts
// ("Select", "Test-Einlesen", "Einlesen-Partner") on real windows and data
// files: marking a receipt in the list, and unmarking one only after its
// question, which deletes its positions and its reductions under both
// years they are filed under; the receipts and partners replaced from
// their files, each line from an empty record, amounts, dates and the
// receipt year converted, the positions emptied; "Nein", a missing file
// and a damaged one leaving the files as they were.
#include "tests/app/prices/import_fixture.h"

#include <cstring>

#include "app/frame/events.h"
#include "app/main/main_menu.h"
#include "app/prices/code_mask_support.h"
#include "mask/lst_db_state.h"
#include "runtime/cp850_text.h"
#include "win/menu_select.h"

namespace {

using namespace import_test;
using namespace own_mask_test;
using namespace wolm::literals;

// Runs a maintenance tool as a user would: a test writes its records with store() and its
// wrappers, queues keys or pushes steps that wait for the list, and then calls command(), which
// returns once the tool has ended. The steps run inside that call, so they must be in place before
// it. Afterwards keys_of() reads the files back and waited() gives the messages shown; question
// boxes are not among those.
class Tools : public Imports {
protected:
    void SetUp() override
    {
        Imports::SetUp();
        current_mask = 1;
    }
    // The main menu's handler with the command text.
    static void command(const char* text)
    {
        // Without this the case loop of the last test, which expects exactly one message per
        // command, would also count those of earlier commands.
        app_test::messages.clear();
        // Opened before the temporary string is built, so that the frame encloses both the
        // assignment and the handler's run.
        const wolm::pool_frame frame;
        wolm::__str_assign(&wolm::menu_choice, wolm::__str_temp(text));
        app_main_menu_command();
    }
    struct value {
        int field;
        std::string text;
    };
    // Fields not named in values keep what app_init_record() gave them, so nothing carries over
    // from the record stored before. The ASSERT leaves only this helper: after a failed write the
    // calling test is marked as failed but runs on.
    static void store(int file, const std::vector<value>& values)
    {
        app_init_record(file);
        for (const value& v : values)
            set_field(file, v.field, v.text);
        ASSERT_TRUE(write_with_reread(file));
    }
    static void receipt(const char* year, const char* number, const char* mark, const char* status,
                        const char* invoice_date, const char* billing_year, const char* name)
    {
        store(dd_abr, {{abr::bel_kj, year},
                       {abr::bel_nr, number},
                       {abr::kz_s, mark},
                       {abr::bearb_stat, status},
                       {abr::re_dat, invoice_date},
                       {abr::abr_kj, billing_year},
                       {abr::b_name_s, name}});
    }
    static void position(const char* year, const char* number, const char* pos)
    {
        store(dd_abrp, {{abrp::bel_kj, year}, {abrp::bel_nr, number}, {abrp::pos, pos}});
    }
    // lfd is fixed at "01", so the reductions of a test have to differ in year, number, side or
    // position.
    static void reduction(const char* year, const char* number, const char* side, const char* pos)
    {
        store(dd_kueg, {{kueg::kj, year}, {kueg::bnr, number}, {kueg::typ_s, side}, {kueg::pos, pos}, {kueg::lfd, "01"}});
    }
    // Every record's key fields of a file: "a/b/c" per record, in key order.
    static std::vector<std::string> keys_of(int file, std::initializer_list<int> fields)
    {
        // Walks the file from an empty record until the status is no longer 0; an empty file gives
        // an empty vector. The walk overwrites the file's record variables, so a test that needs a
        // certain record afterwards has to read it again.
        std::vector<std::string> all;
        app_init_record(file);
        wolm::__db_start(1, file, 0);
        while (wolm::status_pair.code == 0) {
            std::string k;
            // An empty field after the first still gets its slash: number 1 without a mark and
            // with status 00 becomes "0000000001//00".
            for (int f : fields)
                k += (k.empty() ? "" : "/") + field_trimmed(file, f);
            all.push_back(k);
            wolm::__db_read_next(1, file, 0);
        }
        return all;
    }
    // Rows count from 1. The check against filled keeps a row the list has not loaded from being
    // read; it gives an empty text, as does a closed list.
    static std::string row(int n)
    {
        return wolm::lst_db_active && n <= wolm::lst_db_active->filled ? wolm::lst_db_active->row[n].text
                                                                          : std::string();
    }
    // A line of columns 1..n, the given ones filled.
    static std::string line(int n, const std::vector<std::pair<int, std::string>>& columns)
    {
        // Column k lands at index k - 1 and is not range-checked, so k must lie in 1..n. line(3,
        // {{2, "x"}}) gives ";x;" and the line end: empty columns keep their separators.
        std::vector<std::string> c(static_cast<std::size_t>(n));
        for (const auto& [k, v] : columns)
            c[static_cast<std::size_t>(k) - 1] = v;
        std::string s;
        for (std::size_t i = 0; i < c.size(); ++i)
            s += (i ? ";" : "") + c[i];
        return s + "\r\n";
    }
};

// Receipt 3 goes from unmarked to marked and receipt 2 the other way. The same number 2 is filed
// under three years, to show which reductions belong to the receipt.
TEST_F(Tools, SelectMarksAReceiptAndUnmarksOneOnlyAfterItsQuestion)
{
    receipt("2024", "0000000001", " ", "00", "20240110", "0000", "Meier");
    // Receipt 2 of 2024, invoice of 28.12.2023, billed in 2025.
    receipt("2024", "0000000002", "*", "09", "20231228", "2025", "Schulz");
    receipt("2024", "0000000003", " ", "00", "20240301", "0000", "Braun");
    for (const char* pos : {"0001", "0002"})
        position("2024", "0000000002", pos);
    position("2024", "0000000003", "0001");
    reduction("2023", "0000000002", "BH", "0001");  // from the refunds: the invoice year
    reduction("2024", "0000000002", "PV", "0002");  // from a position: the receipt year
    reduction("2025", "0000000002", "BH", "0001");  // receipt 2 of the billing year: not this one's
    reduction("2024", "0000000003", "BH", "0001");
    steps.push_back([this] {
        ASSERT_NE(wolm::lst_db_active, nullptr);
        EXPECT_EQ(wolm::lst_db_active->filled, 3);
        // Newest first, the bar on the newest.
        EXPECT_NE(row(1).find("Braun"), std::string::npos) << row(1);
        EXPECT_NE(row(2).find("Schulz"), std::string::npos) << row(2);
        EXPECT_EQ(row(2).substr(0, 1), "*") << row(2);
        picture("tool_select_receipts.png", wolm::current_level);
        keys({wolm::key_return});  // row 1: marked
    });
    // Marking has moved the bar from row 1 to row 2, so the next Return meets the receipt that is
    // already marked, and that one brings the question.
    steps.push_back([] {
        EXPECT_EQ(row(1).substr(0, 1), "*") << row(1);
        EXPECT_EQ(wolm::lst_db_active->bar, 2);
        keys({wolm::key_return});  // row 2: asked
    });
    // Return alone takes the button the box opens on, "Nein"; "Ja" needs Left first.
    steps.push_back([] { keys({wolm::key_return}); });  // "Nein"
    // All three positions are still there, two of receipt 2 and one of receipt 3, and the bar has
    // not moved, so Return asks about the same receipt again.
    steps.push_back([] {
        EXPECT_EQ(keys_of(dd_abrp, {abrp::bel_nr, abrp::pos}).size(), 3u);
        EXPECT_EQ(wolm::lst_db_active->bar, 2);
        keys({wolm::key_return});
    });
    steps.push_back([] { keys({wolm::key_left, wolm::key_return}); });  // "Ja"
    steps.push_back([] { keys({wolm::key_escape}); });
    command("Select");
    // A step that was never reached would leave its expectations unchecked without any failure;
    // this count shows that all of them ran.
    EXPECT_EQ(own_mask_test::next_step, steps.size());
    EXPECT_TRUE(waited().empty());
    // The mark and the status change together: receipt 3 gained "*" and 09, receipt 2 lost its
    // mark and went back to 00.
    EXPECT_EQ(keys_of(dd_abr, {abr::bel_nr, abr::kz_s, abr::bearb_stat}),
              (std::vector<std::string>{"0000000001//00", "0000000002//00", "0000000003/*/09"}));
    EXPECT_EQ(keys_of(dd_abrp, {abrp::bel_kj, abrp::bel_nr, abrp::pos}),
              std::vector<std::string>{"2024/0000000003/0001"});
    // Receipt 2 lost its reductions under 2023, the year of its invoice date 20231228, and under
    // 2024, its own year. The one under 2025, its billing year, stays.
    EXPECT_EQ(keys_of(dd_kueg, {kueg::kj, kueg::bnr}),
              (std::vector<std::string>{"2024/0000000003", "2025/0000000002"}));
    EXPECT_EQ(app_event_routine(wolm::event_list_enter), 0);
}

// Calls the two deleting routines directly, without the list or its question: 930 reports on the
// positions, 931 on the reductions. Each has to show its own message and leave its record in
// place.
TEST_F(Tools, AFailedDeleteEndsTheDeletionWithItsMessage)
{
    receipt("2024", "0000000002", "*", "09", "20240105", "0000", "Schulz");
    position("2024", "0000000002", "0001");
    reduction("2024", "0000000002", "BH", "0001");
    // Files that take no change: every DELETE fails.
    wolm::db_file[dd_abrp].access_mode = 0;
    wolm::db_file[dd_kueg].access_mode = 0;
    app_dispatch(930);
    app_dispatch(931);
    wolm::db_file[dd_abrp].access_mode = 1;
    wolm::db_file[dd_kueg].access_mode = 1;
    EXPECT_EQ(waited(), (std::vector<std::string>{"Fehler 1063, 0 bei delete abrp!", "Fehler 1063, 0 bei delete <kueg>!"}));
    EXPECT_EQ(keys_of(dd_abrp, {abrp::bel_nr}).size(), 1u);
    EXPECT_EQ(keys_of(dd_kueg, {kueg::bnr}).size(), 1u);
}

// Only the reductions' file refuses changes. The positions could be deleted, so their survival
// shows that a failure in one file stops or undoes the whole unmarking.
TEST_F(Tools, UnmarkingIsWholeAReductionThatCannotBeDeletedKeepsThePositionsAndTheMark)
{
    receipt("2024", "0000000002", "*", "09", "20240105", "0000", "Schulz");
    for (const char* pos : {"0001", "0002"})
        position("2024", "0000000002", pos);
    reduction("2024", "0000000002", "BH", "0001");
    wolm::db_file[dd_kueg].access_mode = 0;  // its DELETE fails
    // The only receipt is already marked, so the first Return brings the question at once.
    steps.push_back([] { keys({wolm::key_return}); });                  // asked
    steps.push_back([] { keys({wolm::key_left, wolm::key_return}); });  // "Ja"
    steps.push_back([] { keys({wolm::key_escape}); });
    command("Select");
    wolm::db_file[dd_kueg].access_mode = 1;
    // The failed delete is reported first, then the cancelled save as a whole.
    EXPECT_EQ(waited(), (std::vector<std::string>{
                            "Fehler 1063, 0 bei delete <kueg>!",
                            "Die Speicherung wurde abgebrochen, alle Änderungen sind zurückgenommen."_cp850}));
    EXPECT_EQ(keys_of(dd_abr, {abr::bel_nr, abr::kz_s, abr::bearb_stat}),
              std::vector<std::string>{"0000000002/*/09"});
    EXPECT_EQ(keys_of(dd_abrp, {abrp::bel_nr, abrp::pos}).size(), 2u);
    EXPECT_EQ(keys_of(dd_kueg, {kueg::bnr}).size(), 1u);
}

TEST_F(Tools, TestReceiptsReplaceTheReceiptsLineByLineAndEmptyThePositions)
{
    receipt("2020", "0000000009", " ", "00", "20200101", "0000", "Alt");
    position("2020", "0000000009", "0001");
    set_field(dd_abr, abr::vertr_s, "VORHER");  // what the variables held: not carried into a record
    // The heading line must not become a record. The last line has 52 columns instead of 49, and
    // the surplus must do no harm. Byte FC is "ü" in Windows-1252 and has to arrive as the CP850
    // letter.
    test_support::write_bytes(
        dir.file("Dateien/abr-test.csv"),
        [&] {
            const std::string text = line(49, {{1, "Nr"}, {12, "Datum"}}) +
                                     line(49, {{1, "17"},
                                               {3, "2"},
                                               {5, "M\xFCller"},
                                               {12, "05.03.2024"},
                                               {14, "1.234,56"},
                                               {17, "1234.56"},
                                               {19, "Praxis A"},
                                               {22, "50,00"},
                                               {30, "*"},
                                               {41, "2024"},
                                               {44, "9"},
                                               {45, "06.03.2024"}}) +
                                     line(52, {{1, "3"}, {5, "Schmidt"}, {12, "31.12.2023"}, {50, "zu viel"}});
            return std::vector<unsigned char>(text.begin(), text.end());
        }());
    // Queued before the command, because the question comes up while command() is running.
    keys({wolm::key_left, wolm::key_return});  // "Ja"
    command("Test-Einlesen");
    EXPECT_EQ(waited(), std::vector<std::string>{"Import fertig"});
    // Key order, not file order: 2023 comes before 2024 although its line stands second. The year
    // 2023 follows from the date 31.12.2023, as that line leaves column 41 empty. The old receipt
    // of 2020 is gone.
    EXPECT_EQ(keys_of(dd_abr, {abr::bel_kj, abr::bel_nr, abr::b_name_s}),
              (std::vector<std::string>{"2023/0000000003/Schmidt", "2024/0000000017/Müller"_cp850}));
    EXPECT_TRUE(keys_of(dd_abrp, {abrp::bel_nr}).empty());
    app_init_record(dd_abr);
    set_field(dd_abr, abr::bel_kj, "2024");
    set_field(dd_abr, abr::bel_nr, "0000000017");
    wolm::__db_read(1, dd_abr, 0);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 1234.56);
    // A point only groups thousands and the comma starts the decimals: "1.234,56" gives 1234.56,
    // while "1234.56" without a comma gives 123456.
    EXPECT_EQ(field_number(dd_abr, abr::bhfae_betr), 123456);
    EXPECT_EQ(field_number(dd_abr, abr::re_dat), 20240305);
    EXPECT_EQ(field_number(dd_abr, abr::erf_dat), 20240306);
    EXPECT_EQ(field_number(dd_abr, abr::bh_satz), 50);
    EXPECT_EQ(field_number(dd_abr, abr::anz_upos), 2);
    EXPECT_EQ(field_number(dd_abr, abr::bearb_stat), 9);
    // No column of the line holds "DE"; the import supplies it itself.
    EXPECT_EQ(field_trimmed(dd_abr, abr::bu_land_s), "DE");
    EXPECT_EQ(field_trimmed(dd_abr, abr::vertr_s), "");
    // The next line starts from an empty record too.
    set_field(dd_abr, abr::bel_kj, "2023");
    set_field(dd_abr, abr::bel_nr, "0000000003");
    wolm::__db_read(1, dd_abr, 0);
    ASSERT_EQ(wolm::status_pair.code, 0);
    // The line before filled these three fields with "Praxis A", "*" and 1234.56; any of them
    // showing here would be a leftover.
    EXPECT_EQ(field_trimmed(dd_abr, abr::ler_nam_s), "");
    EXPECT_EQ(field_trimmed(dd_abr, abr::kz_s), "");
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 0);
}

TEST_F(Tools, PartnersAreReplacedAndTheirTypesSetUp)
{
    store(dd_part, {{part::id, "0000000099"}, {part::name_s, "Alt"}});
    const std::string text = line(15, {{1, "ID"}}) +
                             line(15, {{1, "5"}, {2, "ARZT"}, {4, "Dr. Huber"}, {7, "80331"}, {8, "M\xFCnchen"},
                                       {14, "01.02.1960"}}) +
                             line(15, {{1, "6"}, {2, "KRANK"}, {4, "Klinik"}});
    test_support::write_bytes(dir.file("Dateien/zempf.csv"), std::vector<unsigned char>(text.begin(), text.end()));
    keys({wolm::key_left, wolm::key_return});
    command("Einlesen-Partner");
    EXPECT_EQ(waited(), std::vector<std::string>{"Import fertig"});
    // Partner 99 is gone. An empty postcode reads back as "00000", an empty birth date as an empty
    // text, hence the slash at the end of partner 6.
    EXPECT_EQ(keys_of(dd_part, {part::id, part::typ_s, part::name_s, part::plz, part::geb_dat}),
              (std::vector<std::string>{"0000000005/ARZT/Dr. Huber/80331/19600201", "0000000006/KRANK/Klinik/00000/"}));
    // The file brings no entries for "SYPTY"; the import has to set them up along with the
    // partners.
    EXPECT_FALSE(code_children(2, {"SYPTY"}).empty());
}

TEST_F(Tools, NeinAMissingFileOrADamagedOneLeaveTheFilesAsTheyWere)
{
    receipt("2020", "0000000009", " ", "00", "20200101", "0000", "Alt");
    position("2020", "0000000009", "0001");
    store(dd_part, {{part::id, "0000000099"}, {part::name_s, "Alt"}});
    const struct {
        const char* what;
        const char* command;
        const char* file;   // written when not null
        std::string bytes;
        bool yes;
        std::string message;
    } cases[] = {
        {"Nein", "Test-Einlesen", nullptr, "", false, "Vorgang wurde abgebrochen!"},
        {"no receipts file", "Test-Einlesen", nullptr, "", true, "Fehler beim Öffnen der Datei "_cp850},
        {"no partners file", "Einlesen-Partner", nullptr, "", true, "Fehler beim Öffnen der Datei "_cp850},
        {"damaged", "Einlesen-Partner", "zempf.csv", std::string("ID\r\n5;ARZT\r\n\0\0\0", 16), true,
         "Fehler in Zeile 3 der Datei <"},
    };
    for (const auto& c : cases) {
        // Each case starts without a partners file; removing one that does not exist is no error.
        std::filesystem::remove(dir.file("Dateien/zempf.csv"));
        if (c.file)
            test_support::write_bytes(dir.file(std::string("Dateien/") + c.file),
                                      std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()));
        // Taken after the input file is written and just before the command, so that a difference
        // can come only from the tool.
        const auto before = data_files();
        if (c.yes)
            keys({wolm::key_left, wolm::key_return});
        else
            keys({wolm::key_return});
        command(c.command);
        // An ASSERT, since the next line reads the first message and needs it to exist.
        ASSERT_EQ(waited().size(), 1u) << c.what;
        EXPECT_EQ(waited()[0].rfind(c.message, 0), 0u) << c.what << ": " << waited()[0];
        EXPECT_EQ(data_files(), before) << c.what;
    }
}

} // namespace
