// The test print M71 through the program's real entry, offscreen, in a
// fresh working folder: the billing chosen in "Abrechnung" / "bearbeiten",
// then "Parameter" / "Test-Druck": the billing's range typed in, an output
// name in the working folder, "&Druck starten". The file holds the position
// list of the billing, ended by a form feed; M71 opened again shows the
// output name. The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/claims/m22_billing.h"
#include "app/claims/m71_test_print.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"
#include "tests/app/claims/billing_entry_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

using billing_entry::on_start_screen;

// A relative name on purpose: printed() opens it against the working folder of the running
// program, while the test body finds the same file through dir.file().
const char* const output_name = "testdruck.txt";

// One billing, 2025/1, whose figures agree with each other: one receipt, number 11, of 100,00.
// Receipt and positions carry the billing's year and number and the aid office 3, which are the
// three values the test later types into M71, so changing a key here means changing the typed
// range too.
void write_billing()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt"}, {part::stras_s, "Amtsplatz 2"}});
    stored(dd_part, {{part::id, 7}, {part::typ_s, "ARZT "}, {part::name_s, "Roth"}});
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::su_bel, 100}, {abrrec::anz_bel, 1}});
    stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                    {abr::b_name_s, "Weiß"_cp850}, {abr::abr_faeh_s, "A"}, {abr::lei_art_s, "AB"},
                    {abr::re_dat, 20250110}, {abr::re_netto, 100.0}, {abr::bh_stell, 3}, {abr::ler, 7},
                    {abr::abr_kj, 2025}, {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
    // 60,00 and 40,00 add up to the receipt's 100,00, the sum looked for in the printed list.
    for (double pos : {1, 2})
        stored(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 11}, {abrp::pos, pos}, {abrp::abr_kj, 2025},
                         {abrp::abr_nr, 1}, {abrp::bh_stel, 3}, {abrp::lei_dat, 20250110}, {abrp::lei_art_s, "AB"},
                         {abrp::lei_uart_s, pos == 1 ? "1" : "5"}, {abrp::brutto, pos == 1 ? 60.0 : 40.0}});
}

// Joins the mask's state into one line in a fixed order: year, billing number and aid office from
// the dd_abrp record, then REP_BIS_1, output name, preview switch and current field. After typing
// it reads "2025|1|3|2020|testdruck.txt|X|...". The test compares these lines literally, so a
// changed order or separator breaks its expectations.
std::string m71_shown()
{
    using namespace qz4;
    return md_number_text(field_number(dd_abrp, abrp::abr_kj)) + "|" + md_number_text(field_number(dd_abrp, abrp::abr_nr)) +
           "|" + md_number_text(field_number(dd_abrp, abrp::bh_stel)) + "|" + md_number_text(REP_BIS_1) + "|" +
           trimmed(text_of(REP_DATEI_s)) + "|" + text_of(REP_DRUCK_VORSCHAU_s) + "|field " +
           std::to_string(current_field);
}

// Polled as a step's condition while the list is being written. The closing form feed tells a
// finished list from a partial one, and the test for empty text has to come first because back()
// needs at least one character.
bool printed()
{
    const std::string text = test_support::read_file_bytes(output_name);
    return !text.empty() && text.back() == '\f';
}

class TestPrintEntry : public MaskRun {};

TEST_F(TestPrintEntry, ThePositionListOfTheChosenBillingIntoANamedFile)
{
    using namespace qz4;
    // write_billing is handed over as a function and not called here. The second function runs
    // once the billing is chosen: it traces the year and number taken over, then leaves with
    // Escape.
    const std::vector<user_step> chosen = billing_entry::billing_chosen(write_billing, [] {
        trace << "billing " << md_number_text(ABRREC_KJ) << "/" << md_number_text(ABRREC_ID) << std::endl;
        push({key_escape});
    });
    // Each step pairs a condition with an action. The start screen serves as the condition of
    // several steps, so their order decides what happens there: open M71, open it again, end.
    script = concat({chosen, {
        {on_start_screen, [] { push({program_driver::menu_item_key({4, 3})}); }},
        at(m71_index, [] {
            trace << "m71 opened " << m71_shown() << std::endl;
            // Each return closes one field, which turns the traced "2019|0|0" into "2025|1|3";
            // REP_BIS_1 is not typed and stays 2020.
            type("2025\r1\r3\r");
        }),
        to(m71_index, m71::output_name),
        at(m71_index, [] {
            type(output_name);
            push({key_return});
        }),
        {[] { return mask_waits(m71_index) && trimmed(text_of(REP_DATEI_s)) == output_name; },
         [] {
             // Reached only when REP_DATEI_s holds the typed name, so the click on print cannot
             // overtake the input.
             trace << "m71 typed " << m71_shown() << std::endl;
             picture("m71_typed.png");
             click(m71::print);
         }},
        {[] { return mask_waits(m71_index) && printed(); },
         [] {
             trace << "m71 printed " << m71_shown() << std::endl;
             picture("m71_printed.png");
             push({key_escape});
         }},
        {on_start_screen, [] { push({program_driver::menu_item_key({4, 3})}); }},
        at(m71_index, [] {
            // The second opening shows the range back at 2019|0|0, while the output name is kept.
            trace << "m71 again " << m71_shown() << std::endl;
            picture("m71_again.png");
            push({key_escape});
        }),
        ending(on_start_screen),
    }});
    // The program ends its process, so it runs in a child process. Variables changed there are
    // lost to the test, and the checks below rely on what the run leaves behind: trace, list and
    // pictures.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht verfügbar"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("billing 2025/1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m71 opened 2019|0|0|2020||X|field 1\n"), std::string::npos) << t;
    // The field number is left open here and in the line for the second opening; the opened and
    // printed lines insist on field 1.
    EXPECT_NE(t.find("m71 typed 2025|1|3|2020|testdruck.txt|X|"), std::string::npos) << t;
    EXPECT_NE(t.find("m71 printed 2025|1|3|2020|testdruck.txt|X|field 1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m71 again 2019|0|0|2020|testdruck.txt|X|"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    const std::string list = test_support::read_file_bytes(dir.file(output_name));
    EXPECT_NE(list.find("R58"), std::string::npos) << list;
    EXPECT_NE(list.find("Summe Rechnungsbeleg"), std::string::npos) << list;
    // The line end pins the amount to the end of its row.
    EXPECT_NE(list.find("100,00\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Summe Abrechnung"), std::string::npos) << list;
    // Stops the test here, since back() on an empty string is undefined.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), '\f');
    // Only the pictures' existence is checked, not what they show.
    for (const char* shot : {"m71_typed.png", "m71_printed.png", "m71_again.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
