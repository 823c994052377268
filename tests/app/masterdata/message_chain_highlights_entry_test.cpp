// A person's save refused message after message in M9, under a real X
// server with openbox at 1280x1024 and at 800x600, every field reached and
// "Speichern" pressed by the pointer driven on the display (xdotool): the
// birth date clicked and left by a click on "Dienstsitz", then "Speichern"
// with the email and the bank data missing ("<Email> fehlt!", "Bitte
// zunächst <Bankleitzahl> eintragen!"), the IBAN and the bank clicked and
// typed, "Speichern" again ("<Email> fehlt!", "Bitte <Kontoinhaber>
// eintragen!"), the holder typed and "Speichern" once more. Wherever the
// cursor stands after a message, exactly one field shows the highlight and
// the text cursor stands in that field; none is left of the date field
// left. A NEW person as well as a stored one without bank data. A message
// closed before the window manager gave it the keyboard (a busy machine)
// left M9, which kept the keyboard, without its text cursor. The persons are read back
// from the data folder by dbfread. The screens are saved as
// build/test-output/chain_<case>_<field>.png.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/masterdata/m09_persons.h"
#include "mask/field_desc.h"
#include "plat/caret.h"
#include "tests/app/display_pointer.h"
#include "tests/app/field_highlights.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "win/draw_convert.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;

constexpr int office = 15, telephone = 16;

// The entitled person as the household's first entry, without email, bank
// data and holder.
void write_person()
{
    stored_entitled_person({{qz4::bempf::diensts_s, "Berlin"}});
}

// Every stored person as "number|name|birth|IBAN|bank code|account|holder",
// read by dbfread.
std::string stored_persons(const std::string& folder)
{
    return test_support::dbf_lines(
        folder, "bempf.dbf",
        "'%d|%s|%s|%s|%d|%d|%s' % (r['BNR'], r['NAME'].strip(), r['GEB_DAT'].strftime('%Y%m%d') if r['GEB_DAT'] "
        "else '0', r['IBAN'].strip(), r['BLZ'], r['KTO_NR'], r['KTO_INH'].strip())");
}

// Where the text cursor stands: "in the field" the cursor is in, "hidden",
// or the place it is drawn at elsewhere.
std::string caret_place()
{
    const plat::caret_state c = plat::caret_current();
    if (!c.shown)
        return "hidden";
    const int l = current_level;
    if (c.owner != levels[l].window)
        return "in another window";
    const field_desc& d = qz4::cur_mask_tables.desc[qz4::current_field];
    const double row = fld_desc_num(d, fd_row, 2), column = fld_desc_num(d, fd_column, 3);
    const double width = fld_desc_num(d, fd_width, 3);
    const bool inside = c.x >= __win_col_to_x(column, l) && c.x <= __win_col_to_x(column + width, l) &&
                        c.y >= __win_row_to_y(row, l) && c.y < __win_row_to_y(row + 1, l);
    return inside ? "in the field" : "at " + std::to_string(c.x) + "," + std::to_string(c.y);
}

struct chain_case {
    const char* name;
    const char* screen;
    bool stored_person;
};

class MessageChain : public window_manager_run::WindowManagerRun,
                     public ::testing::WithParamInterface<chain_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
    std::string screen_size() const override { return std::string(GetParam().screen) + "x24"; }
};

std::string case_name;

// M9 waits, framed and active, with the cursor on the field.
bool m9_waits_in(int field)
{
    return mask_waits(qz4::m9_index) && qz4::current_field == field && display_pointer::waiting_window_managed();
}

// The cursor on the field after the last click (or, with `left` given,
// on any field but those left): the field, the highlights and the text
// cursor traced as "<what> on <field> highlights <n> caret <place>", the
// screen pictured, then the act.
user_step looked_at(int field, const std::string& what, std::function<void()> act, std::vector<int> left = {})
{
    return {[field, left] {
                if (!display_pointer::click_taken())
                    return false;
                if (left.empty())
                    return m9_waits_in(field);
                return m9_waits_in(qz4::current_field) &&
                       std::find(left.begin(), left.end(), qz4::current_field) == left.end();
            },
            [what, act] {
                const int field = qz4::current_field;
                trace << what << " on " << field << " highlights " << field_highlights::highlights_shown()
                      << " caret " << caret_place() << std::endl;
                if (access("/usr/bin/import", X_OK) == 0)
                    test_support::run_tool({"/usr/bin/import", "-window", "root",
                                            test_support::output_dir() + "/chain_" + case_name + "_" +
                                                std::to_string(field) + ".png"});
                act();
            }};
}

TEST_P(MessageChain, EveryMessageLeavesOneFieldHighlightedAndTheCursorInIt)
{
    using namespace qz4;
    const chain_case c = GetParam();
    case_name = c.name;
    std::vector<user_step> s;
    if (c.stored_person)
        s.push_back({on_start_screen, [] { write_person(); }});
    s.push_back({on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }});
    if (c.stored_person) {
        s.push_back(at(m9_index, [] { click(m9::person_button); }));
        s.push_back(in_list([] { push({key_return}); }));
        s.push_back({[] { return m9_waits_in(qz4::current_field); },
                     [] {
                         trace << "stored person loaded, cursor on " << current_field << std::endl;
                         display_pointer::click_on_display(m9::birth);
                     }});
    } else {
        s.push_back(to(m9_index, m9::name));
        s.push_back(at(m9_index, [] {
            type("Neumann\rAnna\rAm Markt 1\r");
            type("10117");
            type("Berlin\r");
        }));
        s.push_back({[] { return m9_waits_in(m9::birth); }, [] { display_pointer::click_on_display(m9::birth); }});
    }
    // The birth date typed over from its first place, then left by a click.
    s.push_back(looked_at(m9::birth, "birth", [] { type("02021980"); }));
    s.push_back({[] { return mask_waits(m9_index) && current_field != m9::birth; },
                 [] { display_pointer::click_on_display(office); }});
    s.push_back(looked_at(office, "office", [] {
        type("Bonn\r");
        display_pointer::click_on_display(m9::save);
    }));
    s.push_back(looked_at(0, "first save", [] { display_pointer::click_on_display(m9::iban); }, {office, telephone}));
    s.push_back(looked_at(m9::iban, "iban", [] {
        type("DE89370400440532013000\r");
        display_pointer::click_on_display(m9::bank);
    }));
    s.push_back(looked_at(m9::bank, "bank", [] {
        type("Commerzbank");
        display_pointer::click_on_display(m9::save);
    }));
    s.push_back(looked_at(0, "second save", [] {
        type("Anna Weiss");
        display_pointer::click_on_display(m9::save);
    }, {m9::bank}));
    s.push_back({[] { return display_pointer::click_taken() && mask_waits(m9_index) && current_field != m9::holder; },
                 [] {
                     trace << "saved highlights " << field_highlights::highlights_shown() << std::endl;
                     push({key_escape});
                 }});
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const auto has = [&t](const std::string& line) { return t.find("\n" + line + "\n") != std::string::npos; };
    // Each look, "<what> on <field> highlights <n> caret <place>".
    for (const char* what : {"birth", "office", "first save", "iban", "bank", "second save"}) {
        const std::size_t at = t.find("\n" + std::string(what) + " on ");
        const std::string line = at == std::string::npos ? "" : t.substr(at + 1, t.find('\n', at + 1) - at - 1);
        EXPECT_TRUE(line.ends_with(" highlights 1 caret in the field")) << what << ": " << line << "\n" << t;
    }
    EXPECT_TRUE(t.find("\nsecond save on " + std::to_string(m9::holder) + " ") != std::string::npos) << t;
    EXPECT_TRUE(has("message:Bitte zun\x84" "chst <Bankleitzahl> eintragen!")) << t;
    EXPECT_TRUE(has("message:Bitte <Kontoinhaber> eintragen!")) << t;
    EXPECT_TRUE(has("message:Datensatz wurde gespeichert")) << t;
    EXPECT_TRUE(has("end")) << t;
    const std::string bank = "|DE89370400440532013000|37040044|532013000|Anna Weiss\n";
    EXPECT_EQ(stored_persons(dir.path()),
              "1|" + std::string(c.stored_person ? "Weiss" : "Neumann") + "|19800202" + bank)
        << t;
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageChain,
                         ::testing::Values(chain_case{"NewLarge", "1280x1024", false},
                                           chain_case{"NewSmall", "800x600", false},
                                           chain_case{"StoredSmall", "800x600", true}),
                         [](const ::testing::TestParamInfo<chain_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
