// The scan intake: files of a source folder registered and copied, the
// duplicate check by the stored name, the receipt a scan belongs to, the
// assignment and its question, and the scan's picture sized, zoomed,
// paged and printed.
#include "tests/app/masterdata/md_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/main/app_main.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/m06_scan.h"
#include "app/receipts/scan_picture.h"
#include "db/db_file_ops_front.h"
#include "plat/fs_ops.h"
#include "plat/dialog_script.h"
#include "print/printer/prn_state.h"
#include "runtime/key_code.h"
#include "runtime/print_settings.h"
#include "win/picture_items.h"
#include "tests/support/pdf_tools.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;
namespace fs = std::filesystem;

class ScanIntake : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        fs::create_directories(dir.file("quelle"));
        fs::create_directories(dir.file("eingang"));
        fs::create_directories(dir.file("Temp"));
        set_text(scan_inbox_dir, dir.path() + "/eingang/");
        set_text(work_temp_dir, dir.path() + "/Temp/");
        set_text(M6_QUELL_PFAD_s, dir.path() + "/quelle/");
        set_text(M6_SUFFIX_s, "*");
        app_clear_event(1);
    }
    void TearDown() override
    {
        app_clear_event(1);
        MasterData::TearDown();
    }
    void source(const std::string& name, std::size_t bytes)
    {
        startup_test::write_file_bytes(dir.file("quelle/" + name), std::string(bytes, 'x'));
    }
    // A picture of width x height pixels written by ImageMagick (libtiff,
    // libjpeg) in the format of the name's suffix.
    void picture_file(const std::string& path, int width, int height)
    {
        int code = -1;
        test_support::run_tool({"convert", "-size", std::to_string(width) + "x" + std::to_string(height),
                                "xc:#3060c0", path},
                               &code);
        ASSERT_EQ(code, 0) << path;
    }
    // The scans stored (read without the after-read action).
    static std::vector<std::string> scans()
    {
        app_clear_event(1);
        return records(dd_scan, {scan::lfd, scan::ori_name_s, scan::dat_kb, scan::bnr, scan::erf_datum});
    }
    static void receipt(int year, int number, double person, const char* family, const char* name)
    {
        store(dd_abr, {{abr::bel_kj, year}, {abr::bel_nr, number}, {abr::qz4_nr, person}, {abr::bhe_ber_s, family},
                       {abr::b_name_s, name}, {abr::b_vname_s, "Eva"}, {abr::re_nr_s, "R-" + std::to_string(year)}});
    }
};

// "Next Image" shows the forward arrow of F3 ("Blättern vorwärts"), as the
// price periods' "next" button does, and "Vorher-Image" F4's backward one.
TEST_F(ScanIntake, TheImageButtonsPointTheWayTheyPage)
{
    std::string next, previous;
    then({wolm::key_escape}, [&] {
        next = text_of(*cur_mask_tables.option[19]);
        previous = text_of(*cur_mask_tables.option[20]);
    });
    app_call_mask(m06_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    EXPECT_EQ(next.substr(0, 7), "f3.ico;");
    EXPECT_EQ(previous.substr(0, 7), "f4.ico;");
    EXPECT_EQ(steps_left(), 0);
}

TEST_F(ScanIntake, FilesAreNumberedAfterTheHighestAndRegisteredOnce)
{
    store(dd_scan, {{scan::lfd, 7}, {scan::ori_name_s, "alt.tif"}});
    source("b.tif", 149);   // 1.49 hundreds: 1
    source("a.tif", 250);   // 2.5: 3
    source("notiz", 10);
    const std::string long_name = std::string(55, 'n') + ".tif";
    source(long_name, 40);
    fs::create_directories(dir.file("quelle/ordner.tif"));
    source(".versteckt.tif", 10);
    set_text(M6_SUFFIX_s, "tif");
    EXPECT_EQ(scan_import_folder(), 3);
    const std::string cut = long_name.substr(0, 50);
    EXPECT_EQ(app_event_routine(1), 515);
    EXPECT_EQ(scans(), (std::vector<std::string>{"7|alt.tif|0|0|", "8|a.tif|3|0|20250303", "9|b.tif|1|0|20250303",
                                                 "10|" + cut + "|0|0|20250303"}));
    EXPECT_TRUE(fs::exists(dir.file("eingang/a.tif")));
    EXPECT_TRUE(fs::exists(dir.file("quelle/a.tif")));  // the source stays

    // Again: nothing new, each file told, the long name too.
    forget_messages();
    EXPECT_EQ(scan_import_folder(), 0);
    int duplicates = 0;
    for (const std::string& m : shown())
        duplicates += m == "Original-SCAN-Dateiname bereits eingelesen!";
    EXPECT_EQ(duplicates, 3);
    EXPECT_EQ(scans().size(), 4u);

    // A name that differs in case is another file; without a suffix only a
    // file without an extension is taken.
    source("A.TIF", 10);
    set_text(M6_SUFFIX_s, "");
    EXPECT_EQ(scan_import_folder(), 1);
    EXPECT_EQ(scans().back(), "11|notiz|0|0|20250303");
    set_text(M6_SUFFIX_s, "tif");
    EXPECT_EQ(scan_import_folder(), 1);
    EXPECT_EQ(scans().back(), "12|A.TIF|0|0|20250303");
}

// A link planted in the scan store at the name of a scan read in: the
// copy takes the name, what the link points at keeps its bytes.
TEST_F(ScanIntake, AnImportNeverWritesThroughAPlantedLink)
{
    startup_test::write_file_bytes(dir.file("outside.txt"), "not the program's");
    fs::create_symlink(dir.file("outside.txt"), dir.file("eingang/a.tif"));
    source("a.tif", 250);
    set_text(M6_SUFFIX_s, "tif");
    EXPECT_EQ(scan_import_folder(), 1);
    EXPECT_EQ(startup_test::read_file_bytes(dir.file("outside.txt")), "not the program's");
    EXPECT_FALSE(fs::is_symlink(dir.file("eingang/a.tif")));
    EXPECT_EQ(startup_test::read_file_bytes(dir.file("eingang/a.tif")), std::string(250, 'x'));
    EXPECT_EQ(startup_test::mode_of(dir.file("eingang/a.tif")), 0600u);
}

// Read in from the scan store itself, every file is registered and keeps
// its bytes; a file that cannot be copied into the store is told by name
// and not registered, the others are.
TEST_F(ScanIntake, OnlyAFileInTheStoreIsRegistered)
{
    struct case_ {
        const char* what;
        bool from_store;     // the source folder is the store
        bool store_missing;  // the store cannot take a copy
        std::vector<std::string> registered;
        std::vector<std::string> messages;
    };
    const std::vector<case_> cases = {
        {"from the store", true, false, {"1|a.tif|3|0|20250303", "2|b.tif|3|0|20250303"}, {}},
        {"into a store that is missing",
         false,
         true,
         {},
         {"Fehler beim Kopieren der SCAN-Datei - a.tif: Datei oder Verzeichnis nicht gefunden; die Datei wurde nicht "
          "eingelesen.",
          "Fehler beim Kopieren der SCAN-Datei - b.tif: Datei oder Verzeichnis nicht gefunden; die Datei wurde nicht "
          "eingelesen."}},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(wolm::__db_clear_file(dd_scan), 1);
        const std::string folder = dir.file(c.from_store ? "eingang/" : "quelle/");
        for (const char* name : {"a.tif", "b.tif"})
            startup_test::write_file_bytes(folder + name, std::string(250, 'x'));
        set_text(M6_QUELL_PFAD_s, folder);
        set_text(scan_inbox_dir, c.store_missing ? dir.file("fehlt/") : dir.file("eingang/"));
        set_text(M6_SUFFIX_s, "tif");
        forget_messages();
        EXPECT_EQ(scan_import_folder(), static_cast<int>(c.registered.size()));
        EXPECT_EQ(scans(), c.registered);
        EXPECT_EQ(waited(), c.messages);
        for (const char* name : {"a.tif", "b.tif"})
            EXPECT_EQ(startup_test::read_file_bytes(folder + name), std::string(250, 'x')) << name;
    }
}

// Without a source folder, or with one that cannot be read, the user is
// told why nothing was read in.
TEST_F(ScanIntake, AMissingOrUnreadableSourceFolderIsSaid)
{
    set_text(M6_QUELL_PFAD_s, "");
    forget_messages();
    EXPECT_EQ(scan_import_folder(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte zunächst den Quellpfad der SCAN-Dateien eintragen!"_cp850});
    set_text(M6_QUELL_PFAD_s, dir.path() + "/fehlt/");
    forget_messages();
    EXPECT_EQ(scan_import_folder(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Quellpfad " + dir.path() +
                                                "/fehlt/ kann nicht gelesen werden: Datei oder Verzeichnis nicht gefunden"});
}

TEST_F(ScanIntake, AScanShowsTheLatestReceiptOfItsPersonAndNumber)
{
    receipt(2023, 5, 1, "000", "Alt");
    receipt(2024, 5, 1, "000", "Neu");
    receipt(2025, 5, 2, "000", "Fremd");  // another person's receipt 5
    set_field_number(dd_abr, abr::bel_kj, 2025);  // whatever year the variables hold
    fill(dd_scan, {{scan::lfd, 1}, {scan::ori_name_s, "x.jpg"}, {scan::bnr, 5}, {scan::bhnr, 1}, {scan::ber_s, "000"}});
    scan_after_read();
    EXPECT_EQ(text_of(NAME_s), "Neu, Eva");
    EXPECT_EQ(QZ4_NR, 1);
    EXPECT_EQ(text_of(BER_s), "000");
    EXPECT_EQ(field_number(dd_abr, abr::bel_kj), 2024);
    EXPECT_EQ(text_of(C_M6_VERKNUEPFT_s), "X");
    EXPECT_EQ(shown(), std::vector<std::string>{"Bild nicht gefunden."});

    // Unassigned: no receipt, the name ", ".
    fill(dd_scan, {{scan::lfd, 2}, {scan::ori_name_s, "y.jpg"}});
    scan_after_read();
    EXPECT_EQ(text_of(NAME_s), ", ");
    EXPECT_EQ(QZ4_NR, 0);
    EXPECT_EQ(text_of(C_M6_VERKNUEPFT_s), "");
}

TEST_F(ScanIntake, ReassigningAsksAndNoCancels)
{
    receipt(2024, 5, 1, "000", "Neu");
    receipt(2024, 6, 1, "000", "Neu");
    store(dd_scan, {{scan::lfd, 1}, {scan::ori_name_s, "x.jpg"}, {scan::bnr, 5}, {scan::bhnr, 1}, {scan::ber_s, "000"}});
    const auto chosen = [] {
        app_clear_event(1);
        QZ4_NR = 1;
        set_text(BER_s, "000");
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 6}});
        fill(dd_scan, {{scan::lfd, 1}});
    };
    const auto stored = [] {
        app_clear_event(1);
        return records(dd_scan, {scan::lfd, scan::bnr});
    };
    chosen();
    question({wolm::key_tab, wolm::key_return});  // "&Nein"
    app_dispatch(27);
    EXPECT_EQ(asked, std::vector<std::string>{asking(
                         "SCAN-Beleg Person zuordnen",
                         "SCAN-Beleg ist bereits einer anderen Belegnummer zugeordnet. Soll eine Änderung erfolgen?"_cp850)});
    EXPECT_EQ(last_shown(), "Zuordnung abgebrochen!");
    EXPECT_EQ(app_event_routine(1), 515);
    EXPECT_EQ(stored(), std::vector<std::string>{"1|5"});

    chosen();
    question({wolm::key_return});  // "&Ja"
    app_dispatch(27);
    EXPECT_EQ(text_of(C_M6_VERKNUEPFT_s), "X");
    EXPECT_EQ(stored(), std::vector<std::string>{"1|6"});

    // The receipt it belongs to: no question.
    chosen();
    asked.clear();
    app_dispatch(27);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(steps_left(), 0);

    // Without a person or a receipt nothing is written.
    forget_messages();
    QZ4_NR = 0;
    app_dispatch(27);
    EXPECT_EQ(last_shown(), "Bitte zunächst eine Person auswählen!"_cp850);
    QZ4_NR = 1;
    set_field_number(dd_abr, abr::bel_nr, 0);
    app_dispatch(27);
    EXPECT_EQ(last_shown(), "Bitte zunächst einen Abrechnungsbeleg suchen!"_cp850);
}

TEST_F(ScanIntake, PictureGeometry)
{
    const struct {
        double rows, columns, height, width;
    } cases[] = {
        {600, 200, 30, 10},    // the rows limit
        {10, 20, 10, 20},      // never enlarged
        {20, 60, 13, 30},      // wider than 50: the fixed size
        {40, 196, 13, 30},     // the columns limit: 98 wide, so the fixed size
        {0, 0, 0, 0},          // no picture
        {31, 7, 30, 6.77},     // two decimals
    };
    for (const auto& c : cases) {
        double h = -1, w = -1;
        scan_fit(c.rows, c.columns, h, w);
        EXPECT_EQ(h, c.height) << c.rows << "x" << c.columns;
        EXPECT_EQ(w, c.width) << c.rows << "x" << c.columns;
    }
    // "-" stops at 8 columns; then nothing changes.
    double h = 10, w = 10;
    EXPECT_TRUE(scan_zoom_step('-', 0.5, h, w));
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_FALSE(scan_zoom_step('-', 0.5, h, w));
    EXPECT_TRUE(scan_zoom_step('+', 0.5, h, w));
    EXPECT_EQ(w, 10);
    EXPECT_FALSE(scan_zoom_step('x', 0.5, h, w));
}

TEST_F(ScanIntake, TiffJpegAndBmpScansBecomeTheWorkPicture)
{
    for (const char* name : {"s.tif", "s 1.jpeg", "s.bmp"}) {
        picture_file(dir.file(std::string("eingang/") + name), 64, 32);
        fs::remove(scan_work_picture());
        EXPECT_TRUE(scan_make_work_picture(dir.path() + "/eingang/" + name)) << name;
        int height = 0, width = 0;
        const wolm::pool_frame frame;
        EXPECT_EQ(wolm::__win_picture_size(wolm::__str_temp(scan_work_picture().c_str()), &height, &width), 0) << name;
        EXPECT_EQ(width, 64) << name;
        EXPECT_EQ(height, 32) << name;
    }
    // A file that is no picture makes none.
    startup_test::write_file_bytes(dir.file("eingang/kaputt.tif"), "II*\0kaputt");
    fs::remove(scan_work_picture());
    EXPECT_FALSE(scan_make_work_picture(dir.path() + "/eingang/kaputt.tif"));
    EXPECT_FALSE(fs::exists(scan_work_picture()));
}

TEST_F(ScanIntake, ShownDrawnAndPagedToTheLastScan)
{
    picture_file(dir.file("eingang/a.tif"), 160, 90);
    picture_file(dir.file("eingang/b.jpg"), 80, 300);
    store(dd_scan, {{scan::lfd, 1}, {scan::ori_name_s, "a.tif"}, {scan::dat_kb, 1801}});
    store(dd_scan, {{scan::lfd, 2}, {scan::ori_name_s, "b.jpg"}});
    app_bind_event(1, 515);
    set_field_number(dd_scan, scan::lfd, 1);
    forget_messages();
    ASSERT_TRUE(md_read(dd_scan));
    EXPECT_FALSE(scan_picture.not_found);
    EXPECT_EQ(scan_picture.status, 0);
    EXPECT_GT(scan_picture.width, 0);
    EXPECT_EQ(text_of(UEB_s).substr(0, 26), "SCAN-Dok = a.tif, Zeilen =");
    EXPECT_EQ(text_of(UEB_s).substr(text_of(UEB_s).find(", KB = ")), ", KB = 180");
    EXPECT_EQ(shown(), std::vector<std::string>{});

    // The viewer: PgDn to the second scan, PgDn at the last changes
    // nothing, any other key leaves.
    keys({wolm::key_page_down, wolm::key_page_down, wolm::key_escape});
    scan_viewer();
    EXPECT_EQ(field_number(dd_scan, scan::lfd), 2);
    EXPECT_EQ(text_of(UEB_s).substr(0, 16), "SCAN-Dok = b.jpg");
    EXPECT_EQ(keys_left(), 0);

    // Narrowed to 8 columns, where "-" stops; the picture stays shown.
    keys({'-', '-', '-', '-', '-', '-', '-', '-', '-', '-', '-', wolm::key_escape});
    scan_zoom();
    EXPECT_EQ(scan_picture.width, 8);
    EXPECT_EQ(scan_picture.status, 0);
    EXPECT_EQ(keys_left(), 0);

    // Moved up twice by two rows.
    scan_picture.row = 1;
    scan_move_up();
    scan_move_up();
    EXPECT_EQ(scan_picture.row, -3);
}

// The information line gives the size in kilobytes; the scan file keeps
// it in hundreds of bytes.
TEST_F(ScanIntake, TheInformationLineShowsKilobytes)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {1801, "180"}, {1805, "181"}, {4, "0"}, {0, "0"}, {99999999, "10000000"}};
    for (const auto& [hundreds, shown] : cases) {
        set_field(dd_scan, scan::ori_name_s, "a.tif");
        set_field_number(dd_scan, scan::dat_kb, hundreds);
        scan_info_line();
        const std::string line = text_of(UEB_s);
        EXPECT_EQ(line.substr(line.find(", KB = ")), ", KB = " + shown) << hundreds;
    }
}

TEST_F(ScanIntake, PrintedWithItsFourCaptionLines)
{
    picture_file(dir.file("eingang/a.tif"), 120, 80);
    store(dd_scan, {{scan::lfd, 1}, {scan::ori_name_s, "a.tif"}, {scan::bnr, 5}, {scan::bhnr, 1}, {scan::ber_s, "000"}});
    set_text(NAME_s, "Weiß, Eva"_cp850);
    scan_picture.path = dir.path() + "/eingang/a.tif";
    scan_geometry();
    ASSERT_FALSE(scan_picture.not_found);
    app_install_print_targets();  // PRINT to the printer, as the program's start installs it
    const std::string pdf = dir.file("scan.pdf");
    plat::test::dialog_answer answer;
    answer.kind = plat::test::dialog_kind::print;
    answer.choose = true;
    answer.paths = {pdf};
    plat::test::queue_dialog_answer(answer);
    keys({'d', wolm::key_escape});
    scan_viewer();
    EXPECT_EQ(keys_left(), 0);
    ASSERT_TRUE(fs::exists(pdf)) << ::testing::PrintToString(shown()) << " via "
                                 << wolm::print_settings.print_via_windows;
    const std::string text = test_support::pdf_text(pdf);
    for (const char* line : {"Beleg-Nr.......: 5", "IMAGE-Name.....: a.tif", "Ort............: 1-000",
                             "Person.........: Wei"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(test_support::run_tool({"pdfimages", "-list", pdf}).find("   120    80 "), std::string::npos);
}

} // namespace
