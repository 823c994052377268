// The print preview on real windows: its print key by kind, captions by
// document and title list, the level limit, loading under the progress
// window without taking the user's keys, paging between documents, the
// zoom field, the wheel, printing into a PDF (one document, several after
// the question, cancelled, or handed to event 490), the close box, the
// frame's place kept, and pictures of the preview at 100 and 200 % and of
// a search hit.
#include "tests/print/preview_fixture.h"

#include <filesystem>

#include "plat/control.h"
#include "plat/test_seam.h"
#include "print/preview/prev_docs.h"
#include "print/preview/prev_search.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_text.h"
#include "runtime/channel_printer.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/print_settings.h"
#include "tests/support/pdf_tools.h"

namespace preview_test {
namespace {

using namespace wolm;

// Relies on the function keys having consecutive codes from key_f1 on.
constexpr int key_f2 = key_f1 + 1, key_f3 = key_f1 + 2, key_f4 = key_f1 + 3;

std::string title() { return plat::window_title(prev_frame.frame); }

// A missing button gives "-", so that it can be told from a button with an empty caption.
std::string button_text(plat::Window b) { return b == plat::no_window ? "-" : plat::control_text(b); }

void save(const std::string& name)
{
    // Pending messages are handled first, so that the picture shows the window after its last
    // change and not halfway through it.
    plat::test::pump_until_idle();
    plat::test::save_png(prev_frame.frame, test_support::output_dir() + "/" + name);
}

TEST_F(PreviewRun, ThePrintKeyByKindAndTheCaptions)
{
    // The braces nest as documents, pages and lines: here one document with one page of one line.
    const std::string one = recording({{{"Seite 1"}}});
    struct row {
        int kind;
        const char* button;
    };
    int search_left_with_print = -1;
    // Kind 12 gives F12, and 5 and 6 give F5 and F6 further down. The other kinds tried here,
    // among them -1, 25 and 2 to 4, fall back to F1, and 0 leaves the button out.
    for (const row& r : {row{3, "F1=&Drucken"}, row{2, "F1=&Drucken"}, row{4, "F1=&Drucken"}, row{25, "F1=&Drucken"},
                         row{-1, "F1=&Drucken"}, row{12, "F12=&Drucken"}, row{0, "-"}}) {
        std::string seen, caption;
        int search_left = 0;
        // Steps are registered before the call because __prev_run returns only once the preview is
        // left. The last step therefore has to type Escape or otherwise close it, and the
        // variables it captures must live until the call is back.
        then([&] {
            seen = button_text(prev_frame.print_button);
            caption = title();
            search_left = plat::window_rect(prev_frame.search_button).left;
            keys({key_escape});
        });
        EXPECT_EQ(__prev_run(one, r.kind), 0) << r.kind;
        EXPECT_EQ(seen, r.button) << r.kind;
        EXPECT_EQ(caption, "Dokument 1") << r.kind;
        // The first row, which has a print button, sets the reference. The last row has none, so
        // it proves that the search button does not move into the gap.
        if (search_left_with_print < 0)
            search_left_with_print = search_left;
        EXPECT_EQ(search_left, search_left_with_print) << "the search button keeps its place";
    }
    // The program's entry: the printer back to the default, the kind kept.
    std::string shown_button;
    then([&] {
        shown_button = button_text(prev_frame.print_button);
        keys({key_escape});
    });
    {
        const pool_frame frame;
        EXPECT_EQ(__prev_show_file(__str_temp(one.c_str()), 6), 0);
    }
    EXPECT_EQ(shown_button, "F6=&Drucken");
    EXPECT_EQ(print_settings.preview_kind, 6);
    EXPECT_EQ(printer_name, "prn");

    // Kind 0: F1 prints nothing; kind 3 prints with F1 (the dialog cancelled).
    then([] { keys({key_f1, key_escape}); });
    EXPECT_EQ(__prev_run(one, 0), 0);
    // The dialog records add up over the runs: none after kind 0, one after kind 3.
    EXPECT_TRUE(plat::test::dialog_records().empty());
    then([] { keys({key_f1, key_escape}); });
    EXPECT_EQ(__prev_run(one, 3), 0);
    EXPECT_EQ(plat::test::dialog_records().size(), 1u);

    // The program's name, two documents, a title list.
    ch_print_document = "Vestrana";
    std::string caption;
    then([&] {
        caption = title();
        keys({key_escape});
    });
    __prev_run(one, 1);
    EXPECT_EQ(caption, "Dokument 1 (Vestrana)");
    // With this name the caption carries no parentheses, which the whole-string comparisons below
    // depend on.
    ch_print_document = "WOLM";
    const std::string two = recording({{{"erstes"}}, {{"zweites"}}});
    std::string first, second;
    std::string next_enabled;
    then([&] {
        first = title();
        // Two digits are noted for each document, next before back: "10" on the first, where only
        // next is enabled, and "01" on the second. Together they make "1001".
        next_enabled = std::to_string(plat::is_enabled(prev_frame.next_button)) +
                       std::to_string(plat::is_enabled(prev_frame.back_button));
        keys({key_f3});
    });
    then([&] {
        second = title();
        next_enabled += std::to_string(plat::is_enabled(prev_frame.next_button)) +
                        std::to_string(plat::is_enabled(prev_frame.back_button));
        keys({key_escape});
    });
    __prev_run(two, 1);
    EXPECT_EQ(first, "Dokument 1 von 2");
    EXPECT_EQ(second, "Dokument 2 von 2");
    EXPECT_EQ(next_enabled, "1001");
    // The entries are matched to the documents by position and replace the whole caption, the "von
    // 2" included.
    print_settings.preview_title_list = "Antrag;Anlage";
    then([&] {
        first = title();
        keys({key_f3});
    });
    then([&] {
        second = title();
        keys({key_escape});
    });
    __prev_run(two, 1);
    EXPECT_EQ(first, "Antrag");
    EXPECT_EQ(second, "Anlage");
    // The list is a global setting and is taken back, so that it does not title other documents.
    print_settings.preview_title_list.clear();
}

TEST_F(PreviewRun, TheLevelLimitAndTheLoader)
{
    const int level = current_level;
    current_level = 63;
    // The file does not exist, yet the answer is the level error and not prev_file_missing. That
    // shows the level is checked first.
    EXPECT_EQ(__prev_run(dir.file("fehlt.dat"), 1), prev_level_too_deep);  // the file is not even read
    current_level = level;
    EXPECT_EQ(__prev_run(dir.file("fehlt.dat"), 1), prev_file_missing);
    EXPECT_EQ(__prev_run(recording({{}}), 1), prev_no_page);
    // Runs that fail have to leave the level as they found it.
    EXPECT_EQ(current_level, level);

    // Larger than 512000 bytes: read under the progress window; a key typed
    // meanwhile is the preview's first key.
    static std::string shown_while_loading;
    // The sink is a plain function pointer, so its lambda cannot capture. What it reads and writes
    // is static for that reason.
    static msg_sink_fn before = nullptr;
    before = msg_set_sink([](int kind, const char* text) {
        // This message arrives while the file is being read, when the current level is the
        // progress window's, so its title can be taken here. For the smaller file the title stays
        // empty.
        if (std::string(text) == "Dokument 1" && current_level > 0)
            shown_while_loading = plat::window_title(levels[current_level].window);
        if (before)
            before(kind, text);
    });
    // The two sizes lie on either side of the limit: 512000 bytes are read without the progress
    // window, one byte more with it.
    for (long long size : {512000LL, 512001LL}) {
        std::string text = "@S 0 0 1440 1440 -1\n@N 11906 16838 1 0\n";
        const std::string filler = "@R 0 0 10 10 255 255 255 \n";
        // The loop stops while at least one byte is still free, so the line added after it always
        // has room for its line end. For 512000 the header's 39 bytes and 19690 fillers of 26 make
        // 511979, which leaves 20 "x" and the line end. That line does not begin with "@" and adds
        // no record.
        while (static_cast<long long>(text.size() + filler.size()) < size)
            text += filler;
        text += std::string(static_cast<std::size_t>(size - static_cast<long long>(text.size()) - 1), 'x') + "\n";
        const std::string path = dir.file("gross.dat");
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(size));
        shown_while_loading.clear();
        keys({key_escape});  // typed before the preview shows
        bool waited = false;
        // A way out in case the early Escape is lost: after 40 ticks a second one ends the
        // preview, so the test fails through waited instead of hanging.
        script.push_back({[] { return ticks > 40; },
                          [&] {
                              waited = true;
                              keys({key_escape});
                          }});
        EXPECT_EQ(__prev_run(path, 1), 0);
        EXPECT_FALSE(waited) << "the key typed while loading was lost";
        // The way out was not used and refers to waited, which ends with this pass of the loop, so
        // it must not stay in the script.
        script.clear();
        EXPECT_EQ(shown_while_loading, size > 512000 ? "Druckvorschau" : "") << size;
        // The next pass counts its 40 ticks from zero again.
        ticks = 0;
    }
    // Puts the former sink back, to which the one above passed every message on.
    msg_set_sink(before);
}

TEST_F(PreviewRun, DocumentsZoomAndWheel)
{
    const std::string three = recording({{{"eins"}}, {{"zwei"}}, {{"drei"}, {"drei b"}}});
    // Document indexes counted from 0, noted at the start of the first four steps. F4 on the first
    // leaves 0, two F3 lead to 2, and F3 on the last leaves 2, hence 0, 0, 2, 2.
    std::vector<int> shown;
    auto note = [&] { shown.push_back(prev_doc_table.current); };
    then([&] {
        note();
        keys({key_f4});  // on the first document: stays there
    });
    then([&] {
        note();
        keys({key_f3, key_f3});
    });
    then([&] {
        note();
        keys({key_f3});  // on the last: stays
    });
    // The wheel: up at the top does nothing, down moves one step.
    double after_up = -1, after_down = -1;
    then([&] {
        note();
        const plat::Window area = prev_display_window;
        plat::test::wheel(area, 50, 50, 1);
        // The wheel's message has to be handled before the position is read.
        plat::test::pump_until_idle();
        after_up = prev_view.pos_y;
        plat::test::wheel(area, 50, 50, -1);
        plat::test::pump_until_idle();
        after_down = prev_view.pos_y;
        // Moves further down than one step, so that the zoom has a position above 1 to scale.
        keys({key_page_down});
    });
    // "150 %" chosen from the list: the page area is made again at 150 %
    // with the same place at its top left.
    double before_zoom = 0;
    then([&] {
        before_zoom = prev_view.pos_y;
        const plat::Window zoom = prev_frame.zoom_field;
        plat::control_set_text(zoom, "150 %");
        // Setting the text alone is not a choice from the list. The two notifications that follow
        // are those a combo box sends when an entry is picked and the list closes.
        plat::send_message(prev_frame.frame, plat::msg::command,
                           plat::msg::make_wparam(prev_id_zoom, plat::notify_combo_selchange), zoom);
        plat::send_message(prev_frame.frame, plat::msg::command,
                           plat::msg::make_wparam(prev_id_zoom, plat::notify_combo_closeup), zoom);
    });
    double after_zoom = 0;
    std::string field_after;
    then([&] {
        after_zoom = prev_view.pos_y;
        // "abc" typed and Return in the field: 100 %.
        const plat::Window zoom = prev_frame.zoom_field;
        // Tells the frame that the field has the focus, so that the Return typed below counts for
        // the field.
        plat::send_message(prev_frame.frame, plat::msg::command,
                           plat::msg::make_wparam(prev_id_zoom, plat::notify_combo_setfocus), zoom);
        plat::control_set_text(zoom, "abc");
        keys({key_return});
    });
    then([&] {
        field_after = plat::control_text(prev_frame.zoom_field);
        keys({key_escape});
    });
    EXPECT_EQ(__prev_run(three, 1), 0);
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 2, 2}));
    EXPECT_EQ(after_up, 0);
    EXPECT_EQ(after_down, 1);
    EXPECT_GT(before_zoom, 1);
    // Positions grow with the zoom: the same place on the page lies 1.5 times as far down at 150 %
    // as at 100 %.
    EXPECT_DOUBLE_EQ(after_zoom, before_zoom * 1.5);
    // The zoom was 150 % before, so 100 % comes from the unreadable entry and is not a value left
    // over. It is stored in the settings as well.
    EXPECT_EQ(field_after, "100 %");
    EXPECT_EQ(ini_settings.zoom, 100);
}

TEST_F(PreviewRun, PrintingFromThePreview)
{
    // One document: printed into a PDF; left, the preview answers 1.
    const std::string one = recording({{{"Rechnung Muster"}}});
    const std::string pdf_one = dir.file("eins.pdf");
    // The answer is queued before the run, since the dialog opens inside it. Escape has a step of
    // its own, so that it is typed after the printing.
    plat::test::queue_dialog_answer(pdf(pdf_one));
    then([] { keys({key_f1}); });
    then([] { keys({key_escape}); });
    EXPECT_EQ(__prev_run(one, 1), 1);
    EXPECT_NE(test_support::pdf_text(pdf_one).find("Rechnung Muster"), std::string::npos);

    // The print dialog cancelled: 0.
    plat::test::queue_dialog_answer(pdf(""));
    then([] { keys({key_f1, key_escape}); });
    EXPECT_EQ(__prev_run(one, 1), 0);

    // Several documents: the question; "A&lle Dokumente" prints both.
    const std::string two = recording({{{"Blatt eins"}}, {{"Blatt zwei"}}});
    const std::string pdf_all = dir.file("alle.pdf");
    plat::test::queue_dialog_answer(pdf(pdf_all));
    std::string asked;
    then([] { keys({key_f1}); });
    // Waits until a level other than the preview's is current and the key queue is empty. By then
    // F1 has been used up and the question is open, so the arrow key and Return reach the question
    // and not the preview.
    script.push_back({[] { return levels[current_level].kind != level_kind::preview && key_queued() == 0; },
                      [&] {
                          asked = plat::window_title(levels[current_level].window);
                          keys({key_right, key_return});  // from "&Dokument 1" to "A&lle Dokumente"
                      }});
    then([] { keys({key_escape}); });
    EXPECT_EQ(__prev_run(two, 1), 1);
    EXPECT_EQ(asked, "Drucken");
    // One file holds both documents, so "all" prints them as a single job.
    const std::string both = test_support::pdf_text(pdf_all);
    EXPECT_NE(both.find("Blatt eins"), std::string::npos);
    EXPECT_NE(both.find("Blatt zwei"), std::string::npos);

    // Event 490 registered: its routine prints instead, and is told the file.
    static int calls = 0;
    event_handlers[event_preview_print] = [](int) { ++calls; };
    event_arguments[event_preview_print] = 7;
    // Earlier runs have left dialog records, so the count is taken now and must be the same
    // afterwards.
    const std::size_t dialogs = plat::test::dialog_records().size();
    then([] { keys({key_f1, key_escape}); });
    // The routine does the printing, so the preview itself has printed nothing and answers 0
    // although F1 was typed.
    EXPECT_EQ(__prev_run(one, 1), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(print_settings.recorder_file_name, one);
    EXPECT_EQ(plat::test::dialog_records().size(), dialogs);
    // The handler table is global, so the entry is taken out again. Otherwise F1 would go on
    // calling this routine in place of the print dialog.
    event_handlers[event_preview_print] = nullptr;
    event_arguments[event_preview_print] = 0;
}

TEST_F(PreviewRun, TheCloseBoxAndTheFramesPlace)
{
    const std::string one = recording({{{"Platz"}}});
    plat::rect moved;
    then([&] {
        // Resized by the user: stored; the close box ends the preview.
        const plat::rect r = plat::window_rect(prev_frame.frame);
        // The place is shifted and the size set to fixed values, so that a preview reopening at
        // its former place would be noticed.
        plat::move_window(prev_frame.frame, r.left + 10, r.top + 5, 500, 400);
        plat::test::pump_until_idle();
        // The place is read back from the window after its messages are handled. The second run is
        // compared with where the frame really stood.
        moved = plat::window_rect(prev_frame.frame);
        plat::test::close_request(prev_frame.frame);
    });
    // The close box answers 0, as Escape does when nothing was printed.
    EXPECT_EQ(__prev_run(one, 1), 0);
    EXPECT_EQ(ini_settings.preview_size_x, 500);
    EXPECT_EQ(ini_settings.preview_size_y, 400);
    plat::rect reopened;
    then([&] {
        reopened = plat::window_rect(prev_frame.frame);
        keys({key_escape});
    });
    __prev_run(one, 1);
    EXPECT_EQ(reopened.left, moved.left);
    EXPECT_EQ(reopened.top, moved.top);
    EXPECT_EQ(reopened.width(), 500);
    EXPECT_EQ(reopened.height(), 400);
}

TEST_F(PreviewRun, PicturesAt100And200PercentAndOfASearchHit)
{
    std::vector<std::vector<std::string>> pages;
    // Each page has 15 lines: a heading, an empty line, the page number and twelve positions. The
    // amounts are multiples of 17 with ",50" added, so position 12 reads "204,50 EUR".
    for (int p = 1; p <= 2; ++p) {
        std::vector<std::string> lines = {"Beihilfeantrag", "", "Seite " + std::to_string(p)};
        for (int i = 1; i <= 12; ++i)
            lines.push_back("Position " + std::to_string(i) + "   Arztrechnung Muster   " + std::to_string(i * 17) +
                            ",50 EUR");
        pages.push_back(lines);
    }
    const std::string file = recording({pages});
    then([] {
        save("preview_100.png");
        plat::control_set_text(prev_frame.zoom_field, "200 %");
        plat::send_message(prev_frame.frame, plat::msg::command,
                           plat::msg::make_wparam(prev_id_zoom, plat::notify_combo_selchange), prev_frame.zoom_field);
        plat::send_message(prev_frame.frame, plat::msg::command,
                           plat::msg::make_wparam(prev_id_zoom, plat::notify_combo_closeup), prev_frame.zoom_field);
    });
    // A step of its own, so that the picture is taken after the page area has been made again at
    // 200 %. F2 then opens the search dialog.
    then([] {
        save("preview_200.png");
        keys({key_f2});
    });
    // The search dialog: "muster" typed, searched twice (the second hit is
    // marked), the dialog left.
    bool hit_marked = false, mark_gone = false;
    // True once the dialog is the current level and has used up its keys. Used before each of the
    // three steps below, it keeps a Return from being typed before the previous search is done.
    auto dialog_waits = [] { return levels[current_level].kind != level_kind::preview && key_queued() == 0; };
    script.push_back({dialog_waits, [] {
                          for (char c : std::string("muster"))
                              keys({c});
                          keys({key_tab, key_return});
                      }});
    script.push_back({dialog_waits, [] { keys({key_return}); }});
    script.push_back({dialog_waits, [&] {
                          // "muster" finds "Muster", so case does not matter. Each position line
                          // holds the word once, which puts the second hit on "Position 2" of the
                          // first page. hit_record is an index into all the page's records, not
                          // only its lines of text: that line is the fifth, the record has index
                          // 7.
                          hit_marked = prev_doc_table.shown()->hit_page == 0 &&
                                       prev_doc_table.shown()->pages[0]->hit_record == 7;  // "Position 2": the second hit
                          save("preview_search_hit.png");
                          keys({abort_key});  // the dialog's way out
                      }});
    // Back in the preview, leaving the dialog must have cleared both the document's hit page and
    // the marked range on the page.
    then([&] {
        mark_gone = prev_doc_table.shown()->hit_page < 0 && prev_doc_table.shown()->pages[0]->hit_end == 0;
        keys({key_escape});
    });
    // The preview opens at the stored zoom, so the first picture needs 100 here. The 200 chosen
    // during the run is stored in turn.
    ini_settings.zoom = 100;
    EXPECT_EQ(__prev_run(file, 1), 0);
    EXPECT_TRUE(hit_marked);
    EXPECT_TRUE(mark_gone);
    EXPECT_EQ(ini_settings.zoom, 200);
}

TEST_F(PreviewRun, ARecordedPrintShowsWhenItsJobCloses)
{
    // The program prints with the preview on: the job records, and closing
    // it shows the recording; printed from there, the preview answers 1.
    print_settings.print_preview = 1;
    print_settings.preview_kind = 5;
    // The job gets a fake device, so no real printer is needed.
    prn_device_factory = print_test::make_fake;
    lprint();
    const std::string text = "Vorschau eines Drucks";
    __win_outpri(lprint_handle, text.data(), static_cast<int>(text.size()));
    // The name is copied while the job is open, because the check that the file is gone needs it
    // after closing.
    const std::string recording_file = rec_temp_name;
    std::string shown, button;
    then([&] {
        const prev_page& p = *prev_doc_table.shown()->pages[0];
        // Takes the records that begin with "@T", not those that merely contain it. If there are
        // several, the last one stays.
        for (const std::string& r : p.records)
            if (r.rfind("@T", 0) == 0)
                shown = r;
        button = button_text(prev_frame.print_button);
        keys({key_escape});
    });
    // Closing the job runs the preview and returns when it is left, so the step had to be
    // registered before this call.
    prn_close_lprint();
    // The record holds numbers in front of its text, so the text is searched for and not compared
    // as a whole.
    EXPECT_NE(shown.find("Vorschau eines Drucks"), std::string::npos) << shown;
    EXPECT_EQ(button, "F5=&Drucken");
    EXPECT_FALSE(std::filesystem::exists(recording_file)) << "the recording is deleted";
    EXPECT_EQ(rec_active, 0);
}

} // namespace
} // namespace preview_test
