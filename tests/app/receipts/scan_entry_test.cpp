// The scan intake M6 through the program's real entry, offscreen, in a
// fresh working folder: the main menu's "SCAN" opens it, a source folder
// with a TIFF and a JPEG scan is chosen and read in, the TIFF is loaded and
// shown, assigned to a person's receipt; M6 is left, opened again and the
// scan shows its person, receipt and picture. The screenshots are saved
// for a look.
//
// Six scans read in from the program's own inbox "SCAN_Eingang": each is
// registered and keeps its bytes, "Bild laden" lists all six, and the main
// window's title, which names the scan shown, is given back when M6 closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/dictionary/record_fields.h"
#include "app/receipts/m06_scan.h"
#include "app/receipts/scan_picture.h"
#include "app/frame/startup_text.h"
#include "db/db_statement.h"
#include "mask/lst_db_state.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/status_pair.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/tools.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;

using md_entry::store;

bool on_start_screen() { return md_entry::on_m1_start_screen(); }

// Stores one person, number 1 with family "000", and one receipt, number 5 of 2024, that carries
// the same number and family. The person and receipt lists opened later in the script can then be
// answered with a plain Return.
void write_fixture()
{
    using namespace qz4;
    store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Eva"}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 5}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, "Eva"}, {abr::re_nr_s, "R-17"},
                   {abr::re_dat, 20240301}, {abr::re_netto, 80.0}});
}

// Joins nine values with "|": scan number, name, person, family, receipt number, invoice number,
// link mark, picture state and information line. The expected texts in the test depend on this
// order.
std::string shown_scan()
{
    using namespace qz4;
    // The family and the link mark are not trimmed, so blanks stay apart from empty text: M6 just
    // opened gives the mark as " ", an unassigned scan gives it as "" and its family as three
    // blanks. The information line is cut to 26 characters, which for beleg.tif ends at "Zeil",
    // before the picture's measurements.
    return md_number_text(field_number(dd_scan, scan::lfd)) + "|" + trimmed(text_of(NAME_s)) + "|" +
           md_number_text(QZ4_NR) + "|" + text_of(BER_s) + "|" + md_number_text(field_number(dd_abr, abr::bel_nr)) +
           "|" + trimmed(text_of(ABR_RE_NR_s)) + "|" + text_of(C_M6_VERKNUEPFT_s) + "|" +
           (scan_picture.not_found ? "no picture" : "picture " + std::to_string(scan_picture.status)) + "|" +
           trimmed(text_of(UEB_s)).substr(0, 26);
}

// Lists the stored scans, one line each, as number, file name, receipt and person, for example
// "1|beleg.tif|0|0" for a scan not yet assigned.
std::string scans()
{
    using namespace qz4;
    // Read without the mask's after-read action, which would show each one.
    const int armed = app_event_routine(1);
    app_clear_event(1);
    std::string all;
    for (const std::string& r : md_test::records(dd_scan, {scan::lfd, scan::ori_name_s, scan::bnr, scan::bhnr}))
        all += r + "\n";
    // The action has to be bound again before the script goes on, because the steps that follow
    // load a scan and expect M6 to show it.
    app_bind_event(1, armed);
    return all;
}

// Plays the steps both tests share. The two callbacks let a test look at M6 at fixed moments:
// before a folder is chosen, and when folder and suffix are set but nothing is read in.
class ScanEntry : public MaskRun {
protected:
    // M6 open: the source folder chosen, the suffix "*", the files read in.
    // Each step waits for the effect of the click before it.
    void read_in(const std::string& folder, std::function<void()> opened, std::function<void()> chosen)
    {
        using namespace qz4;
        // M6 waits for input both before and after a click, so the mask alone does not show that a
        // choice has arrived. The steps therefore test the path and suffix fields as well, which
        // works only if both are empty when M6 opens.
        const std::vector<user_step> steps = {
            at(m06_index,
               [folder, opened] {
                   opened();
                   // The choice is given before the click on the button that asks for it.
                   choose_folder(folder);
                   click(m06::source_button);
               }),
            {[] { return mask_waits(m06_index) && !trimmed(text_of(M6_QUELL_PFAD_s)).empty(); },
             [] { click(m06::suffix_button); }},
            in_list([] { push({key_down, key_return}); }),  // "*"
            {[] { return mask_waits(m06_index) && !trimmed(text_of(M6_SUFFIX_s)).empty(); },
             [chosen] {
                 chosen();
                 click(m06::import_button);
             }},
        };
        // Steps are appended, so a test must assign its opening steps to script before calling
        // this; a later assignment would drop these.
        script.insert(script.end(), steps.begin(), steps.end());
    }
};

TEST_F(ScanEntry, FolderReadInScanAssignedAndShownAgain)
{
    using namespace qz4;
    const std::string source = dir.file("scans");
    fs::create_directories(source);
    for (const char* name : {"beleg.tif", "rezept.jpg"}) {
        // Starts at -1 so that a result the tool never sets fails the check too.
        int code = -1;
        test_support::run_tool({"convert", "-size", "300x420", "gradient:#2050a0-#f0e0a0", source + "/" + name},
                               &code);
        ASSERT_EQ(code, 0) << name;
    }
    script = {
        {on_start_screen,
         [] {
             write_fixture();
             push({program_driver::menu_item_key({5})});
         }},
    };
    read_in(source,
            [] { trace << "m06 opened " << shown_scan() << std::endl; },
            [] {
                // The last six characters are "scans\", which shows the closing backslash and
                // leaves out the working folder, whose path differs from run to run. The path must
                // have at least six characters.
                trace << "source " << text_of(M6_QUELL_PFAD_s).substr(text_of(M6_QUELL_PFAD_s).size() - 6)
                      << " suffix " << text_of(M6_SUFFIX_s) << std::endl;
            });
    const std::vector<user_step> rest = {
        {[] { return mask_waits(m06_index); },
           [] {
               trace << "read in\n" << scans();
               click(m06::load_button);
           }},
        in_list([] { push({key_return, key_escape}); }),  // the first scan, then out of the viewer
        at(m06_index,
           [] {
               trace << "loaded " << shown_scan() << std::endl;
               // Two lists follow this click, and each is answered with Return.
               click(m06::person_button);
           }),
        in_list([] { push({key_return}); }),
        in_list([] { push({key_return}); }),
        at(m06_index,
           [] {
               trace << "person " << shown_scan() << std::endl;
               click(m06::receipt_button);
           }),
        in_list([] { push({key_return}); }),
        at(m06_index, [] { click(m06::assign_button); }),
        {[] { return mask_waits(m06_index); },
           [] {
               // The shown fields are taken before scans() reads the stored records, since <<
               // evaluates its operands from left to right.
               trace << "assigned " << shown_scan() << "\n" << scans();
               picture("m06_scan_assigned.png");
               push({key_escape});
           }},
        {on_start_screen, [] { push({program_driver::menu_item_key({5})}); }},
        at(m06_index, [] { click(m06::load_button); }),
        in_list([] { push({key_return, key_escape}); }),
        at(m06_index,
           [] {
               trace << "again " << shown_scan() << std::endl;
               picture("m06_scan_again.png");
               push({key_escape});
           }),
        ending(on_start_screen),
    };
    script.insert(script.end(), rest.begin(), rest.end());
    // The program runs in a child process and ends there. Nothing the steps change in memory
    // reaches this process, so the checks below rest on the trace and on files.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("Die Maske M6"), std::string::npos) << t;
    EXPECT_EQ(t.find("Bild nicht gefunden"), std::string::npos) << t;
    EXPECT_NE(t.find("m06 opened 0||0||0|| |picture 0|\n"), std::string::npos) << t;
    EXPECT_NE(t.find("source scans\\ suffix *\n"), std::string::npos) << t;
    EXPECT_NE(t.find("read in\n1|beleg.tif|0|0\n2|rezept.jpg|0|0\n"), std::string::npos) << t;
    // Without a person the name is ", ", trimmed to ",". Number and receipt are 0, and invoice
    // number and link mark are empty.
    EXPECT_NE(t.find("loaded 1|,|0|   |0|||picture 0|SCAN-Dok = beleg.tif, Zeil"), std::string::npos) << t;
    // Field texts reach the trace in code page 850, so the expected "ß" has to be given in it as
    // well.
    EXPECT_NE(t.find("person 1|Weiß, Eva|1|000|"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("assigned 1|Weiß, Eva|1|000|5|R-17|X|picture 0|"_cp850), std::string::npos) << t;
    // Receipt 5 and person 1 are stored with the first scan only; the second keeps 0 and 0.
    EXPECT_NE(t.find("1|beleg.tif|5|1\n2|rezept.jpg|0|0\n"), std::string::npos) << t;
    // The same values after M6 was closed and opened again, when only the scan was picked and no
    // person or receipt.
    EXPECT_NE(t.find("again 1|Weiß, Eva|1|000|5|R-17|X|picture 0|SCAN-Dok = beleg.tif, Zeil"_cp850),
              std::string::npos)
        << t;
    EXPECT_TRUE(fs::exists(dir.file("Dateien/SCAN_Eingang/beleg.tif")));
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"m06_scan_assigned.png", "m06_scan_again.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

std::string main_title() { return plat::window_title(levels[0].window); }

TEST_F(ScanEntry, SixScansOfTheInboxAreAllListedAndTheTitleComesBack)
{
    using namespace qz4;
    const std::string inbox = dir.file("Dateien/SCAN_Eingang");
    fs::create_directories(inbox);
    for (int n = 1; n <= 6; ++n) {
        int code = -1;
        test_support::run_tool({"convert", "-size", "60x80", "xc:#3060c0", inbox + "/s" + std::to_string(n) + ".tif"},
                               &code);
        ASSERT_EQ(code, 0) << n;
    }
    // All six files are made with the same arguments apart from the name, so the size of s1.tif
    // stands for each. It is taken before the run, because source and target folder are the same
    // here and a copy onto itself could empty a file.
    const std::uintmax_t bytes = fs::file_size(inbox + "/s1.tif");
    script = {
        {on_start_screen,
         [] {
             trace << "title before " << main_title() << std::endl;
             push({program_driver::menu_item_key({5})});
         }},
    };
    // read_in calls both callbacks without testing them, so empty lambdas are passed; an empty
    // std::function would throw.
    read_in(inbox, [] {}, [] {});
    const std::vector<user_step> rest = {
        {[] { return mask_waits(m06_index); },
         [] {
             trace << "read in\n" << scans();
             click(m06::load_button);
         }},
        in_list([] {
            // Counted while the list is still open, before Return and Escape leave it.
            trace << "listed " << wolm::lst_db_active->filled << std::endl;
            push({key_return, key_escape});  // the first scan, then out of the viewer
        }),
        at(m06_index,
           [] {
               // Seventeen characters hold exactly "SCAN-Dok = s1.tif", so information line and
               // window title can be compared without the measurements.
               trace << "shown " << trimmed(text_of(UEB_s)).substr(0, 17) << " title "
                     << main_title().substr(0, 17) << std::endl;
               push({key_escape});
           }),
        {on_start_screen, [] { trace << "title after " << main_title() << std::endl; }},
        ending(on_start_screen),
    };
    script.insert(script.end(), rest.begin(), rest.end());
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // A scan that cannot be copied is reported with a message containing this word.
    EXPECT_EQ(t.find("Kopieren"), std::string::npos) << t;
    EXPECT_NE(t.find("read in\n1|s1.tif|0|0\n2|s2.tif|0|0\n3|s3.tif|0|0\n4|s4.tif|0|0\n5|s5.tif|0|0\n6|s6.tif|0|0\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("listed 6\n"), std::string::npos) << t;
    EXPECT_NE(t.find("shown SCAN-Dok = s1.tif title SCAN-Dok = s1.tif\n"), std::string::npos) << t;
    const std::size_t before = t.find("title before "), after = t.find("title after ");
    ASSERT_NE(before, std::string::npos) << t;
    ASSERT_NE(after, std::string::npos) << t;
    // "title before " has 13 characters and "title after " has 12; what follows up to the line's
    // end is the title. Both markers must have been found, hence the ASSERTs above.
    const std::string first = t.substr(before + 13, t.find('\n', before) - before - 13);
    EXPECT_EQ(t.substr(after + 12, t.find('\n', after) - after - 12), first) << t;
    // Two empty titles would also be equal, so the comparison counts only if there was a title to
    // give back.
    EXPECT_FALSE(first.empty());
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(fs::file_size(inbox + "/s" + std::to_string(n) + ".tif"), bytes) << n;
}

} // namespace
