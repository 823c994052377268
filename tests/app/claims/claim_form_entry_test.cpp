// The claim-form questionnaire through the program's real entry,
// offscreen, in a fresh working folder.
//
// "Abrechnung" / "bearbeiten": the billing is chosen on M22 and its claim
// opened; on the aid-office claim M29, F7 opens the chooser M91. Each of
// its four answer masks gets answers (radio buttons clicked, hours typed,
// choices picked from the lists) and is saved and left. M91 and M29 are
// left, F7 opens M91 again and every answer mask shows the answers read
// back from Antrag.ini. The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_form_vars.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "mask/tile_menu.h"
#include "runtime/cp850_text.h"
#include "tests/app/claims/billing_entry_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

// Builds one long script of steps, each a condition to wait for and an action to take, and runs it
// through the program in a child process. The steps enter answers in four masks, save them, wipe
// the variables and open the masks again. Because the child's variables are lost when it exits,
// the steps write what they see into a trace, and the test compares that trace, Antrag.ini and the
// screenshots afterwards. Conditions look at the mask, a variable or the file, so an action does
// not run before the effect of the one before it is there.
constexpr int key_f7 = key_f1 + 6;

using billing_entry::on_start_screen;
// The mask alone is not enough: its tile controls must be live as well. The way back to M22 at the
// end of the script waits for the opposite, a count of zero.
bool m29_page_waits() { return tile_live_controls() > 0 && mask_waits(qz4::m29_index); }

// The relative path works in the steps, which run in the program's working folder; the check after
// the run goes through dir instead.
std::string answers() { return test_support::read_file_bytes("Antrag.ini"); }
bool answered(const char* text) { return answers().find(text) != std::string::npos; }

void write_household()
{
    using namespace qz4;
    // The records have to fit together: the receipt names billing 2025/1 and person 1, the billing
    // record counts one receipt of 100.0, and office 3 is the partner stored below. The umlauts
    // are stored in CP850 and come back in the mask title and the section name.
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt"}});
    stored(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                       {bhsatz::bh_stell, 3}, {bhsatz::abr_typ_s, "BEIHI"}});
    stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                    {abr::abr_faeh_s, "A"}, {abr::abr_typ_s, "BEIHI"}, {abr::lei_art_s, "AR"}, {abr::re_dat, 20250110},
                    {abr::re_netto, 100.0}, {abr::bhfae_betr, 100.0}, {abr::bh_satz, 50}, {abr::bh_stell, 3},
                    {abr::abr_kj, 2025}, {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::anz_bel, 1}, {abrrec::su_bel, 100.0}});
}

// The answers the masks hold, as a line.
std::string shown()
{
    using namespace qz4;
    // One line for all four masks, so that a single comparison covers them. Texts are trimmed
    // because a mask may pad them with blanks, and the order of the parts must match the expected
    // lines at the end of the test.
    return "typ=" + text_of(C_92_TYP_s) + "|typ2=" + text_of(C_92_TYP2_s) + "|hours=" + md_number_text(M92_WOCH_STD) +
           "|subsidy=" + text_of(M93_R_ZUSCH_s) + "|spouse=" + text_of(M94_R_NICHT_B_EHEG_s) + "," +
           text_of(M94_5_NV_TYP_s) + "," + trimmed(text_of(M94_NV_TYP_BEZ_s)) + "|care=" + text_of(M95_R_HAEUSL_PFL_s) +
           "," + trimmed(text_of(M95_PFL_GRAD_AUSP_s));
}

void forget_answers()
{
    using namespace qz4;
    // These are exactly the answers that shown() prints. One left out here would still hold its
    // entered value and pass as read back.
    for (str_obj* v : {&C_92_TYP_s, &C_92_TYP2_s, &M93_R_ZUSCH_s, &M94_R_NICHT_B_EHEG_s, &M94_5_NV_TYP_s,
                       &M94_NV_TYP_BEZ_s, &M95_R_HAEUSL_PFL_s, &M95_PFL_GRAD_AUSP_s})
        set_text(*v, "");
    M92_WOCH_STD = 0;
}

// From the chooser into an answer mask by its button, then the mask's
// steps (the last leaves it).
std::vector<user_step> answer_mask(int button, std::vector<user_step> steps)
{
    // The button is captured by value, since the click runs long after this function has returned.
    std::vector<user_step> s = {at(qz4::m91_index, [button] { click(button); })};
    for (user_step& step : steps)
        s.push_back(std::move(step));
    return s;
}

class ClaimFormEntry : public MaskRun {};

TEST_F(ClaimFormEntry, AnswersAreSavedLeftAndShownAgain)
{
    using namespace qz4;
    std::vector<user_step> to_m29 = billing_entry::billing_chosen(write_household, [] { click(m22::open_claim); });
    // F7 is pressed once the claim page is ready and leads to the chooser M91.
    to_m29.push_back({m29_page_waits, [] { push({key_f7}); }});
    to_m29.push_back(at(m91_index, [] {
        trace << "m91 " << text_of(*app_mask_title_var(m91_index)) << std::endl;
        picture("m91_chooser.png");
    }));
    // Choosing part time moves the cursor to the weekly hours, which is what the typing step waits
    // for. The typed "20,5" is stored as 20.5 and saved as " 20,50", and escape follows only when
    // that text is in the file.
    const std::vector<user_step> m92 = answer_mask(m91::employment, {
        at(m92_index, [] { click(m92::status_first); }),
        {[] { return mask_waits(m92_index) && text_of(C_92_TYP_s) == "A"; }, [] { click(m92::part_time); }},
        {[] { return mask_waits(m92_index) && current_field == m92::weekly_hours; }, [] { type("20,5"); }},
        {[] { return mask_waits(m92_index) && current_field == m92::weekly_hours; }, [] { click(m92::save); }},
        {[] { return mask_waits(m92_index) && answered("Woch_std:= 20,50"); },
         [] {
             picture("m92_entered.png");
             push({key_escape});
         }},
    });
    // The ":=" in the awaited text keeps it from matching the separate key
    // "Beitragszuschuss-Name".
    const std::vector<user_step> m93 = answer_mask(m91::cover, {
        at(m93_index, [] { click(m93::subsidy_no); }),
        {[] { return mask_waits(m93_index) && text_of(M93_R_ZUSCH_s) == "A"; }, [] { click(m93::save); }},
        {[] { return mask_waits(m93_index) && answered("Beitragszuschuss:=A"); }, [] { push({key_escape}); }},
    });
    // One step down in the list picks the second row, which fills both the letter B and the text.
    // No name or birth date is entered, hence the empty position and the 0 in "B;;0;B;geschieden".
    const std::vector<user_step> m94 = answer_mask(m91::entitlement, {
        at(m94_index, [] { click(m94::spouse_yes); }),
        {[] { return mask_waits(m94_index) && text_of(M94_R_NICHT_B_EHEG_s) == "B"; },
         [] { click(m94::status_button); }},
        in_list([] { push({key_down, key_return}); }),
        {[] { return mask_waits(m94_index) && trimmed(text_of(M94_NV_TYP_BEZ_s)) == "geschieden"; },
         [] { click(m94::save); }},
        {[] { return mask_waits(m94_index) && answered("Ehegatten:=B;;0;B;geschieden"); },
         [] {
             picture("m94_entered.png");
             push({key_escape});
         }},
    });
    // Two steps down pick the third row, grade 3, which is saved as the second position behind the
    // answer B.
    const std::vector<user_step> m95 = answer_mask(m91::care, {
        at(m95_index, [] { click(m95::care_yes); }),
        {[] { return mask_waits(m95_index) && text_of(M95_R_HAEUSL_PFL_s) == "B"; },
         [] { click(m95::grade_button); }},
        in_list([] { push({key_down, key_down, key_return}); }),
        {[] { return mask_waits(m95_index) && trimmed(text_of(M95_PFL_GRAD_AUSP_s)) == "3"; },
         [] { click(m95::save); }},
        {[] { return mask_waits(m95_index) && answered("Pflege:=B;3;"); },
         [] {
             picture("m95_entered.png");
             push({key_escape});
         }},
    });
    const std::vector<user_step> reopened = {
        at(m91_index, [] {
            trace << "entered " << shown() << std::endl;
            push({key_escape});
        }),
        {m29_page_waits,
         [] {
             // Wiped on M29, after the chooser is left and before it opens again. No answer is
             // entered from here on, so whatever the last trace shows has been read from
             // Antrag.ini.
             forget_answers();
             trace << "forgotten " << shown() << std::endl;
             push({key_f7});
         }},
        at(m91_index, [] { click(m91::entitlement); }),
        at(m94_index, [] {
            picture("m94_again.png");
            push({key_escape});
        }),
        at(m91_index, [] { click(m91::care); }),
        at(m95_index, [] {
            picture("m95_again.png");
            push({key_escape});
        }),
        at(m91_index, [] { click(m91::employment); }),
        at(m92_index, [] {
            picture("m92_again.png");
            push({key_escape});
        }),
        at(m91_index, [] { click(m91::cover); }),
        at(m93_index, [] { push({key_escape}); }),
        at(m91_index, [] {
            // Traced only after all four masks have been opened again, because the line holds
            // answers from each of them.
            trace << "again " << shown() << std::endl;
            push({key_escape});
        }),
        {m29_page_waits, [] { push({key_escape}); }},
        {[] { return mask_waits(m22_index) && tile_live_controls() == 0; }, [] { push({key_escape}); }},
        ending(on_start_screen),
    };
    // The steps run in this order, so the script must be complete before the program starts.
    script = concat({to_m29, m92, m93, m94, m95, reopened});
    // The program ends its process, so it runs in a child; exit code 0 is required and the empty
    // pattern accepts whatever it prints to stderr.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("noch nicht verfügbar"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("m91 Antragsformular - Angaben für Weiß, Jörg\n"_cp850), std::string::npos) << t;
    // The hours appear as 20.5 here because shown() formats the number itself, while the file has
    // 20,50.
    const std::string answers_line = "typ=A|typ2=B|hours=20.5|subsidy=A|spouse=B,B,geschieden|care=B,3\n";
    EXPECT_NE(t.find("entered " + answers_line), std::string::npos) << t;
    EXPECT_NE(t.find("forgotten typ=|typ2=|hours=0|subsidy=|spouse=,,|care=,\n"), std::string::npos) << t;
    EXPECT_NE(t.find("again " + answers_line), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    const std::string file = test_support::read_file_bytes(dir.file("Antrag.ini"));
    // A match at position 0 means that the file starts with this section: person number 1, then
    // last and first name.
    EXPECT_EQ(file.rfind("[Anspruchsberechtigter: 1-Weiß, Jörg]\n"_cp850, 0), 0u) << file;
    // Only the existence of the pictures is checked, and each name must match a picture() call in
    // the steps. M93 has none.
    for (const char* shot : {"m91_chooser.png", "m92_entered.png", "m94_entered.png", "m95_entered.png",
                             "m94_again.png", "m95_again.png", "m92_again.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
