// The menu tree: definition by paths and its errors, item texts with
// accelerators, command-id order of the build, accelerator keys, Alt letters
// and the paths used to reopen the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/menu.h"
#include "runtime/key_code.h"
#include "runtime/str_obj.h"
#include "win/menu_build.h"
#include "win/menu_keys.h"
#include "win/menu_tree.h"
#include "runtime/cp850_text.h"

using namespace wolm::literals;

namespace {

using namespace wolm;

// Grows the menu tree of index 0 from dotted paths, builds a native bar out of it and checks what
// both then hold. The define helper passes noop as the handler, while item_at and path_by_text
// read the tree back. Command ids come from __menu_build, so the tests on ids and accelerator keys
// build first and look up afterwards. The tree in menu_roots and the bar in menu_native are
// globals that outlive a test, which is why the fixture clears both.
void noop(int) {}

class MenuTree : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
    // PathsMustNameExistingSubmenus begins by expecting item 3 to be missing, which a tree left by
    // an earlier test could spoil.
    void TearDown() override
    {
        menu_native_reset(0);
        menu_free_tree(0);
    }
    // A ';' in subs parts two sub-items, so "&Neu;;&Beenden" makes three with an empty one in the
    // middle. With subs left empty the item gets no submenu, and one it already had is dropped.
    // The 512 ends up in the item's argument.
    static int define(const char* path, const char* text, const char* subs = "")
    {
        return __menu_define_item(0, path, text, subs, noop, 512);
    }
    // Goes by item numbers, not list positions, so gaps in the numbering do no harm. A root must
    // exist, so at least one define has to have succeeded. The result points into the live list;
    // null means that the path leads nowhere.
    static const menu_item* item_at(const char* path)
    {
        menu_node* node = menu_roots[0];
        std::string p = path;
        std::size_t dot;
        // For "1.2.1" the first pass enters the submenu of item 1 and leaves "2.1", the second
        // enters that of item 2 and leaves "1", which has no dot and is looked up as an item
        // below.
        while ((dot = p.find('.')) != std::string::npos) {
            node = menu_child(node, std::stoi(p.substr(0, dot)));
            if (!node)
                return nullptr;
            p = p.substr(dot + 1);
        }
        for (int i = 0; i < node->list.count; ++i)
            if (node->list.items[i].number == std::stoi(p))
                return &node->list.items[i];
        return nullptr;
    }
    static std::vector<int> path_by_text(const char* text)
    {
        // One slot more than the deepest path, because the path is closed with -2. A text that is
        // not found gives length 0 and so an empty vector.
        int out[menu_max_depth + 1];
        const int n = menu_path_by_text(0, text, out);
        EXPECT_EQ(out[n], -2);
        return std::vector<int>(out, out + n);
    }
};

// Only a last word in the full accelerator form is split off, together with the blanks before it.
// The limits are F1 to F24 and SF1 to SF12; a word outside them stays in the caption and the
// accelerator is empty.
TEST_F(MenuTree, TextSplitsIntoCaptionAndAccelerator)
{
    struct row {
        const char* text;
        const char* caption;
        const char* accel;
    };
    const row rows[] = {
        {"&Speichern   STRG/S", "&Speichern", "STRG/S"},
        {"&Speichern strg/S", "&Speichern", "strg/S"},   // the prefix in any case
        {"&Speichern STRG/s", "&Speichern STRG/s", ""},  // the letter must be upper case
        {"Drucken CTRL/P", "Drucken", "CTRL/P"},
        {"Drucken CTRL/PX", "Drucken CTRL/PX", ""},
        {"Hilfe F1", "Hilfe", "F1"},
        {"Liste F24", "Liste", "F24"},
        {"Liste F25", "Liste F25", ""},
        {"Liste F0", "Liste F0", ""},
        {"Suchen SF12", "Suchen", "SF12"},
        {"Suchen SF13", "Suchen SF13", ""},
        {"F5", "F5", ""},                    // no blank: no accelerator
        {"@ordner,@ordner2,&Belege F3", "@ordner,@ordner2,&Belege", "F3"},
    };
    for (const row& r : rows) {
        char caption[menu_caption_max + 1];
        char accel[8];
        menu_split_text(r.text, caption, accel);
        EXPECT_STREQ(caption, r.caption) << r.text;
        EXPECT_STREQ(accel, r.accel) << r.text;
    }
    // Captions are cut to 79 characters.
    char caption[menu_caption_max + 1];
    char accel[8];
    menu_split_text(std::string(100, 'x').c_str(), caption, accel);
    EXPECT_EQ(std::string(caption), std::string(79, 'x'));
}

TEST_F(MenuTree, PathsMustNameExistingSubmenus)
{
    EXPECT_EQ(define("3.2", "Zu fr\x81h"), menu_bad_path);  // no item 3 yet
    EXPECT_EQ(define("3", "&Stammdaten"), 0);
    EXPECT_EQ(define("3.2", "Zu fr\x81h"), menu_bad_path);  // item 3 has no submenu
    EXPECT_EQ(define("0", "Null"), menu_bad_path);
    EXPECT_EQ(define("3.0", "Null"), menu_bad_path);
    // Three ';' part four empty names, so the numbers 3.1 to 3.4 exist from now on. Defining 3.2
    // then fills the second entry in place, and the count below stays 4.
    EXPECT_EQ(define("3", "&Stammdaten", ";;;"), 0);         // four placeholders
    EXPECT_EQ(define("3.2", "&Personen"), 0);
    EXPECT_EQ(define("3.2.1", "Tiefer"), menu_bad_path);
    const menu_node* sub = menu_child(menu_roots[0], 3);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->list.count, 4);
    EXPECT_STREQ(sub->list.items[0].caption, "");
    EXPECT_STREQ(sub->list.items[1].caption, "&Personen");
    EXPECT_EQ(sub->list.items[1].argument, 512);

    // Items stay in ascending order whatever order they come in.
    EXPECT_EQ(define("5", "F\x81nf"), 0);
    EXPECT_EQ(define("1", "Eins"), 0);
    const menu_item_list& top = menu_roots[0]->list;
    ASSERT_EQ(top.count, 3);
    EXPECT_EQ(top.items[0].number, 1);
    EXPECT_EQ(top.items[1].number, 3);
    EXPECT_EQ(top.items[2].number, 5);

    // Redefining without sub-items drops the submenu.
    EXPECT_EQ(define("3", "&Stammdaten"), 0);
    EXPECT_EQ(menu_child(menu_roots[0], 3), nullptr);
    EXPECT_EQ(define("3.2", "&Personen"), menu_bad_path);
}

TEST_F(MenuTree, BuildNumbersCommandsDepthFirstAndShowsSeparators)
{
    ASSERT_EQ(define("1", "&Datei", "&Neu;;&Beenden"), 0);
    ASSERT_EQ(define("2", "&Hilfe F1"), 0);
    ASSERT_EQ(define("1.2", "&Extras", ";"), 0);  // a submenu that the next line drops again
    ASSERT_EQ(define("1", "&Datei", "&Neu;&Extras;&Beenden"), 0);
    // Item 1.2 was made afresh without sub-items when item 1 was redefined. Giving it two now puts
    // them between Neu and Beenden in the numbering, which is why Beenden gets 4 and not 2.
    ASSERT_EQ(__menu_define_item(0, "1.2", "&Extras", "&Suchen STRG/F;&Ersetzen SF2", noop, 512), 0);
    ASSERT_EQ(define("3", ""), 0);  // empty top-level caption: left out of the bar
    ASSERT_EQ(define("4", "&Ende"), 0);
    ASSERT_EQ(__menu_build(0), 0);
    // Tree order: Neu 1, Suchen 2, Ersetzen 3, Beenden 4, Hilfe 5, Ende 6.
    EXPECT_EQ(item_at("1.1")->command_id, 1);
    EXPECT_EQ(item_at("1.2.1")->command_id, 2);
    EXPECT_EQ(item_at("1.2.2")->command_id, 3);
    EXPECT_EQ(item_at("1.3")->command_id, 4);
    EXPECT_EQ(item_at("2")->command_id, 5);
    // Id 0 marks items that cannot be chosen: this empty one, and below it the two that open a
    // submenu.
    EXPECT_EQ(item_at("3")->command_id, 0);
    EXPECT_EQ(item_at("4")->command_id, 6);
    EXPECT_EQ(item_at("1")->command_id, 0);
    EXPECT_EQ(item_at("1.2")->command_id, 0);

    const plat::Menu bar = menu_native[0].menu;
    ASSERT_EQ(plat::menu_item_count(bar), 3);  // Datei, Hilfe, Ende
    EXPECT_EQ(plat::menu_item_text(bar, 1), "&Hilfe\tF1");
    // The native command is 2000 plus the command id: Hilfe has id 5, hence 2005, and Ersetzen
    // with id 3 shows up as 2003 further down.
    EXPECT_EQ(plat::menu_item_command(bar, 1), 2005);
    const plat::Menu extras = plat::menu_item_submenu(plat::menu_item_submenu(bar, 0), 1);
    EXPECT_EQ(plat::menu_item_text(extras, 0), "&Suchen\tSTRG/F");
    EXPECT_EQ(plat::menu_item_command(extras, 1), 2003);

    // A placeholder below the top level is a separator.
    ASSERT_EQ(define("1.2.3", ""), 0);
    ASSERT_EQ(define("1.2.4", "&Z\x84hlen"), 0);
    ASSERT_EQ(__menu_build(0), 0);
    // The bar is fetched again because the tree was built anew. The separator at position 2 uses
    // up no id, so the new item after it gets 4 and Beenden moves from 4 to 5.
    const plat::Menu extras2 = plat::menu_item_submenu(plat::menu_item_submenu(menu_native[0].menu, 0), 1);
    EXPECT_TRUE(plat::menu_item_is_separator(extras2, 2));
    EXPECT_EQ(item_at("1.2.4")->command_id, 4);
    EXPECT_EQ(item_at("1.3")->command_id, 5);
}

TEST_F(MenuTree, BuildRefusesCommand400AndDepth20)
{
    std::string subs;
    for (int i = 0; i < 400; ++i)
        subs += i ? ";x" : "x";
    ASSERT_EQ(define("1", "Viele", subs.c_str()), 0);
    EXPECT_EQ(__menu_build(0), menu_too_many_commands);
    // The ids up to 399 are given out before the build stops at the 400th item.
    EXPECT_EQ(item_at("1.399")->command_id, 399);

    menu_free_tree(0);
    std::string path = "1";
    ASSERT_EQ(define("1", "T", "a"), 0);
    // Each step gives the newest item a sub-item "a", without which the next longer path would be
    // refused. The last path has 20 numbers; defining it still works, and only the build fails.
    for (int depth = 1; depth < 20; ++depth) {
        path += ".1";
        ASSERT_EQ(define(path.c_str(), "T", "a"), 0) << path;
    }
    EXPECT_EQ(__menu_build(0), menu_submenu_failed);
}

TEST_F(MenuTree, AcceleratorKeysFindTheirCommand)
{
    ASSERT_EQ(define("1", "&Datei", "&Speichern STRG/S;&Liste F13;&Suchen SF2;&Hilfe F1"), 0);
    ASSERT_EQ(define("2", "&Ende CTRL/E"), 0);
    ASSERT_EQ(__menu_build(0), 0);
    struct row {
        int key;
        int id;
    };
    // Ctrl with a letter arrives as the letter's place in the alphabet, so S is 19 and E is 5. The
    // ids follow tree order: Speichern 1, Liste 2, Suchen 3, Hilfe 4, Ende 5.
    const row rows[] = {
        {19, 1},                 // Ctrl+S
        {'s', 0},                // a plain letter is no accelerator
        {key_shift_f1, 2},       // F13 is Shift+F1
        {key_shift_f1 + 1, 3},   // SF2
        {key_f1, 4},
        {5, 5},                  // Ctrl+E on the top level
        {13, 0},                 // Enter is never Ctrl+M
        {key_f1 + 1, 0},
    };
    for (const row& r : rows) {
        EXPECT_EQ(menu_accelerator_id(0, r.key), r.id) << r.key;
        EXPECT_EQ(__menu_is_key(r.key), r.id ? 1 : 0) << r.key;
    }
    // Codes from 2000 to 2499 count as menu keys even where no item has the matching id; this tree
    // has only five commands.
    EXPECT_EQ(__menu_is_key(2000), 1);
    EXPECT_EQ(__menu_is_key(2499), 1);
    EXPECT_EQ(__menu_is_key(2500), 0);
}

TEST_F(MenuTree, PathsByTextAndByRememberedId)
{
    ASSERT_EQ(define("1", "&Datei", "&Neu;;&Beenden"), 0);
    ASSERT_EQ(define("2", ""), 0);
    // The literal is split after \x9A because the "be" of "ber" would otherwise be read as further
    // hex digits.
    ASSERT_EQ(define("3", "@info,&Hilfe", "&Inhalt;@buch,&\x9A" "ber F2"), 0);
    ASSERT_EQ(__menu_build(0), 0);
    // Empty captions do not count; icon prefixes, "&" and accelerators are ignored.
    EXPECT_EQ(path_by_text("Beenden"), (std::vector<int>{0, 1}));
    EXPECT_EQ(path_by_text("&\x9A" "ber"), (std::vector<int>{1, 1}));
    EXPECT_EQ(path_by_text("Hilfe"), (std::vector<int>{1}));
    EXPECT_EQ(path_by_text("beenden"), std::vector<int>{});  // exact otherwise

    int out[menu_max_depth + 1];
    EXPECT_EQ(menu_path_by_id(0, 4, out), 0);  // nothing remembered yet
    menu_remember_ids(0);
    ASSERT_EQ(menu_path_by_id(0, 4, out), 2);  // "Über": ids Neu 1, Beenden 2, Inhalt 3, Über 4
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], -2);

    char choice[menu_caption_max + 1];
    // The icon prefix and the single "&" go, but the doubled "&&" stays as it is. A prefix without
    // a comma, as in the next call, leaves a single blank.
    menu_choice_text("@buch,&Über && mehr"_cp850, choice);
    EXPECT_STREQ(choice, "\x9A" "ber && mehr");
    menu_choice_text("@kaputt", choice);
    EXPECT_STREQ(choice, " ");
}

} // namespace
