// The message line follows the field the user clicks into, under a real X
// server with openbox, the pointer driven by xdotool: in M9 ("Anspruchs-
// berechtigte"), a new person and a stored one, a click on "Bank-Name/Ort"
// shows its hint "Name der Bank"; a click on "Email", which has none, takes
// it away; a click on "Geburtsdatum" shows that field's hint, and "Email"
// clicked again takes it away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/masterdata/m09_persons.h"
#include "runtime/cp850_text.h"
#include "tests/app/display_pointer.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/window_manager_run.h"
#include "win/status_window.h"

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

TEST_P(FieldHintClicks, TheMessageLineShowsTheHintOfTheFieldClickedOnlyWhileInIt)
{
    using namespace qz4;
    const int m9 = m9_index;
    std::vector<user_step> s = {
        {on_m1_start_screen, [] { stored_entitled_person({{bempf::bank_s, "Commerzbank"}}); }},
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
    };
    if (GetParam().stored_person) {
        s.push_back(at(m9, [] { click(m9::person_button); }));
        s.push_back(in_list([] { push({key_return}); }));
    }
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

INSTANTIATE_TEST_SUITE_P(Persons, FieldHintClicks,
                         ::testing::Values(hint_case{"NewPerson", false}, hint_case{"StoredPerson", true}),
                         [](const ::testing::TestParamInfo<hint_case>& info) { return std::string(info.param.name); });

} // namespace
