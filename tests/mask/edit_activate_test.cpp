// Hotkeys, the default button and the activation of buttons and check boxes
// from the field editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask/edit_activate.h"
#include "mask/edit_field.h"
#include "mask_script.h"

namespace {

using namespace wolm;
using mask_test::script;

// Builds the description of a control of the given kind from a one-character entry field. The cut
// at fd_picture comes first, so the appended "&" and caption land exactly where the picture began.
// The exit number is written over three characters in place; "160" shows up in a trace as R160
// once that routine has run.
std::string control(char kind, const std::string& caption_or_items, const char* exit = "000")
{
    std::string d = mask_test::entry_field(2, 10, 1);
    d.resize(fd_picture);
    d[fd_kind] = kind;
    d.replace(fd_exit, 3, exit);
    return d + "&" + caption_or_items;
}

const std::string text6 = mask_test::entry_field(1, 10, 6);

// What a run leaves behind, copied out because the script that recorded it ends with run().
struct run_result {
    std::vector<std::string> trace;
    std::vector<std::string> messages;
    std::string value1;
};

// Plays the keys through a dialogue on mask 1. Escape is made the abort key, so each key list ends
// with it to leave the dialogue.
run_result run(std::vector<mask_test::field_def> fields, std::initializer_list<int> keys, void (*setup)(script&) = nullptr)
{
    script s;
    // The real editor, noting each field it edits.
    mask_hooks.edit_field = [](mask_dialog* d, int type) {
        // current_field is a position in the tab order, so it is translated before being noted;
        // "E2" means that the editor was entered on field 2.
        script::active->trace.push_back("E" + std::to_string(d->tables.tab_order[*d->refs.current_field]));
        return __msk_edit_field(d, type);
    };
    abort_key = key_escape;
    s.masks[1] = mask_test::mask_def(std::move(fields));
    if (setup)
        setup(s);
    s.keys(keys);
    s.run(dialog_nested);
    run_result r;
    r.trace = s.trace;
    for (const auto& m : s.messages)
        r.messages.push_back(m.second);
    r.value1 = s.value(1, 1);
    return r;
}

// Alt+W finds nothing although field 3 is "&Weiter": the search ends at the list in field 2, whose
// caption carries an accelerator of its own. Alt+A still finds that list.
TEST(EditActivateTest, HotkeySearchStopsAtAListWithItsOwnAccelerator)
{
    // 1 pushbutton "&Ok", 2 combo box "@&Art;...", 3 pushbutton "&Weiter".
    std::vector<std::string> texts = {"", control('B', "x"), control('L', "@&Art;A;B"), control('B', "x")};
    std::vector<field_desc> desc(4);
    for (int f = 1; f <= 3; ++f)
        desc[f].text = texts[f].data();
    // Button captions are read from the variables, which is why the descriptions hold just "x";
    // the list's caption stands in its description and its variable stays empty.
    str_obj ok{3, 3, const_cast<char*>("&Ok")}, next{7, 7, const_cast<char*>("&Weiter")};
    std::vector<field_var> vars(4);
    vars[1].text = &ok;
    vars[3].text = &next;
    const int order[] = {0, 1, 2, 3};
    const int alt_o = 1024, alt_w = 1017, alt_a = 1030, alt_z = 1021;
    EXPECT_EQ(__msk_hotkey_field(alt_o, desc.data(), vars.data(), 3, order), 1);
    EXPECT_EQ(__msk_hotkey_field('o', desc.data(), vars.data(), 3, order), 1);
    EXPECT_EQ(__msk_hotkey_field(alt_a, desc.data(), vars.data(), 3, order), 2);
    EXPECT_EQ(__msk_hotkey_field(alt_w, desc.data(), vars.data(), 3, order), 0);
    EXPECT_EQ(__msk_hotkey_field(alt_z, desc.data(), vars.data(), 3, order), 0);
    EXPECT_EQ(__msk_hotkey_field(key_f1, desc.data(), vars.data(), 3, order), 0);
}

TEST(EditActivateTest, BlankOnAnEmptyCheckBoxSetsItAndAgainClearsIt)
{
    EXPECT_EQ(run({{control('C', "Privat"), ""}}, {' ', key_escape}).value1, "X");
    EXPECT_EQ(run({{control('C', "Privat"), ""}}, {' ', ' ', key_escape}).value1, " ");
    // Unlike the blank, a second "j" does not clear the box again.
    EXPECT_EQ(run({{control('C', "Privat"), " "}}, {'j', 'j', key_escape}).value1, "X");
}

// Code 1120 matches the "1" in "&1 Weiter". Routine 160 runs both times; the last trace entry
// tells whether the editor resumes on the button or on the text field.
TEST(EditActivateTest, HotkeyRunsTheButtonAndTheFocusFollowsOnlyWhenAsked)
{
    const std::vector<mask_test::field_def> fields = {{text6, "ABC"}, {control('B', "x", "160"), "&1 Weiter"}};
    const auto follows = run(fields, {1120, key_escape});
    EXPECT_EQ(follows.trace, (std::vector<std::string>{"B1", "E1", "R160", "E2"}));
    const auto stays = run(fields, {1120, key_escape}, [](script&) { mask_options.opt_focus_follows = 0; });
    EXPECT_EQ(stays.trace, (std::vector<std::string>{"B1", "E1", "R160", "E1"}));
    EXPECT_EQ(stays.value1, "ABC   ");
}

// A single E1 shows that the hotkey neither ran routine 160 nor made the editor leave the field.
TEST(EditActivateTest, DisabledButtonBeepsAndTheEditorStays)
{
    std::string off = control('B', "x", "160");
    off[fd_enabled] = 'N';
    const auto r = run({{text6, "ABC"}, {off, "&1 Weiter"}}, {1120, key_escape});
    EXPECT_EQ(r.trace, (std::vector<std::string>{"B1", "E1"}));
}

// The value is held year first, so "20261399" is month 13, day 99: Return then shows the message
// and routine 170 does not run. With "20260315" it runs, and editing resumes on the date, not on
// the button.
TEST(EditActivateTest, ReturnPressesTheDefaultButtonOnlyWithAValidDate)
{
    std::string date = mask_test::entry_field(1, 10, 8, 0, 0, 'D', 'J', 'D');
    const std::vector<mask_test::field_def> fields = {{date, "20261399"}, {control('P', "OK", "170"), "OK"}};
    const auto bad = run(fields, {key_return, key_f1 + 4, key_escape});
    EXPECT_EQ(bad.messages, (std::vector<std::string>{"Datum ist fehlerhaft. Format ist TTMMJJJJ"}));
    EXPECT_EQ(bad.trace, (std::vector<std::string>{"B1", "E1"}));
    const auto good = run({{date, "20260315"}, fields[1]}, {key_return, key_escape});
    EXPECT_TRUE(good.messages.empty());
    EXPECT_EQ(good.trace, (std::vector<std::string>{"B1", "E1", "R170", "E1"}));
    EXPECT_EQ(good.value1, "20260315");
}

} // namespace
