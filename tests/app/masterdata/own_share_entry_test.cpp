// The own-share rules M19 through the program's real entry, offscreen, in
// a fresh working folder, with a driver window's timer playing the user. A
// person, a private insurer and a contract period are written into the
// data files, and the premium-refund feature is switched on, which offers
// M14's "Eigenanteil".
//
// "Anspruchsberechtigte" → M9 → M14 (the period picked) → "Eigenanteil":
// the interval chosen from its list, the kind and its amount, the rule
// saved. M19 is left and opened again, and the rule list brings the rule
// back with its interval, kind and amount. The screenshots are saved for a
// look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    EXPECT_NE(t.find("m19 again 20200101|20241231||||0|0000000001000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m19 chosen 20200101|20241231|K|Kalenderjahr|K|500|0000000001000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"m19_rule.png", "m19_rule_list.png", "m19_rule_chosen.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
