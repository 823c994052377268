// The key help screen: key texts adjusted to the application's function
// keys, both pages with their texts and colours, when page 2 is left out,
// and the screen reached from a field with F1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask/key_help.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "plat/test_seam.h"
#include "runtime/con_colour.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "tests/mask/tile_fixture.h"
#include "tests/support/temp_dir.h"
#include "win/gr_paint_list.h"

namespace tile_test {
namespace {

using namespace wolm::literals;

TEST(KeyHelpText, KeysTheApplicationBoundAreTakenOut)
{
    int routines[fkey_slot_count] = {};
    auto adjusted = [&](int index) { return __msk_key_help_text(routines, key_help_texts[index]); };
    EXPECT_EQ(adjusted(2), "  F5   od. ^D ");
    EXPECT_EQ(adjusted(4), "  \x18" "F7  od. ^F ");  // Shift written as the up arrow
    routines[5] = 1;   // F5
    EXPECT_EQ(adjusted(2), "           ^D ");
    routines[12] = 1;  // F12
    EXPECT_EQ(adjusted(3), "           ^E ");
    routines[1] = 1;   // F1 takes out F1, not F12
    EXPECT_EQ(adjusted(0), "           ^A ");
    routines[19] = 1;  // Shift+F7
    EXPECT_EQ(adjusted(4), "           ^F ");
    EXPECT_EQ(adjusted(13), "  F9   od. ^Z ");
    routines[13] = 1;  // Shift+F1
    EXPECT_EQ(adjusted(12), "           ^U ");
    EXPECT_EQ(adjusted(5), "           ^H ");
    EXPECT_EQ(adjusted(10), "  END  od. ^Q ");
}

// What a page of the screen showed when it read its key.
struct shown_page {
    std::string title;
    std::vector<std::string> texts;
    std::vector<int> attributes;
};

std::vector<shown_page> pages;
std::vector<int> answers;  // the keys the pages read, in turn

int page_reader()
{
    const std::string title = plat::window_title(levels[current_level].window);
    if (title != "Auskunft" && title != "Funktionstasten-Belegung")
        return scripted_key();
    shown_page p;
    p.title = title;
    for (paint_item* i = gr_paint_first(current_level); i; i = i->next) {
        if (i->kind == paint_text) {
            p.texts.push_back(i->text);
            p.attributes.push_back(i->state.text_attribute_);
        }
    }
    pages.push_back(p);
    if (answers.empty())
        return key_return;
    const int k = answers.front();
    answers.erase(answers.begin());
    return k;
}

class KeyHelp : public TileControl {
protected:
    void SetUp() override
    {
        TileControl::SetUp();
        pages.clear();
        answers.clear();
        mask_hooks.read_key = page_reader;
    }

    // The attribute of a shown text; -1 when it is not shown.
    static int attribute(const shown_page& p, const std::string& text)
    {
        for (size_t i = 0; i < p.texts.size(); ++i)
            if (p.texts[i] == text)
                return p.attributes[i];
        return -1;
    }

    static bool shown_starting(const shown_page& p, const std::string& start)
    {
        for (const std::string& t : p.texts)
            if (t.compare(0, start.size(), start) == 0)
                return true;
        return false;
    }

    int routines[fkey_slot_count] = {};
    char* texts[fkey_slot_count] = {};
};

TEST_F(KeyHelp, BothPagesWithTheApplicationsKeys)
{
    std::string lupe_text = "@lupe.ico,F7-Partner bearbeiten", end_key_text = "Maske verlassen";
    routines[5] = 1;   // F5, no text
    routines[7] = 1;   // F7, an icon text
    texts[7] = lupe_text.data();
    routines[12] = 1;  // F12
    routines[23] = 1;  // the end key
    texts[23] = end_key_text.data();
    mask_options.edit_fn_switches[fn_browse_back] = 0;  // a locked function
    const int normal = text_attribute;
    answers = {key_return, key_return};
    mask_hooks.read_key = [] {
        plat::test::pump_until_idle();
        plat::test::save_png(levels[0].window, test_support::output_dir() + "/key_help_page_" +
                                                      std::to_string(pages.size() + 1) + ".png");
        return page_reader();
    };
    const int level = current_level;
    EXPECT_EQ(__msk_key_help(routines, texts), 1);
    EXPECT_EQ(current_level, level);
    ASSERT_EQ(pages.size(), 2u);

    const shown_page& one = pages[0];
    EXPECT_EQ(one.title, "Auskunft");
    // F5 bound: "Löschen Feldinhalt" keeps only "^D"; F12 bound: only "^E".
    EXPECT_EQ(attribute(one, "           ^D  Löschen Feldinhalt"_cp850), normal);
    EXPECT_EQ(attribute(one, "           ^E "), normal);
    EXPECT_NE(attribute(one, "  F4   od. ^-  Blättern in Datei rückwärts"_cp850), normal);
    EXPECT_NE(attribute(one, "  F4   od. ^-  Blättern in Datei rückwärts"_cp850), -1);
    EXPECT_NE(attribute(one, " Löschen/Einfügen "_cp850), normal);  // group titles inverted
    EXPECT_EQ(attribute(one, "ESC      Maske verlassen"), normal);
    EXPECT_TRUE(shown_starting(one, "Gesperrte Funktionen sind invers dargestellt."));

    const shown_page& two = pages[1];

    EXPECT_EQ(two.title, "Funktionstasten-Belegung");
    EXPECT_NE(attribute(two, "F7   F7-Partner bearbeiten"), -1);
    EXPECT_NE(attribute(two, "F5   -----"), -1);
    EXPECT_NE(attribute(two, "F1   -----"), -1);
    // Shift+F1..F12 after the up arrow (the character PRINT shows for it).
    EXPECT_EQ(two.texts[12].substr(1), " F1   -----");
    EXPECT_EQ(two.texts[23].substr(1), " F12  -----");
    EXPECT_NE(attribute(two, " Bitte beliebige Taste drücken "_cp850), -1);
}

TEST_F(KeyHelp, NoApplicationKeyOrTheEndKeyLeavesOutPageTwo)
{
    EXPECT_EQ(__msk_key_help(routines, texts), 1);
    ASSERT_EQ(pages.size(), 1u);
    pages.clear();
    routines[3] = 1;
    answers = {key_escape};
    EXPECT_EQ(__msk_key_help(routines, texts), 1);
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(KeyHelp, F1InAFieldShowsTheScreenUnlessAuskunftIsOff)
{
    msk_key_help_install();
    // The test page binds F2 and F3: the screen has both pages.
    keys({key_f1, key_escape});
    run_page_dialogue(1, true);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(attribute(pages[1], "F2   -----"), -1);
    // Switched off: the message only.
    pages.clear();
    messages.clear();
    mask_options.edit_fn_switches[fn_key_help] = 0;
    keys({key_f1, key_escape});
    run_page_dialogue(1, true);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(messages, (std::vector<std::string>{"Funktionstaste ist gesperrt"}));
}

} // namespace
} // namespace tile_test
