// Controls as child windows: notifications to the parent for user actions
// only, the filter procedure that sees keys and clicks first, colours asked
// of the parent, scroll-bar actions left to the parent, lists and edits.
#include "plat/control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/dc.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"

namespace {

// One message that reached parent_proc. id and code are just the low and high word of the first
// parameter, so their meaning depends on the message: for a command they are the control's id and
// its notification code, for parent_notify the mouse message and the control's id, and for a
// scroll message id holds the scroll action.
struct note {
    unsigned message;
    int id;
    int code;
    intptr_t lparam;
    // Taken while the message is being handled, because the flag it copies is false again once the
    // focus change is over.
    bool back_with_activation;
};

// Shared between the window procedures and the tests. SetUp empties the notes and turns the
// colours off, but leaves the last parent_colours in place.
std::vector<note> notes;
plat::ctl_colours parent_colours;
bool parent_colours_on = false;

// Parent of all test controls: it logs notifications and answers colour requests, and its green
// picture is what a transparent control must show.
intptr_t parent_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::command || m == plat::msg::hscroll || m == plat::msg::vscroll ||
        m == plat::msg::parent_notify) {
        notes.push_back({m, plat::msg::low_word(wp), plat::msg::high_word(wp), lp, plat::focus_back_with_activation()});
        return 0;
    }
    // The first parameter carries a pointer to the colours to fill in. Returning 1 says they were
    // filled in, 0 that the parent has no wish.
    if (m == plat::msg::ctlcolor) {
        if (!parent_colours_on)
            return 0;
        *reinterpret_cast<plat::ctl_colours*>(wp) = parent_colours;
        return 1;
    }
    if (m == plat::msg::paint) {
        plat::Dc dc = plat::Dc::for_window(w);
        dc.fill_rect({0, 0, dc.width(), dc.height()}, plat::make_rgb(0, 128, 0));
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

// Filter: keeps the character 'x' and left presses, records what it sees.
std::vector<unsigned> filtered;
// Returning 0 keeps a message from the control, ctl_forward lets it through. The message is
// recorded before that decision, so kept messages are in the list too.
intptr_t filter_proc(plat::Window, unsigned m, uintptr_t wp, intptr_t)
{
    filtered.push_back(m);
    if (m == plat::msg::char_ && wp == 'x')
        return 0;
    if (m == plat::msg::lbuttondown)
        return 0;
    return plat::ctl_forward;
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, because SetUp runs for each test while the class is to be registered once in the
        // process.
        static bool registered = plat::register_class("ctl_parent", parent_proc, 0);
        (void)registered;
        notes.clear();
        filtered.clear();
        parent_colours_on = false;
        parent = top_window(40, 400, 300);
        ASSERT_NE(parent, plat::no_window);
        // The parent has to be active before a test sets the focus, or the focus would only be
        // asked for and not given at once.
        plat::activate_window(parent);
        plat::test::pump_until_idle();
    }
    void TearDown() override
    {
        plat::destroy_window(parent);
        plat::test::pump_until_idle();
    }
    // A visible top-level window of the parent's class at (x, 40).
    static plat::Window top_window(int x, int width, int height)
    {
        plat::create_params p;
        p.class_name = "ctl_parent";
        p.style = plat::ws_visible | plat::ws_caption;
        p.x = x;
        p.y = 40;
        p.width = width;
        p.height = height;
        return plat::create_window(p);
    }
    // Creates a child of the parent and pumps until idle, so that the control is ready for input
    // when the test gets it.
    plat::Window make(plat::control_kind kind, int id, unsigned style = 0, const std::string& text = "",
                      int width = 160, int height = 24)
    {
        plat::control_params p;
        p.kind = kind;
        p.style = style;
        p.id = id;
        p.text = text;
        p.x = 10;
        // Places controls in six rows 40 pixels apart: y is 10, 50 and so on to 210, and the
        // seventh is at 10 again. GoogleTest builds a new fixture for each test, so the rows start
        // over with each one.
        p.y = 10 + 40 * (static_cast<int>(made++) % 6);
        p.width = width;
        p.height = height;
        p.parent = parent;
        const plat::Window w = plat::create_control(p);
        EXPECT_NE(w, plat::no_window);
        plat::test::pump_until_idle();
        return w;
    }
    // Compares the raw words of the note, so for parent_notify the caller passes the mouse message
    // as id and the control's id as code.
    int count(unsigned message, int id, int code) const
    {
        int n = 0;
        for (const note& x : notes)
            n += x.message == message && x.id == id && x.code == code;
        return n;
    }
    plat::Window parent = plat::no_window;
    unsigned made = 0;
};

TEST_F(ControlTest, UserActionsNotifyTheParentAndProgramChangesDoNot)
{
    const plat::Window button = make(plat::control_kind::push_button, 6001, 0, "&OK");
    const plat::Window check = make(plat::control_kind::check_box, 6002, 0, "Privat");
    const plat::Window edit = make(plat::control_kind::edit, 6003);
    EXPECT_EQ(plat::control_id(check), 6002);
    EXPECT_EQ(plat::control_by_id(parent, 6003), edit);

    plat::test::mouse(button, 20, 12, plat::test::left, plat::test::click);
    EXPECT_EQ(count(plat::msg::command, 6001, plat::notify_clicked), 1);
    EXPECT_EQ(count(plat::msg::parent_notify, static_cast<int>(plat::msg::lbuttondown), 6001), 1);

    // A check box reports the click and leaves its state to the program.
    plat::test::mouse(check, 8, 12, plat::test::left, plat::test::click);
    EXPECT_EQ(count(plat::msg::command, 6002, plat::notify_clicked), 1);
    EXPECT_EQ(plat::button_check(check), 0);
    plat::button_set_check(check, 1);
    EXPECT_EQ(plat::button_check(check), 1);

    plat::control_set_text(edit, "Arzt");
    // Checked before any typing, as the count covers the whole test and a later keystroke would
    // hide a wrong notification.
    EXPECT_EQ(count(plat::msg::command, 6003, plat::notify_edit_change), 0);
    plat::set_focus(edit);
    plat::test::pump_until_idle();
    // Puts the caret behind the four letters of "Arzt", so that the typed letter is appended; at
    // the start it would give "eArzt".
    plat::edit_set_selection(edit, 4, 4);
    plat::test::type("e", edit);
    EXPECT_EQ(plat::control_text(edit), "Arzte");
    EXPECT_GE(count(plat::msg::command, 6003, plat::notify_edit_change), 1);
    EXPECT_EQ(plat::control_text(button), "&OK");
}

// The edit's set-focus notifications tell a focus the window system gave
// back with the window's activation from one the program set: at once in
// the active window, or asked for before its window became active.
TEST_F(ControlTest, AFocusGivenBackWithTheActivationIsToldApart)
{
    const plat::Window edit = make(plat::control_kind::edit, 6004);
    const plat::Window other = top_window(500, 200, 100);
    ASSERT_NE(other, plat::no_window);
    // Activation arrives through the window system's events, so this pumps until the wanted window
    // is reported as active and then handles what is left.
    auto make_active = [](plat::Window w) {
        plat::activate_window(w);
        while (plat::active_window() != w)
            plat::pump(true);
        plat::test::pump_until_idle();
    };
    // One flag for each set-focus notification of the edit, in order of arrival.
    auto setfocus_notes = [&] {
        std::vector<bool> back;
        for (const note& x : notes)
            if (x.message == plat::msg::command && x.id == 6004 && x.code == plat::notify_edit_setfocus)
                back.push_back(x.back_with_activation);
        return back;
    };

    // First gain: the parent is already active, so this is the program's own focus and gives
    // false. Going to the other window and back then makes the second gain, which comes with the
    // activation and gives true.
    plat::set_focus(edit);
    plat::test::pump_until_idle();
    make_active(other);
    make_active(parent);
    EXPECT_EQ(plat::focus_window(), edit);
    make_active(other);
    // Third gain: the focus is asked for while the other window is active. It arrives together
    // with an activation but still counts as the program's, hence false.
    plat::set_focus(edit);
    while (plat::focus_window() != edit)
        plat::pump(true);
    EXPECT_EQ(setfocus_notes(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(plat::focus_back_with_activation());
    plat::destroy_window(other);
}

TEST_F(ControlTest, FilterSeesKeysAndClicksFirstAndDecides)
{
    const plat::Window edit = make(plat::control_kind::edit, 6010, 0, "ab");
    const plat::Window button = make(plat::control_kind::push_button, 6011, 0, "Los");
    // The call returns the filter set before, and a new control has none.
    EXPECT_EQ(plat::set_control_filter(edit, filter_proc), nullptr);
    EXPECT_EQ(plat::control_filter(edit), filter_proc);
    plat::set_control_filter(button, filter_proc);

    plat::set_focus(edit);
    plat::test::pump_until_idle();
    plat::edit_set_selection(edit, 2, 2);
    plat::test::type("xy", edit);
    EXPECT_EQ(plat::control_text(edit), "aby");  // 'x' kept by the filter, 'y' forwarded
    // Key presses pass through the filter as well as characters; only 'x' and left presses are
    // kept.
    EXPECT_NE(std::find(filtered.begin(), filtered.end(), plat::msg::keydown), filtered.end());

    plat::test::mouse(button, 20, 12, plat::test::left, plat::test::click);
    EXPECT_EQ(count(plat::msg::command, 6011, plat::notify_clicked), 0);  // the press never reached it
    // The list is shared by both controls, but the mouse is used on the button alone, so this
    // release was seen by the button's filter.
    EXPECT_NE(std::find(filtered.begin(), filtered.end(), plat::msg::lbuttonup), filtered.end());
}

TEST_F(ControlTest, BackgroundIsWhatTheParentAnswers)
{
    const plat::Window text = make(plat::control_kind::static_text, 6020, 0, "Betrag");
    // Gets the parent's green painted first, since the transparent case below reads that picture
    // through the control.
    plat::invalidate_window(parent);
    plat::test::pump_until_idle();

    parent_colours_on = true;
    parent_colours.mode = plat::ctl_colours::solid;
    parent_colours.background_rgb = plat::make_rgb(200, 0, 0);
    plat::control_refresh(text);
    plat::test::pump_until_idle();
    // The point is near the lower right corner of the 160 by 24 control, away from the text, and
    // the mask leaves only the three colour bytes to compare.
    EXPECT_EQ(plat::Dc::for_window(text).get_pixel(150, 20) & 0xFFFFFF, plat::make_rgb(200, 0, 0));

    // Transparent: the parent's own picture shows through.
    parent_colours.mode = plat::ctl_colours::transparent;
    plat::control_refresh(text);
    plat::test::pump_until_idle();
    EXPECT_EQ(plat::Dc::for_window(text).get_pixel(150, 20) & 0xFFFFFF, plat::make_rgb(0, 128, 0));
}

TEST_F(ControlTest, ScrollBarReportsActionsAndKeepsItsRange)
{
    const plat::Window bar = make(plat::control_kind::scroll_bar, 6030, 0, "", 200, 18);
    // The position 500 is beyond the end and is pulled back: with maximum 109 and page 10 the last
    // position is 109 - 9 = 100.
    EXPECT_TRUE(plat::scroll_control_set(bar, 0, 109, 10, 500));
    EXPECT_EQ(plat::scroll_control_info(bar).position, 100);  // maximum - (page - 1)
    plat::scroll_control_set_position(bar, 40);
    // A click on the right arrow is reported; the position stays the parent's to set.
    plat::test::mouse(bar, 195, 9, plat::test::left, plat::test::click);
    plat::test::pump_until_idle();
    // Stops the test here, as back() on an empty vector is undefined.
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().message, plat::msg::hscroll);
    // For scroll messages the low word is the action, and the bar is named by its window handle in
    // lparam.
    EXPECT_EQ(notes.back().id, plat::msg::sb_line_down);
    EXPECT_EQ(notes.back().lparam, static_cast<intptr_t>(bar));
    EXPECT_EQ(plat::scroll_control_info(bar).position, 40);
}

TEST_F(ControlTest, SortedListsFindItemsAndReportSelections)
{
    const plat::Window list = make(plat::control_kind::list_box, 6040, plat::ctl_sort | plat::ctl_hscroll, "", 160, 100);
    for (const char* item : {"Zahnarzt", "apotheke", "Klinik"})
        plat::list_add_item(list, item);
    ASSERT_EQ(plat::list_count(list), 3);
    // Sorting ignores case. By byte values "apotheke" would come last, because small letters
    // follow capitals.
    EXPECT_EQ(plat::list_item(list, 0), "apotheke");
    EXPECT_EQ(plat::list_item(list, 2), "Zahnarzt");
    // The search ignores case too but needs the whole text, so the beginning "Kli" finds nothing.
    EXPECT_EQ(plat::list_find_exact(list, "KLINIK"), 1);
    EXPECT_EQ(plat::list_find_exact(list, "Kli"), -1);
    plat::list_set_selection(list, 2);
    EXPECT_EQ(plat::list_selection(list), 2);
    EXPECT_EQ(count(plat::msg::command, 6040, plat::notify_list_selchange), 0);

    // Tab stops widen an item to the stop.
    plat::list_add_item(list, "a\tb");
    // Looked up by text, because a sorted list decides for itself where a new item goes.
    const int at = plat::list_find_exact(list, "a\tb");
    plat::list_set_tab_stops(list, {120});
    // The "b" starts at the stop, so the item must be wider than 120.
    EXPECT_GT(plat::list_item_width(list, at), 120);

    const plat::Window combo = make(plat::control_kind::combo_box, 6041);
    for (const char* item : {"Ja", "Nein"})
        plat::list_add_item(combo, item);
    EXPECT_EQ(plat::list_selection(combo), -1);  // a drop-down list starts empty
    // Setting the text of a drop-down list selects the matching item whatever its case, and the
    // text read back is the item's own spelling.
    plat::control_set_text(combo, "nein");
    EXPECT_EQ(plat::list_selection(combo), 1);
    EXPECT_EQ(plat::control_text(combo), "Nein");
}

int chunks_in = 0;
// Source callback for streaming in: hands over at most size bytes and removes them from the string
// behind cookie. Once the string is empty it reports a count of 0, which ends the stream; the
// return value 0 means no error.
int feed(void* cookie, char* buffer, int size, int* count)
{
    auto* text = static_cast<std::string*>(cookie);
    ++chunks_in;
    const int n = std::min(size, static_cast<int>(text->size()));
    std::memcpy(buffer, text->data(), static_cast<size_t>(n));
    text->erase(0, static_cast<size_t>(n));
    *count = n;
    return 0;
}

// Target callback for streaming out: takes the whole block and reports it as taken, so nothing has
// to be offered again.
int collect(void* cookie, char* buffer, int size, int* count)
{
    static_cast<std::string*>(cookie)->append(buffer, static_cast<size_t>(size));
    *count = size;
    return 0;
}

TEST_F(ControlTest, RichTextStreamsAndEditSelections)
{
    const plat::Window rich = make(plat::control_kind::rich_edit, 6050, 0, "", 200, 80);
    std::string source(5000, 'a');
    source += "\r\nZeile \x81";  // code page 850 u-umlaut
    // A copy is needed because feed empties source while it is read.
    const std::string expected = source;
    chunks_in = 0;
    EXPECT_EQ(plat::rich_stream_in(rich, feed, &source), static_cast<int>(expected.size()));
    // The text has 5000 + 9 = 5009 bytes, so feed is called for 4096, for 913 and once more for
    // the empty end.
    EXPECT_GE(chunks_in, 3);  // 4096 bytes at a time, then the end
    std::string out;
    plat::rich_stream_out(rich, collect, &out);
    EXPECT_EQ(out, expected);

    const plat::Window edit = make(plat::control_kind::edit, 6051, 0, "Beihilfe");
    plat::edit_set_limit(edit, 5);
    plat::control_set_text(edit, "Beihilfe");
    plat::edit_set_selection(edit, 2, -1);
    int s = -1, e = -1;
    ASSERT_TRUE(plat::edit_selection(edit, &s, &e));
    EXPECT_EQ(s, 2);
    // The end -1 means the end of the text. That it is 8 shows that the limit of 5 did not shorten
    // the text set by the program.
    EXPECT_EQ(e, 8);
    plat::set_focus(edit);
    plat::test::pump_until_idle();
    // Starts from an empty edit, so that exactly five of the seven typed letters fit.
    plat::control_set_text(edit, "");
    plat::test::type("abcdefg", edit);
    EXPECT_EQ(plat::control_text(edit), "abcde");  // the limit holds for typing
}

} // namespace
