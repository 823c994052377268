// The common dialogs at the platform boundary: what a dialog is shown
// (filter lines, UTF-8 texts), what comes back (code page 850 or a refused
// name), cancelling, the working directory, and a real dialog run through
// the program's pump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <utime.h>

#include "plat/dialog.h"
#include "plat/dialog_script.h"
#include "plat/font.h"
#include "plat/fs_ops.h"
#include "plat/msg.h"
#include "plat/print_dialog.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/temp_dir.h"

namespace {

// The dialogs run as in a session in another language than German: what
// they show must not depend on it.
class EnglishSession : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LANGUAGE", "en", 1);
    }
};
const auto* const english_session = ::testing::AddGlobalTestEnvironment(new EnglishSession);

using plat::dialog_status;
using plat::test::dialog_answer;
using plat::test::dialog_kind;

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { plat::test::script_dialogs(true); }
    void TearDown() override { plat::test::script_dialogs(false); }

    static dialog_answer choose_files(std::vector<std::string> paths)
    {
        dialog_answer a;
        a.kind = dialog_kind::file;
        a.choose = true;
        a.paths = std::move(paths);
        return a;
    }
};

TEST_F(Dialogs, FilterLinesShowDescriptionAndPatternsInUtf8)
{
    struct row {
        plat::file_filter filter;
        std::string shown;
    };
    const row rows[] = {
        {{"CSV-Dateien (*.csv)", "*.csv"}, "CSV-Dateien (*.csv)"},
        {{"Bilder (*.jpg;*.bmp)", "*.jpg;*.bmp"}, "Bilder (*.jpg *.bmp)"},
        {{"Gr\x94\xE1" "e (klein)", "*.txt"}, "Gr\xC3\xB6\xC3\x9F" "e (klein) (*.txt)"},
        {{"", "*.dbf"}, "(*.dbf)"},
    };
    plat::file_dialog_request r;
    for (const row& x : rows)
        r.filters.push_back(x.filter);
    r.filter_index = 2;
    plat::test::queue_dialog_answer(dialog_answer{});
    EXPECT_EQ(plat::file_dialog(r).status, dialog_status::cancelled);

    ASSERT_EQ(plat::test::dialog_records().size(), 1u);
    const auto& rec = plat::test::dialog_records().back();
    ASSERT_EQ(rec.filters.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rec.filters[i], rows[i].shown) << i;
    EXPECT_EQ(rec.selected_filter, rows[1].shown);

    // An index outside the list shows the first filter.
    r.filter_index = 9;
    plat::file_dialog(r);
    EXPECT_EQ(plat::test::dialog_records().back().selected_filter, rows[0].shown);
}

TEST_F(Dialogs, FileDialogSpeaksCodePage850AtTheInterface)
{
    test_support::TempDir dir;
    plat::file_dialog_request r;
    r.title = "Datei w\x84hlen";
    r.filters = {{"Alle Dateien (*.*)", "*.*"}};
    r.initial_dir = dir.path() + "\\Belege";
    r.default_name = "R\x81" "ckgabe.csv";
    r.default_ext = ".csv";
    r.save = true;
    r.multi_select = true;  // not for a save dialog
    plat::test::queue_dialog_answer(choose_files({dir.path() + "/K\xC3\xA4se.csv"}));

    const plat::file_dialog_result res = plat::file_dialog(r);
    ASSERT_EQ(res.status, dialog_status::chosen);
    ASSERT_EQ(res.files.size(), 1u);
    EXPECT_EQ(res.files[0], dir.path() + "/K\x84se.csv");

    const auto& rec = plat::test::dialog_records().back();
    EXPECT_TRUE(rec.answered);
    EXPECT_EQ(rec.title, "Datei w\xC3\xA4hlen");
    EXPECT_EQ(rec.initial_dir, dir.path() + "/Belege");
    EXPECT_EQ(rec.default_name, "R\xC3\xBC" "ckgabe.csv");
    EXPECT_EQ(rec.default_suffix, "csv");
    EXPECT_TRUE(rec.save);
    EXPECT_FALSE(rec.multi_select);
}

TEST_F(Dialogs, ANameCodePage850CannotHoldIsRefusedNotMangled)
{
    plat::file_dialog_request r;
    r.filters = {{"Alle", "*"}};
    r.multi_select = true;
    // The second file's name has a Polish l with stroke, which code page 850 lacks.
    plat::test::queue_dialog_answer(choose_files({"/tmp/a.txt", "/tmp/\xC5\x82.txt"}));
    const plat::file_dialog_result res = plat::file_dialog(r);
    EXPECT_EQ(res.status, dialog_status::bad_name);
    EXPECT_TRUE(res.files.empty());

    dialog_answer folder;
    folder.kind = dialog_kind::folder;
    folder.choose = true;
    folder.paths = {"/tmp/\xE4\xB8\xAD"};
    plat::test::queue_dialog_answer(folder);
    const plat::folder_dialog_result f = plat::folder_dialog({});
    EXPECT_EQ(f.status, dialog_status::bad_name);
    EXPECT_EQ(f.folder, "");

    // The euro sign has a code page 850 byte of its own in this program.
    folder.paths = {"/tmp/\xE2\x82\xAC"};
    plat::test::queue_dialog_answer(folder);
    EXPECT_EQ(plat::folder_dialog({}).folder, "/tmp/\x80");
}

TEST_F(Dialogs, MultiSelectReturnsEveryFileSingleSelectOne)
{
    plat::file_dialog_request r;
    r.filters = {{"Bilder", "*.jpg"}};
    r.multi_select = true;
    plat::test::queue_dialog_answer(choose_files({"/s/a.jpg", "/s/b.jpg"}));
    EXPECT_EQ(plat::file_dialog(r).files, (std::vector<std::string>{"/s/a.jpg", "/s/b.jpg"}));
    r.multi_select = false;
    plat::test::queue_dialog_answer(choose_files({"/s/a.jpg", "/s/b.jpg"}));
    EXPECT_EQ(plat::file_dialog(r).files, (std::vector<std::string>{"/s/a.jpg"}));
}

TEST_F(Dialogs, CancelEmptyQueueAndWrongAnswerAllCancel)
{
    plat::file_dialog_request r;
    r.filters = {{"Alle", "*"}};
    EXPECT_EQ(plat::file_dialog(r).status, dialog_status::cancelled);  // nothing queued
    EXPECT_FALSE(plat::test::dialog_records().back().answered);

    dialog_answer colour;
    colour.kind = dialog_kind::colour;
    colour.choose = true;
    plat::test::queue_dialog_answer(colour);
    EXPECT_EQ(plat::file_dialog(r).status, dialog_status::cancelled);
    EXPECT_FALSE(plat::test::dialog_records().back().answered);
    EXPECT_EQ(plat::test::dialog_answers_left(), 0);

    dialog_answer cancel;
    cancel.kind = dialog_kind::font;
    plat::test::queue_dialog_answer(cancel);
    EXPECT_EQ(plat::font_dialog({}).status, dialog_status::cancelled);
    cancel.kind = dialog_kind::colour;
    plat::test::queue_dialog_answer(cancel);
    EXPECT_EQ(plat::colour_dialog({}).status, dialog_status::cancelled);
    EXPECT_EQ(plat::test::dialog_records().size(), 4u);
}

TEST_F(Dialogs, WorkingDirectoryIsKeptAcrossEveryDialog)
{
    test_support::TempDir dir;
    const std::string before = plat::current_dir();
    auto moving = [&](dialog_kind k) {
        dialog_answer a;
        a.kind = k;
        a.choose = true;
        a.paths = {dir.path() + "/x"};
        a.change_dir = dir.path();
        plat::test::queue_dialog_answer(a);
    };
    plat::file_dialog_request r;
    r.filters = {{"Alle", "*"}};
    moving(dialog_kind::file);
    plat::file_dialog(r);
    EXPECT_EQ(plat::current_dir(), before);
    moving(dialog_kind::folder);
    plat::folder_dialog({});
    EXPECT_EQ(plat::current_dir(), before);
    moving(dialog_kind::font);
    plat::font_dialog({});
    EXPECT_EQ(plat::current_dir(), before);
    moving(dialog_kind::colour);
    plat::colour_dialog({});
    EXPECT_EQ(plat::current_dir(), before);
}

TEST_F(Dialogs, FontAndColourAnswersAndPlacementHook)
{
    plat::font_dialog_request f;
    f.face = "Arial";
    f.style = "Bold";
    f.point_size = 12;
    f.place = [](plat::dialog_frame& frame) { frame.x = 7, frame.y = 9; };
    dialog_answer a;
    a.kind = dialog_kind::font;
    a.choose = true;
    a.face = "DejaVu Sans";
    a.style = "Oblique";
    a.point_size_tenths = 105;
    plat::test::queue_dialog_answer(a);
    const plat::font_dialog_result fr = plat::font_dialog(f);
    EXPECT_EQ(fr.status, dialog_status::chosen);
    EXPECT_EQ(fr.face, "DejaVu Sans");
    EXPECT_EQ(fr.style, "Oblique");
    EXPECT_EQ(fr.point_size_tenths, 105);
    const auto& rec = plat::test::dialog_records().back();
    const std::string mapped = plat::font_map_face("Arial", false);
    EXPECT_EQ(rec.face, mapped.empty() ? std::string("Arial") : mapped);
    EXPECT_EQ(rec.style, "Bold");
    EXPECT_EQ(rec.point_size, 12);
    EXPECT_EQ(rec.frame.x, 7);
    EXPECT_EQ(rec.frame.y, 9);
    EXPECT_EQ(rec.frame.width, 400);

    plat::colour_dialog_request c;
    c.title = "Hintergrundfarbe f\x81r Masken";
    c.red = 10, c.green = 20, c.blue = 30;
    dialog_answer ca;
    ca.kind = dialog_kind::colour;
    ca.choose = true;
    ca.red = 200, ca.green = 100, ca.blue = 0;
    plat::test::queue_dialog_answer(ca);
    const plat::colour_dialog_result cr = plat::colour_dialog(c);
    EXPECT_EQ(cr.status, dialog_status::chosen);
    EXPECT_EQ(cr.red, 200);
    EXPECT_EQ(cr.green, 100);
    EXPECT_EQ(cr.blue, 0);
    const auto& crec = plat::test::dialog_records().back();
    EXPECT_EQ(crec.title, "Hintergrundfarbe f\xC3\xBCr Masken");
    EXPECT_EQ(crec.red, 10);
    EXPECT_EQ(crec.blue, 30);
    EXPECT_EQ(crec.custom_colours, std::vector<int>(16, 0xFFFFFF));
}

// A real dialog (not scripted) waits in the program's pump: a message posted
// before it opens is delivered while it is open, and here answers it.
std::string typed_path;

// A small window of class `name` whose procedure answers the dialogs
// opened after it; no_window when it cannot be made.
plat::Window answering_window(const char* name, plat::WndProc proc)
{
    if (!plat::register_class(name, proc, 0))
        return plat::no_window;
    plat::create_params p;
    p.class_name = name;
    p.width = 100;
    p.height = 50;
    return plat::create_window(p);
}

// A real file dialog for the CSV files of dir, owned by w.
plat::file_dialog_request csv_request(const test_support::TempDir& dir, plat::Window owner)
{
    plat::file_dialog_request r;
    r.filters = {{"CSV-Dateien", "*.csv"}};
    r.initial_dir = dir.path();
    r.owner = owner;
    return r;
}

// What the file dialog showed as the date of "Beleg.csv" when asked.
std::string shown_date;

intptr_t answering_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::user + 2) {
        shown_date = plat::test::shown_file_dialog_date("Beleg.csv");
        plat::test::key(plat::vk::escape);
        return 0;
    }
    if (m == plat::msg::user + 1) {
        if (wp == 1) {
            plat::test::type(typed_path);
            plat::test::key(plat::vk::ret);
        } else {
            plat::test::key(plat::vk::escape);
        }
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

TEST(RealDialog, RunsInsideThePumpAndAnswers)
{
    plat::test::script_dialogs(false);
    test_support::TempDir dir;
    std::ofstream(dir.file("Beleg.csv")) << "1\n";
    const plat::Window w = answering_window("dialog_test_answer", answering_proc);
    ASSERT_NE(w, plat::no_window);

    plat::file_dialog_request r = csv_request(dir, w);
    r.place = [](plat::dialog_frame& frame) { frame.x = 20, frame.y = 30, frame.width = 500, frame.height = 350; };
    plat::post_message(w, plat::msg::user + 1, 0, 0);
    EXPECT_EQ(plat::file_dialog(r).status, dialog_status::cancelled);

    typed_path = dir.file("Beleg.csv");
    plat::post_message(w, plat::msg::user + 1, 1, 0);
    const plat::file_dialog_result res = plat::file_dialog(r);
    EXPECT_EQ(res.status, dialog_status::chosen);
    EXPECT_EQ(res.files, std::vector<std::string>{dir.file("Beleg.csv")});

    // Return takes what the other dialogs start with; Escape cancels them.
    typed_path.clear();
    plat::colour_dialog_request c;
    c.red = 300, c.green = 128, c.blue = -4;  // components outside 0..255 are clamped
    plat::post_message(w, plat::msg::user + 1, 1, 0);
    const plat::colour_dialog_result cr = plat::colour_dialog(c);
    EXPECT_EQ(cr.status, dialog_status::chosen);
    EXPECT_EQ(cr.red, 255);
    EXPECT_EQ(cr.green, 128);
    EXPECT_EQ(cr.blue, 0);
    plat::post_message(w, plat::msg::user + 1, 0, 0);
    EXPECT_EQ(plat::colour_dialog(c).status, dialog_status::cancelled);

    plat::font_dialog_request f;
    f.face = "Courier New";
    f.point_size = 14;
    plat::post_message(w, plat::msg::user + 1, 1, 0);
    const plat::font_dialog_result fr = plat::font_dialog(f);
    EXPECT_EQ(fr.status, dialog_status::chosen);
    EXPECT_FALSE(fr.face.empty());
    EXPECT_EQ(fr.point_size_tenths, 140);
    plat::post_message(w, plat::msg::user + 1, 0, 0);
    EXPECT_EQ(plat::font_dialog(f).status, dialog_status::cancelled);

    plat::folder_dialog_request d;
    d.initial_dir = dir.path();
    plat::post_message(w, plat::msg::user + 1, 0, 0);
    EXPECT_EQ(plat::folder_dialog(d).status, dialog_status::cancelled);
    plat::destroy_window(w);
}

// The print dialog into a PDF file that a print before left: Return
// prints into it without a question. A question that reaches the screen
// is noted and answered "No" (Escape), which keeps the dialog open, and
// the dialog is then cancelled, so the test ends either way.
std::string question_seen;
int escapes_after_question = 0;

intptr_t print_dialog_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::user + 1) {
        plat::set_timer(w, 1, 1);  // looks for a question while one could be waiting
        plat::test::key(plat::vk::ret);
        return 0;
    }
    if (m == plat::msg::timer) {
        const std::string question = plat::test::shown_message_box();
        if (!question.empty())
            question_seen = question;
        if (!question_seen.empty() && escapes_after_question++ < 2)
            plat::test::key(plat::vk::escape);
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

TEST(RealDialog, PrintingIntoAnExistingPdfFileReplacesItWithoutAsking)
{
    plat::test::script_dialogs(false);
    test_support::TempDir dir;
    std::ofstream(dir.file("Druck.pdf")) << "%PDF des Drucks davor\n";
    const plat::Window w = answering_window("print_dialog_test", print_dialog_proc);
    ASSERT_NE(w, plat::no_window);
    plat::print_dialog_request r;
    r.pdf_path = dir.file("Druck.pdf");
    r.owner = w;
    plat::post_message(w, plat::msg::user + 1, 0, 0);
    const plat::print_dialog_result res = plat::print_dialog(r);
    plat::kill_timer(w, 1);
    EXPECT_EQ(question_seen, "") << "asked";
    EXPECT_EQ(res.status, dialog_status::chosen);
    EXPECT_EQ(res.pdf_path, dir.file("Druck.pdf"));
    EXPECT_TRUE(res.queue.empty());
    plat::destroy_window(w);
}

// The print dialog on a large and a small screen shows every text whole:
// the printer list's entries ("In PDF-Datei drucken"), its buttons and
// labels. Looked at once it is shown, then cancelled.
std::vector<std::string> cut_texts;
bool dialog_looked_at = false;

intptr_t looking_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::user + 1) {
        plat::set_timer(w, 1, 1);
        return 0;
    }
    if (m == plat::msg::timer && !dialog_looked_at) {
        if (plat::test::cut_dialog_texts(cut_texts)) {
            dialog_looked_at = true;
            plat::test::key(plat::vk::escape);
        }
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

std::vector<std::string> print_dialog_cut_texts(const char*)
{
    std::vector<std::string> problems;
    plat::test::script_dialogs(false);
    test_support::TempDir dir;
    const plat::Window w = answering_window("print_dialog_looks", looking_proc);
    plat::print_dialog_request r;
    r.pdf_path = dir.file("Druck.pdf");
    r.first_page = 1;
    r.last_page = 3;
    r.owner = w;
    plat::post_message(w, plat::msg::user + 1, 0, 0);
    if (plat::print_dialog(r).status != dialog_status::cancelled)
        problems.push_back("not cancelled");
    plat::kill_timer(w, 1);
    if (!dialog_looked_at)
        problems.push_back("never shown");
    problems.insert(problems.end(), cut_texts.begin(), cut_texts.end());
    return problems;
}

TEST(RealDialog, ThePrintDialogShowsItsTextsWholeOnALargeAndASmallScreen)
{
    test_support::no_faults_on_screens(print_dialog_cut_texts);
}

} // namespace

// Qt's own dialogs speak German whatever the user's language: its German
// translations are loaded when the program's window system starts.
TEST(QtTexts, TheFileDialogSpeaksGerman)
{
    EXPECT_EQ(plat::test::qt_text("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(plat::test::qt_text("QPlatformTheme", "Cancel"), "Abbrechen");
}

// The file list gives each file's date the German way, whatever language
// the session has ("16 Dec 2026" under C.UTF-8 before).
TEST(RealDialog, FileDatesAreGerman)
{
    plat::test::script_dialogs(false);
    test_support::TempDir dir;
    std::ofstream(dir.file("Beleg.csv")) << "1\n";
    std::tm when{};
    when.tm_year = 2026 - 1900, when.tm_mon = 11, when.tm_mday = 16, when.tm_hour = 13, when.tm_min = 44;
    when.tm_isdst = -1;
    const utimbuf times{std::mktime(&when), std::mktime(&when)};
    ASSERT_EQ(::utime(dir.file("Beleg.csv").c_str(), &times), 0);
    const plat::Window w = answering_window("dialog_test_dates", answering_proc);
    ASSERT_NE(w, plat::no_window);

    const plat::file_dialog_request r = csv_request(dir, w);
    plat::post_message(w, plat::msg::user + 2, 0, 0);
    EXPECT_EQ(plat::file_dialog(r).status, dialog_status::cancelled);
    EXPECT_EQ(shown_date, "16.12.26 13:44");
    plat::destroy_window(w);
}
