// The one-field input line: picture kinds, the descriptor built from the
// option letters, the line's dialogue with the caller's state, numbers and
// dates written back, and the ending key handed back as a key string.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mask/edit_field.h"
#include "mask/field_desc.h"
#include "mask/input_line.h"
#include "mask/input_line_desc.h"
#include "mask/input_line_picture.h"
#include "mask/rt_mask_desc.h"
#include "mask_script.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace {

using namespace wolm;
using mask_test::script;

// A string object over storage held by s. A callee given &o can change the length only there, so
// value() reads through o and not s. Do not copy a text: its o would still point into the
// original.
struct text {
    std::string s;
    str_obj o{};
    explicit text(std::string t, int room = 0) : s(std::move(t))
    {
        // The reserve comes before the address is taken because growing may move the characters.
        // room leaves space for a result longer than the start value.
        s.reserve(s.size() + room);
        o = str_obj{static_cast<int32_t>(s.size()), static_cast<int32_t>(s.capacity()), s.data()};
    }
    std::string value() const { return std::string(o.data, o.len); }
};

TEST(InputPicture, ClassifiesByPlaceholders)
{
    struct row {
        const char* picture;
        char decimal;
        int kind;
    };
    // The decimal character decides between equal pictures: "$.$$$.$$#,##" is a number with the
    // comma, but with the point it holds the decimal character twice and is refused, as "##,#,#"
    // is with the comma. Dates pass as two, two and then two or four places with points between;
    // slashes or a four-place group in front are refused.
    const row rows[] = {
        {"&&&&", ',', picture_text},
        {"Nr. &&&", ',', picture_text},
        {"$.$$$.$$#,##", ',', picture_number},
        {"$$$#.##", '.', picture_number},
        {"^^.^^.^^^^", ',', picture_date},
        {"^^.^^.^^", ',', picture_date},
        {"#$", ',', picture_invalid},
        {"##,#,#", ',', picture_invalid},
        {"$.$$$.$$#,##", '.', picture_invalid},
        {"&#", ',', picture_invalid},
        {"&^^.^^.^^", ',', picture_invalid},
        {"^^^^.^^.^^", ',', picture_invalid},
        {"^^/^^/^^^^", ',', picture_invalid},
        {"^^.^^.^^^^&", ',', picture_invalid},
        {"..,,", ',', picture_invalid},
        {"", ',', picture_invalid},
    };
    for (const row& r : rows) {
        text p(r.picture);
        EXPECT_EQ(r.kind, __msk_classify_picture(&p.o, r.decimal)) << r.picture << " with " << r.decimal;
    }
}

TEST(InputDesc, OptionLettersFillTheirColumns)
{
    // Each template must fill columns 0 to 54 exactly, because the picture follows at 55.
    for (const char* t : {input_template_text, input_template_number, input_template_date})
        EXPECT_EQ(55u, std::string(t).size());
    struct row {
        const char* what;
        int kind;
        const char* options;
        std::vector<std::pair<int, char>> columns;  // expected characters
        int code = 0;
    };
    // A letter's place in the options selects its column. In "JNSNAGNJAB" the first J is for
    // negatives, which a text leaves blank; then come blink N, colour S, enabled N, mark A, case
    // G, class N and auto leave J, and from the ninth letter on the allowed characters. In the row
    // with twenty letters, a to j fill the first list and K and L start the second.
    const std::vector<row> rows = {
        {"empty keeps the template", picture_text, "", {{fd_negative, ' '}, {fd_case, 'A'}, {fd_auto_leave, 'N'}}},
        {"N alone for a text", picture_text, "N", {{fd_negative, ' '}, {fd_blink, 'N'}}},
        {"lower case for a number", picture_number, "jj", {{fd_negative, 'J'}, {fd_blink, 'J'}}},
        {"all letters of a text", picture_text, "JNSNAGNJAB",
         {{fd_negative, ' '}, {fd_blink, 'N'}, {fd_colour, 'S'}, {fd_enabled, 'N'}, {fd_io_mark, 'A'},
          {fd_case, 'G'}, {fd_char_class, 'N'}, {fd_auto_leave, 'J'}, {fd_allowed1, 'A'}, {fd_allowed1 + 1, 'B'},
          {fd_allowed1 + 2, ' '}, {fd_allowed2, ' '}}},
        {"case and class blank for a date", picture_date, "NNDJIGN", {{fd_case, ' '}, {fd_char_class, ' '}}},
        {"area texts only for texts", picture_number, "NNDJIAJNAB", {{fd_allowed1, ' '}}},
        {"second ten allowed characters", picture_text, "NNDJIAJNabcdefghijKL", {{fd_allowed1 + 9, 'j'}, {fd_allowed2, 'K'}, {fd_allowed2 + 1, 'L'}}},
        {"bad negatives for a number", picture_number, "X", {}, rt_bad_negative},
        {"bad blink", picture_text, "NX", {}, rt_bad_blink},
        {"bad colour", picture_date, "NNX", {}, rt_bad_colour},
        {"bad enabled", picture_text, "NNDX", {}, rt_bad_enabled},
        {"bad mark", picture_text, "NNDJX", {}, rt_bad_io_mark},
        {"bad case", picture_text, "NNDJIX", {}, rt_bad_case},
        {"bad class", picture_text, "NNDJIAX", {}, rt_bad_char_class},
        {"bad leave", picture_number, "NNDJIAJX", {}, rt_bad_auto_leave},
    };
    text picture("&&&");
    for (const row& r : rows) {
        std::string out;
        text options(r.options);
        ASSERT_EQ(r.code, msk_input_desc(r.kind, 4, 12, 3, 0, &options.o, &picture.o, out)) << r.what;
        if (r.code)
            continue;
        // Row 4, column 12, width 3 and no decimals give "04", "12", "003" and "00"; the column
        // appears again as "012" in its three-digit place.
        EXPECT_EQ("041200300", out.substr(0, 9)) << r.what;
        EXPECT_EQ("012", out.substr(fd_column, 3)) << r.what;
        EXPECT_EQ("&&&", out.substr(fd_picture)) << r.what;
        for (const auto& [column, c] : r.columns)
            EXPECT_EQ(c, out[column]) << r.what << ", column " << column;
    }
}

// The caller of an input line: its state and a routine dispatcher.
struct line_caller {
    // These values differ from the 1 that flag, mask and field show during the run, so a test can
    // tell a restored state from one left changed.
    int flag = 7, nav = 5, mask = 3, field = 2;
    int fkeys[fkey_slot_count] = {};
    char* fkey_texts[fkey_slot_count] = {};
    text result{"", 8};
    int run(str_obj* variable, const char* picture, const char* options = "", const char* decimal = ",",
            int row = 2, int column = 10, int number = 0)
    {
        text p(picture), o(options), d(decimal);
        return __msk_input_picture(dialog_input_line, fkeys, fkey_texts, script::dispatch, &flag, &nav, &mask,
                                   &field, row, column, variable, &p.o, &o.o, &d.o, &result.o, number);
    }
};

// What the editor saw while the line ran.
struct seen_t {
    // The texts are copies because the line's dialogue is gone by the time a test compares them. A
    // number of -1 means that the field had no number variable.
    int calls = 0;
    std::string desc;
    std::string option;
    int flag = 0, mask = 0, field = 0;
    double number = -1;
    std::string edit_text;
} seen;
line_caller* active_caller = nullptr;
int key_to_end = key_return;

// Used in place of the editor: it notes what it was given and returns key_to_end at once without
// touching the value, so a change in the variable afterwards comes from the line's own writing
// back. Index 1 is the line's only field.
int record_and_end(mask_dialog* d, int)
{
    ++seen.calls;
    seen.desc = d->current_desc ? d->current_desc->text : "";
    const str_obj* option = d->tables.option ? d->tables.option[1] : nullptr;
    seen.option = option && option->data ? option->data : "";
    seen.flag = active_caller->flag;
    seen.mask = *d->refs.current_mask;
    seen.field = *d->refs.current_field;
    seen.number = d->tables.var[1].number ? *d->tables.var[1].number : -1;
    seen.edit_text = d->current_value.text && d->current_value.text->data ? d->current_value.text->data : "";
    if (key_to_end == key_escape)
        d->exit_key = 1;
    return key_to_end;
}

// Level 1 is filled in by hand and has no platform window; its 80 columns limit how wide a line
// can be. The hook gets only the dialogue and its type, so it reaches caller through
// active_caller, which is cleared before caller ends with the fixture.
class InputLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen = seen_t{};
        active_caller = &caller;
        key_to_end = key_return;
        mask_hooks.edit_field = record_and_end;
        current_level = 1;
        levels[1].cols = 80;
        levels[1].rows = 20;
        levels[1].window_type = 0;
        levels[1].window = plat::no_window;
    }
    void TearDown() override
    {
        current_level = 0;
        active_caller = nullptr;
    }
    script s;
    line_caller caller;
};

// A refusal has to come before anything is touched: the editor is not called, the variable keeps
// its text, and flag and nav keep 7 and 5.
TEST_F(InputLine, RefusedPicturesAndLettersRunNothing)
{
    text v("1.234,5");
    EXPECT_EQ(input_bad_picture, caller.run(&v.o, "#$"));
    EXPECT_EQ(input_bad_picture, caller.run(&v.o, "^^^^.^^.^^"));
    EXPECT_EQ(input_bad_picture, caller.run(&v.o, "xyz"));
    EXPECT_EQ(input_bad_decimal, caller.run(&v.o, "###;##", "", ";"));
    EXPECT_EQ(rt_bad_colour, caller.run(&v.o, "&&&&&&&", "NNX"));
    EXPECT_EQ(0, seen.calls);
    EXPECT_EQ("1.234,5", v.value());
    EXPECT_EQ(7, caller.flag);
    EXPECT_EQ(5, caller.nav);
}

TEST_F(InputLine, RunsOneFieldWithTheCallersStateAndRestoresIt)
{
    text v("Hallo");
    // This dialogue plays the context already open on the level. The count of 1 after the run
    // shows that the line freed its own dialogue and left this one.
    mask_dialog* callers_context = msk_new_dialog();
    levels[1].dialog = callers_context;
    // Columns 60 to 80 hold 80 - 60 + 1 = 21 positions, so the forty placeholders are cut to a
    // width of "021".
    ASSERT_EQ(0, caller.run(&v.o, std::string(40, '&').c_str(), "", ",", 3, 60, 12));
    EXPECT_EQ(1, seen.calls);
    EXPECT_EQ(1, seen.flag);
    EXPECT_EQ(1, seen.mask);
    EXPECT_EQ(1, seen.field);
    EXPECT_EQ("12", seen.option) << "the number becomes the option text";
    ASSERT_GE(seen.desc.size(), 55u);
    EXPECT_EQ("03", seen.desc.substr(fd_row, 2));
    EXPECT_EQ("021", seen.desc.substr(fd_width, 3)) << "40 positions at column 60 of 80 columns";
    EXPECT_EQ("060", seen.desc.substr(fd_column, 3));
    EXPECT_EQ(field_kind_variable, seen.desc[fd_kind]);
    EXPECT_EQ(7, caller.flag);
    EXPECT_EQ(5, caller.nav);
    EXPECT_EQ(3, caller.mask);
    EXPECT_EQ(2, caller.field);
    EXPECT_EQ(callers_context, levels[1].dialog) << "the caller's context is neither replaced nor freed";
    EXPECT_EQ(1, msk_live_dialogs());
    EXPECT_EQ("Hallo", v.value());
    levels[1].dialog = nullptr;
    msk_free_dialog(callers_context);

    caller.run(&v.o, "&&&&&", "", ",", 3, 60, 0);
    EXPECT_EQ("", seen.option) << "number 0 gives an empty option";
}

TEST_F(InputLine, GroupedNumberIsEditedAsItsValue)
{
    text v("1.234,5", 16);
    // The picture has nine placeholders, two of them after the comma. 1234.5 with two decimals
    // becomes the digits 123450, filled with zeros to "000123450"; the value written back has no
    // grouping points.
    ASSERT_EQ(0, caller.run(&v.o, "$.$$$.$$#,##"));
    EXPECT_DOUBLE_EQ(1234.5, seen.number);
    EXPECT_EQ("000123450", seen.edit_text) << "nine positions, two of them decimals";
    EXPECT_EQ("00902", seen.desc.substr(fd_width, 5));
    EXPECT_EQ("1234,50", v.value()) << "written back with the picture's decimals";

    text point("1,234.5", 16);
    ASSERT_EQ(0, caller.run(&point.o, "$,$$$,$$#.##", "", "."));
    EXPECT_DOUBLE_EQ(1234.5, seen.number) << "with the point as decimal character the commas group";
}

TEST_F(InputLine, TheEndingKeyComesBackAsAKeyString)
{
    struct row {
        int key;
        std::string bytes;  // "" = only the round trip is checked
    };
    const row rows[] = {
        {key_return, "\r"},
        {key_f1, "\xFF\x3B"},
        {key_escape, "\x1B"},
        {'a', "a"},
        {key_click, ""},
        {key_double_click, ""},
        {key_shift_down, ""},
        {key_control_code(1, 3), ""},
        {key_control_code(2, 259), ""},
    };
    text v("abc");
    for (const row& r : rows) {
        key_to_end = r.key;
        ASSERT_EQ(0, caller.run(&v.o, "&&&"));
        const std::string got = caller.result.value();
        if (!r.bytes.empty()) {
            EXPECT_EQ(r.bytes, got) << r.key;
        }
        // Both queues are emptied first so that key_take can only find what is pushed from the
        // string. An empty queue afterwards shows that one key used up the whole string.
        key_queue.main.count = key_queue.priority.count = 0;
        key_push_bytes(reinterpret_cast<const unsigned char*>(got.data()), static_cast<int>(got.size()));
        bool prio = false;
        EXPECT_EQ(r.key, key_take(prio)) << "reads back as the same key";
        EXPECT_EQ(0, key_queued()) << r.key;
    }
}

class InputLineEditor : public InputLine {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it installs record_and_end, which the real editor then
        // replaces; in the other order the recording function would stay in place.
        InputLine::SetUp();
        mask_hooks.edit_field = &__msk_edit_field;
        abort_key = key_escape;
        date_mode = 1;
        // A fixed clock keeps date handling independent of the day the test runs.
        const local_now today{2026, 12, 14, 12, 0, 0};
        dat_set_now(&today);
    }
    void TearDown() override
    {
        dat_set_now(nullptr);
        InputLine::TearDown();
    }
};

TEST_F(InputLineEditor, NumbersAndDatesAreWrittenBackAsText)
{
    text amount("1.234,5", 16);
    s.keys({key_return});
    ASSERT_EQ(0, caller.run(&amount.o, "$.$$$.$$#,##"));
    EXPECT_EQ("1234,50", amount.value());
    EXPECT_EQ("\r", caller.result.value());

    text date("20240315", 16);
    // The eight digits replace the whole old date: 01, 04 and 2025 are typed in the picture's
    // order and stored as 20250401.
    s.keys({'0', '1', '0', '4', '2', '0', '2', '5', key_return});
    ASSERT_EQ(0, caller.run(&date.o, "^^.^^.^^^^"));
    EXPECT_EQ("20250401", date.value()) << "typed day first, stored year first";

    text name("Meier", 16);
    // Only the ending key is checked here: escape comes back as its own byte and is not left in
    // the queue, while the text after the K is not compared.
    s.keys({'K', key_escape});
    ASSERT_EQ(0, caller.run(&name.o, "&&&&&&&&&&"));
    EXPECT_EQ("\x1B", caller.result.value());
    EXPECT_EQ(0, key_queued());
}

} // namespace
