// The field editor driven by key scripts through a real mask dialogue: each
// case builds a small mask, types its keys, ends with the exit key and
// compares the stored value, the text the editor last showed and the
// messages it gave.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "mask/edit_answer.h"
#include "mask/edit_display.h"
#include "mask/edit_field.h"
#include "mask_script.h"
#include "plat/clipboard.h"
#include "runtime/date_text.h"
#include "runtime/key_events.h"

namespace {

using namespace wolm;
using mask_test::script;

// The texts the editor showed, by field.
std::map<int, std::string> shown;

// A field descriptor at row 1, column 10: data type, width and picture, with
// columns patched as the case needs ({column, text}).
std::string field(char type, int width, const std::string& picture,
                  std::initializer_list<std::pair<int, std::string>> patches = {})
{
    // The two zeros leave the field without an entry and an exit routine, and 'J' makes it
    // enabled; button() patches an exit routine in later.
    std::string d = mask_test::entry_field(1, 10, width, 0, 0, 'D', 'J', type);
    // Cutting or padding to fd_picture makes the picture start at exactly that offset, whatever
    // length the helper returned. Without it the appended picture would land in the wrong columns.
    d.resize(fd_picture);
    d += picture;
    // Each patch overwrites as many characters as it brings, so the columns behind it stay in
    // place. A numeric column therefore needs its full width: decimals are written "02", not "2".
    for (const auto& [column, text] : patches)
        d.replace(column, text.size(), text);
    return d;
}

// Nine digits are stored without the comma, the last two being decimals; the picture adds the
// comma as a tenth character. The value 000001250 is shown as "     12,50".
const std::string amount = field('N', 9, "$$$$$$#,##", {{fd_decimals, "02"}});
// Stored as eight digits in the order year, month, day, but typed and shown with the day first:
// 20260315 appears as 15.03.2026.
const std::string date_field = field('D', 8, "^^.^^.^^^^");
// One "&" stands for one character of the value, so stored and shown text have the same length
// here, unlike in dotted().
std::string text_field(int width, std::initializer_list<std::pair<int, std::string>> patches = {})
{
    return field('A', width, std::string(width, '&'), patches);
}
// A pushbutton with an exit routine.
std::string button(const char* exit, char kind = 'B')
{
    // The exit text is the routine's number in three digits, such as "160". The caption isn't set
    // here: it is the start value the case pairs with this descriptor, and an "&" in it stands
    // before the hotkey character.
    return field('A', 12, std::string(12, '&'), {{fd_kind, std::string(1, kind)}, {fd_exit, exit}});
}

// A text field whose picture puts a "." behind every position, so that its
// shown text is twice as long as its value.
std::string dotted(int width)
{
    std::string picture;
    for (int i = 0; i < width; ++i)
        picture += "&.";
    return field('A', width, picture);
}
// Builds what a dotted() field of "y" characters shows, cut after `length` characters: even
// positions give "y", odd ones ".", so length 3 gives "y.y". The cut may fall between a character
// and its point.
std::string dotted_text(int length)
{
    std::string t;
    while (static_cast<int>(t.size()) < length)
        t += t.size() % 2 ? '.' : 'y';
    return t;
}

// The Ctrl codes are the letter's place in the alphabet, C being 3 and V 22; the bare 2 and 17 in
// the cases are Ctrl+B and Ctrl+Q in the same way. The Alt codes lie above 255, so they can't be
// taken for a one-byte character.
constexpr int alt_1 = 1120, alt_d = 1032, ctrl_c = 3, ctrl_v = 22;
// The small and capital u umlaut in the DOS code pages 437 and 850, which the escapes in the
// expected messages also use. The key is an int because a signed char would make 0x81 negative.
constexpr int u_umlaut = 0x81;
const char u_upper = '\x9A';

// Cases fill this by position, and the members with defaults may be left off at the end. A case
// that checks the clipboard but needs no setup must still pass "" and nullptr to reach the last
// member.
struct edit_case {
    // Also becomes the test's name in the suite, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    // Each entry pairs a descriptor with its start value. The first is field 1, the one whose
    // value and shown text are compared; further entries are buttons that a hotkey or Return
    // should reach.
    std::vector<mask_test::field_def> fields;
    std::vector<int> keys;             // the exit key is added at the end
    // Compared with its padding: a six-character field that holds ABC ends as "ABC   ".
    std::string value;                 // field 1's variable afterwards
    std::string shown;                 // the text last shown for field 1 ("-": not checked)
    std::string messages;              // every message, "|" between them
    std::string routines = "";         // routines that ran, "|" between them
    // A plain function pointer, so a setup can't carry captured data; bind_f6 takes its answer as
    // a template argument for that reason.
    void (*setup)(script&) = nullptr;  // options, bindings, routines
    std::string clipboard = "-";       // the clipboard afterwards ("-": not checked)
};

// An empty list gives "", which is how a case states that no message came or no routine ran.
std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "|") + p;
    return out;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure reports
// instead of the raw bytes of the struct.
void PrintTo(const edit_case& c, std::ostream* os) { *os << c.name; }

class EditFieldTest : public ::testing::TestWithParam<edit_case> {};

// Sets the global state first, then lets the case's setup change it, queues the whole key script
// and runs the dialogue to its end before comparing anything. The order matters: a setup that ran
// earlier would have its clipboard text overwritten.
TEST_P(EditFieldTest, KeysGiveValueScreenAndMessages)
{
    const edit_case& c = GetParam();
    script s;
    mask_hooks.edit_field = &__msk_edit_field;
    // An exhausted script is recorded as a failure and answered with the abort key, so that the
    // dialogue can end instead of asking for keys for ever. ADD_FAILURE is used because it doesn't
    // return from the function, which has to give back a key.
    mask_hooks.read_key = [] {
        if (key_queued() == 0) {
            ADD_FAILURE() << "the editor wants a key but the script has none left";
            return key_escape;
        }
        return __key_pop();
    };
    abort_key = key_escape;
    date_mode = 1;
    // A fixed today keeps the year completion stable. With 2026, a missing year gives 2026, the
    // single digit 2 gives 2022, 36 gives 2036 and 37 falls back to 1937.
    const local_now today{2026, 12, 14, 12, 0, 0};
    dat_set_now(&today);
    // Routines and event handlers of the cases set this global, so an answer left by an earlier
    // case must not reach this one.
    event_answer = 0;
    shown.clear();
    // Each call replaces the field's entry, so after the run the map holds the last text shown and
    // not the steps before it.
    edit_display.show_field = [](int f, const char* text, int, int, int) { shown[f] = text; };
    // A known text to start from: the password case expects to find it unchanged, which proves
    // that Ctrl+C copied nothing.
    plat::clipboard_put_text("vorher");
    s.masks[1] = mask_test::mask_def(c.fields);
    if (c.setup)
        c.setup(s);
    for (int k : c.keys)
        key_push_code(k);
    key_push_code(key_escape);

    s.run(dialog_nested);

    EXPECT_EQ(s.value(1, 1), c.value);
    if (c.shown != "-") {
        // A field that was never shown compares as "", because operator[] creates the missing
        // entry.
        EXPECT_EQ(shown[1], c.shown);
    }
    std::vector<std::string> texts, routines;
    for (const auto& m : s.messages)
        texts.push_back(m.second);
    // Routine runs are traced as "R" and the number, such as "R150"; other entries are skipped, so
    // a case lists just the numbers.
    for (const std::string& t : s.trace)
        if (t[0] == 'R')
            routines.push_back(t.substr(1));
    EXPECT_EQ(joined(texts), c.messages);
    EXPECT_EQ(joined(routines), c.routines);
    if (c.clipboard != "-") {
        std::string clip;
        plat::clipboard_get_text(clip);
        EXPECT_EQ(clip, c.clipboard);
    }
    // Keys left over mean that the dialogue ended before the script did; they would also be read
    // by the next case.
    EXPECT_EQ(key_queued(), 0);
    // The checks above are EXPECT and not ASSERT, so this clean-up also runs after a failed
    // comparison. It takes back the display hook, the fixed date, which points to a local
    // variable, and the event handlers that setups installed.
    edit_display.show_field = nullptr;
    dat_set_now(nullptr);
    event_clear_all();
}

void calc_off(script&) { mask_options.opt_calc_entry = 0; }
// Without the mark on entry, the first typed key works on the existing value instead of replacing
// it, so these cases can show that a refused key leaves 000001234 or "A" as it was.
void no_marking(script&) { mask_options.opt_mark_on_entry = 0; }
void lock_browse(script&) { mask_options.edit_fn_switches[fn_browse_forward] = 0; }
void lock_f12(script&) { mask_options.opt_input_end_key = 0; }
// F5 normally clears the field, and that function is locked here. The routine bound to the key
// must still run, without the message about a locked key, and its answer 2 puts the text NEU into
// the field.
void bind_f5_locked_clear(script& s)
{
    mask_options.edit_fn_switches[fn_clear_field] = 0;
    s.c.fkey_routines[5] = 150;
    s.routines[150] = [] {
        event_answer = 2;
        __str_assign(&event_answer_text, __str_temp("NEU"));
    };
}
// F6 runs routine 151, which changes the variable and answers as told.
template <int answer>
void bind_f6(script& s)
{
    // Slots count from 1 while the cases write key_f1 + 5, so slot 6 and that key are both F6.
    s.c.fkey_routines[6] = 151;
    s.routines[151] = [] {
        // The script is reached through script::active because the lambda captures nothing. The
        // three bytes are written straight into the variable behind the editor's back: answer 0
        // takes them over as VAR, 99 brings back ABC, and 1 uses the number in event_result, 42 in
        // a text field and 42,00 in the amount.
        str_obj* v = script::active->built.at(1).values[1].get();
        std::memcpy(v->data, "VAR", 3);
        event_answer = answer;
        event_result = 42;
    };
}
// Event 191 turns every typed "a" into "b".
void typed_a_to_b(script&)
{
    // The handler changes typed_key itself and gives no answer, and the editor goes on with the
    // changed character: typing "ac" stores "bc".
    event_handlers[event_typed_char] = [](int) {
        if (typed_key == 'a')
            typed_key = 'b';
    };
    event_arguments[event_typed_char] = 1;
}
// With this option off, Tab stays in the field and runs over the existing text. The case expects
// the value unchanged, the "D" typed afterwards not stored, and one end-of-field message.
void tab_retypes(script&) { mask_options.opt_tab_moves_field = 0; }
// Event 221 (a click on the level) answers with a text.
void click_answers(script&)
{
    event_handlers[event_level_click] = [](int) {
        event_answer = 2;
        __str_assign(&event_answer_text, __str_temp("KLICK"));
    };
    event_arguments[event_level_click] = 1;
}
// One letter among the digits is enough to have the whole paste refused in a number field; the 12
// isn't taken.
void paste_12a(script&) { plat::clipboard_put_text("12a"); }
// Used both ways: behind 000000012 the digits push in from the right and give 000001234, while
// behind 100000000 they would push out the leading 1, so the paste is refused.
void paste_34(script&) { plat::clipboard_put_text("34"); }
// Ten digits, one more than the amount can hold, so the paste is refused even though the field is
// marked.
void paste_ten_digits(script&) { plat::clipboard_put_text("1234567890"); }
void paste_eight_letters(script&) { plat::clipboard_put_text("GHIJKLMN"); }
// Fits when it replaces the marked ABCDEF, but not when inserted before ABCDE, where seven
// characters would have to fit into six.
void paste_xy(script&) { plat::clipboard_put_text("XY"); }

const std::string plain6 = text_field(6);
const char* const feldende = "Feldende";

// The last argument names each test after its case instead of its index, so a single case can be
// picked with a filter and keeps its name when others are added before it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EditFieldTest,
    ::testing::Values(
        edit_case{"calculator_whole", {{amount, "000000000"}}, {'1', '2'}, "000001200", "     12,00", ""},
        edit_case{"calculator_decimals", {{amount, "000000000"}}, {'1', '2', ',', '5'}, "000001250", "     12,50", ""},
        edit_case{"calculator_backspace", {{amount, "000000000"}}, {'1', '2', '3', 8}, "000001200", "     12,00", ""},
        edit_case{"left_to_right", {{field('N', 5, "#####"), "00000"}}, {'1', '2', key_return}, "00012", "-", "", "",
                  calc_off},
        edit_case{"minus_refused", {{field('N', 9, "$$$$$$#,##", {{fd_decimals, "02"}, {fd_negative, "N"}}), "000001234"}},
                  {'-'}, "000001234", "     12,34", "Vorzeichen unzul\x84ssig", "", no_marking},
        edit_case{"minus_allowed", {{amount, "000001234"}}, {'-'}, "-00001234", "-    12,34", "", "", no_marking},
        edit_case{"letter_in_number", {{amount, "000001234"}}, {'x'}, "000001234", "-",
                  "Nur numerische Zeichen zul\x84ssig", "", no_marking},
        edit_case{"allowed_refused", {{text_field(1, {{fd_allowed1, "AG"}}), "A"}}, {'x'}, "A", "A",
                  "Zul\x84ssige Zeichen: <AG>", "", no_marking},
        edit_case{"allowed_blank_kept_in_field", {{text_field(1, {{fd_allowed1, "AG"}}), " "}}, {key_return, 'G', key_return},
                  "G", "G", "Zul\x84ssige Zeichen: <AG>"},
        edit_case{"case_upper_umlaut", {{text_field(4, {{fd_case, "G"}}), ""}}, {u_umlaut, 'a'},
                  std::string{u_upper} + "A  ", std::string{u_upper} + "A  ", ""},
        edit_case{"insert_then_overwrite", {{plain6, "ABCD"}}, {key_home, 'X', key_insert, 'Y'}, "XYBCD ", "XYBCD ", ""},
        edit_case{"insert_into_full_field", {{plain6, "ABCDEF"}}, {key_end, 'X'}, "ABCDEF", "ABCDEF",
                  "Einf\x81gen nicht m\x94glich: Feld ist voll."},
        edit_case{"return_cuts_rest", {{plain6, "ABCDEF"}}, {key_home, key_right, key_right, key_return}, "AB    ", "-", ""},
        edit_case{"return_keeps_text", {{plain6, "ABCDEF"}}, {key_return}, "ABCDEF", "ABCDEF", ""},
        edit_case{"typing_replaces_marked", {{plain6, "ABCDEF"}}, {'Z'}, "Z     ", "Z     ", ""},
        edit_case{"left_at_start", {{plain6, "ABC"}}, {key_home, key_left}, "ABC   ", "ABC   ", feldende},
        edit_case{"right_behind_end", {{text_field(2), "AB"}}, {key_right, key_right}, "AB", "AB", feldende},
        edit_case{"locked_function_key", {{plain6, "ABC"}}, {key_f1 + 2}, "ABC   ", "ABC   ",
                  "Funktionstaste ist gesperrt", "", lock_browse},
        edit_case{"input_end_locked", {{plain6, "ABC"}}, {key_f12}, "ABC   ", "ABC   ", "Funktionstaste ist gesperrt",
                  "", lock_f12},
        edit_case{"ctrl_q_is_end", {{plain6, "ABC"}}, {key_home, 17, 'D'}, "ABCD  ", "ABCD  ", ""},
        edit_case{"ctrl_b_toggles_insert", {{plain6, "ABC"}}, {key_home, 2, 'X'}, "XBC   ", "XBC   ", ""},
        edit_case{"tab_retypes_up_to_the_end", {{plain6, "ABC"}}, {key_home, key_tab, 'D'}, "ABC   ", "ABC   ",
                  feldende, "", tab_retypes},
        edit_case{"long_mark_copied_whole", {{text_field(200), std::string(200, 'x')}}, {ctrl_c}, std::string(200, 'x'),
                  std::string(200, 'x'), "", "", nullptr, std::string(200, 'x')},
        edit_case{"shown_text_within_bounds", {{dotted(600), std::string(600, 'y')}}, {ctrl_c}, std::string(600, 'y'),
                  dotted_text(edit_shown_size - 1), "", "", nullptr, std::string(600, 'y')},
        edit_case{"longer_variable_keeps_its_tail", {{text_field(3), "ABCDEF"}}, {key_end, 'X'}, "ABCDEF", "ABC",
                  "Einf\x81gen nicht m\x94glich: Feld ist voll."},
        edit_case{"clear_field", {{plain6, "ABC"}}, {key_f1 + 4}, "      ", "      ", ""},
        edit_case{"bound_slot_beats_locked_function", {{plain6, "ABC"}}, {key_f1 + 4}, "NEU   ", "NEU   ", "", "150",
                  bind_f5_locked_clear},
        edit_case{"answer_0_reloads_variable", {{plain6, "ABC"}}, {key_f1 + 5}, "VAR   ", "VAR   ", "", "151",
                  bind_f6<0>},
        edit_case{"answer_1_takes_number", {{plain6, "ABC"}}, {key_f1 + 5}, "42    ", "42    ", "", "151", bind_f6<1>},
        edit_case{"answer_99_undoes", {{plain6, "ABC"}}, {key_f1 + 5}, "ABC   ", "ABC   ", "", "151", bind_f6<99>},
        edit_case{"answer_1_number_field", {{amount, "000000000"}}, {key_f1 + 5}, "000004200", "     42,00", "", "151",
                  bind_f6<1>},
        edit_case{"typed_char_event", {{plain6, ""}}, {'a', 'c'}, "bc    ", "bc    ", ""
                  , "", typed_a_to_b},
        edit_case{"level_click_event", {{plain6, "ABC"}}, {key_double_click}, "KLICK ", "KLICK ", "", "", click_answers},
        edit_case{"alt_digit_hotkey", {{plain6, "ABC"}, {button("160"), "&1 Speichern"}}, {alt_1}, "ABC   ", "-", "", "160"},
        edit_case{"alt_letter_hotkey", {{plain6, "ABC"}, {button("161"), "&Drucken"}}, {alt_d}, "ABC   ", "-", "", "161"},
        edit_case{"default_button", {{plain6, "ABC"}, {button("170", 'P'), "OK"}}, {'X', key_return}, "X     ", "-", "",
                  "170"},
        edit_case{"password_echo_and_no_copy", {{text_field(6, {{fd_case, "P"}}), "GEHEIM"}}, {ctrl_c}, "GEHEIM",
                  "******", "", "", nullptr, "vorher"},
        edit_case{"copy_marked_text", {{plain6, "GEHEIM"}}, {ctrl_c}, "GEHEIM", "GEHEIM", "", "", nullptr, "GEHEIM"},
        edit_case{"paste_non_digits_refused", {{amount, "000000000"}}, {ctrl_v}, "000000000", "      0,00",
                  "Die Zwischenablage enth\x84lt nicht-numerische Daten. Einf\x81gen nicht m\x94glich.", "", paste_12a},
        edit_case{"paste_digits_from_right", {{amount, "000000012"}}, {key_end, ctrl_v}, "000001234", "     12,34", "", "",
                  paste_34},
        // A pasted text that does not fit is refused whole: the field keeps
        // its value (and the mark it had), nothing is cut.
        edit_case{"paste_too_long_for_the_amount_refused", {{amount, "000001234"}}, {ctrl_v}, "000001234",
                  "     12,34", feldende, "", paste_ten_digits},
        edit_case{"paste_pushing_out_a_digit_refused", {{amount, "100000000"}}, {key_end, ctrl_v}, "100000000",
                  "-", feldende, "", paste_34},
        edit_case{"paste_too_long_for_the_text_refused", {{plain6, "ABC"}}, {ctrl_v}, "ABC   ", "ABC   ", feldende, "",
                  paste_eight_letters},
        edit_case{"paste_pushing_out_text_refused", {{plain6, "ABCDE"}}, {key_home, ctrl_v}, "ABCDE ", "-", feldende, "",
                  paste_xy},
        edit_case{"paste_replaces_the_mark", {{plain6, "ABCDEF"}}, {ctrl_v}, "XY    ", "XY    ", "", "", paste_xy},
        edit_case{"date_day_month_current_year", {{date_field, "00000000"}}, {'1', '5', '0', '3', key_return}, "20260315",
                  "15.03.2026", ""},
        edit_case{"date_one_year_digit_this_decade", {{date_field, "00000000"}}, {'1', '5', '0', '3', '2', key_return},
                  "20220315", "15.03.2022", ""},
        edit_case{"date_two_digit_year_recent", {{date_field, "00000000"}}, {'1', '5', '0', '3', '2', '1', key_return},
                  "20210315", "15.03.2021", ""},
        edit_case{"date_two_digit_year_ten_ahead", {{date_field, "00000000"}}, {'1', '5', '0', '3', '3', '6', key_return},
                  "20360315", "15.03.2036", ""},
        edit_case{"date_two_digit_year_last_century", {{date_field, "00000000"}},
                  {'1', '5', '0', '3', '3', '7', key_return}, "19370315", "15.03.1937", ""},
        edit_case{"date_point_completes_day", {{date_field, "00000000"}}, {'5', '.', '3', '.', '2', '0', '2', '1', key_return},
                  "20210305", "05.03.2021", ""}),
    [](const ::testing::TestParamInfo<edit_case>& info) { return std::string(info.param.name); });

} // namespace
