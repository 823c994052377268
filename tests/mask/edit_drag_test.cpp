// Dragging with the left button in the field editor, driven through a real
// mask dialogue with a scripted pointer: marking by dragging in the edited
// field, dragging a field's text onto another field (events 185 and 186),
// the drop of a text from outside the mask (key 5005), a drop on another
// level's window, marking in a proportional font, and a click's jump
// through the fields between (click_jump_mode 1).
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "mask/display_click.h"
#include "mask/display_state.h"
#include "mask/edit_answer.h"
#include "mask/edit_drag.h"
#include "mask/edit_field.h"
#include "mask_script.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "mask/display_redisplay.h"
#include "mask/edit_display.h"
#include "plat/dc.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_level_proc.h"
#include "win/win_proc_state.h"
#include "win/win_mouse.h"

namespace {

using namespace wolm;
using mask_test::entry_field;
using mask_test::mask_def;
using mask_test::script;

// The pointer as the button poll sees it.
struct pointer {
    int buttons, row, col;
    int x = -1;  // pixel x; -1 the middle of the cell
    int level = 0;  // the level whose window is under the pointer
};

// One scripted input: a key, or a press of the left button at (row, col)
// followed by what the pointer does until the button is up.
struct input {
    input(int k = 0, int r = 0, int c = 0, std::vector<pointer> t = {}) : key(k), row(r), col(c), then(std::move(t)) {}
    int key;
    int row, col;
    std::vector<pointer> then;
    int x = -1;  // pixel x of the press; -1 the middle of the cell
};
input press(int row, int col, std::vector<pointer> then = {{0, 0, 0}})
{
    if (then.size() == 1 && then[0].row == 0)
        then[0] = {0, row, col};  // released where pressed
    return {key_click, row, col, then};
}

// The pointer in the middle of a cell (the grid of level 0 starts at
// grid_left_margin, which the pointer's x does not count).
int mid_of_cell(int col) { return (col - 1) * cell_width + cell_width / 2; }

std::deque<input> inputs;
std::vector<std::pair<int, int>> colours_at_keys;  // the colour pair whenever a key is read
std::deque<pointer> pointer_script;
int beeps = 0;
std::string dropped;  // what the drop handler saw: "<target>:<text>"

int next_input()
{
    if (inputs.empty()) {
        ADD_FAILURE() << "the editor wants a key but the script has none left";
        return key_escape;
    }
    const input i = inputs.front();
    inputs.pop_front();
    colours_at_keys.emplace_back(con_foreground, con_background);
    if (i.key == key_click) {
        mouse_pos.level = 0;
        mouse_pos.row = i.row;
        mouse_pos.col = i.col;
        mouse_pos.pixel_x = i.x >= 0 ? i.x : mid_of_cell(i.col);
        pointer_script.assign(i.then.begin(), i.then.end());
    }
    return i.key;
}

int next_pointer()
{
    if (pointer_script.empty()) {
        ADD_FAILURE() << "the button is polled but the pointer script has ended";
        return 0;
    }
    const pointer p = pointer_script.front();
    pointer_script.pop_front();
    mouse_pos.row = p.row;
    mouse_pos.col = p.col;
    mouse_pos.pixel_x = p.x >= 0 ? p.x : mid_of_cell(p.col);
    mouse_pos.level = p.level;
    return p.buttons;
}

// The field whose text lies under the pointer: every field starts in
// column 10 of its own row.
int field_under_pointer(const mask_dialog* d)
{
    for (int f = 1; f <= *d->refs.field_count; ++f) {
        const field_desc& fd = d->tables.desc[f];
        if (fld_desc_num(fd, fd_row, 2) == mouse_pos.row && mouse_pos.col >= 10 &&
            mouse_pos.col < 10 + fld_desc_num(fd, fd_width, 3))
            return f;
    }
    return 0;
}

void on(int event, event_handler h)
{
    event_handlers[event] = h;
    event_arguments[event] = 1;
}
void accept_drag() { on(event_drag_start, [](int) { drag_accepted = 1; }); }
void accept_drop()
{
    on(event_drop, [](int) {
        dropped = std::to_string(drop_target_field) + ":" + std::string(drag_text.data, drag_text.len);
        drop_accepted = 1;
    });
}

// 1 text "abcde", 2 text of 3, 3 date of 8, 4 number of 5 with 2 decimals,
// 5 text "150315", 6 text of 8 with entry routine 36.
mask_def fields()
{
    std::string number = entry_field(4, 10, 5, 0, 0, 'D', 'J', 'N');
    number[8] = '2';
    return mask_def({{entry_field(1, 10, 5), "abcde"},
                     {entry_field(2, 10, 3), "xyz"},
                     {entry_field(3, 10, 8, 0, 0, 'D', 'J', 'D'), "20200101"},
                     {number, "12345"},
                     {entry_field(5, 10, 6), "150315"},
                     {entry_field(6, 10, 8, 36), "        "}});
}

// The field editor with scripted keys and pointer, as both tables use it.
void connect_editor_and_pointer()
{
    mask_hooks.edit_field = &__msk_edit_field;
    mask_hooks.read_key = &next_input;
    mask_hooks.press_field = &field_under_pointer;
    abort_key = key_escape;
    mask_options.opt_insert_mode = 0;
    msk_display_state_reset();
    mouse_pos = mouse_pos_t{};
    drag_buttons = &next_pointer;
}

struct drag_case {
    const char* name;
    void (*setup)();
    std::vector<input> inputs;  // the exit key is added at the end
    std::vector<std::string> values;  // fields 1..6 afterwards
    std::string dropped;              // what the drop handler saw
    int beeps = 0;
};

void PrintTo(const drag_case& c, std::ostream* os) { *os << c.name; }

class EditDragTest : public ::testing::TestWithParam<drag_case> {};

TEST_P(EditDragTest, DragMarksOrDropsText)
{
    const drag_case& c = GetParam();
    script s;
    connect_editor_and_pointer();
    msg_set_beep([] { ++beeps; });
    beeps = 0;
    dropped.clear();
    __str_assign(&drag_text, __str_temp(""));
    s.masks[1] = fields();
    s.routines[36] = [] {};
    if (c.setup)
        c.setup();
    inputs.assign(c.inputs.begin(), c.inputs.end());
    inputs.push_back({key_escape});
    s.run(dialog_nested);

    for (int f = 1; f <= 6; ++f)
        EXPECT_EQ(s.value(1, f), c.values[f - 1]) << "field " << f;
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_TRUE(inputs.empty());
    EXPECT_TRUE(pointer_script.empty());
    event_clear_all();
    drag_buttons = nullptr;
}

void drag_and_drop()
{
    accept_drag();
    accept_drop();
}
void text_from_outside()
{
    accept_drop();
    __str_assign(&drag_text, __str_temp("Fremd"));
    mouse_pos.row = 6;
    mouse_pos.col = 12;
}
void drag_from_outside()
{
    drag_and_drop();
    on(event_press_outside_fields, [](int) {
        event_answer = 2;
        __str_assign(&event_answer_text, __str_temp("AUSSEN"));
    });
}
// Dropped on no field, with no handler to take it.
void outside_without_handler()
{
    __str_assign(&drag_text, __str_temp("Fremd"));
    mouse_pos.row = 9;
    mouse_pos.col = 12;
}

const std::vector<std::string> untouched = {"abcde", "xyz", "20200101", "12345", "150315", "        "};
std::vector<std::string> with(int field, const std::string& v)
{
    std::vector<std::string> r = untouched;
    r[field - 1] = v;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditDragTest,
    ::testing::Values(
        // Marking: the dragged characters are marked, Delete removes them.
        drag_case{"MarkRightwards",
                  nullptr,
                  {press(1, 11, {{1, 1, 11}, {1, 1, 13}, {1, 1, 14}, {0, 1, 14}}), {key_delete}},
                  with(1, "ae   "),
                  ""},
        drag_case{"MarkLeftwards",
                  nullptr,
                  {press(1, 14, {{1, 1, 12}, {1, 1, 11}, {0, 1, 11}}), {key_delete}},
                  with(1, "ae   "),
                  ""},
        drag_case{"MarkBeyondTheFieldEndStopsAtItsEnd",
                  nullptr,
                  {press(1, 12, {{1, 1, 30}, {0, 1, 30}}), {key_delete}},
                  with(1, "ab   "),
                  ""},
        // Back in the pressed cell nothing stays marked: Delete removes one.
        drag_case{"MarkDraggedBackToItsStart",
                  nullptr,
                  {press(1, 12, {{1, 1, 14}, {1, 1, 12}, {0, 1, 12}}), {key_delete}},
                  with(1, "abde "),
                  ""},
        // A drag that no handler accepts, started on another field, moves
        // nothing and marks nothing.
        drag_case{"UnacceptedDragFromAnotherFieldStoresNothing",
                  nullptr,
                  {press(2, 10, {{1, 6, 10}, {0, 6, 10}})},
                  untouched,
                  ""},
        // Accepted drags.
        drag_case{"TextCutToTheTargetWidth",
                  drag_and_drop,
                  {press(1, 10, {{1, 1, 13}, {1, 2, 11}, {0, 2, 11}})},
                  with(2, "abc"),
                  "2:abcde"},
        drag_case{"TextPaddedToTheTargetWidth",
                  drag_and_drop,
                  {press(2, 10, {{1, 6, 12}, {0, 6, 12}})},
                  with(6, "xyz     "),
                  "6:xyz"},
        drag_case{"DropOnTheEditedFieldUpdatesItsEditText",
                  drag_and_drop,
                  {press(2, 11, {{1, 1, 12}, {0, 1, 12}})},
                  with(1, "xyz  "),
                  "1:xyz"},
        drag_case{"DateFromAFieldWithDecimalsIsRefused",
                  drag_and_drop,
                  {press(4, 10, {{1, 3, 12}, {0, 3, 12}})},
                  untouched,
                  "",
                  1},
        drag_case{"SixDigitDateGainsItsCentury",
                  drag_and_drop,
                  {press(5, 10, {{1, 3, 12}, {0, 3, 12}})},
                  with(3, "20150315"),
                  "3:20150315"},
        drag_case{"DropOnItsOwnCellStoresNothing",
                  drag_and_drop,
                  {press(2, 10, {{1, 2, 11}, {0, 2, 10}})},
                  untouched,
                  ""},
        // From no field the dragged text is empty, and the press on no
        // field still runs event 132 afterwards.
        drag_case{"DragFromNoFieldDropsAnEmptyText",
                  drag_from_outside,
                  {press(8, 10, {{1, 2, 10}, {0, 2, 10}})},
                  {"AUSSE", "   ", "20200101", "12345", "150315", "        "},
                  "2:"},
        drag_case{"WithoutDropHandlerNothingIsStored", accept_drag, {press(1, 10, {{1, 2, 11}, {0, 2, 11}})},
                  untouched, ""},
        // Key 5005: a text from outside the mask dropped on field 6.
        drag_case{"TextFromOutsideStored", text_from_outside, {{key_request_drop}}, with(6, "Fremd   "), "6:Fremd"},
        drag_case{"TextFromOutsideWithoutHandlerBeeps",
                  outside_without_handler,
                  {{key_request_drop}},
                  untouched,
                  "",
                  1}));

// A drop handler that prints in colours of its own leaves the dialogue in
// the colours it had.
TEST(EditDragColours, DropHandlerColoursAreUndone)
{
    script s;
    connect_editor_and_pointer();
    s.masks[1] = fields();
    s.routines[36] = [] {};
    accept_drag();
    on(event_drop, [](int) {
        __con_color(14, 1);
        drop_accepted = 1;
    });
    __con_color(7, 0);
    colours_at_keys.clear();
    inputs.assign({press(2, 10, {{1, 6, 12}, {0, 6, 12}}), {key_escape}});
    s.run(dialog_nested);
    EXPECT_EQ(s.value(1, 6), "xyz     ");  // the drop was taken
    ASSERT_EQ(colours_at_keys.size(), 2u);
    EXPECT_EQ(colours_at_keys[1], colours_at_keys[0]);
    EXPECT_NE(colours_at_keys[1], std::make_pair(14, 1));
    event_clear_all();
    drag_buttons = nullptr;
}

// A text dragged onto the window of another level of this program reaches
// that window's procedure, which turns it into the drop key with the text
// in drag_text; nothing is dropped on this mask.
TEST(EditDragCopyData, DropOnAnotherLevelWindowQueuesTheDropKey)
{
    static bool registered = plat::register_class("edit_drag_level", __win_level_wndproc, 0);
    (void)registered;
    script s;
    const edit_display_hooks display_before = edit_display;
    const win_service_table services_before = win_services;
    msk_display_connect();
    connect_editor_and_pointer();
    key_queue.main.count = key_queue.priority.count = 0;
    plat::create_params p;
    p.class_name = "edit_drag_level";
    p.style = plat::ws_visible | plat::ws_overlapped;
    p.width = 300;
    p.height = 200;
    const plat::Window other = plat::create_window(p);
    levels[2].window = other;
    s.masks[1] = fields();
    s.routines[36] = [] {};
    drag_and_drop();
    dropped.clear();
    inputs.assign({press(2, 10, {{1, 6, 12, -1, 2}, {0, 6, 12, -1, 2}}), {key_escape}});
    s.run(dialog_nested);
    for (int f = 1; f <= 6; ++f)
        EXPECT_EQ(s.value(1, f), untouched[f - 1]) << "field " << f;
    EXPECT_EQ(dropped, "");
    EXPECT_EQ(std::string(drag_text.data, drag_text.len), "xyz");
    bool priority = false;
    EXPECT_EQ(key_take(priority), key_request_drop);
    EXPECT_EQ(key_queued(), 0);

    // Records of another kind change nothing; no window, no delivery.
    plat::msg::copydata_record r;
    r.kind = 2;
    r.data = "abc";
    r.size = 3;
    EXPECT_EQ(plat::send_message(other, plat::msg::copydata, 0, reinterpret_cast<intptr_t>(&r)), 1);
    EXPECT_EQ(std::string(drag_text.data, drag_text.len), "xyz");
    EXPECT_EQ(key_queued(), 0);
    EXPECT_EQ(__win_send_copydata(plat::no_window, plat::no_window, "abc"), 0);
    EXPECT_EQ(key_queued(), 0);

    event_clear_all();
    drag_buttons = nullptr;
    levels[2].window = plat::no_window;
    plat::destroy_window(other);
    edit_display = display_before;
    win_services = services_before;
    drop_text_received = nullptr;
}

// Marking in a proportional field font: the mark ends at the character
// boundary left of the pointer's pixel, not at the cell under it.
TEST(EditDragFont, MarkEndsAtTheGlyphBoundaryLeftOfThePointer)
{
    static bool registered = plat::register_class("edit_drag_font", plat::default_proc, 0);
    (void)registered;
    script s;
    connect_editor_and_pointer();
    ini_settings_reset();
    plat::create_params p;
    p.class_name = "edit_drag_font";
    p.style = plat::ws_visible | plat::ws_overlapped;
    p.width = 660;
    p.height = 420;
    const plat::Window w = plat::create_window(p);
    levels[0].window = w;
    __win_fonts_create(16, 8, 0);
    ini_settings.gr_fieldfont = 0;  // proportional
    int i = 0, W = 0;
    {
        plat::Dc dc = plat::Dc::for_window(w);
        dc.select_font(win_class_font(0));
        i = dc.text_width("i");
        W = dc.text_width("W");
    }
    s.masks[1] = mask_def({{entry_field(1, 10, 6), "iiWWii"}});
    const int x0 = __win_col_to_x(10, 0) - grid_left_margin;
    const int mid_w = x0 + 2 * i + W / 2;  // the middle of the first W
    // Guard: the cell under the pointer would give another boundary.
    ASSERT_NE(mid_w / cell_width + 1 - 10, 2);
    input pressed = press(1, 10, {{1, 1, mid_w / cell_width + 1, mid_w}, {0, 1, mid_w / cell_width + 1, mid_w}});
    pressed.x = x0;
    inputs.assign({pressed, {key_delete}, {key_escape}});
    s.run(dialog_nested);
    EXPECT_EQ(s.value(1, 1), "WWii  ");
    EXPECT_TRUE(inputs.empty());
    drag_buttons = nullptr;
    levels[0].window = plat::no_window;
    win_fonts_free();
    plat::destroy_window(w);
}

// click_jump_mode 1: a press on a later field walks there through the fields
// between (their entry routines run, their editors leave at once); a press
// back walks back the same way. Mode 0 goes straight to the pressed field.
struct jump_case {
    const char* name;
    int mode;
    std::vector<input> inputs;
    std::string routines;
    std::vector<std::string> values;
};

void PrintTo(const jump_case& c, std::ostream* os) { *os << c.name; }

class EditJumpTest : public ::testing::TestWithParam<jump_case> {};

TEST_P(EditJumpTest, PressOnAnotherField)
{
    const jump_case& c = GetParam();
    script s;
    connect_editor_and_pointer();
    // Three text fields; field 2 has entry routine 32, field 3 entry routine 33.
    s.masks[1] = mask_def({{entry_field(1, 10, 5), "abcde"},
                           {entry_field(2, 10, 5, 32), "fghij"},
                           {entry_field(3, 10, 5, 33), "klmno"}});
    s.routines[32] = [] {};
    s.routines[33] = [] {};
    mask_options.click_jump_mode = c.mode;
    inputs.assign(c.inputs.begin(), c.inputs.end());
    inputs.push_back({key_escape});
    s.run(dialog_nested);

    std::string routines;
    for (const std::string& t : s.trace)
        if (t[0] == 'R')
            routines += t.substr(1) + " ";
    EXPECT_EQ(routines, c.routines);
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(s.value(1, f), c.values[f - 1]) << "field " << f;
    EXPECT_TRUE(inputs.empty());
    EXPECT_EQ(input_end_pending, 0);
    drag_buttons = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditJumpTest,
    ::testing::Values(
        jump_case{"ForwardPassesTheFieldsBetween", 1, {press(3, 12), {'X'}}, "32 33 ", {"abcde", "fghij", "klXno"}},
        jump_case{"ForwardStraightInMode0", 0, {press(3, 12), {'X'}}, "33 ", {"abcde", "fghij", "klXno"}},
        jump_case{"BackPassesTheFieldsBetween",
                  1,
                  {press(3, 10), {'Y'}, press(1, 11), {'Z'}},
                  "32 33 32 ",
                  {"aZcde", "fghij", "Ylmno"}}));

} // namespace
