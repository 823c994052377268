// What M9 ("Anspruchsberechtigte") shows belongs to where the user is, under
// a real X server with openbox, the pointer and the keys driven by xdotool,
// on a new person and a stored one:
// - the message line follows the field clicked into: a click on
//   "Bank-Name/Ort" shows its hint "Name der Bank"; a click on "Email",
//   which has none, takes it away; a click on "Geburtsdatum" shows that
//   field's hint, and "Email" clicked again takes it away;
// - a key typed into the full official title is refused with the editor's
//   message, which goes when a click takes the cursor on to the office;
// - the frame "PKV-Versicherungsvertrag" of a person without a contract
//   shows no insurer, also after the aid office was picked in M10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m11_partners.h"
#include "runtime/cp850_text.h"
#include "tests/app/display_pointer.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/window_manager_run.h"
#include "win/gr_paint_list.h"
#include "win/status_window.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;
using namespace display_pointer;

struct hint_case {
    const char* name;
    bool stored_person;
};

class FieldHintClicks : public window_manager_run::WindowManagerRun,
                        public ::testing::WithParamInterface<hint_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
};

// From the start screen to M9, with the stored person chosen when the case
// says so.
std::vector<user_step> to_m9(bool stored_person)
{
    using namespace qz4;
    std::vector<user_step> s = {
        {on_m1_start_screen, [] { stored_entitled_person({{bempf::bank_s, "Commerzbank"}}); }},
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
    };
    if (stored_person) {
        s.push_back(at(m9_index, [] { click(m9::person_button); }));
        s.push_back(in_list([] { push({key_return}); }));
    }
    return s;
}

TEST_P(FieldHintClicks, TheMessageLineShowsTheHintOfTheFieldClickedOnlyWhileInIt)
{
    using namespace qz4;
    const int m9 = m9_index;
    std::vector<user_step> s = to_m9(GetParam().stored_person);
    const std::vector<int> walk = {m9::bank, m9::email, m9::birth, m9::email};
    s.push_back(on(m9, [walk] { click_on_display(walk[0]); }));
    for (std::size_t i = 1; i <= walk.size(); ++i)
        s.push_back(after_click(m9, [i, walk] {
            trace << "in " << qz4::current_field << " [" << status_text << "]" << std::endl;
            if (i < walk.size())
                click_on_display(walk[i]);
        }));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const std::string want = "in 21 [Name der Bank]\nclick on field 17\nin 17 []\nclick on field 13\n"
                             "in 13 [Geburtsdatum der eingetragenen Person]\nclick on field 17\nin 17 []\n";
    EXPECT_NE(t.find(want), std::string::npos) << t;
}

// The official title (40 characters) typed 41 times over on the display:
// the last key is refused ("Feld ist voll", as "Feldende" at a field's
// end); a click on the office, a field without a hint, leaves the message
// line empty.
constexpr int m9_title = qz4::m9::birth + 1, m9_office = qz4::m9::birth + 2;

TEST_P(FieldHintClicks, TheRefusalOfAFullFieldGoesWhenAClickLeavesTheField)
{
    using namespace qz4;
    const int m9 = m9_index;
    std::vector<user_step> s = to_m9(GetParam().stored_person);
    s.push_back(on(m9, [] { click_on_display(m9_title); }));
    s.push_back(after_click(m9, [] { type_on_display(std::string(41, 'x')); }));
    s.push_back(after_keys(m9, [] {
        trace << "typed in " << qz4::current_field << " [" << status_text << "]" << std::endl;
        click_on_display(m9_office);
    }));
    s.push_back(after_click(m9, [] { trace << "in " << qz4::current_field << " [" << status_text << "]" << std::endl; }));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const std::string want = std::string("typed in 14 [") + "Einfügen nicht möglich: Feld ist voll."_cp850 +
                             "]\nclick on field 15\nin 15 []\n";
    EXPECT_NE(t.find(want), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(Persons, FieldHintClicks,
                         ::testing::Values(hint_case{"NewPerson", false}, hint_case{"StoredPerson", true}),
                         [](const ::testing::TestParamInfo<hint_case>& info) { return std::string(info.param.name); });

// The household's aid office (partner 9) read as the user picks it for a
// new aid-rate period of the person, who has no PKV contract: M9's person
// chosen, "Beihilfesätze" (M10), the type and the office picked from their
// lists by the pointer on the display, M10 left without saving; back in M9,
// and with the person chosen again, the frame "PKV-Versicherungsvertrag"
// shows no PKV company (the aid office stood there as one after M10, and
// after the person was chosen before that was mended), pictured into
// build/test-output/m9_pkv_frame.png.
std::string drawn_at(double row, double column)
{
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->row == row && i->column == column)
            return qz4::trimmed(i->text);
    return "";
}

void trace_frame(const char* when)
{
    trace << when << " insurer '" << drawn_at(25, 21) << "'" << std::endl;
}

TEST_F(FieldHintClicks, APersonWithoutContractShowsNoInsurerAfterTheAidOfficeWasRead)
{
    using namespace qz4;
    constexpr int m10 = 7, m10_type_button = 2, m10_office_button = 5;
    const int m9 = m9_index;
    script = {
        {on_m1_start_screen,
         [] {
             stored_entitled_person({});
             store(dd_part, {{part::id, 9}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle Nord"}});
             push({program_driver::menu_item_key({1, 1})});
         }},
        on(m9, [] { click_on_display(m9::person_button); }),
        in_list([] { push({key_return}); }),
        on(m9, [] {
            trace_frame("chosen");
            click_on_display(m9::aid_rates);
        }),
        on(m10, [] { click_on_display(m10_type_button); }),
        in_list([] { push({key_return}); }),
        on(m10, [] { click_on_display(m10_office_button); }),
        in_list([] { push({key_return}); }),
        on(m10, [] {
            trace << "m10 office " << f(dd_part, part::name_s) << std::endl;
            push({key_escape});
        }),
        {[m9] { return save_question_waits() || framed_and_waiting(m9); },
         [] {
             if (save_question_waits()) {
                 push({'n'});
                 --next_step;
                 return;
             }
             trace_frame("back from m10");
             // Chosen again by the pointer: this press came as the second
             // half of a double click, lost while drawn buttons took no
             // double click as a press.
             click_on_display(m9::person_button);
         }},
        in_list([] { push({key_return}); }),
        on(m9, [] {
            trace_frame("chosen again");
            picture("m9_pkv_frame.png");
        }),
        leave_all(),
    };
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m10 office Beihilfestelle Nord\n"), std::string::npos) << t;
    for (const char* when : {"chosen", "back from m10", "chosen again"})
        EXPECT_NE(t.find(std::string(when) + " insurer ''\n"), std::string::npos) << when << "\n" << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

} // namespace
