// Windows, messages and the pump on real widgets (offscreen).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plat/backing.h"
#include "plat/caret.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "plat/window_view.h"
#include "tests/support/temp_dir.h"

namespace {

struct seen {
    plat::Window w;
    unsigned message;
    uintptr_t wparam;
    intptr_t lparam;
};

// Shared by the window procedure and the tests. It grows until somebody clears it, so a test that
// counts messages clears it between its steps.
std::vector<seen> log;
// Decides whether a close message goes on to the default procedure, which destroys the window, or
// is just recorded.
bool close_destroys = false;
std::vector<plat::rect> paint_updates;

// A procedure that paints its update rectangle blue into the backing image.
intptr_t painting_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m != plat::msg::paint)
        return plat::default_proc(w, m, wp, lp);
    // The update rectangle is asked for while the paint message is being handled, and each one is
    // noted so that the tests can compare what was asked to be repainted.
    const plat::rect u = plat::paint_update_rect(w);
    paint_updates.push_back(u);
    plat::pixel_image* image = plat::backing_of(w);
    // Right and bottom are exclusive, so a rectangle from 10 to 30 covers 20 columns. Pixels lie
    // row by row, and the top byte of each is the alpha value, here opaque.
    for (int y = u.top; y < u.bottom; ++y)
        for (int x = u.left; x < u.right; ++x)
            image->pixels[static_cast<size_t>(y) * image->width + x] = 0xFF0000FFu;
    return 0;
}

// Selects the messages worth recording. Others, such as paint, come at times the tests do not
// control and would upset checks on the size or the last entry of the log.
bool interesting(unsigned m)
{
    using namespace plat::msg;
    return m == keydown || m == keyup || m == char_ || m == syskeydown || m == syschar || m == lbuttondown ||
           m == lbuttonup || m == lbuttondblclk || m == rbuttondown || m == mousewheel || m == plat::msg::close ||
           m == timer || m == destroy || m >= user;
}

// Records and answers 0 without calling the default procedure. A close request therefore leaves
// the window alive unless close_destroys is set.
intptr_t recording_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (interesting(m))
        log.push_back({w, m, wp, lp});
    if (m == plat::msg::close && close_destroys)
        return plat::default_proc(w, m, wp, lp);
    return 0;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture is set up anew for each test, but the two classes are registered once in the
        // process. They share the procedure and differ only in whether they ask for double clicks.
        static bool registered = false;
        if (!registered) {
            plat::register_class("rec", recording_proc, plat::class_dblclks);
            plat::register_class("rec_nodbl", recording_proc, 0);
            registered = true;
        }
        plat::create_params p;
        p.class_name = "rec";
        p.title = "Test";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.x = 10;
        p.y = 20;
        p.width = 300;
        p.height = 200;
        w = plat::create_window(p);
        ASSERT_NE(w, plat::no_window);
        plat::set_focus(w);
        plat::test::pump_until_idle();
        // Creating the window and giving it the focus can leave messages behind; they are pumped
        // out and thrown away so that a test starts with an empty log.
        log.clear();
        close_destroys = false;
    }
    void TearDown() override
    {
        // Several tests destroy w themselves, so this call has to put up with a window that is
        // already gone.
        plat::destroy_window(w);
        plat::test::pump_until_idle();
    }
    // Picks the recorded messages of one kind, in the order they arrived. The result is a copy, so
    // it stays usable after the log is cleared.
    std::vector<seen> only(unsigned m)
    {
        std::vector<seen> r;
        for (const seen& s : log)
            if (s.message == m)
                r.push_back(s);
        return r;
    }
    plat::Window w = plat::no_window;
};

TEST_F(WindowTest, KeysBecomeKeyAndCharacterMessages)
{
    struct row {
        int vk;
        unsigned mods;
        const char* text;
        unsigned down_msg;
        int char_msg;  // 0: no character message
        uintptr_t ch;
    };
    // The character does not always come from the text. Ctrl+K gives 11, as K is the eleventh
    // letter, and Tab gives 9, both without any text. Delete arrives with the text 0x7F and must
    // still give no character message. F10 is a system key even without Alt.
    const row rows[] = {
        {plat::vk::f1 + 4, 0, "", plat::msg::keydown, 0, 0},
        {'A', 0, "", plat::msg::keydown, plat::msg::char_, 'a'},
        {'A', plat::mod_shift, "", plat::msg::keydown, plat::msg::char_, 'A'},
        {plat::vk::oem_7, 0, "\xC3\xA4", plat::msg::keydown, plat::msg::char_, 0x84},  // ä in code page 850
        {plat::vk::f10, 0, "", plat::msg::syskeydown, 0, 0},
        {'X', plat::mod_alt, "x", plat::msg::syskeydown, plat::msg::syschar, 'x'},
        {'K', plat::mod_control, "", plat::msg::keydown, plat::msg::char_, 11},
        {plat::vk::tab, 0, "", plat::msg::keydown, plat::msg::char_, 9},
        {plat::vk::del, 0, "\x7F", plat::msg::keydown, 0, 0},
    };
    for (const row& r : rows) {
        log.clear();
        // The key is handled before this call returns, so the log can be read without pumping.
        plat::test::key(r.vk, r.mods, r.text, w);
        auto downs = only(r.down_msg);
        ASSERT_EQ(downs.size(), 1u) << "vk " << r.vk;
        EXPECT_EQ(downs[0].wparam, static_cast<uintptr_t>(r.vk));
        EXPECT_EQ(plat::key_modifiers(), r.mods);
        if (r.char_msg) {
            auto chars = only(r.char_msg);
            ASSERT_EQ(chars.size(), 1u) << "vk " << r.vk;
            EXPECT_EQ(chars[0].wparam, r.ch);
        } else {
            EXPECT_TRUE(only(plat::msg::char_).empty() && only(plat::msg::syschar).empty()) << "vk " << r.vk;
        }
    }
}

TEST_F(WindowTest, PostedMessagesRunInOrderAndCanBeRemoved)
{
    using plat::msg::user;
    plat::post_message(w, user + 1, 1, 0);
    plat::post_message(w, user + 2, 2, 0);
    plat::post_message(w, user + 3, 3, 0);
    // Takes the middle message out of the queue by a test on its contents. The result is the
    // number removed, and the other two keep their order.
    EXPECT_EQ(plat::remove_posted([](const plat::posted_message& m) { return m.message == user + 2; }), 1);
    EXPECT_TRUE(log.empty());  // posting never runs the procedure
    plat::pump(false);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].message, user + 1);
    EXPECT_EQ(log[1].message, user + 3);
    // The result of a sent message is what the procedure returned, here 0.
    EXPECT_EQ(plat::send_message(w, user + 9, 0, 0), 0);
    EXPECT_EQ(log.back().message, user + 9);  // sending runs it at once
}

TEST_F(WindowTest, MessagesForDestroyedWindowsAreDropped)
{
    plat::create_params p;
    p.class_name = "rec";
    p.style = plat::ws_popup;
    p.parent = w;
    p.width = p.height = 50;
    const plat::Window other = plat::create_window(p);
    ASSERT_NE(other, plat::no_window);
    // Still waiting in the queue when its window is destroyed. The pump has to drop it, which the
    // empty list for this message shows at the end.
    plat::post_message(other, plat::msg::user + 5, 0, 0);
    plat::destroy_window(w);  // destroys the owned window first
    EXPECT_FALSE(plat::window_exists(other));
    // Posting to a window that no longer exists is refused, while sending to one, as done at the
    // end, quietly gives 0.
    EXPECT_FALSE(plat::post_message(other, plat::msg::user, 0, 0));
    plat::pump(false);
    auto destroys = only(plat::msg::destroy);
    ASSERT_EQ(destroys.size(), 2u);
    // The owned popup gets its destroy message before its owner does, so a procedure can still
    // count on the owner at that moment.
    EXPECT_EQ(destroys[0].w, other);
    EXPECT_TRUE(only(plat::msg::user + 5).empty());
    EXPECT_EQ(plat::send_message(w, plat::msg::user, 0, 0), 0);
}

TEST_F(WindowTest, MouseClicksWheelAndClose)
{
    plat::test::mouse(w, 30, 40, plat::test::left, plat::test::click);
    auto downs = only(plat::msg::lbuttondown);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(plat::msg::point_x(downs[0].lparam), 30);
    EXPECT_EQ(plat::msg::point_y(downs[0].lparam), 40);
    EXPECT_EQ(only(plat::msg::lbuttonup).size(), 1u);

    log.clear();
    plat::test::mouse(w, 5, 6, plat::test::left, plat::test::double_click);
    EXPECT_EQ(only(plat::msg::lbuttondblclk).size(), 1u);

    log.clear();
    plat::test::wheel(w, 5, 6, -1);
    auto wheels = only(plat::msg::mousewheel);
    ASSERT_EQ(wheels.size(), 1u);
    // The high word holds a signed distance. One step back is -120, which is stored as 65416, so
    // it has to be read as a signed 16-bit number.
    EXPECT_EQ(static_cast<int16_t>(plat::msg::high_word(wheels[0].wparam)), -120);

    log.clear();
    plat::test::close_request(w);
    EXPECT_EQ(only(plat::msg::close).size(), 1u);
    EXPECT_TRUE(plat::window_exists(w));  // the procedure kept it
    // The first request left the window standing because the procedure swallowed it. Now the
    // message reaches the default procedure, and the same request destroys the window.
    close_destroys = true;
    plat::test::close_request(w);
    EXPECT_FALSE(plat::window_exists(w));
}

TEST_F(WindowTest, DoubleClicksNeedTheClassStyle)
{
    plat::create_params p;
    p.class_name = "rec_nodbl";
    p.style = plat::ws_visible | plat::ws_child;
    p.parent = w;
    p.width = p.height = 50;
    const plat::Window child = plat::create_window(p);
    plat::test::mouse(child, 5, 5, plat::test::left, plat::test::double_click);
    // Without the class style the second press of a double click arrives as an ordinary press, so
    // a procedure of such a class sees two.
    EXPECT_EQ(only(plat::msg::lbuttondblclk).size(), 0u);
    EXPECT_EQ(only(plat::msg::lbuttondown).size(), 2u);
}

TEST_F(WindowTest, CaptureRedirectsMouseToTheCapturingWindow)
{
    plat::create_params p;
    p.class_name = "rec";
    p.style = plat::ws_visible | plat::ws_child;
    p.parent = w;
    p.x = 100;
    p.y = 50;
    p.width = p.height = 50;
    const plat::Window child = plat::create_window(p);
    plat::set_capture(child);
    // The event is aimed at w at (110, 60). The child that holds the capture has its corner at
    // (100, 50), so it gets the message with the point converted to its own (10, 10).
    plat::test::mouse(w, 110, 60, plat::test::left, plat::test::press);
    auto downs = only(plat::msg::lbuttondown);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].w, child);
    EXPECT_EQ(plat::msg::point_x(downs[0].lparam), 10);
    EXPECT_EQ(plat::msg::point_y(downs[0].lparam), 10);
    plat::release_capture();
    EXPECT_EQ(plat::capture_window(), plat::no_window);
}

TEST_F(WindowTest, TimersTickUntilKilled)
{
    // Timer 6 with an interval of 10 ms. In 80 ms about eight ticks are possible, but just two are
    // demanded, so that a busy machine does not fail the test.
    ASSERT_TRUE(plat::set_timer(w, 6, 10));
    plat::test::pump_for(80);
    const auto ticks = only(plat::msg::timer);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].wparam, 6u);
    plat::kill_timer(w, 6);
    // Clears the ticks already seen, so that anything recorded from here on must have come after
    // the timer was killed.
    log.clear();
    plat::test::pump_for(40);
    EXPECT_TRUE(only(plat::msg::timer).empty());
    // An interval of 0 is refused.
    EXPECT_FALSE(plat::set_timer(w, 1, 0));
}

// Returning true tells the caller that the key is used up; the window then gets no message for it.
bool swallow_f5(int vk, bool, bool, unsigned, plat::Window) { return vk == plat::vk::f1 + 4; }

TEST_F(WindowTest, KeyFilterSwallowsKeysBeforeTheWindow)
{
    plat::set_key_filter(swallow_f5);
    plat::test::key(plat::vk::f1 + 4, 0, "", w);
    plat::test::key(plat::vk::f1 + 5, 0, "", w);
    // The filter applies to the whole program. It is taken out before the checks, because a
    // failing ASSERT leaves the test at once and would let the filter act on later tests.
    plat::set_key_filter(nullptr);
    auto downs = only(plat::msg::keydown);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wparam, static_cast<uintptr_t>(plat::vk::f1 + 5));
}

TEST_F(WindowTest, GeometryTitleAndPicture)
{
    plat::move_window(w, 5, 6, 320, 240);
    plat::test::pump_until_idle();
    const plat::rect r = plat::window_rect(w);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    // The width and height given to move_window come back unchanged as the client size.
    EXPECT_EQ(plat::client_width(w), 320);
    EXPECT_EQ(plat::client_height(w), 240);
    // The literal is split because "e" is a hex digit and would otherwise become part of the
    // escape before it. The title must come back in the same code page 850 bytes.
    plat::set_window_title(w, "Gr\x94\xE1" "e");  // code page 850 "Größe"
    EXPECT_EQ(plat::window_title(w), "Gr\x94\xE1" "e");
    EXPECT_GT(plat::screen().width, 0);
    test_support::TempDir dir;
    ASSERT_TRUE(plat::test::save_png(w, dir.file("w.png")));
    EXPECT_GT(std::filesystem::file_size(dir.file("w.png")), 0u);
    // A handle that belongs to no window makes the picture fail with false.
    EXPECT_FALSE(plat::test::save_png(9999999, dir.file("x.png")));
}

} // namespace

namespace {

// The user's language comes from the environment (Qt takes the process
// locale from it when the first window is made); numbers keep "." as the
// point in the C library's conversions all the same, while texts such as
// the system's error messages stay in the user's language. The first
// window of a process is made in a fresh process of its own (the test
// program started again for this test alone), whatever ran before.
int first_window_under_german()
{
    // Must come before the first window, because the locale is taken from the environment when
    // that window is made. LC_ALL overrides the other locale variables, whatever the user has set.
    // The results 1, 2 and 3 tell apart a failed setting, a missing window and a wrong locale.
    if (setenv("LC_ALL", "de_DE.UTF-8", 1) != 0)
        return 1;
    plat::register_class("locale_test", plat::default_proc, 0);
    plat::create_params p;
    p.class_name = "locale_test";
    const plat::Window w = plat::create_window(p);
    if (w == plat::no_window)
        return 2;
    // A null second argument only asks for the current locale and changes nothing.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    std::fprintf(stderr, "messages %s, 123.45 read as %.2f, 1.5 written as %s\n", messages,
                 std::strtod("123.45", nullptr), text);
    // With the German decimal comma strtod would stop at the point and return 123, and printing
    // 1.5 would give "1,50". Both directions are checked, along with the language of the messages,
    // which must have stayed German.
    const bool ok = std::string(messages) == "de_DE.UTF-8" && std::strtod("123.45", nullptr) == 123.45 &&
                    std::string(text) == "1.50";
    plat::destroy_window(w);
    return ok ? 0 : 3;
}

TEST(WindowLocale, NumbersKeepThePointUnderTheUsersLanguage)
{
    // The style is a global setting of the test library, so the old value is kept and put back
    // after the test.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // "threadsafe" starts the test program again for the child, whereas "fast" would only fork and
    // hand down a process in which earlier tests may have made windows.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(first_window_under_german()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(WindowPaint, ExposedAndInvalidPartsArePaintedIntoTheBackingImage)
{
    static const bool registered = plat::register_class("painter", painting_proc, 0);
    (void)registered;
    plat::create_params p;
    p.class_name = "painter";
    p.style = plat::ws_visible | plat::ws_overlapped;
    p.width = 120;
    p.height = 80;
    const plat::Window w = plat::create_window(p);
    ASSERT_NE(w, plat::no_window);
    // Emptied before the first pump, so that entry 0 is the first paint delivered by it.
    paint_updates.clear();
    plat::test::pump_until_idle();
    // Shown for the first time: the whole client area is painted.
    ASSERT_FALSE(paint_updates.empty());
    EXPECT_EQ(paint_updates[0].width(), 120);
    EXPECT_EQ(paint_updates[0].height(), 80);
    // The pixel was stored as 0xFF0000FF; at() gives the colour without the alpha byte.
    EXPECT_EQ(plat::backing_of(w)->at(60, 40), 0x0000FFu);

    // Drawing into the image outside a paint message asks for no repaint;
    // an invalidated part comes back as the update rectangle.
    paint_updates.clear();
    // Pixel 0 is the top left corner, coloured green straight in the image. It lies outside the
    // rectangle invalidated below, so it must still be green after that repaint; a paint that
    // started by clearing the whole image would lose it.
    plat::backing_of(w)->pixels[0] = 0xFF00FF00u;
    plat::backing_changed(w, plat::rect{0, 0, 1, 1});
    plat::test::pump_until_idle();
    EXPECT_TRUE(paint_updates.empty());
    // The rectangle is 20 wide and 5 high and has to reach the procedure unchanged, neither
    // widened to the whole client nor split into several paints.
    plat::invalidate_rect(w, plat::rect{10, 20, 30, 25});
    plat::test::pump_until_idle();
    ASSERT_EQ(paint_updates.size(), 1u);
    EXPECT_EQ(paint_updates[0].left, 10);
    EXPECT_EQ(paint_updates[0].top, 20);
    EXPECT_EQ(paint_updates[0].right, 30);
    EXPECT_EQ(paint_updates[0].bottom, 25);
    EXPECT_EQ(plat::backing_of(w)->at(0, 0), 0x00FF00u);  // kept

    // A destroyed window takes its caret and its image with it.
    ASSERT_TRUE(plat::caret_create(w, 2, 10));
    plat::destroy_window(w);
    EXPECT_EQ(plat::caret_current().owner, plat::no_window);
    // The image goes as soon as the window is destroyed, before any pumping, so a pointer from
    // backing_of must not be kept beyond that call.
    EXPECT_EQ(plat::backing_of(w), nullptr);
    plat::test::pump_until_idle();
}

} // namespace

namespace {

// A window limited to less than its client shows a part of it through a
// view with bars of its own; for everything else the client keeps its
// size and its places: mouse points, children, the caret, screen points.
TEST_F(WindowTest, AWindowLimitedBelowItsClientScrollsOverIt)
{
    plat::create_params p;
    p.class_name = "rec";
    p.style = plat::ws_visible | plat::ws_popup;
    p.parent = w;
    p.x = 40;
    p.y = 30;
    p.width = 400;
    p.height = 300;
    const plat::Window big = plat::create_window(p);
    ASSERT_NE(big, plat::no_window);
    // The same parameters are used again for the child; the class name is carried over, and the
    // position now counts from the client corner of the big window.
    p.style = plat::ws_visible | plat::ws_child;
    p.parent = big;
    p.x = 330;
    p.y = 260;
    p.width = 40;
    p.height = 20;
    const plat::Window child = plat::create_window(p);
    ASSERT_NE(child, plat::no_window);

    // The limit applies to the outer size only: the window shrinks to 200 by 150 while its client
    // stays 400 by 300.
    ASSERT_TRUE(plat::limit_window_size(big, 200, 150));
    plat::test::pump_until_idle();
    EXPECT_EQ(plat::window_rect(big).width(), 200);
    EXPECT_EQ(plat::window_rect(big).height(), 150);
    EXPECT_EQ(plat::client_width(big), 400);
    EXPECT_EQ(plat::client_height(big), 300);
    const plat::rect first = plat::view_rect(big);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    // The thickness of a bar depends on the platform's style, so the test asks only for less than
    // 200 and not for an exact width.
    EXPECT_LT(first.width(), 200);  // the vertical bar takes its room
    EXPECT_LT(first.height(), 150);

    // The caret placed out of sight brings the view to it.
    ASSERT_TRUE(plat::caret_create(big, 2, 12));
    plat::caret_show();
    // The caret is 2 wide and 12 high, so at (380, 270) it reaches to (382, 282). The view must
    // contain all of it, not just its corner.
    plat::caret_set_pos(380, 270);
    const plat::rect followed = plat::view_rect(big);
    EXPECT_LE(followed.left, 380);
    EXPECT_GE(followed.right, 382);
    EXPECT_LE(followed.top, 270);
    EXPECT_GE(followed.bottom, 282);

    // A click where the child lies reaches the window in client points; the
    // child stays at its client place, on the screen where that place is seen.
    plat::test::mouse(big, 320, 250, plat::test::left, plat::test::click);
    auto downs = only(plat::msg::lbuttondown);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].w, big);
    EXPECT_EQ(plat::msg::point_x(downs[0].lparam), 320);
    EXPECT_EQ(plat::msg::point_y(downs[0].lparam), 250);
    EXPECT_EQ(plat::window_rect(child).left, 330);
    EXPECT_EQ(plat::window_rect(child).top, 260);
    // The child's own (0, 0) and the point (330, 260) of its parent are the same place, so both
    // must give the same screen point while the view is scrolled. Converting back has to undo the
    // scrolling again.
    int bx = 330, by = 260, cx = 0, cy = 0;
    plat::client_to_screen(big, bx, by);
    plat::client_to_screen(child, cx, cy);
    EXPECT_EQ(bx, cx);
    EXPECT_EQ(by, cy);
    plat::screen_to_client(big, cx, cy);
    EXPECT_EQ(cx, 330);
    EXPECT_EQ(cy, 260);

    // Back to the top-left corner: a part larger than the view shows its
    // left and top edges.
    EXPECT_TRUE(plat::scroll_into_view(big, plat::rect{0, 0, 400, 300}));
    EXPECT_EQ(plat::view_rect(big).left, 0);
    EXPECT_EQ(plat::view_rect(big).top, 0);

    // Made smaller than its limit it shows the whole client, no bars.
    plat::move_window(big, 40, 30, 150, 100);
    plat::test::pump_until_idle();
    EXPECT_EQ(plat::window_rect(big).width(), 150);
    EXPECT_EQ(plat::window_rect(big).height(), 100);
    EXPECT_EQ(plat::view_rect(big).width(), 150);
    // The view already shows the whole client, so there is nothing to scroll and the result is
    // false.
    EXPECT_FALSE(plat::scroll_into_view(big, plat::rect{140, 90, 150, 100}));
    plat::destroy_window(big);
    plat::test::pump_until_idle();
}

} // namespace
