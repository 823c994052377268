// File selection on the window stack: the filter list, the result codes of
// open (single and multi-select), save and the folder browser through
// scripted answers, the room of the result variable, the code page at the
// interface, and the stack and key bar around the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/dialog_script.h"
#include "plat/fs_ops.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "tests/win/common_dialog_fixture.h"
#include "tests/support/text_var.h"
#include "win/dlg_file_select.h"
#include "win/status_window.h"
#include "win/dlg_filter.h"
#include "win/dlg_level.h"
#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm;
using plat::test::dialog_answer;
using plat::test::dialog_kind;

using test_support::text_var;

// Each test queues a scripted answer with answer(), runs the dialog through select(), then checks
// the code, the result variable and the last dialog record, which holds what the dialog was asked.
// The order matters: the answer has to be queued before the call that uses it up. Calls expected
// to be refused before a dialog opens get no answer. The filter list test needs none of this and
// calls the conversion directly.
class FileSelect : public test_support::CommonDialogFixture {
protected:
    // Runs __win_file_select with the usual arguments; returns the code.
    int select(text_var& result, const std::string& filters, const std::string& default_name = "",
               int multi = 0, const std::string& separator = "", int save = 0)
    {
        // Title in code page 850 with trailing blanks, as a program variable holds it; the dialog
        // record shows whether it was converted and trimmed.
        text_var title(40, "Datei ausw\x84hlen  ");
        text_var filter(200, filters);
        text_var dir(100, "");
        text_var name(100, default_name);
        text_var ext(10, "csv ");
        text_var sep(5, separator);
        // 99 is none of the codes the tests expect (1, 0, -1, -2, -5), so a call that never writes
        // the code is noticed.
        double code = 99;
        // The function answers 1 even when the dialog is cancelled or the call is refused; the
        // outcome travels only through the code.
        EXPECT_EQ(__win_file_select(&result.s, &code, &title.s, &filter.s, &dir.s, &name.s, &ext.s, 1, multi,
                                    &sep.s, save),
                  1);
        return static_cast<int>(code);
    }
    static void answer(dialog_kind kind, std::vector<std::string> paths, bool choose = true)
    {
        dialog_answer a;
        a.kind = kind;
        a.choose = choose;
        a.paths = std::move(paths);
        plat::test::queue_dialog_answer(a);
    }
};

TEST(FilterList, ConvertsPairsAndRefusesIncompleteLists)
{
    struct row {
        const char* list;
        int code;
        std::vector<std::pair<std::string, std::string>> filters;  // description, patterns
    };
    // Patterns are appended to a description unless it already ends in parentheses, as "Bilder
    // (JPEG)" does. An empty description leaves just "(*.dbf)", a pair without patterns such as
    // "Ohne Muster||" is dropped, and blanks after the last bar do not count as a description. A
    // list that yields no pair, or ends in a description without its patterns, gives -2.
    const row rows[] = {
        {"CSV-Dateien|*.csv|Datendateien|*.txt", 0, {{"CSV-Dateien (*.csv)", "*.csv"}, {"Datendateien (*.txt)", "*.txt"}}},
        {"Alle Dateien|*.*|   ", 0, {{"Alle Dateien (*.*)", "*.*"}}},
        {"Bilder (JPEG)|*.jpg;*.jpeg", 0, {{"Bilder (JPEG)", "*.jpg;*.jpeg"}}},
        {"|*.dbf|Ohne Muster||Texte|*.txt", 0, {{"(*.dbf)", "*.dbf"}, {"Texte (*.txt)", "*.txt"}}},
        {"CSV-Dateien|*.csv|Datendateien", -2, {}},
        {"Alle Dateien", -2, {}},
        {"|", -2, {}},
        {"Leer|", -2, {}},
    };
    for (const row& r : rows) {
        std::vector<plat::file_filter> got;
        EXPECT_EQ(__win_filter_list(r.list, got), r.code) << r.list;
        // Has to stop the test on a mismatch, since the loop indexes both lists by the same i. For
        // the -2 rows it also shows that complete pairs before the faulty end are not handed out.
        ASSERT_EQ(got.size(), r.filters.size()) << r.list;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].description, r.filters[i].first) << r.list;
            EXPECT_EQ(got[i].patterns, r.filters[i].second) << r.list;
        }
    }
}

TEST_F(FileSelect, OpenReturnsThePathInCodePage850)
{
    win_pos_row = win_pos_col = 5;
    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Maske", 0), 1);
    // Kept before the call, because the dialog must be owned by this level's window and the stack
    // must return to it.
    const int level = current_level;
    answer(dialog_kind::file, {"/daten/Scans/Arztb\xC3\xBC" "ro.jpg"});
    text_var result(80, "alter Inhalt");
    EXPECT_EQ(select(result, "Bilder|*.jpg", "Neu\x84.jpg"), 1);
    // The two UTF-8 bytes C3 BC come back as the single byte 81, and nothing of the longer-lived
    // old content remains.
    EXPECT_EQ(result.text(), "/daten/Scans/Arztb\x81ro.jpg");

    const auto& rec = plat::test::dialog_records().back();
    EXPECT_EQ(rec.kind, dialog_kind::file);
    EXPECT_EQ(rec.title, "Datei ausw\xC3\xA4hlen");        // converted, trailing blanks cut
    EXPECT_EQ(rec.default_name, "Neu\xC3\xA4.jpg");        // converted too, not passed raw
    EXPECT_EQ(rec.filters, std::vector<std::string>{"Bilder (*.jpg)"});
    EXPECT_EQ(rec.default_suffix, "csv");
    EXPECT_FALSE(rec.save);
    EXPECT_EQ(rec.owner, levels[level].window);         // the level that was current
    // The pseudo-level is gone, the bar was emptied and refreshed.
    EXPECT_EQ(current_level, level);
    EXPECT_EQ(levels[level + 1].kind, level_kind::ordinary);
    EXPECT_EQ(bar_layouts, (std::vector<int>{1, 0}));
}

TEST_F(FileSelect, MultiSelectJoinsFolderAndNames)
{
    struct row {
        std::vector<std::string> paths;
        std::string separator;
        std::string expected;
    };
    // Two or more paths become the folder once, then the bare names; an empty separator means a
    // semicolon. Files in the root keep "/" as their folder instead of an empty first part. A
    // single path stays whole even with multi-select on, so a reader of the result must handle
    // both forms.
    const row rows[] = {
        {{"/daten/Scans/a.jpg", "/daten/Scans/b.jpg"}, "", "/daten/Scans;a.jpg;b.jpg"},
        {{"/daten/Scans/a.jpg", "/daten/Scans/b.jpg", "/daten/Scans/c.jpg"}, ",", "/daten/Scans,a.jpg,b.jpg,c.jpg"},
        {{"/a.jpg", "/b.jpg"}, "", "/;a.jpg;b.jpg"},
        {{"/daten/Scans/a.jpg"}, "", "/daten/Scans/a.jpg"},
    };
    for (const row& r : rows) {
        answer(dialog_kind::file, r.paths);
        text_var result(100);
        EXPECT_EQ(select(result, "Bilder|*.jpg", "", 1, r.separator), 1);
        EXPECT_EQ(result.text(), r.expected);
        EXPECT_TRUE(plat::test::dialog_records().back().multi_select);
    }
}

TEST_F(FileSelect, SaveAskedForAndAnswered)
{
    answer(dialog_kind::file, {"/daten/Export/abrp.csv"});
    text_var result(60);
    // Multi-select is requested together with save; save wins, so the dialog is asked for one name
    // and the path comes back unsplit.
    EXPECT_EQ(select(result, "CSV-Dateien|*.csv", "abrp.csv", 1, "", 1), 1);
    EXPECT_EQ(result.text(), "/daten/Export/abrp.csv");
    EXPECT_TRUE(plat::test::dialog_records().back().save);
    EXPECT_FALSE(plat::test::dialog_records().back().multi_select);
}

TEST_F(FileSelect, ResultCodesOfFailuresLeaveTheResultEmpty)
{
    // The room of 20 characters is the limit that the later cases of this test run into.
    text_var result(20, "vorher");
    // Cancelled.
    answer(dialog_kind::file, {}, false);
    // The bar at the end closes a complete pair, so this list is valid and the 0 comes from the
    // cancel alone.
    EXPECT_EQ(select(result, "Alle Dateien|*.*|"), 0);
    EXPECT_EQ(result.text(), "");
    // A filter list that ends with a description: no dialog at all.
    EXPECT_EQ(select(result, "CSV-Dateien|*.csv|Daten"), -2);
    // Room for 2 characters, or less than the default name needs: no dialog.
    text_var tiny(2, "ab");
    EXPECT_EQ(select(tiny, "Alle|*.*"), -1);
    EXPECT_EQ(tiny.text(), "");
    // The default name has 27 characters without its trailing blanks, more than the 20 the
    // variable holds.
    EXPECT_EQ(select(result, "Alle|*.*", "ein_viel_zu_langer_name.csv   "), -1);
    // Only the cancelled dialog was recorded, which proves that the three refused calls returned
    // before opening one.
    EXPECT_EQ(plat::test::dialog_records().size(), 1u);
    EXPECT_EQ(bar_layouts, (std::vector<int>{1, 0}));  // only the dialog that ran touched the bar
    // An answer longer than the variable is refused, never cut.
    answer(dialog_kind::file, {"/daten/ein/langer/pfad.csv"});
    // This time the dialog does run: the path has 26 characters for a room of 20, which can only
    // be known after the answer.
    EXPECT_EQ(select(result, "Alle|*.*"), -1);
    EXPECT_EQ(result.text(), "");
    // A name the program's code page cannot hold.
    answer(dialog_kind::file, {"/d/\xC5\x81\xC3\xB3" "d\xC5\xBA.csv"});
    // Code page 850 has the ó but neither Ł nor ź, so the whole path is refused rather than
    // returned with substitutes. The literal is split before the d because d is a hex digit and
    // would otherwise be read into the escape.
    EXPECT_EQ(select(result, "Alle|*.*"), -5);
    EXPECT_EQ(result.text(), "");
    EXPECT_EQ(current_level, 0);
}

TEST_F(FileSelect, BlankFilterListOpensTheFolderBrowser)
{
    answer(dialog_kind::folder, {"/daten/Dokumente/\xC3\x84rzte"});
    text_var result(40, "x");
    // Blanks alone count as no filter list, just like the empty string further down; here that
    // selects the folder browser and is not the -2 of an incomplete list.
    EXPECT_EQ(select(result, "   "), 1);
    EXPECT_EQ(result.text(), "/daten/Dokumente/\x8Erzte");
    EXPECT_EQ(status_text, "/daten/Dokumente/\x8Erzte");  // the selected folder showed as the status text
    EXPECT_EQ(plat::test::dialog_records().back().kind, dialog_kind::folder);
    EXPECT_EQ(plat::test::dialog_records().back().title, "Datei ausw\xC3\xA4hlen");

    answer(dialog_kind::folder, {}, false);
    EXPECT_EQ(select(result, ""), 0);
    EXPECT_EQ(result.text(), "");

    // The folder path has 16 characters, so a room of 10 gives -1 and an empty result, the same
    // rule as for files.
    text_var small(10);
    answer(dialog_kind::folder, {"/daten/Dokumente"});
    EXPECT_EQ(select(small, ""), -1);
    EXPECT_EQ(small.text(), "");
}

TEST_F(FileSelect, WorkingDirectoryIsTheOneBeforeTheCall)
{
    test_support::TempDir dir;
    const std::string before = plat::current_dir();
    dialog_answer a;
    a.kind = dialog_kind::file;
    a.choose = true;
    a.paths = {dir.file("x.csv")};
    // The scripted dialog moves the working directory to the temporary folder, so the final check
    // passes only if the call puts the old one back.
    a.change_dir = dir.path();
    plat::test::queue_dialog_answer(a);
    text_var result(200);
    EXPECT_EQ(select(result, "Alle|*"), 1);
    EXPECT_EQ(plat::current_dir(), before);
}

TEST_F(FileSelect, ALowerCurrentLevelGivesWayToTheTop)
{
    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Eins", 0), 1);
    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Zwei", 0), 1);
    // Level 1 becomes current while level 2 stays open and is remembered as deferred; this is the
    // state the dialog call has to undo.
    ASSERT_EQ(__win_lower_level(1), 1);
    ASSERT_EQ(current_level, 1);
    ASSERT_EQ(deferred_level, 2);
    answer(dialog_kind::file, {"/a.csv"});
    text_var result(20);
    EXPECT_EQ(select(result, "Alle|*"), 1);
    // The owner is level 2's window, so the top level was made current again before the dialog
    // opened, not after it closed.
    EXPECT_EQ(plat::test::dialog_records().back().owner, levels[2].window);
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(deferred_level, 0);
}

TEST_F(FileSelect, FileDialogStandsOverTheMainWindow)
{
    // A cancelled dialog is enough, as the frame is recorded whatever the answer.
    answer(dialog_kind::file, {}, false);
    text_var result(20);
    select(result, "Alle|*");
    const plat::rect main = plat::window_rect(levels[0].window);
    const plat::dialog_frame f = plat::test::dialog_records().back().frame;
    // Eight tenths of the main window's width and six tenths of its height, with lower limits: a
    // window of 1000 by 600 gives 800 by 360, one of 400 by 300 gives the minimum of 350 by 200.
    EXPECT_EQ(f.width, std::max(350, main.width() * 8 / 10));
    EXPECT_EQ(f.height, std::max(200, main.height() * 6 / 10));
    EXPECT_EQ(f.x + f.width / 2, main.left + main.width() / 2) << "centred horizontally";
    // The centre lies a twenty-fourth of the main window's height below its middle, 20 pixels for
    // a height of 480. One pixel of tolerance covers the halves that integer division cuts off.
    EXPECT_NEAR(f.y + f.height / 2, main.top + main.height() / 2 + main.height() / 24, 1);
}

} // namespace
