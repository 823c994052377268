// The key bar on a real main window: clicks deliver the button's function
// key through the key queue, a release off the button delivers nothing, and
// a picture of the main window with its bar.
#include <gtest/gtest.h>

#include <string>

#include "plat/backing.h"
#include "plat/dc.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/dc_sys_colour.h"
#include "plat/window_capture.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/key_slots.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "win/font_classes.h"
#include "win/keybar_bind.h"
#include "win/keybar_hint_window.h"
#include "win/keybar_mouse.h"
#include "win/keybar_paint.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/look_colours.h"
#include "win/paint_level.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

using namespace wolm;

// A global because the beep function takes no argument through which a fixture could be reached.
// SetUp sets it back to zero for every test.
int beeps = 0;
void count_beep() { ++beeps; }

intptr_t main_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    // The order matters: the background fills the whole window, then the window's own content is
    // painted, and the key bar comes last so that nothing covers it.
    if (m == plat::msg::paint) {
        plat::Dc dc = plat::Dc::for_window(w);
        dc.fill_rect({0, 0, dc.width(), dc.height()}, look.main_background);
        win_paint_handler(0, w);
        fk_paint_all(dc);
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

// SetUp copies this into keybar_button_width, so the positions worked out in the tests and the
// bar's own layout rest on the same number.
constexpr int button = 30;

class KeybarMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before every test, but the static makes the class register only once in the
        // process.
        static bool registered = plat::register_class("keybar_test_main", main_proc, 0);
        (void)registered;
        str_pool_init();
        ini_settings_reset();
        con_colours_reset();
        win_gui_colours_reset();
        __win_create_look_brushes();
        cell_height = 16;
        cell_width = 8;
        keybar_button_width = button;
        keybar_height = button + 8;
        plat::create_params p;
        p.class_name = "keybar_test_main";
        p.style = plat::ws_visible | plat::ws_overlapped;
        // 24 buttons of 30 pixels and the 52 pixels of __fk_bar_width() make 772, so the bar fills
        // the width and no margin shifts the buttons.
        p.width = 24 * button + 52;
        p.height = keybar_height + 24 * 17;
        main = plat::create_window(p);
        ASSERT_NE(main, plat::no_window);
        // Needs the window just created. The level stack, the key queues and the bar are shared by
        // the whole process, so they are put back to a known state for each test.
        win_stack_reset(main);
        __win_fonts_create(16, 8, 0);
        fk_prepare_slots(fk_builtin_function_keys);
        fk_bar_init();
        for (int i = 0; i < fk_key_count; ++i) {
            routines[i] = 0;
            // Null entries let TearDown free the whole array whether or not a test defined keys;
            // free does nothing with null.
            texts[i] = nullptr;
        }
        app_active = 1;
        key_queue.main.count = 0;
        key_queue.priority.count = 0;
        beeps = 0;
        // The former beep function is kept so that TearDown can put it back; otherwise later tests
        // would go on counting here.
        previous_beep = msg_set_beep(count_beep);
        // The texts go in before the refresh, which brings the bar's slots in line with them. A
        // test that defines keys later has to repeat both calls in this order.
        __fk_set_texts(0, 0, texts);
        __fk_refresh_bar(0);
    }
    void TearDown() override
    {
        for (char*& t : texts) {
            std::free(t);
            t = nullptr;
        }
        msg_set_beep(previous_beep);
        fk_bar_init();
        win_fonts_free();
        plat::destroy_window(main);
        key_queue.main.count = 0;
    }
    static int centre_x(int slot) { return __fk_button_left(slot) + button / 2; }
    // The buttons start 4 pixels below the top of the bar, so their middle is at y = 19, well
    // inside the bar's height of 38.
    static constexpr int centre_y = 4 + button / 2;
    plat::Window main = plat::no_window;
    beep_fn previous_beep = nullptr;
    int routines[fk_key_count];
    char* texts[fk_key_count];
};

TEST_F(KeybarMouse, ButtonsSitInFourGroupsNinePixelsApart)
{
    EXPECT_EQ(__fk_bar_width(), 52);
    const int margin = 0;  // the window is exactly as wide as the bar
    EXPECT_EQ(__fk_button_left(1), margin + 2);
    EXPECT_EQ(__fk_button_left(4), margin + 3 * button + 2);
    // A gap of 9 pixels follows each of the first three groups of four: slot 5 starts at 4 * 30 +
    // 2 + 9 = 131 and slot 13, after three gaps, at 389. Slots 13 to 24 form one group, so slot 24
    // has the same 27 pixels of gaps.
    EXPECT_EQ(__fk_button_left(5), margin + 4 * button + 2 + 9);
    EXPECT_EQ(__fk_button_left(13), margin + 12 * button + 2 + 27);
    EXPECT_EQ(__fk_button_left(24), margin + 23 * button + 2 + 27);
}

TEST_F(KeybarMouse, PressDragOffAndBackThenReleaseDeliversTheKey)
{
    ASSERT_EQ(__fk_mouse_down(centre_x(5), centre_y), 1);
    // press is 1 while the button is held with the mouse on it, 2 while it is held with the mouse
    // elsewhere, and 0 when no press is going on.
    EXPECT_EQ(fk_bar[5].press, 1);
    // y = 200 lies below the bar, which is 38 pixels high. The press is kept and not dropped, so
    // moving back can take it up again.
    __fk_mouse_move(centre_x(5), 200);  // off the bar
    EXPECT_EQ(fk_bar[5].press, 2);
    __fk_mouse_move(centre_x(6), centre_y);  // on another button: still released
    EXPECT_EQ(fk_bar[5].press, 2);
    __fk_mouse_move(centre_x(5) + 3, centre_y);
    EXPECT_EQ(fk_bar[5].press, 1);
    EXPECT_EQ(__fk_mouse_up(centre_x(5) + 3, centre_y), 1);
    EXPECT_EQ(fk_bar[5].press, 0);
    EXPECT_EQ(__key_pop(), 1063);  // F5 itself
    // The press and the moves must have queued nothing themselves; the release alone delivers one
    // key.
    EXPECT_EQ(key_queued(), 0);

    // Shift+F12 on slot 24 comes back as its own key too.
    __fk_mouse_down(centre_x(24), centre_y);
    __fk_mouse_up(centre_x(24), centre_y);
    EXPECT_EQ(__key_pop(), 1136);
}

TEST_F(KeybarMouse, ReleasingOffTheButtonOrOnADialogLevelDeliversNothing)
{
    __fk_mouse_down(centre_x(5), centre_y);
    __fk_mouse_move(centre_x(5), 200);
    // The 0 says that no key was delivered. The press ends all the same, as the loop below checks
    // for every slot.
    EXPECT_EQ(__fk_mouse_up(centre_x(5), 200), 0);
    __fk_mouse_down(centre_x(5), centre_y);
    EXPECT_EQ(__fk_mouse_up(centre_x(6), centre_y), 0);  // released on a neighbour
    EXPECT_EQ(key_queued(), 0);
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        EXPECT_EQ(fk_bar[slot].press, 0);
    EXPECT_EQ(__fk_mouse_down(10, 300), 0);  // below the bar

    // A common dialog stands on the stack: the click is refused with a beep.
    levels[current_level].kind = level_kind::common_dialog;
    // The press counts as handled and returns 1 although it is refused. Since no button went down,
    // the release finds nothing to deliver and returns 0, and the beep sounds once for the pair.
    EXPECT_EQ(__fk_mouse_down(centre_x(3), centre_y), 1);
    EXPECT_EQ(__fk_mouse_up(centre_x(3), centre_y), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(key_queued(), 0);
    levels[current_level].kind = level_kind::ordinary;
}

// A hint with umlauts shows them: its picture is the program text drawn in
// the hint font, converted once on its way to the screen.
TEST_F(KeybarMouse, HintShowsItsUmlauts)
{
    const std::string text = "\x8E" "ndern Bildschirmfarben";  // "Ändern" in the program's code page
    fk_hint_window_show(3, text);
    const plat::Window hint = fk_hint_window();
    ASSERT_NE(hint, plat::no_window);
    // Lets the waiting paint messages through first; a capture taken earlier could miss the text.
    plat::test::pump_until_idle();
    plat::pixel_image shown;
    ASSERT_TRUE(plat::capture_window(hint, shown));

    // Draws the hint a second time by hand, with background, black frame, font and text colour.
    // The null brush keeps the frame from filling the inside.
    plat::pixel_image expected;
    expected.resize(shown.width, shown.height);
    plat::Dc dc = plat::Dc::for_image(expected);
    dc.fill_rect({0, 0, shown.width, shown.height}, plat::system_colour(plat::sys_colour::info_background));
    dc.set_pen(plat::make_rgb(0, 0, 0));
    dc.set_null_brush();
    dc.rectangle({0, 0, shown.width, shown.height});
    dc.select_font(tooltip_font);
    dc.set_bk_mode(plat::bk_mode::transparent);
    dc.set_text_colour(plat::system_colour(plat::sys_colour::info_text));
    dc.text_out((shown.width - dc.text_width(text)) / 2, 2, text);
    // One pixel of frame on either side of the text, so the centred text above starts at x = 1.
    EXPECT_EQ(shown.width, dc.text_width(text) + 2);
    int differing = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            differing += shown.at(x, y) != expected.at(x, y) ? 1 : 0;
    // No tolerance: a single wrong glyph, such as an umlaut converted twice, makes some pixels
    // differ.
    EXPECT_EQ(differing, 0);
    fk_hint_window_close();
}

TEST_F(KeybarMouse, HoverRaisesFlatButtonsOnlyWhenTheyAreFlat)
{
    __fk_hit_test(0, centre_x(3), centre_y);
    EXPECT_EQ(fk_hover_slot, 3);
    // Style 0 is the raised look and 1 the flat one. Hovering raises the button, and leaving it
    // makes it flat again.
    EXPECT_EQ(fk_bar[3].style, 0);
    EXPECT_EQ(fk_hint_text, std::string(" Bl\x84ttern in Datei vorw\x84rts "));
    const plat::Window hint = fk_hint_window();
    ASSERT_NE(hint, plat::no_window);
    EXPECT_EQ(plat::window_parent(hint), main);
    EXPECT_TRUE(plat::is_visible(hint));
    // -1 stands for the mouse having left the bar: the hint window is destroyed, not just hidden,
    // and the hover slot goes back to 0.
    __fk_hit_test(-1, 0, 0);
    EXPECT_FALSE(plat::window_exists(hint));
    EXPECT_EQ(fk_hover_slot, 0);
    EXPECT_EQ(fk_bar[3].style, 1);
    EXPECT_EQ(fk_hint_slot, -1);

    // With this setting off the buttons are raised all the time after the refresh, so hovering has
    // nothing to raise and records no slot.
    ini_settings.grayicons = 0;
    __fk_refresh_bar(6);
    __fk_hit_test(0, centre_x(3), centre_y);
    EXPECT_EQ(fk_hover_slot, 0);
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        EXPECT_EQ(fk_bar[slot].style, 0) << slot;
}

TEST_F(KeybarMouse, PaintedBarShowsIconsAndLabels)
{
    // A text starting with @ names an icon file up to the comma, followed by the label. Slot 10
    // therefore gets an icon, while slot 11 has only its label.
    __fk_define_key(10, routines, texts, 77, "@hilfe.ico,Hilfe");
    __fk_define_key(11, routines, texts, 78, "Drucken");
    __fk_define_key(36, routines, texts, 79, "Vertrag bearbeiten");
    __fk_set_texts(0, 0, texts);
    __fk_refresh_bar(0);
    EXPECT_TRUE(fk_bar[10].has_icon);
    EXPECT_FALSE(fk_bar[11].has_icon);
    // Sets up both special looks in one picture: F5 pressed and F1 raised by hovering. Neither is
    // released before the painting, or the edges checked at the end would be gone.
    __fk_mouse_down(centre_x(5), centre_y);   // F5 held down
    __fk_hit_test(0, centre_x(1), centre_y);  // F1 raised under the mouse
    // Painting happens only in main_proc, so the window is invalidated and the messages pumped
    // before the backing picture is read.
    plat::invalidate_window(main);
    plat::test::pump_until_idle();

    const plat::pixel_image& image = *plat::backing_of(main);
    const plat::colour face = look.button_face_brush;
    // An empty flat slot is plain button face; an icon slot is not.
    auto differs = [&](int slot) {
        int n = 0;
        for (int y = 6; y < 4 + button - 2; ++y)
            for (int x = __fk_button_left(slot) + 2; x < __fk_button_left(slot) + button - 2; ++x)
                n += image.at(x, y) != face;
        return n;
    };
    EXPECT_EQ(differs(2), 0);
    // Lower bounds rather than exact counts, because how many pixels an icon or a label covers
    // depends on the picture and the font.
    EXPECT_GT(differs(3), 20);
    EXPECT_GT(differs(10), 20);
    EXPECT_GT(differs(11), 5);
    // The raised F1 has its black right edge, the pressed F5 its black top edge.
    EXPECT_EQ(image.at(__fk_button_left(1) + button - 1, 4 + button / 2), plat::make_rgb(0, 0, 0));
    EXPECT_EQ(image.at(__fk_button_left(5) + button / 2, 4), plat::make_rgb(0, 0, 0));
    // Goes to the shared output directory, not a temporary one, so the picture can be looked at
    // after the run.
    EXPECT_TRUE(plat::test::save_png(main, test_support::output_dir() + "/keybar_main_window.png"));
}

} // namespace
