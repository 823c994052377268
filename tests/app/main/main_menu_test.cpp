// The start screen M1 with its main menu on real windows: the 26 items,
// the window and dialogue stack the same after every command, and "Ende":
// refused once by the end routine, then ending the run. A picture of the start screen is
// saved for a look.
#include "tests/app/app_screen_fixture.h"

#include <string>
#include <vector>

#include "app/frame/masks_table.h"
#include "app/main/m01_mask.h"
#include "app/main/main_menu.h"
#include "plat/pump.h"
#include "runtime/cp850_text.h"
#include "runtime/sys_fatal.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm::literals;

using namespace app_test;
using namespace qz4;

void collect(const wolm::menu_node* node, const std::string& prefix, std::vector<std::string>& out)
{
    for (int i = 0; i < node->list.count; ++i) {
        const wolm::menu_item& item = node->list.items[i];
        const std::string path = prefix + std::to_string(item.number);
        if (item.caption[0] != '\0')  // placeholders left empty are separators
            out.push_back(path + " " + item.caption);
        if (const wolm::menu_node* child = wolm::menu_child(const_cast<wolm::menu_node*>(node), item.number))
            collect(child, path + ".", out);
    }
}

int id_of(const wolm::menu_node* node, const std::string& caption)
{
    for (int i = 0; i < node->list.count; ++i) {
        const wolm::menu_item& item = node->list.items[i];
        char plain[wolm::menu_caption_max + 1];
        wolm::menu_choice_text(item.caption, plain);
        if (item.command_id > 0 && caption == plain)
            return item.command_id;
        if (const wolm::menu_node* child = wolm::menu_child(const_cast<wolm::menu_node*>(node), item.number))
            if (int id = id_of(child, caption))
                return id;
    }
    return 0;
}


struct after_command {
    int level, live, mask, sub_mask, fields;
    wolm::mask_dialog* level0;
    bool operator==(const after_command& o) const
    {
        return level == o.level && live == o.live && mask == o.mask && sub_mask == o.sub_mask && fields == o.fields &&
               level0 == o.level0;
    }
};
std::vector<after_command> after_commands;
bool keys_queued = false;
int end_calls = 0;
std::vector<std::string> tree;

int key_of(const char* caption) { return wolm::menu_command_base + id_of(wolm::menu_roots[0], caption); }

// Called when the bar is activated and after every command.
void on_menu_layout()
{
    if (!keys_queued) {
        keys_queued = true;
        tree.clear();
        collect(wolm::menu_roots[0], "", tree);
        wolm::key_push_code(key_of("Ende"));  // 1.9 "&Ende": refused by the end routine
        const wolm::menu_item_list& top = wolm::menu_roots[0]->list;
        wolm::key_push_code(wolm::menu_command_base + top.items[top.count - 1].command_id);  // 7 "E&nde"
        return;
    }
    after_commands.push_back({wolm::current_level, wolm::msk_live_dialogs(), current_mask, in_sub_mask,
                              cur_field_count, wolm::levels[0].dialog});
}

int end_routine(int mode)
{
    EXPECT_EQ(mode, 1);
    if (++end_calls == 1) {
        plat::test::pump_until_idle();
        plat::test::save_png(wolm::levels[0].window, test_support::output_dir() + "/m01_start_screen.png");
        return 1;  // refused, as the before-end event may do
    }
    plat::post_quit(0);
    return 0;
}

class MainMenu : public AppScreen {};

TEST_F(MainMenu, SessionOfCommandsKeepsTheStackAndEndsOnce)
{
    wolm::menu_hooks.keybar_menu_layout = on_menu_layout;
    wolm::sys_set_app_end(end_routine);
    current_mask = 1;
    wolm::__msk_run_dialog(wolm::dialog_main, app_dialog_refs());
    wolm::sys_set_app_end(nullptr);

    // The menu of the start screen.
    const std::vector<std::string> expected_tree = {
        "1 Stammdaten", "1.1 &Anspruchsberechtigte", "1.2 &Partner", "1.3 &Leistungsarten", "1.4 &Positionen",
        "1.5 P&KV-Tarife", "1.6 PKV-&Beitrag anzeigen", "1.7 D&atensicherung", "1.8 Importe Abrechnungspositionen",
        "1.8.1 GOÄ und GOZ"_cp850, "1.8.2 HKP+ZE", "1.9 &Ende", "2 Be&lege", "3 A&brechnung", "3.1 e&rstellen",
        "3.2 &bearbeiten", "3.3 aus&werten <Einzelpositionen>", "4 &Parameter", "4.1 &Maskensteuerung",
        "4.2 Se&t-UP", "4.2.1 Set-&UP-Allgemein", "4.2.2 &ICD10-einlesen", "4.3 &Test-Druck", "4.4 &Info-Typ", "5 &SCAN", "7 E&nde"};
    EXPECT_EQ(tree, expected_tree);
    EXPECT_EQ(tree.size(), 26u);

    // Every command of the menu opens its mask in the program (their own
    // tests drive them through the program's entry); nothing was shown here.
    EXPECT_TRUE(messages.empty());

    // After every command the start screen is back with the same stack:
    // level 0, the main dialogue alone, M1 without fields, no sub-mask.
    const size_t command_count = 2;
    ASSERT_EQ(after_commands.size(), command_count);
    for (const after_command& a : after_commands) {
        EXPECT_EQ(a, after_commands.front());
    }
    EXPECT_EQ(after_commands.front().level, 0);
    EXPECT_EQ(after_commands.front().live, 1);
    EXPECT_EQ(after_commands.front().mask, 1);
    EXPECT_EQ(after_commands.front().sub_mask, 0);
    EXPECT_EQ(after_commands.front().fields, 0);

    // One "Ende" was refused, the next one ended the run; the dialogue is gone.
    EXPECT_EQ(end_calls, 2);
    EXPECT_TRUE(plat::quit_posted());
    EXPECT_EQ(wolm::msk_live_dialogs(), 0);
    EXPECT_EQ(out_of_keys, 0);
    EXPECT_EQ(wolm::key_queued(), 0);
}

// The start screen's version line ends with the date the program was built.
TEST(StartScreen, VersionLineEndsWithTheBuildDate)
{
    EXPECT_EQ(program_version_text("Mar  3 2025"), "Version 1.09 Stand: 03.03.2025");
    EXPECT_EQ(program_version_text("Dec 24 2025"), "Version 1.09 Stand: 24.12.2025");
    EXPECT_EQ(program_version_text("??? ?? ????"), "Version 1.09 Stand: ");
    EXPECT_EQ(program_version_text(__DATE__).size(), std::string("Version 1.09 Stand: 03.03.2025").size());
}

} // namespace
