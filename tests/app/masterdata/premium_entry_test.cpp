// The premium statement M35 through the program's real entry, offscreen,
// in a fresh working folder, with a driver window's timer playing the
// user. A household is written into the data files: the entitled person
// and the spouse, each with a contract and a tariff assignment.
//
// "PKV-Beitrag anzeigen": the person is picked, the year typed, both list
// options ticked, and "Beitrag ermitteln" shows the month list and then
// the period list. M35 is left and opened again: the year and the options
// come back from the user's settings file. The screenshots are saved for a
// look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/common/app_toolkit.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m35_premium.h"
#include "app/masterdata/premium_statement.h"
#include "plat/system_info.h"
#include "runtime/cp850_text.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

bool on_start_screen() { return current_level == 0 && menu_is_shown(0) && idle() && qz4::current_mask == 1; }

void write_household()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "E00"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Erna"}});
    stored(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "KV/100"}, {pvtarif::rueck_rel_s, "X"}});
    stored(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::pkv_nr_s, "SUED1"}});
    stored(dd_pvtarber, {{pvtarber::pkv_nr_s, "SUED1"}, {pvtarber::tarif_s, "KV/100"}, {pvtarber::bhnr, 1},
                         {pvtarber::ber_s, "000"}, {pvtarber::von, 20200101}, {pvtarber::mo_beit, 120}});
    stored(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "E00"}, {pkvzeit::von, 20241101}, {pkvzeit::pkv_nr_s, "SUED1"}});
    stored(dd_pvtarber, {{pvtarber::pkv_nr_s, "SUED1"}, {pvtarber::tarif_s, "KV/100"}, {pvtarber::bhnr, 1},
                         {pvtarber::ber_s, "E00"}, {pvtarber::von, 20241101}, {pvtarber::mo_beit, 45.5}});
}

std::string rows(int count, std::string (*row)(int))
{
    std::string all;
    for (int n = 1; n <= count; ++n)
        all += row(n) + "\n";
    return all;
}

std::string choices()
{
    using namespace qz4;
    return md_number_text(KJ) + "|" + trimmed(text_of(NACH_MONATEN_s)) + "|" + trimmed(text_of(NACH_TARIFZEIT_s)) + "|" +
           trimmed(text_of(NUR_RUECK_s)) + "|" + md_number_text(BNR_VON) + "|" + text_of(BH_BER_VON_s) + "|" +
           trimmed(text_of(NAME_s));
}

class PremiumEntry : public MaskRun {};

TEST_F(PremiumEntry, StatementOfAHouseholdIsShownAndTheChoicesComeBack)
{
    using namespace qz4;
    const int m35 = m35_index;
    script = {
        {on_start_screen,
         [] {
             write_household();
             push({program_driver::menu_item_key({1, 6})});
         }},
        at(m35, [] {
            trace << "m35 first " << choices() << std::endl;
            click(m35::person);
        }),
        in_list([] { push({key_return}); }),
        to(m35, m35::year),
        at(m35, [] { type("2024\r"); }),
        at(m35, [] { click(m35::by_month); }),
        // Each click waits until the one before it was taken.
        {[] { return mask_waits(m35_index) && trimmed(text_of(NACH_MONATEN_s)) == "X"; },
         [] { click(m35::by_period); }},
        {[] { return mask_waits(m35_index) && trimmed(text_of(NACH_TARIFZEIT_s)) == "X"; },
         [] {
            trace << "m35 chosen " << choices() << std::endl;
            click(m35::compute);
         }},
        in_list([] {
            trace << "months\n" << rows(premium_result.month_rows + 1, md_row);
            picture("m35_months.png");
            push({key_escape});
        }),
        in_list([] {
            trace << "periods\n" << rows(premium_result.period_rows, md_list_row);
            picture("m35_periods.png");
            push({key_escape});
        }),
        at(m35, [] { push({key_escape}); }),
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 6})}); }},
        at(m35, [] { trace << "m35 again " << choices() << std::endl; }),
        at(m35, [] {
            picture("m35_reopened.png");
            push({key_escape});
        }),
        ending(on_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    // Nothing is told once the start-up's set-up is over.
    EXPECT_EQ(t.find("message:", t.find("m35 first")), std::string::npos) << t;
    EXPECT_NE(t.find("m35 chosen 2024|X|X||1|000|Weiß, Jörg\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("months\n"
                     "2024;1;1;000;01.01.2024;31.01.2024;30;KV/100         ;      120,00;20240101;20240131;X; ;\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("2024;12;1;E00;01.12.2024;31.12.2024;30;KV/100         ;       45,50;20241101;20241231;X; ;\n"
                     "Anzahl;14;;;;;;Summe;    1.531,00\nperiods\n"
                     "2024;1;000;KV/100         ;20240101;20241231;    1.440,00;    1.440,00\n"
                     "2024;1;E00;KV/100         ;20241101;20241231;       91,00;       91,00\n"
                     "Anz;2;;;;Summe = ;    1.531,00\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("m35 again 2024|X|X||1|000|Weiß, Jörg\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    const std::string settings =
        test_support::read_file_bytes(dir.file("Dateien/" + plat::user_name() + "/qz4.ini"));
    EXPECT_NE(settings.find("PKV-Beitrag-KJ= 2024\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("PKV-Beitrag-nach-Tarifzeit=X\n"), std::string::npos) << settings;
    for (const char* shot : {"m35_months.png", "m35_periods.png", "m35_reopened.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
