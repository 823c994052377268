// The message dialog on real windows: buttons chosen by keys, accelerator
// letters and clicks, the abort key only where allowed, the switched-off
// editor functions, the error box, and a picture of a three-button question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/edit_field.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "mask/msg_box_error.h"
#include "mask/rt_mask_registry.h"
#include "plat/test_seam.h"
#include "plat/window_capture.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_output.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"
#include "tests/mask/mask_windows.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/temp_dir.h"
#include "win/gobj_ops.h"
#include "win/gobj_paint.h"
#include "win/gobj_table.h"
#include "win/grid_paint_text.h"
#include "win/win_grid.h"
#include "win/gr_paint_list.h"
#include "runtime/key_slots.h"
#include "win/keybar_bind.h"
#include "win/keybar_paint.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/menu_select.h"
#include "win/paint_screen_bridge.h"
#include "win/paint_text_state.h"
#include "win/win_close.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

// Keys come from the key queue; the first read runs the test's look at the
// open dialog. Running out of keys fails the test and presses the focused
// button, so the dialog ends instead of waiting for a user.
std::function<void()> on_first_key;
int reads = 0;
int empty_reads = 0;

int scripted_key()
{
    if (reads++ == 0 && on_first_key)
        on_first_key();
    if (key_queued() == 0) {
        if (empty_reads++ == 0)
            ADD_FAILURE() << "the dialog wants a key but the script has none left";
        return key_return;
    }
    return __key_pop();
}

struct text_arg {
    std::string s;
    str_obj o;
    explicit text_arg(std::string text) : s(std::move(text))
    {
        o.data = s.data();
        o.len = static_cast<int32_t>(s.size());
        o.capacity = o.len;
    }
    const str_obj* get() const { return &o; }
};

class MsgBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        mask_windows::reset_state();
        msg_set_sink([](int, const char*) {});
        ASSERT_TRUE(mask_windows::start_windows());
        mask_hooks.read_key = scripted_key;
        mask_windows::print_to_screen_only(screen_ops);
        on_first_key = nullptr;
        reads = empty_reads = 0;
        for (int& e : editor_key_enabled)
            e = 1;
    }
    void TearDown() override
    {
        mask_hooks = {};
        on_first_key = nullptr;
        print_set_target(nullptr);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        msg_hooks.error_box = nullptr;
        key_queue.main.count = key_queue.priority.count = 0;
    }

    print_target_ops screen_ops{};

    void keys(std::initializer_list<int> codes)
    {
        for (int k : codes)
            key_push_code(k);
    }

    // The application's standard question with the given captions and keys.
    int ask(const std::string& captions, int default_button, int closable, const std::string& text = "Soll der Datensatz gel\x94scht werden ?")
    {
        const text_arg title("L\x94schen"), t(text), c(captions), styles("1;2;3"), sep(";"), pic("stop.ico");
        return __msg_box(title.get(), t.get(), c.get(), styles.get(), sep.get(), pic.get(), 0, default_button, 2, 1.1, 1.5, 12, 6, 6, closable,
                         255, 0, 0, -1, -1, -1);
    }

    // Texts printed on the current level, in order.
    static std::vector<std::string> printed()
    {
        std::vector<std::string> out;
        for (paint_item* i = gr_paint_first(current_level); i; i = i->next)
            if (i->kind == paint_text)
                out.push_back(i->text);
        return out;
    }
};

TEST_F(MsgBox, KeysChooseTheButtons)
{
    struct key_case {
        std::string captions;
        int default_button;
        std::vector<int> keys;
        int result;
    };
    const key_case cases[] = {
        {"&Ja;&Nein", 2, {key_return}, 2},
        {"&Ja;&Nein", 0, {key_return}, 1},               // outside 1..N: the first
        {"&Ja;&Nein", 9, {' '}, 1},                      // Space presses too
        {"&Ja;&Nein;&Abbrechen", 1, {key_left, key_return}, 3},   // from the first to the last
        {"&Ja;&Nein;&Abbrechen", 2, {key_up, key_return}, 1},
        {"&Ja;&Nein;&Abbrechen", 2, {key_shift_tab, key_shift_tab, key_return}, 3},
        {"&Ja;&Nein;&Abbrechen", 3, {key_tab, key_return}, 1},    // from the last to the first
        {"&Ja;&Nein;&Abbrechen", 1, {key_right, key_return}, 2},
        {"&Ja;&Nein;&Abbrechen", 1, {'n'}, 2},                   // accelerator letter
        {"&Ja;&Nein;&Abbrechen", 1, {'A'}, 3},
        {"", 1, {key_return}, 1},                                // one button "&OK"
        // captions too long for the buttons: widened, yet shown and chosen
        {"&Einzelpositionen bearbeiten;&Rechnung speichern;&Abbrechen", 1, {'r'}, 2},
        {"&Einzelpositionen der Rechnung bearbeiten;&Rechnung mit allen Angaben speichern;&Abbrechen", 1, {'a'}, 3},
    };
    for (const key_case& c : cases) {
        key_queue.main.count = key_queue.priority.count = 0;
        reads = empty_reads = 0;
        for (int k : c.keys)
            key_push_code(k);
        const int level = current_level, contexts = msk_live_dialogs();
        EXPECT_EQ(ask(c.captions, c.default_button, 0), c.result) << c.captions << " " << c.keys.front();
        EXPECT_EQ(current_level, level);
        EXPECT_EQ(msk_live_dialogs(), contexts);
        EXPECT_EQ(reads, static_cast<int>(c.keys.size())) << c.captions << " " << c.keys.front();
        EXPECT_EQ(empty_reads, 0);
        EXPECT_EQ(msg_box_open, 0);
    }
}

TEST_F(MsgBox, EmptyCaptionsGiveOneOkButton)
{
    int count = -1;
    std::string caption;
    on_first_key = [&] {
        const mask_dialog* d = levels[current_level].dialog;
        ASSERT_NE(d, nullptr);
        count = *d->refs.field_count;
        caption = d->tables.var[1].text->data;
    };
    keys({key_return});
    EXPECT_EQ(ask("", 1, 0), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(caption, "&OK");
}

TEST_F(MsgBox, AbortKeyOnlyWhereClosable)
{
    keys({abort_key});
    EXPECT_EQ(ask("&Ja;&Nein", 2, 1), 0);
    // Not closable: the abort key and the close box do nothing.
    key_queue.main.count = key_queue.priority.count = 0;
    reads = 0;
    bool close_box_pressed_abort = false;
    on_first_key = [&] {
        const int before = key_queued();
        plat::test::close_request(levels[current_level].window);
        plat::test::pump_until_idle();
        close_box_pressed_abort = key_queued() > before;
        keys({abort_key, key_return});
    };
    EXPECT_EQ(ask("&Ja;&Nein", 2, 0), 2);
    EXPECT_TRUE(close_box_pressed_abort);
    EXPECT_EQ(empty_reads, 0);
}

TEST_F(MsgBox, NineButtonsShowNothing)
{
    const int level = current_level;
    EXPECT_EQ(ask("1;2;3;4;5;6;7;8;9", 1, 0), msg_box_too_many);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(current_level, level);
    EXPECT_EQ(msg_box_open, 0);
    EXPECT_EQ(editor_key_enabled[1], 1);
}

TEST_F(MsgBox, OneLineLayoutOnTheScreen)
{
    int rows = 0;
    std::vector<std::string> texts;
    std::vector<int> button_rows;
    on_first_key = [&] {
        rows = levels[current_level].rows;
        texts = printed();
        for (control_node* n = levels[current_level].control_list; n; n = n->next)
            button_rows.push_back(n->row);
    };
    keys({key_return});
    ask("&Ja;&Nein", 2, 0, "Kurz");
    // The stop symbol (32 pixels) is taller than the one line: a row more.
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(texts, std::vector<std::string>{"Kurz"});
    EXPECT_EQ(button_rows, (std::vector<int>{5, 5}));
}

TEST_F(MsgBox, EditorFunctionsAreOffWhileTheDialogRuns)
{
    // The key bar with its default icons; the colour key shows (the
    // dialogue's button takes the icons of a field with the colour setting).
    fk_prepare_slots(fk_builtin_function_keys);
    fk_bar_init();
    const int kept_standard_colour = ini_settings.gr_standard_color;
    ini_settings.gr_standard_color = 0;
    char* bar_texts_in_use[fk_key_count] = {};
    app_active = 1;
    __fk_set_texts(0, 0, bar_texts_in_use);
    __fk_refresh_bar(0);
    auto icons = [] { return fk_bar[1].current + " " + fk_bar[12].current + " " + fk_bar[13].current; };
    ASSERT_EQ(icons(), "@F1.ICO @F12.ICO @F13.ICO");
    std::string inside_icons;

    mask_options.edit_fn_switches[fn_screen_colours] = 0;  // already off: stays off
    int inside_f1 = -1, inside_f12 = -1, inside_input_end = -1, inside_open = -1, inside_key_help = -1;
    on_first_key = [&] {
        inside_icons = icons();
        inside_f1 = editor_key_enabled[1];
        inside_f12 = editor_key_enabled[12];
        inside_input_end = mask_options.opt_input_end_key;
        inside_key_help = mask_options.edit_fn_switches[fn_key_help];
        inside_open = msg_box_open;
    };
    keys({key_f1, key_f12, key_return});
    EXPECT_EQ(ask("&Ja;&Nein", 1, 0), 1);  // F1 and F12 change nothing
    EXPECT_EQ(inside_f1, 0);
    EXPECT_EQ(inside_f12, 0);
    EXPECT_EQ(inside_input_end, 0);
    EXPECT_EQ(inside_key_help, 0);
    EXPECT_EQ(inside_open, 1);
    EXPECT_EQ(editor_key_enabled[1], 1);
    EXPECT_EQ(editor_key_enabled[12], 1);
    EXPECT_EQ(mask_options.opt_input_end_key, 1);
    EXPECT_EQ(mask_options.edit_fn_switches[fn_key_help], 1);
    EXPECT_EQ(mask_options.edit_fn_switches[fn_screen_colours], 0);
    EXPECT_EQ(inside_icons, "@LEER.ICO @LEER.ICO @LEER.ICO");
    EXPECT_EQ(icons(), "@F1.ICO @F12.ICO @F13.ICO");
    ini_settings.gr_standard_color = kept_standard_colour;
    fk_bar_init();
}

TEST_F(MsgBox, ErrorBoxInsideAQuestionLeavesItsKeysOff)
{
    msg_box_install();
    int between_f1 = -1, between_open = -1, inner_level = -1, outer_level = -1;
    on_first_key = [&] {
        outer_level = current_level;
        __msg_wait_return("Datensatz ist gesperrt");
        inner_level = current_level;
        between_f1 = editor_key_enabled[1];
        between_open = msg_box_open;
    };
    keys({key_return, abort_key});  // the error box's OK, then the question closed
    EXPECT_EQ(ask("&Ja;&Nein", 2, 1), 0);  // not the error box's answer
    EXPECT_EQ(inner_level, outer_level);
    EXPECT_EQ(between_f1, 0);
    EXPECT_EQ(between_open, 1);
    EXPECT_EQ(editor_key_enabled[1], 1);
    EXPECT_EQ(msg_box_open, 0);
    EXPECT_EQ(empty_reads, 0);
}

TEST_F(MsgBox, MenuCommandTidiesUpAnOpenDialog)
{
    msg_box_install();
    ASSERT_NE(menu_hooks.message_dialog_tidy, nullptr);
    int after_tidy_open = -1, after_tidy_f1 = -1;
    on_first_key = [&] {
        menu_hooks.message_dialog_tidy();
        after_tidy_open = msg_box_open;
        after_tidy_f1 = editor_key_enabled[1];
    };
    keys({key_return});
    ask("&Ja;&Nein", 1, 0);
    EXPECT_EQ(after_tidy_open, 0);
    EXPECT_EQ(after_tidy_f1, 1);
    menu_hooks.message_dialog_tidy = nullptr;
}

TEST_F(MsgBox, ClickOnAButtonChoosesIt)
{
    on_first_key = [] {
        control_node* second = levels[current_level].control_list ? levels[current_level].control_list->next : nullptr;
        ASSERT_NE(second, nullptr);
        // The buttons are drawn: the click lands on the dialog's window.
        const int at = __gobj_find(second->id);
        ASSERT_GE(at, 0);
        const int* r = gobj_table[at]->painted;
        plat::test::mouse(levels[current_level].window, r[0] + r[2] / 2, r[1] + r[3] / 2, plat::test::left,
                          plat::test::click);
        plat::test::pump_until_idle();
    };
    EXPECT_EQ(ask("&Ja;&Nein;&Abbrechen", 1, 0), 2);
    EXPECT_EQ(empty_reads, 0);
}

// The key bar's keys would act behind the dialog: a click on a button
// only beeps while it is open.
TEST_F(MsgBox, KeyBarTakesNoClickWhileTheDialogIsOpen)
{
    static int beeps = 0;
    beeps = 0;
    msg_set_beep([] { ++beeps; });
    int queued = -1;
    on_first_key = [&] {
        const int x = __fk_button_left(9) + fk_button_w / 2;
        const int y = fk_menu_bar_offset + fk_button_h / 2 + 2;
        plat::test::mouse(levels[0].window, x, y, plat::test::left, plat::test::click);
        plat::test::pump_until_idle();
        queued = key_queued();
        key_push_code(key_return);
    };
    EXPECT_EQ(ask("&Ja;&Nein", 1, 0), 1);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(fk_modal_dialogs, 0);
    msg_set_beep(nullptr);
}

TEST_F(MsgBox, ErrorBoxKeepsSemicolonsOnTheLine)
{
    msg_box_install();
    int rows = 0;
    std::vector<std::string> texts;
    std::string title;
    on_first_key = [&] {
        rows = levels[current_level].rows;
        texts = printed();
        title = plat::window_title(levels[current_level].window);
    };
    keys({abort_key, key_return});  // not closable: only the button ends it
    win_pos_col = 7;
    __msg_wait_return("Datei fehlt; bitte pr\x81" "fen");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(texts, std::vector<std::string>{"Datei fehlt; bitte pr\x81" "fen"});
    EXPECT_EQ(rows, 6);  // the text, an empty line and the button row
    EXPECT_EQ(title, " ");
    EXPECT_EQ(win_pos_col, 7);  // centred for the box, then put back
}

TEST_F(MsgBox, ALongPathIsCutIntoRowsAndWhatFollowsItIsShown)
{
    msg_box_install();
    std::vector<std::string> texts;
    on_first_key = [&] { texts = printed(); };
    keys({key_return});
    const std::string path = "/" + std::string(120, 'x') + "/ABR";
    const std::string message = "Fehler beim Lesen der Datei " + path + ": Datei oder Verzeichnis nicht gefunden";
    __msg_wait_return(message.c_str());
    std::string shown;
    for (const std::string& t : texts)
        shown += t;
    EXPECT_NE(shown.find(path + ":"), std::string::npos) << shown;
    // Every word of what follows the path is shown, in its order: the rows
    // read the whole message but for the blanks they were broken at (where
    // a row breaks depends on the font's widths).
    const auto without_blanks = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    EXPECT_EQ(without_blanks(shown), without_blanks(message));
    EXPECT_GT(texts.size(), 3u) << shown;  // the path cut into rows of its own
    // A row beside the path's pieces holds whole words.
    for (const std::string& t : texts) {
        if (t.find('x') == std::string::npos) {
            EXPECT_NE((" " + message + " ").find(" " + t + " "), std::string::npos) << t;
        }
    }
}

TEST_F(MsgBox, ErrorBoxThatCannotBeShownWaitsOnTheMessageLine)
{
    const int cols = screen_cols;
    screen_cols = 10;  // not even the OK button fits
    const int level = current_level;
    keys({'x', key_return});
    EXPECT_EQ(__msg_error_box("Kein Platz"), 1);
    screen_cols = cols;
    EXPECT_EQ(current_level, level);
    EXPECT_EQ(reads, 0);           // no dialog took keys
    EXPECT_EQ(key_queued(), 0);  // the message line waited for RETURN
    EXPECT_EQ(msg_shown, 0);       // and was cleared afterwards
}

// The question as the screen shows it, with its stop sign: a red octagon
// at its own size with the white bar across its middle.
TEST_F(MsgBox, ThreeButtonQuestionPicture)
{
    const std::string path = test_support::output_dir() + "/msg_box_three_buttons.png";
    bool saved = false;
    plat::pixel_image box;
    on_first_key = [&] {
        plat::test::pump_until_idle();
        saved = plat::test::save_png(levels[0].window, path);
        plat::capture_window(levels[0].window, box);
    };
    keys({key_return});
    EXPECT_EQ(ask("&Ja;&Nein;&Abbrechen", 2, 1,
                  "Daten wurden ge\x84ndert.;Sollen die ge\x84nderten Daten gespeichert werden ?"),
              2);
    EXPECT_TRUE(saved) << path;

    const plat::colour stop_red = plat::make_rgb(200, 20, 20);
    int left = box.width, top = box.height, right = -1, bottom = -1, reds = 0;
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            if (box.at(x, y) == stop_red) {
                ++reds;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(reds, 300) << "no stop sign in the box";
    EXPECT_EQ(right - left + 1, 25);
    EXPECT_EQ(bottom - top + 1, 25);
    EXPECT_EQ(box.at((left + right) / 2, (top + bottom) / 2), plat::make_rgb(255, 255, 255));
    EXPECT_EQ(box.at((left + right) / 2, top + 2), stop_red);
}

// Each button's caption as the screen shows it: drawn again, as the
// button paints, every line comes in one piece at its own width in the
// caption's font (not narrowed, cut, lowered or put in two lines) and
// stays inside the button. Faults, one line each.
std::vector<plat::rect> caption_pieces;
void note_piece(const plat::rect& r, bool fill)
{
    if (!fill)
        caption_pieces.push_back(r);
}

std::vector<std::string> cut_captions()
{
    std::vector<std::string> faults;
    for (control_node* n = levels[current_level].control_list; n; n = n->next) {
        const int at = __gobj_find(n->id);
        if (at < 0 || !gobj_table[at] || !gobj_table[at]->shape)
            continue;
        gr_object& o = *gobj_table[at];
        const gr_shape& s = *o.shape;
        plat::pixel_image scratch;
        scratch.resize(plat::client_width(levels[current_level].window) * 2,
                       plat::client_height(levels[current_level].window) * 2);
        plat::Dc dc = plat::Dc::for_image(scratch);
        caption_pieces.clear();
        text_piece_seen = &note_piece;
        __gobj_paint(o, &dc, cell_width, cell_height);
        text_piece_seen = nullptr;
        const plat::rect button{o.painted[0], o.painted[1], o.painted[0] + o.painted[2], o.painted[1] + o.painted[3]};
        const std::string what = "'" + s.text + "' (" + std::to_string(button.width()) + " px)";
        if (static_cast<int>(caption_pieces.size()) != s.line_count) {
            faults.push_back(what + ": " + std::to_string(caption_pieces.size()) + " pieces for " +
                             std::to_string(s.line_count) + " lines");
            continue;
        }
        for (int k = 0; k < s.line_count; ++k) {
            const plat::rect& piece = caption_pieces[static_cast<size_t>(k)];
            const std::string line = s.shown.substr(s.lines[k].start, s.lines[k].length);
            const int natural = plat::font_text_width(s.font, line);
            if (piece.width() < natural)
                faults.push_back(what + ": '" + line + "' drawn " + std::to_string(piece.width()) + " px of " +
                                 std::to_string(natural));
            if (piece.left < button.left || piece.right > button.right)
                faults.push_back(what + ": '" + line + "' outside the button");
        }
    }
    return faults;
}

struct caption_row {
    const char* captions;
    const char* styles;
    // Wider than the 12 cells asked for, on the large screen and on the
    // small one: the caption's font follows the cells' height, never lower
    // than a readable line, so 12 of the small screen's cells (9 x 16
    // pixels, fitted to its free area) hold a picture and a short word
    // only, and 12 of the large screen's (14 x 37, a font near twice as
    // high) no more.
    bool widened_on_large, widened_on_small;
};
const caption_row caption_rows[] = {
    {"&Dokument 3;A&lle Dokumente;&Abbrechen", "1;1;2", true, true},  // the preview's print question
    {"&Dokument 12;A&lle Dokumente;&Abbrechen", "1;1;2", true, true},
    {"&Ja;&Nein;&Abbrechen", "1;2;3", true, false},  // "Abbrechen" beside its cross
    {"&Ja;&Nein", "", false, false},
};

// Asks each question of the table on the screen the Qt platform was
// given; what is wrong, a line each.
std::vector<std::string> ask_every_caption_row(const char* size)
{
    std::vector<std::string> problems;
    mask_windows::reset_state();
    msg_set_sink([](int, const char*) {});
    if (!mask_windows::start_windows())
        std::exit(2);
    mask_hooks.read_key = scripted_key;
    print_target_ops ops{};
    mask_windows::print_to_screen_only(ops);
    for (const caption_row& r : caption_rows) {
        std::vector<std::string> faults;
        int width = 0;
        bool looked = false;
        on_first_key = [&] {
            looked = true;
            plat::test::pump_until_idle();
            faults = cut_captions();
            if (&r == &caption_rows[0])
                plat::test::save_png(levels[current_level].window,
                                     test_support::output_dir() + "/msg_box_captions_" + size + ".png");
            const control_node* first = levels[current_level].control_list;
            width = first ? first->width : 0;
        };
        reads = empty_reads = 0;
        key_push_code(key_return);
        const text_arg title("Drucken"), t("Welche Dokumente wollen Sie drucken ?"), c(r.captions), styles(r.styles),
            sep(";"), none("");
        __msg_box(title.get(), t.get(), c.get(), styles.get(), sep.get(), none.get(), 0, 1, 0, 1.0, 1.5, 12, 6, 0, 1,
                  -1, -1, -1, -1, -1, -1);
        const std::string where = std::string(size) + " " + r.captions + ": ";
        if (!looked)
            problems.push_back(where + "not shown");
        for (const std::string& f : faults)
            problems.push_back(where + f);
        const bool widened = std::string(size) == "800x600" ? r.widened_on_small : r.widened_on_large;
        if (widened ? width <= 12 : width != 12)
            problems.push_back(where + "buttons " + std::to_string(width) + " cells wide");
    }
    return problems;
}

// The questions' captions whole on a large and a small screen; a button
// wide enough for its caption keeps the width asked for.
TEST(MsgBoxCaptions, EveryCaptionIsShownWholeOnALargeAndASmallScreen)
{
    test_support::no_faults_on_screens(ask_every_caption_row);
}

} // namespace
