// The window that waits for input stays in front, under a real X server
// (Xvfb) with a real window manager (openbox), through the program's real
// entry: in the position grid of a new receipt, a code without a price
// ("9") opens the price list M20; Esc leaves it, and "Keinen Preis in
// <preisz> gefunden!" is confirmed. Then the window manager's stacking
// order (_NET_CLIENT_LIST_STACKING) has the grid's window on top and active
// (_NET_ACTIVE_WINDOW), not the main window, and every window of the
// program is kept above the main window (WM_TRANSIENT_FOR), so a click on
// the main window's menu bar cannot bury the masks that wait.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/frame/settings_keys.h"
#include "app/prices/price_list_mask.h"
#include "app/receipts/grid_rows.h"
#include "mask/msg_box.h"
#include "plat/test_seam.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/tools.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;

// The window numbers after "#" in an xprop line.
std::vector<unsigned long> ids_of(const std::string& line)
{
    std::vector<unsigned long> ids;
    const size_t hash = line.find('#');
    if (hash == std::string::npos)
        return ids;
    std::istringstream in(line.substr(hash + 1));
    std::string word;
    while (in >> word)
        ids.push_back(std::stoul(word, nullptr, 16));
    return ids;
}

std::vector<unsigned long> root_property(const char* name)
{
    return ids_of(test_support::run_tool({"/usr/bin/xprop", "-root", name}));
}

unsigned long top_of(plat::Window w) { return plat::test::native_top_id(w); }

// The window manager shows the current level's window on top of the
// stacking order and active.
bool waiting_window_in_front()
{
    const unsigned long waiting = top_of(levels[current_level].window);
    const std::vector<unsigned long> stack = root_property("_NET_CLIENT_LIST_STACKING");
    const std::vector<unsigned long> active = root_property("_NET_ACTIVE_WINDOW");
    return waiting != 0 && !stack.empty() && stack.back() == waiting && active.size() == 1 &&
           active[0] == waiting;
}

std::string stacking_text()
{
    std::string text;
    for (unsigned long id : root_property("_NET_CLIENT_LIST_STACKING")) {
        text += id == top_of(levels[0].window) ? "main" : "level";
        text += " ";
    }
    return text;
}

// Each level window's owner as the window manager is told it.
std::string owners_text()
{
    std::string text;
    for (int l = 1; l <= current_level; ++l) {
        const std::vector<unsigned long> owner =
            ids_of(test_support::run_tool({"/usr/bin/xprop", "-id", std::to_string(top_of(levels[l].window)), "WM_TRANSIENT_FOR"}));
        text += owner.size() == 1 && owner[0] == top_of(levels[0].window) ? "main " : "none ";
    }
    return text;
}

using WindowStackingRun = window_manager_run::WindowManagerRun;

TEST_F(WindowStackingRun, TheGridStaysInFrontAfterThePriceListAndItsMessage)
{
    std::vector<user_step> s = to_receipt_entry([] {
        write_household_with_price_list();
        qz4::app_write_setting(qz4::setting::single_positions, "X");
    });
    const std::vector<user_step> receipt = typed_new_receipt("123,45");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.push_back(answer("Neuen Beleg-Datensatz anlegen", {'e'}));
    // Von, Bis, then Ziffer "9", which has no price: M20 opens.
    s.push_back(in_list([] { push({key_return, key_return, key_return, key_f1 + 4, '9', key_return}); }));
    // (The grid's list stays active beneath it.)
    s.push_back({[] { return qz4::current_mask == qz4::m20_index && awaiting_input == 1 && msg_box_open == 0 && idle(); },
                 [] {
                     trace << "m20" << std::endl;
                     push({key_escape});
                 }});
    // The message is answered by the tick; then the grid's row edit waits.
    s.push_back({[] {
                     return idle() && awaiting_input == 1 && msg_box_open == 0 && !no_list() &&
                            qz4::current_mask != qz4::m20_index && waiting_window_in_front();
                 },
                 [] {
                     trace << "in front; stacking " << stacking_text() << "; owners " << owners_text() << std::endl;
                     picture("grid_after_price_list.png");
                     trace.flush();
                     std::_Exit(0);
                 }});
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m20\n"), std::string::npos) << t;
    EXPECT_NE(t.find("message:Keinen Preis in <preisz> gefunden!"), std::string::npos) << t;
    EXPECT_NE(t.find("in front; stacking main level "), std::string::npos) << t;
    EXPECT_EQ(t.find("owners none"), std::string::npos) << t;
    EXPECT_EQ(t.find(" none "), std::string::npos) << t;
}

} // namespace
