// A click on the menu bar after a mask was left with Esc, under a real X
// server (Xvfb) with a real window manager (openbox), through the program's
// real entry, the pointer and its button driven on the display (xdotool) as
// a user's hand drives them: Stammdaten › Partner opens M11; Esc leaves it
// and the menu opens again at "Partner" (the program opens it by keys). The
// pointer moved onto "Abrechnung" opens that menu, as the platform's menus
// follow the pointer once one is open; the user's click on "Abrechnung"
// then keeps it open (it used to close it, so the first click seemed lost
// and only the second opened the menu). A second click closes it.
//
// The pointer may also jump onto a title and click in one go, at once or
// while the menu opened again is still being mapped: the click chooses that
// title as a first click does, "Belege" (no menu of its own) opens M37 and
// "Abrechnung" its menu. The move closes the open menu before the click
// arrives, and the window system may still send the click to the closed
// menu's window (it used to be lost there: "Belege" stayed highlighted and
// nothing opened). The bar then serves the next clicks as ever: a second
// click on "Abrechnung" closes its menu, a click on "Stammdaten" opens its
// menu, a click on its first item M9.
//
// The menu opened again stays open when Qt alone counts the program
// deactivated (its focus left a window, no FocusIn followed) while the X
// server's focus stays on the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m11_partners.h"
#include "plat/menu.h"
#include "plat/test_seam.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/tools.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;

constexpr int stammdaten = 0, belege = 1, abrechnung = 2;  // titles of the bar

// The open menus of the bar as its highlighted path, "none" when no menu
// is open.
std::string open_menus()
{
    if (!plat::menu_open())
        return "none";
    int path[4] = {};
    const int depth = plat::highlighted_menu_path(levels[0].window, path, 4);
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += (i ? " " : "") + std::to_string(path[i]);
    return text;
}

void xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "/usr/bin/xdotool");
    test_support::run_tool(arguments);
}

// Releases of the mouse button the program had seen before the last click.
int releases_before = 0;

void click_on_display()
{
    releases_before = plat::test::mouse_releases();
    xdotool({"click", "1"});
}

bool click_taken() { return plat::test::mouse_releases() > releases_before && idle(); }

// The pointer jumps to the screen point and clicks there, in one go.
void jump_and_click(int x, int y)
{
    releases_before = plat::test::mouse_releases();
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void jump_and_click_title(int position)
{
    int x = 0, y = 0;
    if (!plat::test::menu_bar_item_point(levels[0].window, position, x, y))
        trace << "no title " << position << " on the bar" << std::endl;
    jump_and_click(x, y);
}

void jump_and_click_item(int position)
{
    int x = 0, y = 0;
    if (!plat::test::open_menu_item_point(levels[0].window, position, x, y))
        trace << "no open menu with an item " << position << std::endl;
    jump_and_click(x, y);
}

// What a click left: the mask that waits, else the open menus.
std::string after_click()
{
    if (qz4::current_mask == qz4::m37_index)
        return "M37";
    if (qz4::current_mask == qz4::m9_index)
        return "M9";
    if (qz4::current_mask != 1)
        return "mask " + std::to_string(qz4::current_mask);
    return open_menus();
}

// The title the pointer jumps to and when.
int jump_title = 0;
enum class jump_moment { reopened, mapping };

// The masks left with Escape one by one, then "Ende".
void leave_all()
{
    if (qz4::current_mask != 1) {
        push({key_escape});
        --next_step;
        return;
    }
    push({program_driver::menu_item_key({7})});
}

class MenuBarClickRun : public window_manager_run::WindowManagerRun {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
};

TEST_F(MenuBarClickRun, TheFirstClickAfterAMaskOpensTheClickedMenu)
{
    script = {
        {md_entry::on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 2})}); }},
        at(qz4::m11_index, [] { push({key_escape}); }),
        {[] { return md_entry::on_m1_start_screen() && open_menus() == "0 1"; },
         [] {
             trace << "reopened at Partner" << std::endl;
             int x = 0, y = 0;
             if (!plat::test::menu_bar_item_point(levels[0].window, abrechnung, x, y))
                 trace << "no Abrechnung on the bar" << std::endl;
             plat::test::mouse_releases();  // the count starts
             xdotool({"mousemove", std::to_string(x), std::to_string(y)});
         }},
        // The pointer on "Abrechnung": its menu follows it.
        {[] { return idle() && open_menus() == std::to_string(abrechnung); }, click_on_display},
        {click_taken,
         [] {
             trace << "first click: " << open_menus() << std::endl;
             picture("menu_after_first_click.png");
             click_on_display();
         }},
        {click_taken,
         [] {
             trace << "second click: " << open_menus() << std::endl;
             push({program_driver::menu_item_key({7})});
         }},
    };
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("reopened at Partner\nfirst click: 2\nsecond click: none\n"), std::string::npos) << t;
}

// Qt counts the program deactivated while the X server's focus stays on
// its main window (a FocusOut with no FocusIn after it, as under load when
// the window manager gives the focus back late after a mask was left): the
// menu opened again at "Partner" stays open. Qt used to close it, and the
// program waited for a key with its menu shut.
int refused_before = 0, focus_ins_before = 0;

void lose_the_focus_in_qt_alone()
{
    focus_ins_before = plat::test::focus_ins_read();
    if (!plat::test::qt_focus_lost(levels[0].window))
        trace << "no X window" << std::endl;
}

bool deactivation_refused() { return plat::test::deactivations_refused() > refused_before; }

TEST_F(MenuBarClickRun, TheMenuOpenedAgainStaysOpenThroughADeactivationOfQtAlone)
{
    script = {
        {md_entry::on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 2})}); }},
        at(qz4::m11_index, [] { push({key_escape}); }),
        {[] { return md_entry::on_m1_start_screen() && open_menus() == "0 1"; },
         [] {
             refused_before = plat::test::deactivations_refused();
             lose_the_focus_in_qt_alone();
         }},
        // A FocusIn of the window manager's that Qt read meanwhile ended its
        // wait before it counted the program deactivated: once more.
        {[] {
             return (deactivation_refused() && idle()) ||
                    (!deactivation_refused() && plat::test::focus_ins_read() > focus_ins_before);
         },
         [] {
             if (!deactivation_refused()) {
                 lose_the_focus_in_qt_alone();
                 --next_step;
                 return;
             }
             trace << "after the deactivation: " << open_menus() << std::endl;
             push({program_driver::menu_item_key({7})});
         }},
    };
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("after the deactivation: 0 1\n"), std::string::npos) << t;
}

// Alt with the letter of a title that has no menu of its own, typed on the
// display: "Be&lege" (Alt+L) opens M37 and "&SCAN" (Alt+S) the scan intake
// at once, as a click on the title does; no Return follows (they used to
// highlight their title only).
int key_releases_before = 0;

void alt_letter(const char* keys)
{
    trace << "key " << keys << std::endl;
    key_releases_before = plat::test::key_releases();
    xdotool({"key", keys});
}

// The keys were taken and what they chose has run: a mask waits, or the
// start screen (with its bar as the keys left it).
bool alt_letter_taken()
{
    return plat::test::key_releases() > key_releases_before && idle() && msg_box_open == 0 &&
           (qz4::current_mask != 1 || md_entry::on_m1_start_screen());
}

// The main window is in front and has the keyboard.
bool start_screen_active()
{
    const std::string top = std::to_string(plat::test::native_top_id(levels[0].window));
    return md_entry::on_m1_start_screen() && open_menus() == "none" &&
           test_support::run_tool({"/usr/bin/xdotool", "getactivewindow"}) == top + "\n";
}

TEST_F(MenuBarClickRun, TheLetterOfATitleWithoutAMenuOpensItAtOnce)
{
    script = {
        {start_screen_active, [] { alt_letter("alt+l"); }},
        {alt_letter_taken,
         [] {
             trace << "after Alt+L: " << after_click() << std::endl;
             if (qz4::current_mask != 1)
                 push({key_escape});
         }},
        {start_screen_active, [] { alt_letter("alt+s"); }},
        {alt_letter_taken,
         [] { trace << "after Alt+S: " << after_click() << std::endl; }},
        {idle, leave_all},
    };
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("after Alt+L: M37\n"), std::string::npos) << t;
    EXPECT_NE(t.find("after Alt+S: mask 3\n"), std::string::npos) << t;
}

// Stammdaten › Anspruchsberechtigte (M9), left with Esc: the menu opens
// again at "Anspruchsberechtigte"; the pointer jumps onto a title and
// clicks at once. The mask the click opened is left with Esc, the menu it
// opened closed with a second click on its title; then a click on
// "Stammdaten" and one on its first item.
std::vector<user_step> jump_script(jump_moment moment)
{
    auto first_click = [] {
        trace << "first click: " << after_click() << std::endl;
        if (qz4::current_mask != 1)
            push({key_escape});
        else if (plat::menu_open())
            jump_and_click_title(jump_title);
    };
    std::vector<user_step> steps = {
        {md_entry::on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
    };
    if (moment == jump_moment::reopened) {
        steps.push_back(at(qz4::m9_index, [] { push({key_escape}); }));
        steps.push_back({[] { return md_entry::on_m1_start_screen() && open_menus() == "0 0"; },
                         [] { jump_and_click_title(jump_title); }});
    } else {
        steps.push_back(at(qz4::m9_index, [] {
            plat::test::mouse_releases();  // the count starts
            plat::test::on_next_menu_opening([] { jump_and_click_title(jump_title); });
            push({key_escape});
        }));
    }
    steps.push_back({click_taken, first_click});
    steps.push_back({[] { return click_taken() && md_entry::on_m1_start_screen(); },
                     [] {
                         trace << "then: " << after_click() << std::endl;
                         jump_and_click_title(stammdaten);
                     }});
    steps.push_back({click_taken,
                     [] {
                         trace << "click on Stammdaten: " << after_click() << std::endl;
                         jump_and_click_item(0);
                     }});
    steps.push_back({click_taken,
                     [] {
                         trace << "click on its first item: " << after_click() << std::endl;
                         picture("menu_after_item_click.png");
                     }});
    steps.push_back({idle, leave_all});
    return steps;
}

struct jump_case {
    const char* name;
    int title;
    jump_moment moment;
    const char* first_click;  // what the first click leaves
};

class JumpAndClickRun : public MenuBarClickRun, public ::testing::WithParamInterface<jump_case> {};

TEST_P(JumpAndClickRun, TheFirstClickChoosesTheTitleAndTheBarServesTheNextClicks)
{
    jump_title = GetParam().title;
    script = jump_script(GetParam().moment);
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const std::string want = std::string("first click: ") + GetParam().first_click +
                             "\nthen: none\nclick on Stammdaten: 0\nclick on its first item: M9\n";
    EXPECT_NE(t.find(want), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, JumpAndClickRun,
    ::testing::Values(jump_case{"BelegeOnceReopened", belege, jump_moment::reopened, "M37"},
                      jump_case{"BelegeWhileMapped", belege, jump_moment::mapping, "M37"},
                      jump_case{"AbrechnungOnceReopened", abrechnung, jump_moment::reopened, "2"},
                      jump_case{"AbrechnungWhileMapped", abrechnung, jump_moment::mapping, "2"}),
    [](const ::testing::TestParamInfo<jump_case>& info) { return std::string(info.param.name); });

} // namespace
