// Menu bars and popup menus on real widgets (offscreen): choices arrive as
// command messages, paths open and read back, popup mnemonics.
#include <gtest/gtest.h>

#include <vector>

#include "plat/menu.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"

namespace {

std::vector<int> commands;

intptr_t command_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::command) {
        EXPECT_EQ(plat::msg::high_word(wp), 0);
        EXPECT_EQ(lp, 0);
        commands.push_back(plat::msg::low_word(wp));
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = false;
        if (!registered)
            registered = plat::register_class("menu_owner", command_proc, 0);
        plat::create_params p;
        p.class_name = "menu_owner";
        p.title = "Men\x81";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.width = 400;
        p.height = 300;
        w = plat::create_window(p);
        ASSERT_NE(w, plat::no_window);
        plat::activate_window(w);
        commands.clear();
        // Bar: "&Datei" (submenu: "&Neu" 11, separator, "&Beenden" 12,
        // "&Extras" submenu: "&Suchen" 13), "&Hilfe" 14.
        bar = plat::create_menu_bar();
        file = plat::create_popup_menu();
        extras = plat::create_popup_menu();
        ASSERT_TRUE(plat::append_menu_command(file, 11, "&Neu\tSTRG/N"));
        ASSERT_TRUE(plat::append_menu_separator(file));
        ASSERT_TRUE(plat::append_menu_command(file, 12, "&Beenden"));
        ASSERT_TRUE(plat::append_menu_command(extras, 13, "&Suchen"));
        ASSERT_TRUE(plat::append_menu_submenu(file, extras, "&Extras"));
        ASSERT_TRUE(plat::append_menu_submenu(bar, file, "&Datei"));
        ASSERT_TRUE(plat::append_menu_command(bar, 14, "&Hilfe"));
    }
    void TearDown() override
    {
        plat::destroy_menu(bar);
        plat::destroy_window(w);
        plat::test::pump_until_idle();
    }
    plat::Window w = plat::no_window;
    plat::Menu bar = plat::no_menu, file = plat::no_menu, extras = plat::no_menu;
};

TEST_F(MenuTest, ItemsAndOwnershipRules)
{
    EXPECT_EQ(plat::menu_item_count(bar), 2);
    EXPECT_EQ(plat::menu_item_submenu(bar, 0), file);
    EXPECT_EQ(plat::menu_item_command(bar, 1), 14);
    EXPECT_EQ(plat::menu_item_text(file, 0), "&Neu\tSTRG/N");
    EXPECT_TRUE(plat::menu_item_is_separator(file, 1));
    EXPECT_EQ(plat::menu_item_command(file, 3), 0);  // the submenu
    // A submenu belongs to one menu; a bar is never a submenu.
    EXPECT_FALSE(plat::append_menu_submenu(bar, extras, "x"));
    EXPECT_FALSE(plat::append_menu_submenu(file, bar, "x"));
    EXPECT_FALSE(plat::append_menu_command(file, 70000, "x"));
    // Destroying the bar destroys its submenus.
    plat::Menu other = plat::create_menu_bar();
    plat::Menu sub = plat::create_popup_menu();
    ASSERT_TRUE(plat::append_menu_submenu(other, sub, "s"));
    EXPECT_TRUE(plat::destroy_menu(other));
    EXPECT_FALSE(plat::menu_exists(sub));
    EXPECT_FALSE(plat::destroy_menu(other));
}

TEST_F(MenuTest, ChoicesArriveAsCommandMessagesOfTheOwner)
{
    // Without a window the choice has no receiver.
    EXPECT_TRUE(plat::trigger_menu_command(bar, 13));
    plat::test::pump_until_idle();
    EXPECT_TRUE(commands.empty());

    ASSERT_TRUE(plat::set_window_menu(w, bar));
    EXPECT_EQ(plat::window_menu(w), bar);
    EXPECT_GT(plat::menu_bar_height(w), 0);
    EXPECT_TRUE(plat::trigger_menu_command(bar, 13));
    EXPECT_TRUE(commands.empty());  // posted, not delivered inside the menu
    plat::test::pump_until_idle();
    EXPECT_EQ(commands, std::vector<int>{13});

    ASSERT_TRUE(plat::enable_menu_item(file, 2, false));
    EXPECT_FALSE(plat::trigger_menu_command(bar, 12));
    EXPECT_FALSE(plat::trigger_menu_command(bar, 99));

    EXPECT_TRUE(plat::set_window_menu(w, plat::no_menu));
    EXPECT_EQ(plat::menu_bar_height(w), 0);
}

TEST_F(MenuTest, PathsOpenAndReadBackSkippingSeparators)
{
    ASSERT_TRUE(plat::set_window_menu(w, bar));
    const int bad[] = {0, 5};
    EXPECT_FALSE(plat::open_menu_path(w, bad, 2));
    int got[4] = {};
    EXPECT_EQ(plat::highlighted_menu_path(w, got, 4), 0);

    // "Extras" is the third item of "Datei" but the second that is not a separator.
    const int path[] = {0, 2, 0};
    ASSERT_TRUE(plat::open_menu_path(w, path, 3));
    ASSERT_EQ(plat::highlighted_menu_path(w, got, 4), 3);
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[1], 2);
    EXPECT_EQ(got[2], 0);

    EXPECT_TRUE(plat::choose_highlighted(w));
    plat::test::pump_until_idle();
    EXPECT_EQ(commands, std::vector<int>{13});
    EXPECT_EQ(plat::highlighted_menu_path(w, got, 4), 0);  // closed after the choice

    // A highlighted submenu is not a choice.
    const int sub_only[] = {0, 2};
    ASSERT_TRUE(plat::open_menu_path(w, sub_only, 2));
    EXPECT_FALSE(plat::choose_highlighted(w));
    plat::close_menus(w);
}

TEST_F(MenuTest, PopupChoosesByMnemonicLetter)
{
    plat::Menu popup = plat::create_popup_menu();
    ASSERT_TRUE(plat::append_menu_command(popup, 21, "&Kopieren"));
    ASSERT_TRUE(plat::append_menu_command(popup, 22, "\x8E&ndern"));  // "Ändern", mnemonic n
    ASSERT_TRUE(plat::append_menu_command(popup, 23, "&\x99" "ffnen"));  // "Öffnen", mnemonic Ö
    EXPECT_FALSE(plat::popup_menu_key('k'));  // not open
    EXPECT_FALSE(plat::track_popup_menu(bar, w, 10, 10));

    ASSERT_TRUE(plat::track_popup_menu(popup, w, 50, 50));
    EXPECT_EQ(plat::open_popup_menu(), popup);
    EXPECT_FALSE(plat::popup_menu_key('x'));
    EXPECT_TRUE(plat::popup_menu_has_key('k'));
    EXPECT_FALSE(plat::popup_menu_has_key('f'));
    EXPECT_EQ(plat::open_popup_menu(), popup);  // asking chooses nothing
    EXPECT_TRUE(plat::popup_menu_key(0x94));  // "ö" finds "&Ö"
    EXPECT_EQ(plat::open_popup_menu(), plat::no_menu);
    ASSERT_TRUE(plat::track_popup_menu(popup, w, 50, 50));
    EXPECT_TRUE(plat::popup_menu_key('N'));
    plat::test::pump_until_idle();
    EXPECT_EQ(commands, (std::vector<int>{23, 22}));
    plat::destroy_menu(popup);
}

// A letter that several items of an open menu carry moves from one to the
// next without choosing ("&Extras" with its submenu and "&Ende"), as the
// platform's menus do; a letter of one item chooses it.
TEST_F(MenuTest, ALetterOfSeveralItemsMovesToTheNextOfThem)
{
    ASSERT_TRUE(plat::append_menu_command(file, 15, "&Ende"));
    ASSERT_TRUE(plat::set_window_menu(w, bar));
    const int datei[] = {0, 0};
    ASSERT_TRUE(plat::open_menu_path(w, datei, 2));
    int got[4] = {};
    plat::test::key('E', 0, "e");
    ASSERT_EQ(plat::highlighted_menu_path(w, got, 4), 2);
    EXPECT_EQ(got[1], 2);  // "&Extras" (the separator is not counted), its submenu closed
    plat::test::key('E', 0, "e");
    ASSERT_EQ(plat::highlighted_menu_path(w, got, 4), 2);
    EXPECT_EQ(got[1], 3);  // "&Ende"
    plat::test::key('E', 0, "e");
    ASSERT_EQ(plat::highlighted_menu_path(w, got, 4), 2);
    EXPECT_EQ(got[1], 2);  // round again
    EXPECT_TRUE(commands.empty());
    plat::test::key('B', 0, "b");  // "&Beenden" alone
    plat::test::pump_until_idle();
    EXPECT_EQ(commands, std::vector<int>{12});
}

} // namespace
