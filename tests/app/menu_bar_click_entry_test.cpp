// A click on the menu bar after a mask was left with Esc, under a real X
// server (Xvfb) with a real window manager (openbox), through the program's
// real entry, the pointer and its button driven on the display (xdotool) as
// a user's hand drives them: Stammdaten › Partner opens M11; Esc leaves it
// and the menu opens again at "Partner" (the program opens it by keys). The
// pointer moved onto "Abrechnung" opens that menu, as the platform's menus
// follow the pointer once one is open; the user's click on "Abrechnung"
// then keeps it open (it used to close it, so the first click seemed lost
// and only the second opened the menu). A second click closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

constexpr int abrechnung = 2;  // the bar's third title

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

class MenuBarClickRun : public window_manager_run::WindowManagerRun {
protected:
    std::vector<const char*> further_tools() const override { return {"/usr/bin/xdotool"}; }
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

} // namespace
