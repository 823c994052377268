// A person typed into M9 ("Anspruchsberechtigte") and the mask left without
// its save, under a real X server with openbox, by Escape or by the
// window's close button: "Sollen die Daten gespeichert werden ?" comes
// first, on a NEW person as on a stored one. "Nein" lets the typed data go,
// "Abbrechen" keeps M9 with it and the way out taken again asks again, "Ja"
// runs M9's own save with its checks: a stored person keeps the typed
// telephone number, a new one without its family code is refused and M9
// stays open. The persons are read back from the data folder by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/masterdata/m09_persons.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "mask/msg_box.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;

constexpr int telephone = 16;

// The entitled person with everything M9's save asks for.
void write_person()
{
    using namespace qz4;
    stored_entitled_person({{bempf::email_s, "j@example.org"},
                            {bempf::telef_s, "0511"},
                            {bempf::iban_s, "DE89370400440532013000"},
                            {bempf::blz, 37040044},
                            {bempf::kto_nr, 532013000},
                            {bempf::bank_s, "Commerzbank"},
                            {bempf::kto_inh_s, "Joerg Weiss"}});
}

// Every stored person as "number|code|name|telephone", read by dbfread.
std::string stored_persons(const std::string& folder)
{
    return test_support::dbf_lines(folder, "bempf.dbf",
                                   "'%d|%s|%s|%s' % (r['BNR'], r['BER'].strip(), r['NAME'].strip(), r['TELEF'].strip())");
}

enum class way_out { escape, close_button };

struct person_case {
    const char* name;
    bool stored_person;
    way_out way;
    std::vector<char> answers;  // the question's answers, in turn
    const char* stored;         // the persons stored at the end
};

class PersonWaysOut : public window_manager_run::WindowManagerRun,
                      public ::testing::WithParamInterface<person_case> {};

// M9 left the way the case takes (again, while it still waits: its first
// Escape may only go to its first field) until the question comes, then
// answered.
user_step leave_and_answer(way_out way, char answer_key, bool again)
{
    return {[] { return save_question_waits() || mask_waits(qz4::m9_index) || on_m1_start_screen(); },
            [way, answer_key, again] {
                if (on_m1_start_screen()) {  // M9 went without asking: to the end
                    trace << "M9 left without asking" << std::endl;
                    next_step = script.size() - 1;
                    return;
                }
                if (save_question_waits()) {
                    trace << "answer:A C H T U N G" << std::endl;
                    push({answer_key});
                    return;
                }
                if (again)
                    trace << "still on M9 with " << f(qz4::dd_bempf, qz4::bempf::name_s) << std::endl;
                trace << "leaving M9 typed " << levels[current_level].dialog->typed << std::endl;
                if (way == way_out::escape)
                    push({key_escape});
                else
                    plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
                --next_step;
            }};
}

TEST_P(PersonWaysOut, LeavingATypedPersonAsksFirst)
{
    using namespace qz4;
    const person_case c = GetParam();
    std::vector<user_step> s = {
        {on_start_screen, [] { write_person(); }},
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
    };
    if (c.stored_person) {
        s.push_back(at(m9_index, [] { click(m9::person_button); }));
        s.push_back(in_list([] { push({key_return}); }));
        s.push_back(to(m9_index, telephone));
        s.push_back(at(m9_index, [] { type("030999"); }));
    } else {
        // A new person: the number stays 0, the name typed.
        s.push_back(to(m9_index, m9::name));
        s.push_back(at(m9_index, [] { type("Neumann"); }));
    }
    for (std::size_t i = 0; i < c.answers.size(); ++i)
        s.push_back(leave_and_answer(c.way, c.answers[i], i > 0));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const std::size_t asked = save_questions_answered(t);
    EXPECT_EQ(t.find("M9 left without asking"), std::string::npos) << t;
    EXPECT_EQ(asked, c.answers.size()) << t;
    EXPECT_NE(t.find("leaving M9 typed 1\n"), std::string::npos) << t;
    if (c.answers.size() > 1) {
        EXPECT_NE(t.find(c.stored_person ? "still on M9 with Weiss\n" : "still on M9 with Neumann\n"),
                  std::string::npos)
            << t;
    }
    EXPECT_EQ(stored_persons(dir.path()), c.stored) << t;
}

const char* const person_as_stored = "1|000|Weiss|0511\n";
const char* const telephone_saved = "1|000|Weiss|030999\n";

INSTANTIATE_TEST_SUITE_P(
    WaysOut, PersonWaysOut,
    ::testing::Values(person_case{"NewEscNo", false, way_out::escape, {'n'}, person_as_stored},
                      person_case{"NewCloseButtonCancelThenNo", false, way_out::close_button, {'a', 'n'},
                                  person_as_stored},
                      person_case{"NewEscYesRefusedThenNo", false, way_out::escape, {'j', 'n'}, person_as_stored},
                      person_case{"StoredEscYes", true, way_out::escape, {'j'}, telephone_saved},
                      person_case{"StoredCloseButtonNo", true, way_out::close_button, {'n'}, person_as_stored},
                      person_case{"StoredCloseButtonCancelThenYes", true, way_out::close_button, {'a', 'j'},
                                  telephone_saved}),
    [](const ::testing::TestParamInfo<person_case>& info) { return std::string(info.param.name); });

} // namespace
