// The configuration dialog: its tabs by the look values, saving and
// cancelling, the grid it needs, and what it puts back however it ends.
#include "tests/mask/cfg_fixture.h"

#include "mask/mask_options.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "runtime/cp850_text.h"
#include "win/menu_select.h"
#include "win/win_grid.h"
#include "win/util_geometry.h"

namespace cfg_test {
namespace {

using namespace wolm::literals;

// What a step copies out of the running dialog. The checks run after the dialog has returned, when
// the level is 0 again and the tile control can no longer be looked up.
struct tabs_seen {
    int count = 0;
    std::vector<int> numbers, enabled;
    int page_mask = 0;
};

// The tabs belong to the window one level below the running page, hence current_level - 1. Without
// such a level or tile control the count stays 0 and both lists stay empty.
tabs_seen look_at_tabs()
{
    tabs_seen seen;
    if (tile_menu* t = current_level >= 1 ? __tile_find(levels[current_level - 1].window) : nullptr) {
        seen.count = t->count;
        for (const tile_item& i : t->items) {
            seen.numbers.push_back(i.number);
            seen.enabled.push_back(i.enabled);
        }
    }
    seen.page_mask = cfg_state.vars.current_mask;
    return seen;
}

TEST_F(CfgDialog, TabsFollowTheLookValues)
{
    tabs_seen seen;
    // The step runs when the dialog asks for a key, and the ESC it returns ends the dialog, so
    // seen is filled by the time the checks read it.
    then(key_escape, [&] { seen = look_at_tabs(); });
    EXPECT_EQ(__win_cfg_dialog(), 1);
    EXPECT_EQ(seen.count, 5);
    // Strip order, not numeric order: 6 stands before 5.
    EXPECT_EQ(seen.numbers, (std::vector<int>{2, 3, 4, 6, 5}));
    EXPECT_EQ(seen.page_mask, 2);
    EXPECT_EQ(cfg_open, 0);
    EXPECT_EQ(current_level, 0);

    // GRADIENT 0: four tabs; CONTROLS 0: its tab disabled.
    look_values[0] = 0;
    // Index 2 is CONTROLS in look_of. Tab 3 stays in the strip and only its enabled flag becomes
    // 0, while the zero at index 0 takes tab 6 out altogether.
    look_values[2] = 0;
    then(key_escape, [&] { seen = look_at_tabs(); });
    __win_cfg_dialog();
    EXPECT_EQ(seen.numbers, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(seen.enabled, (std::vector<int>{1, 0, 1, 1}));
}

TEST_F(CfgDialog, AllPagesSwitchedOffShowOnlyTheMessage)
{
    // Index 0 (GRADIENT) stays 1, which alone does not open the dialog. No step is queued, as no
    // page is expected to ask for a key.
    look_values[1] = look_values[2] = look_values[3] = look_values[4] = 0;
    EXPECT_EQ(__win_cfg_dialog(), 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"Die Konfigurationsmaske ist gesperrt."}));
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(cfg_open, 0);
}

} // namespace
} // namespace cfg_test

namespace cfg_test {
namespace {

struct page_values {
    std::string fixed_font, kind, bold, italic;
    int field = 0;
};

// The braces fill page_values by position, so their order must match its members. The row picks
// the font class line; the fixed font name exists once.
page_values fonts_row(int row)
{
    return {text(cfg_value.fixed_font), text(cfg_value.font_kind[row]), text(cfg_value.bold[row]),
            text(cfg_value.italic[row]), cfg_state.vars.current_field};
}

TEST_F(CfgDialog, SaveAppliesTheFontClassAndTheDialogShowsItAgain)
{
    // Queued before the dialog starts, because __win_cfg_dialog returns only at its end and F8
    // opens the font choice in between.
    plat::test::dialog_answer font;
    font.kind = plat::test::dialog_kind::font;
    font.choose = true;
    font.face = "Liberation Mono";
    font.point_size_tenths = 120;
    plat::test::queue_dialog_answer(font);
    page_values before_save;
    // Page 1: F8 on the fixed font name, then to "Maskenfelder": "F",
    // Fett, Kursiv; "S&peichern".
    // (Tab moves on; RETURN would blank a text field from the cursor, and
    // presses a radio button or check box.)
    then(key_f1 + 7);
    // The tab counts follow the field order of the page: four to the radio button, two to the
    // first check box, one to the second. A field added in between shifts them.
    for (int i = 0; i < 4; ++i)
        then(key_tab);
    then(' ');
    then(key_tab);
    then(key_tab);
    then(' ');
    then(key_tab);
    then(' ');
    // The values are copied before the click. The button's routine pushes ESC, and scripted_key
    // gives queued keys before it takes a step, so no further step is needed to end the dialog.
    then(key_request_redisplay, [&] {
        before_save = fonts_row(0);
        press_main_button(1);
    });
    EXPECT_EQ(__win_cfg_dialog(), 1);
    // The name has 15 characters; whatever follows them in the field does not count here.
    EXPECT_EQ(before_save.fixed_font.substr(0, 15), "Liberation Mono");
    EXPECT_EQ(before_save.kind, "F");
    EXPECT_EQ(before_save.bold, "X");
    EXPECT_EQ(before_save.italic, "X");
    EXPECT_EQ(ini_settings.gr_fieldfont, 7);
    EXPECT_STREQ(ini_settings.fontfixed, "Liberation Mono");
    const std::string ini = ini_text();
    EXPECT_NE(ini.find("gr_fieldfont=7"), std::string::npos) << ini;
    EXPECT_NE(ini.find("fontfixed=Liberation Mono"), std::string::npos) << ini;

    // Started again, the page shows the saved values.
    page_values shown;
    // Steps are taken from the front, so this one comes first only if the first run has used up
    // its own.
    then(key_escape, [&] { shown = fonts_row(0); });
    __win_cfg_dialog();
    EXPECT_EQ(shown.fixed_font.substr(0, 15), "Liberation Mono");
    EXPECT_EQ(shown.kind, "F");
    EXPECT_EQ(shown.bold, "X");
    EXPECT_EQ(shown.italic, "X");
}

} // namespace
} // namespace cfg_test

namespace cfg_test {
namespace {

// The control of a field of the mask on the current level.
control_node* page_control(int field)
{
    // Searches the current level only. While a page runs that is the page, so the main buttons
    // need main_button, which goes through the levels.
    for (control_node* n = levels[current_level].control_list; n; n = n->next)
        if (n->field == field)
            return n;
    return nullptr;
}

void click_page_control(int field)
{
    control_node* n = page_control(field);
    // The assertion leaves only this helper, not the test, but it keeps a null node from being
    // dereferenced.
    ASSERT_NE(n, nullptr) << field;
    EXPECT_TRUE(test_support::click_control(*n));
}

TEST_F(CfgDialog, CancelKeepsFontsAndFileButTheTabLookStaysForTheRun)
{
    plat::test::dialog_answer font;
    font.kind = plat::test::dialog_kind::font;
    font.choose = true;
    font.face = "Liberation Serif";
    plat::test::queue_dialog_answer(font);
    int page = 0;
    then(key_f1 + 7);
    // Ctrl+Tab goes to the running page's window. The page number is read in the next step, when
    // the dialog has asked for a key again: from mask 2 it has reached mask 3.
    then(key_request_redisplay, [] {
        plat::test::key(plat::vk::tab, plat::mod_control, "", levels[current_level].window);
    });
    then(key_request_redisplay, [&] {
        page = cfg_state.vars.current_mask;
        click_page_control(44);  // "Spiralblock"
    });
    then(key_request_redisplay, [] { press_main_button(2); });
    const std::string ini_before = ini_text();
    __win_cfg_dialog();
    EXPECT_EQ(page, 3);
    EXPECT_EQ(text(cfg_value.tab_style), "3");
    // The click took effect in memory and cancelling leaves it there, unlike the font, which is
    // "Courier New" again. The file still says 1 below.
    EXPECT_EQ(ini_settings.wolm_tabcontrol, 3);
    EXPECT_STREQ(ini_settings.fontfixed, "Courier New");
    const std::string ini = ini_text();
    EXPECT_NE(ini.find("wolm_tabcontrol=1"), std::string::npos);
    EXPECT_NE(ini.find("fontfixed=Courier New"), std::string::npos);
    EXPECT_EQ(cfg_save_requested, 0);
}

TEST_F(CfgDialog, SmallGridGrowsForTheDialogAndComesBack)
{
    __win_set_screen_size(20, 70, 0, 0, -9999, -9999);
    int rows = 0, columns = 0;
    // Both sizes must be read inside the step, since the dialog has put 20 x 70 back when it
    // returns.
    then(key_escape, [&] {
        rows = grid_rows;
        columns = grid_cols;
    });
    __win_cfg_dialog();
    EXPECT_EQ(rows, 22);
    EXPECT_EQ(columns, 78);
    EXPECT_EQ(grid_rows, 20);
    EXPECT_EQ(grid_cols, 70);
}

TEST_F(CfgDialog, EveryWayOutPutsBackWhatTheDialogChanged)
{
    __win_set_gui_colour(gui_field_background, 10, 20, 30);
    __win_set_gui_colour(gui_field_text, 40, 50, 60);
    const int input_end = mask_options.opt_input_end_key;
    // The start values differ from the ones expected below (1, 0, 0, -1), so a step that did not
    // run cannot pass the checks.
    struct seen {
        int open = 0, key_help = -1, input_end = -1, background = -2;
    } during;
    // Left by a menu command while a page runs.
    then(0, [&] {
        during = {cfg_open, editor_key_enabled[1], mask_options.opt_input_end_key,
                  win_gui_colour(gui_field_background)[0]};
        // The exception leaves through scripted_key and the dialog, so the step's key 0 is not
        // returned. Whatever the dialog puts back must therefore be put back while the stack
        // unwinds.
        menu_abandon_cleanup();
        throw menu_abandon{false};
    });
    EXPECT_THROW(__win_cfg_dialog(), menu_abandon);
    menu_selection = menu_selection_t{};
    EXPECT_EQ(during.open, 1);
    EXPECT_EQ(during.key_help, 0);
    EXPECT_EQ(during.input_end, 0);
    EXPECT_EQ(during.background, -1);
    EXPECT_EQ(cfg_open, 0);
    EXPECT_EQ(editor_key_enabled[1], 1);
    EXPECT_EQ(editor_key_enabled[12], 1);
    EXPECT_EQ(mask_options.opt_input_end_key, input_end);
    EXPECT_EQ(win_gui_colour(gui_field_background)[0], 10);
    EXPECT_EQ(win_gui_colour(gui_field_text)[2], 60);
    EXPECT_EQ(mask_options.current_level_only, 1);
    EXPECT_EQ(tile_live_controls(), 0);
    // The dialog opens again.
    int page = 0;
    then(key_escape, [&] { page = cfg_state.vars.current_mask; });
    __win_cfg_dialog();
    EXPECT_EQ(page, 2);
}

} // namespace
} // namespace cfg_test

namespace cfg_test {
namespace {

using strs = std::vector<std::string>;

void set(str_obj& v, const char* t)
{
    // The frame is opened before the temporary text is made and lasts until the assignment is
    // done.
    const pool_frame frame;
    __str_assign(&v, __str_temp(t));
}

// An exit routine of the field at a position, left in the ordinary way
// with the value.
int leave_field(int routine, int position, double value)
{
    cfg_state.vars.current_field = position;
    // -1 is the mark for "not refused". It must be set for each call, because a refused value
    // leaves 1 behind.
    cfg_state.vars.nav_request = -1;
    field_value = value;
    return __win_cfg_event(routine);
}

TEST_F(CfgDialog, RangeChecksKeepTheCursorInTheField)
{
    __win_cfg_init();
    struct range_case {
        int routine, position;
        double value;
        const char* message;  // nullptr: accepted
    };
    // Routine 9 refuses 0.3 but takes 0 and 0.5. Routine 40 takes 255 and refuses 256; it also
    // takes -5, so it checks the upper limit only.
    const range_case cases[] = {
        {9, 3, 0.3, "Mindestwert ist 0,5 oder 0"},
        {9, 3, 0.0, nullptr},
        {9, 3, 0.5, nullptr},
        {9, 3, 1.2, nullptr},
        {40, 8, 256, "Größter zulässiger Wert ist 255"_cp850},
        {40, 22, 255, nullptr},
        {40, 9, -5, nullptr},
        {45, 2, 300, "Größter zulässiger Wert ist 255"_cp850},
        {45, 19, 256, "Größter zulässiger Wert ist 255"_cp850},
        {45, 5, 999, nullptr},  // a button's position is no colour number
    };
    for (const range_case& c : cases) {
        messages.clear();
        leave_field(c.routine, c.position, c.value);
        if (c.message) {
            EXPECT_EQ(messages, strs{c.message}) << c.routine << " " << c.value;
            EXPECT_EQ(cfg_state.vars.nav_request, 1) << c.routine << " " << c.value;
            EXPECT_EQ(cfg_state.vars.current_field, c.position);
        } else {
            EXPECT_TRUE(messages.empty()) << c.routine << " " << c.value;
            EXPECT_EQ(cfg_state.vars.nav_request, -1) << c.routine << " " << c.value;
        }
    }
}

TEST_F(CfgDialog, CheckBoxCouplingsAndSamples)
{
    __win_cfg_init();
    cfg_values& v = cfg_value;
    struct coupling {
        const char *standard, *grey;
        int routine;
        const char *standard_after, *grey_after;
    };
    // The first and third rows start alike, standard off and grey on. Routine 33 clears both and
    // routine 34 sets both, so the box whose routine runs decides.
    const coupling couplings[] = {
        {" ", "X", 33, " ", " "},  // unchecking the standard colours unchecks grey
        {"X", "X", 33, "X", "X"},
        {" ", "X", 34, "X", "X"},  // checking grey checks the standard colours
        {" ", " ", 34, " ", " "},
    };
    for (const coupling& c : couplings) {
        set(v.standard_colours, c.standard);
        set(v.grey_background, c.grey);
        __win_cfg_event(c.routine);
        EXPECT_EQ(text(v.standard_colours), c.standard_after) << c.routine;
        EXPECT_EQ(text(v.grey_background), c.grey_after) << c.routine;
    }
    set(v.flat_icons, " ");
    set(v.grey_icons, "X");
    // Without flat icons the grey ones are switched off; with flat icons, as in the second call,
    // they keep their value.
    __win_cfg_event(43);
    EXPECT_EQ(text(v.grey_icons), " ");
    set(v.flat_icons, "X");
    set(v.grey_icons, "X");
    __win_cfg_event(43);
    EXPECT_EQ(text(v.grey_icons), "X");

    // The samples choose their style group's radio.
    __win_cfg_event(14);  // "Windows 95"
    // Checked before the next event, because routines 14 and 19 write the same push_style, first
    // "B" and then "5".
    EXPECT_EQ(text(v.push_style), "B");
    __win_cfg_event(19);
    EXPECT_EQ(text(v.push_style), "5");
    __win_cfg_event(20);
    EXPECT_EQ(text(v.check_style), "S");
    __win_cfg_event(31);
    EXPECT_EQ(text(v.radio_style), "3");
}

TEST_F(CfgDialog, DirectionTextsAndControlStyles)
{
    __win_cfg_init();
    __win_cfg_event(53);
    cfg_values& v = cfg_value;
    set(v.direction_text[0], "von oben nach unten mittig");
    __win_cfg_event(48);
    EXPECT_EQ(v.direction[0], 6);
    set(v.direction_text[1], "quer");
    // Preset to 4, so that the 0 below shows that the unknown text "quer" resets the number
    // instead of leaving it.
    v.direction[1] = 4;
    __win_cfg_event(51);
    EXPECT_EQ(v.direction[1], 0);
    EXPECT_EQ(text(v.direction_list).substr(0, 42), "von links oben nach rechts unten;von links");

    // Style radio values to style texts; an unknown value is the Windows 95 look.
    set(v.push_style, "S");
    set(v.radio_style, "2");
    set(v.check_style, "?");
    // Traced: "S" becomes an empty style, "2" becomes "WOLM_TYPE_02", and "?" becomes the 00
    // style, with check_style itself corrected to "B".
    __win_cfg_event(55);
    EXPECT_STREQ(ini_settings.wolm_pushbutton, "");
    EXPECT_STREQ(ini_settings.wolm_radiobutton, "WOLM_TYPE_02");
    EXPECT_STREQ(ini_settings.wolm_checkbox, "WOLM_TYPE_00;;;;;J");
    EXPECT_EQ(text(v.check_style), "B");
    // Read back from the file: the empty style text shows "S", a style
    // text that is none of the known ones too.
    __ini_save();
    __win_cfg_event(53);
    EXPECT_EQ(text(v.push_style), "S");
    EXPECT_EQ(text(v.radio_style), "2");
    EXPECT_EQ(text(v.check_style), "B");
}

} // namespace
} // namespace cfg_test
