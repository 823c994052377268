// The own-share rules M19 through the program's real entry, offscreen, in
// a fresh working folder, with a driver window's timer playing the user. A
// person, a private insurer and a contract period are written into the
// data files, and the premium-refund feature is switched on, which offers
// M14's "Eigenanteil".
//
// "Anspruchsberechtigte" → M9 → M14 (the period picked) → "Eigenanteil":
// the interval chosen from its list, the kind and its amount, the rule
// saved. M19 is left and opened again: it shows the stored rule with its
// interval, kind and amount, and the rule list brings the same back. The screenshots are saved for a
// look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/m19_own_share.h"
#include "runtime/cp850_text.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/tools.h"
#include "win/status_window.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

void write_contract()
{
    using namespace qz4;
    app_write_setting(setting::premium_refund_check, "X");
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::ext_id_s, "SUED1"}});
    stored(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::bis, 20241231},
                        {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::ku_nr_s, "K-1"}, {pkvzeit::erst_satz, 80}});
}

std::string rule_shown()
{
    using namespace qz4;
    return md_number_text(G_AB) + "|" + md_number_text(G_BIS) + "|" + f(dd_zeit, zeit::wert4_s) + "|" +
           trimmed(text_of(M19_INTERVAL_TEXT_s)) + "|" + trimmed(text_of(R_M19_TYP_1_s)) + "|" +
           md_number_text(M19_EURO_SB) + "|" + f(dd_zeit, zeit::uutyp_s);
}

class OwnShareEntry : public MaskRun {};

TEST_F(OwnShareEntry, RuleIsSavedAndFoundAgainInTheRuleList)
{
    using namespace qz4;
    const int m19 = m19_index;
    script = concat({
        {{on_start_screen, [] { write_contract(); }}},
        to_m14(),
        {at(m14_index, [] { click(m14::pick); }),
         in_list([] { push({key_return}); }),
         at(m14_index, [] { click(m14::own_share); }),
         at(m19, [] {
             trace << "m19 title " << text_of(m19_frame_title) << std::endl;
             click(m19::interval);
         }),
         in_list([] { push({key_return}); }),
         at(m19, [] { click(m19::kind_complete); }),
         to(m19, m19::euro),
         at(m19, [] { type("500\r"); }),
         at(m19, [] {
             trace << "m19 entered " << rule_shown() << std::endl;
             picture("m19_rule.png");
             // The amount's Return has put the cursor on "Speichern".
             trace << "m19 at " << current_field << std::endl;
             push({key_return});
         }),
         at(m19, [] { push({key_escape}); }),
         at(m14_index, [] { click(m14::own_share); }),
         at(m19, [] {
             trace << "m19 again " << rule_shown() << std::endl;
             click(m19::rules);
         }),
         in_list([] {
             picture("m19_rule_list.png");
             push({key_return});
         }),
         at(m19, [] { trace << "m19 chosen " << rule_shown() << std::endl; }),
         at(m19, [] {
             picture("m19_rule_chosen.png");
             push({key_escape});
         }),
         at(m14_index, [] { push({key_escape}); }),
         at(m9_index, [] { push({key_escape}); }),
         ending(on_start_screen)},
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
    EXPECT_NE(t.find("m19 title PKV-Eigenanteil-Typ\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m19 entered 20200101|20241231|K|Kalenderjahr|K|500|0000000001000\nm19 at 30\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("message:", t.find("m19 entered")), std::string::npos) << t;
    EXPECT_NE(t.find("m19 again 20200101|20241231|K|Kalenderjahr|K|500|0000000001000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m19 chosen 20200101|20241231|K|Kalenderjahr|K|500|0000000001000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"m19_rule.png", "m19_rule_list.png", "m19_rule_chosen.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

// With the premium-refund feature off, M14's "Eigenanteil" and
// "Beitragsrückgewähr" stay grey: when M14 opens, the status line says
// where the feature is switched on.
TEST_F(OwnShareEntry, GreyRuleButtonsSayWhereTheyAreSwitchedOn)
{
    using namespace qz4;
    const std::string hint = "Eigenanteil und Beitragsrückgewähr: einzuschalten unter Parameter => Maskensteuerung "
                             "<Beitragsrückerstattungsprüfung aktiviert>"_cp850;
    script = concat({
        {{on_start_screen, [] {
              write_contract();
              app_write_setting(setting::premium_refund_check, "");
          }}},
        to_m14(),
        {at(m14_index, [] {
             trace << "opened: " << wolm::status_text << std::endl;
             click(m14::pick);
         }),
         in_list([] { push({key_return}); }),
         at(m14_index, [] { push({key_escape}); }),
         at(m9_index, [] { push({key_escape}); }),
         ending(on_start_screen)},
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("opened: " + hint + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// From the start screen to a new rule's amount on M19, the interval and the
// kind "Komplett" chosen.
std::vector<user_step> to_rule_amount()
{
    using namespace qz4;
    const int m19 = m19_index;
    return concat({
        {{on_start_screen, [] { write_contract(); }}},
        to_m14(),
        {at(m14_index, [] { click(m14::pick); }),
         in_list([] { push({key_return}); }),
         at(m14_index, [] { click(m14::own_share); }),
         at(m19, [] { click(m19::interval); }),
         in_list([] { push({key_return}); }),
         at(m19, [] { click(m19::kind_complete); }),
         to(m19, m19::euro)},
    });
}

// An amount clicked in its middle and typed takes what is typed, as after
// Tab: "17,00" in M19's amount, a click on its "7" (from another field, or
// in the field itself while it is edited) and "12,34" typed give 12,34.
struct amount_click_case {
    const char* name;
    bool from_other_field;
};

class AmountClickEntry : public MaskRun, public ::testing::WithParamInterface<amount_click_case> {};

TEST_P(AmountClickEntry, TypingAfterAClickReplacesTheAmount)
{
    using namespace qz4;
    const amount_click_case c = GetParam();
    const int m19 = m19_index;
    script = concat({
        to_rule_amount(),
        {         at(m19, [from_other = c.from_other_field] {
             type("17,00");
             if (from_other)
                 push({key_tab});
         }),
         at(m19, [] {
             trace << "clicked in field " << current_field << std::endl;
             click_inside(m19::euro, 10.0);  // the "7" of "17,00", shown right-aligned
         }),
         at(m19, [] {
             type("12,34");
             push({key_tab});
         }),
         at(m19, [] {
             trace << "amount " << md_number_text(M19_EURO_SB) << std::endl;
             push({key_escape});
         }),
         answer("A C H T U N G", {'n'}),
         leave_all()},
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("amount 12.34\n"), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(Clicks, AmountClickEntry,
                         ::testing::Values(amount_click_case{"FromAnotherField", true},
                                           amount_click_case{"InsideTheEditedField", false}),
                         [](const ::testing::TestParamInfo<amount_click_case>& info) {
                             return std::string(info.param.name);
                         });

// A rule saved with 500,00, its amount then typed over with 750,00 and M19
// left without its save, under a real X server with openbox: Esc, the
// window's close button and "Ende" in the main menu each ask "Sollen die
// Daten gespeichert werden ?". "Nein" leaves the stored 500,00, "Ja" stores
// 750,00 (the mask's own save, with its checks), "Abbrechen" keeps M19 with
// the typed amount, and the way out taken again asks again. The rules are read back from the data folder by dbfread.
enum class way_out { escape, close_button, end_menu };

struct typed_rule_case {
    const char* name;
    way_out way;
    std::vector<char> answers;  // the question's answers, in turn
    const char* stored;         // the rule's amount stored at the end
};

class TypedRuleRun : public window_manager_run::WindowManagerRun,
                     public ::testing::WithParamInterface<typed_rule_case> {};

// The amounts of the stored rules ("%.2f" lines), read by dbfread.
std::string stored_amounts(const std::string& folder)
{
    return test_support::dbf_lines(folder, "zeit.dbf", "'%.2f' % r['WERT1']", "r['WERT5'].strip() == 'K'");
}

void leave_m19(way_out way)
{
    using namespace qz4;
    trace << "leaving with " << levels[current_level].dialog->edit_buffer << std::endl;
    switch (way) {
    case way_out::escape: push({key_escape}); break;
    case way_out::close_button: plat::post_message(levels[current_level].window, plat::msg::close, 0, 0); break;
    case way_out::end_menu: push({program_driver::menu_item_key({7})}); break;
    }
}

TEST_P(TypedRuleRun, LeavingWithATypedAmountAsksFirst)
{
    using namespace qz4;
    const typed_rule_case c = GetParam();
    const int m19 = m19_index;
    std::vector<user_step> s = concat({
        to_rule_amount(),
        {         at(m19, [] { type("500\r"); }),
         at(m19, [] {
             trace << "saving at " << current_field << std::endl;
             push({key_return});  // "Speichern"
         }),
         // Saved: the amount typed over.
         at(m19, [] {
             trace << "saved: " << stored_amounts(".") << std::flush;
             push({key_tab});
         }),
         to(m19, m19::euro),
         at(m19, [] { type("750"); }),
         at(m19, [way = c.way] { leave_m19(way); })},
    });
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        s.push_back(answer("A C H T U N G", {c.answers[i]}));
        if (c.answers[i] == 'a')
            s.push_back(at(m19, [way = c.way] {
                trace << "still on M19" << std::endl;
                leave_m19(way);
            }));
    }
    if (c.way != way_out::end_menu)
        s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // One question for each answer, none after the save.
    const std::size_t asked = save_questions_answered(t);
    EXPECT_EQ(asked, c.answers.size()) << t;
    EXPECT_NE(t.find("leaving with 00000075000\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("still on M19") != std::string::npos, c.answers.front() == 'a') << t;
    EXPECT_EQ(stored_amounts(dir.path()), c.stored) << t;
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TypedRuleRun,
    ::testing::Values(typed_rule_case{"EscNo", way_out::escape, {'n'}, "500.00\n"},
                      typed_rule_case{"EscYes", way_out::escape, {'j'}, "750.00\n"},
                      typed_rule_case{"CloseButtonCancelThenYes", way_out::close_button, {'a', 'j'}, "750.00\n"},
                      typed_rule_case{"EndMenuYes", way_out::end_menu, {'j'}, "750.00\n"},
                      typed_rule_case{"EndMenuNo", way_out::end_menu, {'n'}, "500.00\n"}),
    [](const ::testing::TestParamInfo<typed_rule_case>& info) { return std::string(info.param.name); });

} // namespace
