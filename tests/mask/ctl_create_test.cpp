// Controls of a mask's fields on a real level window: identifiers and slots,
// style texts, disabled fields, the default button, scroll values, edit and
// list values, layout after a cell-size change, and a picture for a look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mask/ctl_create.h"
#include "mask/ctl_geometry.h"
#include "mask/ctl_state.h"
#include "mask/field_desc.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "plat/control.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/mask/mask_windows.h"
#include "tests/support/temp_dir.h"
#include "win/font_classes.h"
#include "win/paint_screen_bridge.h"
#include "win/paint_text_state.h"
#include "win/win_close.h"
#include "win/win_control_slot.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

// Descriptor of a field of the kind at (row, column): width, enabled flag,
// then the picture (C and R: one placeholder and the caption).
std::string desc_of(int row, int column, char kind, int width, char enabled, const std::string& picture)
{
    // The fixed head is 55 characters long and the picture starts at index 55. Places not filled
    // below stay blank.
    std::string s(55, ' ');
    // Adding 100 and dropping the first digit pads with zeros: row 3 gives "103", then "03". Width
    // and column do the same with 1000, so 20 gives "020". A row above 99 or a width above 999
    // would lose its leading digit.
    s.replace(0, 2, std::to_string(100 + row).substr(1));
    s.replace(4, 3, std::to_string(1000 + width).substr(1));
    s[11] = kind;
    s[12] = 'N';
    s[13] = enabled;
    s[35] = 'A';
    s.replace(52, 3, std::to_string(1000 + column).substr(1));
    return s + picture;
}

// One field as a test writes it down. build turns a list of these into the parallel arrays that
// the mask functions take.
struct field_spec {
    std::string desc;
    std::string option;
    std::string value;
    std::string caption;  // item list or check caption (empty: from the descriptor)
};

// Opens one level window per test and owns the arrays behind its fields. The descriptors and
// variables hold pointers into texts and values, so these vectors must not be resized while
// controls or descriptors are in use.
class CtlCreate : public ::testing::Test {
protected:
    void SetUp() override
    {
        mask_windows::reset_state();
        text_state_reset();
        // These controls are the standard ones: no drawn style by default.
        ini_settings.wolm_pushbutton[0] = ini_settings.wolm_checkbox[0] = ini_settings.wolm_radiobutton[0] = 0;
        msg_set_sink([](int, const char*) {});
        ASSERT_EQ(win_start("qz4"), 1);
        win_connect_screen();
        fld_install_controls();
        window_depth_limit = 50;
        keep_window_position = 1;
        win_pos_row = 2;
        win_pos_col = 2;
        ASSERT_EQ(__win_open(1, 2, 20, 70, 2, 2, "Steuerelemente", 0), 1);
        // Kept for the tests, because control identifiers and the sync calls depend on the level.
        level = current_level;
    }
    void TearDown() override
    {
        // Controls go before the windows that hold them, and the main window at level 0 is
        // destroyed by its own call. The message sink is removed last, so anything reported on the
        // way still has a receiver.
        __fld_destroy_controls();
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
    }

    // Declares the fields (tab order = field order) and creates their controls.
    void build(const std::vector<field_spec>& specs)
    {
        fields = specs;
        // Fields are numbered from 1, so the arrays get n + 1 elements and index 0 stays unused.
        // They have their full size before the loop takes pointers into them.
        const size_t n = specs.size();
        texts.assign(n + 1, std::string());
        desc.assign(n + 1, field_desc{});
        var.assign(n + 1, field_var{});
        values.assign(n + 1, str_obj{});
        options.assign(n + 1, str_obj{});
        captions.assign(n + 1, str_obj{});
        option_ptrs.assign(n + 1, nullptr);
        order.assign(n + 1, 0);
        for (size_t f = 1; f <= n; ++f) {
            // The descriptor points at this copy. __fld_enable writes the enabled flag through
            // that pointer, so the text must be writable and must stay where it is.
            texts[f] = specs[f - 1].desc;
            desc[f].text = texts[f].data();
            __str_assign(&values[f], __str_temp(specs[f - 1].value.c_str()));
            var[f].text = &values[f];
            __str_assign(&options[f], __str_temp(specs[f - 1].option.c_str()));
            option_ptrs[f] = &options[f];
            // Without a caption the pointer keeps its initial value, and the caption comes from
            // the descriptor's picture.
            if (!specs[f - 1].caption.empty()) {
                __str_assign(&captions[f], __str_temp(specs[f - 1].caption.c_str()));
                desc[f].caption = &captions[f];
            }
            // Tab order equals field order here, so a tab position and a field number are the same
            // in these tests.
            order[f] = static_cast<int>(f);
        }
        count = static_cast<int>(n);
        ASSERT_EQ(__fld_create_controls(1, var.data(), desc.data(), option_ptrs.data(), count, order.data(), nullptr,
                                        nullptr),
                  1);
        // Pending window events are worked off first, so that the tests look at finished controls.
        plat::test::pump_until_idle();
    }
    // Gives null for a position without a control, such as a plain entry field; callers that
    // expect one must check.
    control_node* node(int position) { return fld_node_of_position(position, desc.data(), order.data()); }
    int slot(int position)
    {
        // The slot function sees the descriptors as an untyped pointer, so the callback casts them
        // back and reads the kind of entry i.
        return __fld_control_slot(
            position, desc.data(), order.data(),
            [](const void* d, int i) { return fld_desc_char(static_cast<const field_desc*>(d)[i], fd_kind); });
    }

    int level = 0;
    int count = 0;
    std::vector<field_spec> fields;
    std::vector<std::string> texts;
    std::vector<field_desc> desc;
    std::vector<field_var> var;
    std::vector<str_obj> values, options, captions;
    std::vector<str_obj*> option_ptrs;
    std::vector<int> order;
};

// 21 characters, 15 blanks and an N at index 36. The entries are found by their place, so the
// number of blanks matters.
const std::string edit_option = "0004001NNNNNNNJLN00NN" + std::string(15, ' ') + "N";

TEST_F(CtlCreate, ListFieldTakesTwoSlotsAndIdentifiersFollowTheList)
{
    build({{desc_of(3, 5, 'L', 20, 'J', std::string(20, '&')), "NN", "", "@3,30,&Art;Arzt;Zahnarzt;Apotheke"},
           {desc_of(5, 5, 'B', 10, 'J', std::string(10, '&')), "", "&Speichern", ""},
           {desc_of(6, 5, 'D', 10, 'J', std::string(10, '&')), "", "", ""},
           {desc_of(7, 5, 'C', 1, 'J', "&Privat"), "", "X", ""},
           {desc_of(9, 5, 'B', 10, 'J', std::string(10, '&')), "", std::string(600, 'x'), ""}});
    // An identifier is this base plus the slot. At level 1 the combo box has 6000 + 512 + 1 = 6513
    // and its caption 6514. The button follows with slot 3, the entry field takes none, and the
    // check box gets slot 4.
    const int base = 6000 + 512 * level;
    control_node* combo = node(1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->id, base + 1);
    ASSERT_NE(combo->next, nullptr);
    // The caption is a control of its own, placed directly behind its box in the list. The
    // accelerator from "&Art" is nevertheless kept on the node of the box.
    EXPECT_EQ(combo->next->kind, 'S');
    EXPECT_EQ(combo->next->id, base + 2);
    EXPECT_EQ(plat::control_text(combo->next->window), "&Art");
    EXPECT_EQ(combo->accelerator, 'A');
    ASSERT_NE(node(2), nullptr);
    EXPECT_EQ(node(2)->id, base + 3);
    EXPECT_EQ(slot(2), 3);
    EXPECT_EQ(node(3), nullptr);  // an entry field has no control
    EXPECT_EQ(node(4)->id, base + 4);
    EXPECT_EQ(plat::control_id(node(2)->window), base + 3);
    EXPECT_EQ(plat::control_text(node(2)->window), "&Speichern");
    EXPECT_EQ(node(2)->accelerator, 'S');
    EXPECT_EQ(plat::control_text(node(5)->window), std::string(10, 'x'));  // over 511: cut to the picture
    // The part up to the first semicolon is the position and caption, not an item, which leaves
    // Arzt, Zahnarzt and Apotheke.
    EXPECT_EQ(plat::list_count(combo->window), 3);
    EXPECT_EQ(plat::combo_visible_items(combo->window), 3);  // one line per item
    EXPECT_EQ(plat::window_parent(combo->window), levels[level].window);

    const plat::Window combo_window = combo->window;  // the node goes with the controls
    __fld_destroy_controls();
    EXPECT_EQ(levels[level].control_list, nullptr);
    EXPECT_FALSE(plat::window_exists(combo_window));
}

TEST_F(CtlCreate, StyleTextsOwnOrDefault)
{
    // SetUp has emptied the three defaults; here they get a style so that falling back to them can
    // be told from having none.
    for (char* setting : {ini_settings.wolm_pushbutton, ini_settings.wolm_checkbox, ini_settings.wolm_radiobutton})
        std::strcpy(setting, "WOLM_TYPE_00;;;;;J");
    struct row {
        char kind;
        const char* option;
        const char* style;
        bool styled;
    };
    // Style fields are separated by semicolons and counted from 1. For the check box ";1" field 2
    // is set, so the own text is kept and filled up to field 6, where the default's J goes:
    // ";1;;;;J".
    const row rows[] = {
        {'B', "WOLM_TYPE_03;1;;;J;J;L;A;;;N", "WOLM_TYPE_03;1;;;J;J;L;A;;;N", true},
        {'B', ";1;;;J;J;L;A;;;N", ";1;;;J;J;L;A;;;N", true},   // styled through fields 5 and 6
        {'P', ";1", "WOLM_TYPE_00;;;;;J", true},                // field 2 alone does not count for buttons
        {'C', ";1", ";1;;;;J", true},                            // it does for check boxes
        {'R', "", "WOLM_TYPE_00;;;;;J", true},
        {'B', "f4.ico;1;;;J;N", "f4.ico;1;;;J;J", true},        // field 6 of the default replaces the own
    };
    for (const row& r : rows) {
        bool styled = false;
        EXPECT_EQ(fld_effective_style(r.kind, r.option, &styled), r.style) << r.option;
        EXPECT_EQ(styled, r.styled) << r.option;
    }
    // A default without style: an unstyled control stays a plain one.
    ini_settings.wolm_pushbutton[0] = 0;
    // Starts as true, the opposite of the expected result, so the check fails if the function
    // leaves the flag alone.
    bool styled = true;
    EXPECT_EQ(fld_effective_style('B', ";1", &styled), "");
    EXPECT_FALSE(styled);
}

TEST_F(CtlCreate, DisabledFieldsAreCreatedDisabledExceptStyledText)
{
    build({{desc_of(3, 5, 'C', 1, 'N', "&Privat"), "", " ", ""},
           {desc_of(4, 5, 'E', 20, 'N', std::string(20, '&')), edit_option, "Text", ""},
           {desc_of(6, 5, 'T', 20, 'N', "&"), "010200" + std::string(17, ' ') + "L", "Hinweis", ""},
           {desc_of(8, 5, 'B', 8, 'J', std::string(8, '&')), "", "OK", ""}});
    EXPECT_FALSE(plat::is_enabled(node(1)->window));
    EXPECT_FALSE(plat::is_enabled(node(2)->window));
    // Its descriptor says N like the two above, yet the control is enabled: a styled text does not
    // take over the disabled state.
    EXPECT_TRUE(plat::is_enabled(node(3)->window));
    EXPECT_TRUE(plat::is_enabled(node(4)->window));
    EXPECT_EQ(plat::control_kind_of(node(3)->window), plat::control_kind::static_text);
}

TEST_F(CtlCreate, EnablingADefaultButtonMovesTheDefaultState)
{
    // Two P buttons, of which only the first is enabled and so starts as the default. The D field
    // gets no control and serves for the last check.
    build({{desc_of(3, 5, 'P', 8, 'J', std::string(8, '&')), "", "Weiter", ""},
           {desc_of(3, 20, 'P', 8, 'N', std::string(8, '&')), "", "Fertig", ""},
           {desc_of(5, 5, 'D', 8, 'J', std::string(8, '&')), "", "", ""}});
    EXPECT_TRUE(plat::button_is_default(node(1)->window));
    EXPECT_FALSE(plat::button_is_default(node(2)->window));

    // The first argument is the new state, the second the position. Enabling also writes J into
    // the descriptor and takes the default state away from the first button.
    __fld_enable(1, 2, desc.data(), order.data(), count);
    EXPECT_EQ(desc[2].text[fd_enabled], 'J');
    EXPECT_TRUE(plat::is_enabled(node(2)->window));
    EXPECT_TRUE(plat::button_is_default(node(2)->window));
    EXPECT_FALSE(plat::button_is_default(node(1)->window));

    // Disabling the button also removes its default state.
    __fld_enable(0, 2, desc.data(), order.data(), count);
    EXPECT_FALSE(plat::button_is_default(node(2)->window));

    // Without any control on the level nothing changes, not even the descriptor.
    __fld_destroy_controls();
    __fld_enable(0, 3, desc.data(), order.data(), count);
    EXPECT_EQ(desc[3].text[fd_enabled], 'J');
}

TEST_F(CtlCreate, ScrollValuesAreClampedToTheOptionRange)
{
    // After the V come two numbers of three digits, 030 and 010, which are cells in tenths, and
    // then three of five digits: 00005, 00100 and 00010.
    const std::string option = "V030010000050010000010";  // vertical, 3 x 1 cells, 5..100, page 10
    build({{desc_of(3, 5, 'O', 1, 'J', "&"), option, "150", ""},
           {desc_of(3, 20, 'O', 1, 'N', "&"), option, "40", ""}});
    // The limits already hold when the control is created, so 150 becomes 100. The disabled bar
    // still receives its first value, 40.
    EXPECT_EQ(plat::scroll_control_info(node(1)->window).position, 100);
    EXPECT_EQ(plat::scroll_control_info(node(2)->window).position, 40);
    // Both limits belong to the range: -3 is raised to 5, 150 is lowered to 100, and 100 itself
    // stays.
    const struct {
        const char* value;
        int position;
    } cases[] = {{"150", 100}, {"-3", 5}, {"42", 42}, {"100", 100}};
    for (const auto& c : cases) {
        __fld_set_scrollbar(1, desc.data(), c.value, order.data());
        EXPECT_EQ(plat::scroll_control_info(node(1)->window).position, c.position) << c.value;
    }
    __fld_set_scrollbar(2, desc.data(), "70", order.data());  // disabled: not updated
    EXPECT_EQ(plat::scroll_control_info(node(2)->window).position, 40);
}

TEST_F(CtlCreate, EditAndListValuesGoBothWays)
{
    build({{desc_of(3, 5, 'E', 20, 'J', std::string(20, '&')), edit_option, "Dr. M\x81ller", ""},
           {desc_of(5, 5, 'I', 20, 'J', std::string(20, '&')), "NN03", "Zwei", "Eins;Zwei;Drei"},
           {desc_of(9, 5, 'T', 20, 'J', "&"), "010200" + std::string(17, ' ') + "R", "", ""}});
    control_node* edit = node(1);
    // The second argument gives the direction: 1 writes the variable into the control, 0 reads the
    // control back into the variable.
    __fld_sync_edit(level, 1, 1, desc.data(), &values[1], order.data());
    EXPECT_EQ(plat::control_text(edit->window), "Dr. M\x81ller");
    plat::control_set_text(edit->window, "Apotheke");
    __fld_sync_edit(level, 0, 1, desc.data(), &values[1], order.data());
    EXPECT_STREQ(values[1].data, "Apotheke");

    plat::edit_set_selection(edit->window, 0, 0);
    __fld_get_caret(1, desc.data(), order.data());
    // caret_start counts from 1 and the edit control from 0. Selection 0 is read as 1, and caret 4
    // is set as 3, with start and end equal so that nothing is selected.
    EXPECT_EQ(caret_start, 1);
    caret_start = 4;
    __fld_set_caret(1, desc.data(), order.data());
    int s = 0, e = 0;
    plat::edit_selection(edit->window, &s, &e);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(e, 3);

    // List positions count from 0, so "Zwei" is entry 1, and selecting entry 2 brings back "Drei".
    ASSERT_EQ(__fld_sync_list_control(level, 1, 2, desc.data(), &values[2], order.data()), 1);
    EXPECT_EQ(plat::list_selection(node(2)->window), 1);
    plat::list_set_selection(node(2)->window, 2);
    __fld_sync_list_control(level, 0, 2, desc.data(), &values[2], order.data());
    EXPECT_STREQ(values[2].data, "Drei");

    // A right-aligned styled text shows without trailing blanks; the variable keeps them.
    __str_assign(&values[3], __str_temp("12,50   "));
    __fld_set_static_text(3, desc.data(), values[3].data, order.data());
    EXPECT_EQ(plat::control_text(node(3)->window), "12,50");
    EXPECT_STREQ(values[3].data, "12,50   ");
}

// A list or combo box and its field's value in both directions.
TEST_F(CtlCreate, ListAndComboValuesKeepTheirRules)
{
    std::string date_desc = desc_of(11, 5, 'L', 8, 'J', std::string(8, '&'));
    // Turns the field into a date field; desc_of leaves this place blank.
    date_desc[fd_fixed_width] = 'D';
    // The third option has a J at index 31, after "NN03" and 27 blanks, which lets its list box
    // select several entries. The M at the start of the fifth makes its combo box editable.
    build({{desc_of(3, 5, 'I', 20, 'J', std::string(20, '&')), "NN03", "Zwei", "Eins;Zwei;Drei"},
           {desc_of(5, 5, 'L', 20, 'J', std::string(20, '&')), "NN", "Arzt", "Arzt;Zahnarzt;Apotheke"},
           {desc_of(7, 5, 'I', 20, 'J', std::string(20, '&')), "NN03" + std::string(27, ' ') + "J", "Eins",
            "Eins;Zwei;Drei"},
           {date_desc, "NN", "20240101", "010124;020224"},
           {desc_of(13, 5, 'L', 20, 'J', std::string(20, '&')), "MN", "Ar", "Arzt;Zahnarzt"}});
    const plat::Window list = node(1)->window, combo = node(2)->window, several = node(3)->window,
                       dates = node(4)->window, editable = node(5)->window;
    auto to_control = [&](int position, const char* value) {
        __str_assign(&values[position], __str_temp(value));
        return __fld_sync_list_control(level, 1, position, desc.data(), &values[position], order.data());
    };
    // Built from the stored length and not up to a terminator, so trailing blanks count in the
    // comparisons.
    auto to_variable = [&](int position) {
        __fld_sync_list_control(level, 0, position, desc.data(), &values[position], order.data());
        return std::string(values[position].data, static_cast<size_t>(values[position].len));
    };
    // Entries equal to the whole value only: a longer entry or one with
    // other blanks is no match, and a list box then shows no selection.
    struct to_control_case {
        const char* value;
        int selected;
    } list_cases[] = {{"Drei", 2}, {"Zw", -1}, {"Zwei ", -1}, {"Eins", 0}, {"Vier", -1}};
    // The cases run one after another on the same list box, so "Zw" also shows that the selection
    // of "Drei" before it is removed.
    for (const auto& c : list_cases) {
        EXPECT_EQ(to_control(1, c.value), 1);
        EXPECT_EQ(plat::list_selection(list), c.selected) << c.value;
    }
    // With nothing selected the field keeps its value.
    __str_assign(&values[1], __str_temp("Zwei"));
    // The last case, "Vier", has left the list box without a selection.
    EXPECT_EQ(to_variable(1), "Zwei");
    // A combo box without an equal entry keeps its selection.
    to_control(2, "Zahnarzt");
    to_control(2, "Optiker");
    // "Optiker" is not in the list, so entry 1 stays selected, and reading back replaces "Optiker"
    // in the variable with "Zahnarzt".
    EXPECT_EQ(plat::list_selection(combo), 1);
    EXPECT_EQ(to_variable(2), "Zahnarzt");
    // A list box that selects several entries adds the value's entry.
    to_control(3, "Eins");
    to_control(3, "Drei");
    // "Drei" is added to the earlier "Eins"; a single-selection list would have dropped entry 0.
    EXPECT_EQ(plat::list_selected_items(several), (std::vector<int>{0, 2}));
    // A date field keeps its length: the entry is written over it in place.
    plat::list_set_selection(dates, 1);
    // The old value "20240101" has eight characters and the entry six. The two left over become
    // blanks; the old "01" does not remain.
    EXPECT_EQ(to_variable(4), "020224  ");
    // An editable combo box takes the value as its edit text, and its edit
    // field is selected from the start to where its selection ended.
    auto edit_selection = [&] {
        int s = -1, e = -1;
        plat::edit_selection(editable, &s, &e);
        return std::vector<int>{s, e};
    };
    plat::control_set_text(editable, "Ar");
    // The selection 1 to 2 becomes 0 to 2: the start moves to the front and the end stays.
    plat::edit_set_selection(editable, 1, 2);
    to_control(5, "Zahnarzt");
    EXPECT_EQ(plat::control_text(editable), "Zahnarzt");
    EXPECT_EQ(plat::list_selection(editable), 1);
    EXPECT_EQ(edit_selection(), (std::vector<int>{0, 2}));
    plat::control_set_text(editable, "Optiker");
    plat::edit_set_selection(editable, 3, 5);
    // The text need not be in the list, since an editable box gives its edit text. Reading moves
    // the start of the selection too, from 3 to 0.
    EXPECT_EQ(to_variable(5), "Optiker");
    EXPECT_EQ(edit_selection(), (std::vector<int>{0, 5}));
}

TEST_F(CtlCreate, RichTextStreamEndsWhenTheTextIsUsedUp)
{
    char buffer[8] = {};
    int n = -1;
    str_obj empty;
    __str_assign(&empty, __str_temp(""));
    // An empty text fails on the first call and reports 0 characters, so the caller has nothing to
    // append.
    EXPECT_EQ(__fld_richedit_stream_in(&empty, buffer, 8, &n), ctl_stream_failed);
    EXPECT_EQ(n, 0);

    str_obj text;
    __str_assign(&text, __str_temp("Rechnung 2024"));
    std::string got;
    int calls = 0;
    // The caller passes no position, as each call goes on where the last one stopped. The 13
    // characters arrive as "Rechnun" and "g 2024", and a third call ends the loop.
    while (__fld_richedit_stream_in(&text, buffer, 8, &n) == 0) {
        EXPECT_LE(n, 7);  // size - 1 at most
        got.append(buffer, static_cast<size_t>(n));
        ++calls;
    }
    EXPECT_EQ(got, "Rechnung 2024");
    EXPECT_EQ(calls, 2);
}

TEST_F(CtlCreate, SizesFollowTheRules)
{
    // Lines of a list: its items, limited by the rows below it; in the last
    // two screen rows at most the screen rows minus 4.
    EXPECT_EQ(fld_list_lines(3, 5, 0), 5);
    // Three rows above the last one, only 2 of the 10 items find room.
    EXPECT_EQ(fld_list_lines(screen_rows - 3, 10, 0), 2);
    EXPECT_EQ(fld_list_lines(screen_rows - 1, 40, 0), screen_rows - 4);
    EXPECT_EQ(fld_list_lines(screen_rows, 40, 0), screen_rows - 4);
    // A line count given as the third argument wins over the number of items, 12 against 5.
    EXPECT_EQ(fld_list_lines(3, 5, 12), 12);
    EXPECT_EQ(fld_item_count("@3,30,&Art;Arzt;Zahnarzt"), 2);
    EXPECT_EQ(fld_item_count("Arzt"), 1);

    // A check box with an empty caption is two cells wide.
    int h = 0, w = 0;
    // The results come back through h and w. The width has a lower limit of two cells, and the
    // height is one pixel more than a cell.
    fld_check_box_pixels("", win_class_font(0), 1.0, &h, &w, nullptr);
    EXPECT_EQ(w, 2 * cell_width);
    EXPECT_EQ(h, cell_height + 1);
}

TEST_F(CtlCreate, ControlsFollowANewCellSize)
{
    build({{desc_of(3, 5, 'E', 20, 'J', std::string(20, '&')), edit_option, "", ""},
           {desc_of(5, 10, 'B', 10, 'J', std::string(10, '&')), "", "OK", ""}});
    const int old_width = cell_width;
    const plat::rect before = plat::window_rect(node(1)->window);
    EXPECT_EQ(before.width(), 20 * cell_width + 6);

    // New fonts change the cell size but not the existing controls; __fld_relayout has to follow
    // to move and size them.
    __win_fonts_create(cell_height + 8, cell_width + 4, 0);
    __fld_relayout(1, -1, -1);
    // Without a real change of the cell width the comparisons below would prove nothing.
    ASSERT_NE(cell_width, old_width);
    const plat::rect after = plat::window_rect(node(1)->window);
    EXPECT_EQ(after.width(), 20 * cell_width + 6);
    // The edit control is 6 pixels wider than its cells, 3 of them on the left, so its text stays
    // in line with the column.
    EXPECT_EQ(after.left, fld_cell_x(5, level) - 3);
    const plat::rect button = plat::window_rect(node(2)->window);
    // One cell wider than the picture of 10. The height is one and a half lines, cut to whole
    // pixels: a cell height of 16 gives 17 * 1.5 = 25.5, so 25.
    EXPECT_EQ(button.width(), 11 * cell_width);
    EXPECT_EQ(button.height(), static_cast<int>((cell_height + 1) * 1.5));
}

TEST_F(CtlCreate, RichTextWithoutLinesAndLengthFillsToTheWindowEdges)
{
    // The numbers at the start are all zero, so neither lines nor length are given, unlike in
    // edit_option.
    const std::string rich = "0000000JNNNJNNJLN00NN" + std::string(15, ' ') + "N J";
    build({{desc_of(4, 10, 'E', 20, 'J', std::string(20, '&')), rich, "", ""}});
    const plat::Window w = node(1)->window;
    EXPECT_EQ(plat::control_kind_of(w), plat::control_kind::rich_edit);
    const plat::rect r = plat::window_rect(w);
    EXPECT_EQ(r.left, fld_cell_x(10, level) - 3);
    // The right and bottom edges come from the window's client area; the width of 20 in the
    // descriptor does not limit them.
    EXPECT_EQ(r.right, plat::client_width(levels[level].window));
    EXPECT_EQ(r.bottom, plat::client_height(levels[level].window));
}

TEST_F(CtlCreate, PictureOfAMaskWithControls)
{
    build({{desc_of(2, 3, 'E', 24, 'J', std::string(24, '&')), edit_option, "Dr. Anna Beispiel", ""},
           {desc_of(4, 3, 'L', 20, 'J', std::string(20, '&')), "NN", "Arzt", "Arzt;Zahnarzt;Apotheke"},
           {desc_of(6, 3, 'I', 20, 'J', std::string(20, '&')), "NN04", "Zahnarzt", "Arzt;Zahnarzt;Apotheke;Klinik"},
           {desc_of(12, 3, 'C', 1, 'J', "&Privat versichert"), "", "X", ""},
           {desc_of(13, 3, 'R', 1, 'J', "&Beihilfe"), "", "1", ""},
           {desc_of(14, 3, 'R', 1, 'J', "&PKV"), "", "1", ""},
           {desc_of(16, 3, 'P', 12, 'J', std::string(12, '&')), "", "&Speichern", ""}});
    // Edit and list values are brought into the controls by these calls, so they must come before
    // the picture is taken.
    __fld_sync_edit(level, 1, 1, desc.data(), &values[1], order.data());
    __fld_sync_list_control(level, 1, 2, desc.data(), &values[2], order.data());
    __fld_sync_list_control(level, 1, 3, desc.data(), &values[3], order.data());
    __fld_set_check(0, level, 1, 4, desc.data(), order.data(), 0);
    __fld_set_check(0, level, 1, 5, desc.data(), order.data(), 0);
    plat::test::pump_until_idle();
    // The picture is meant for looking at: the test checks that it can be saved, not what it
    // shows.
    const std::string path = test_support::output_dir() + "/mask_controls.png";
    ASSERT_TRUE(plat::test::save_png(levels[0].window, path));
    EXPECT_EQ(plat::button_check(node(4)->window), 1);
    // Only position 5 of the two radio buttons was set above, so the second one stays off although
    // its value is also "1".
    EXPECT_EQ(plat::button_check(node(6)->window), 0);
    EXPECT_EQ(plat::control_text(node(1)->window), "Dr. Anna Beispiel");
}

} // namespace
