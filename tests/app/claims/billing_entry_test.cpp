// The billing runs through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user; the
// questions are answered with their first button ("&Ja").
//
// "Abrechnung" / "erstellen": the person is picked and the billing created
// from the person's two open receipts. "Abrechnung" / "bearbeiten": the
// year picked and the new billing chosen with its sum and person, opened
// for its claims ("Antrag+Belege bearbeiten": the claim tiles over M22),
// then closed. M22 is left and opened again: the year comes back from the
// user's settings, and the billing chosen again shows it closed. The
// screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/claims/claim_tiles.h"
#include "app/claims/m21_billing.h"
#include "app/claims/m22_billing.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/common/app_toolkit.h"
#include "app/masterdata/premium_statement.h"
#include "app/frame/prog_vars.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/startup_text.h"
#include "plat/system_info.h"
#include "mask/tile_menu.h"
#include "runtime/cp850_text.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace std::string_literals;
using namespace program_script;
using namespace md_entry;

bool on_start_screen() { return current_level == 0 && menu_is_shown(0) && idle() && qz4::current_mask == 1; }

void write_household()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt"}});
    for (double n : {11, 12})
        stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, n}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                        {abr::b_name_s, "Weiß"_cp850}, {abr::lei_art_s, "AR"}, {abr::re_dat, 20250110},
                        {abr::re_netto, n == 11 ? 100.0 : 250.5}, {abr::re_zah_dat, 20250201},
                        {abr::bh_erst, n == 11 ? 50.0 : 125.25}, {abr::bh_stell, 3}});
}

std::string billing_shown()
{
    using namespace qz4;
    return md_number_text(ABRREC_KJ) + "/" + md_number_text(ABRREC_ID) + "|" + trimmed(text_of(NAME_s)) + "|" +
           md_number_text(field_number(dd_abrrec, abrrec::su_bel)) + "|" +
           md_number_text(field_number(dd_abrrec, abrrec::anz_bel)) + "|closed=" + field_trimmed(dd_abrrec, abrrec::erl_s);
}

class BillingEntry : public MaskRun {};

TEST_F(BillingEntry, ABillingIsCreatedChosenClosedAndShownClosedAgain)
{
    using namespace qz4;
    script = {
        {on_start_screen,
         [] {
             write_household();
             push({program_driver::menu_item_key({3, 1})});
         }},
        at(m21_index, [] { click(m21::pick); }),
        in_list([] { push({key_return}); }),
        at(m21_index, [] {
            trace << "m21 person " << md_number_text(BNR_VON) << "|" << trimmed(text_of(NAME_s)) << std::endl;
            click(m21::create);
        }),
        at(m21_index, [] {
            trace << "m21 created " << md_number_text(ABRREC_KJ) << "/" << md_number_text(ABRREC_ID) << std::endl;
            picture("m21_created.png");
            push({key_escape});
        }),
        {on_start_screen, [] { push({program_driver::menu_item_key({3, 2})}); }},
        at(m22_index, [] { click(m22::year_button); }),
        in_list([] { push({key_return}); }),
        at(m22_index, [] { click(m22::number_button); }),
        in_list([] {
            picture("m22_billings.png");
            push({key_return});
        }),
        at(m22_index, [] {
            trace << "m22 chosen " << billing_shown() << std::endl;
            picture("m22_chosen.png");
            click(m22::open_claim);
        }),
        // The claim tiles over M22, their first page waiting (the mask of
        // the aid-office claim, or the program's message while it has none).
        {[] {
             return wolm::tile_live_controls() > 0 && awaiting_input == 1 && program_script::idle() &&
                    (msg_box_open == 1 || qz4::current_mask == qz4::aid_claim_tile);
         },
         [] {
             trace << "claim tiles";
             if (const tile_menu* t = tile_find_host(levels[0].window))
                 for (const tile_item& item : t->items)
                     trace << " " << item.caption;
             trace << std::endl;
             trace << "claim page M29 " << (qz4::app_mask_available(qz4::aid_claim_tile) ? "built" : "not built")
                   << std::endl;
             picture("m22_claim_tiles.png");
             push({key_escape});
         }},
        {[] { return mask_waits(m22_index) && wolm::tile_live_controls() == 0; },
         [] {
             trace << "m22 after claim " << billing_shown() << " field " << qz4::current_field << std::endl;
             click(m22::close);
         }},
        // The click is taken over with the next events: the step waits
        // until the billing shows closed, so the mask is never left before.
        {[] { return mask_waits(m22_index) && qz4::field_trimmed(qz4::dd_abrrec, qz4::abrrec::erl_s) == "X"; },
         [] {
            trace << "m22 after close " << billing_shown() << std::endl;
            push({key_escape});
         }},
        {on_start_screen, [] { push({program_driver::menu_item_key({3, 2})}); }},
        at(m22_index, [] {
            trace << "m22 again year " << md_number_text(ABRREC_KJ) << std::endl;
            click(m22::number_button);
        }),
        in_list([] { push({key_return}); }),
        at(m22_index, [] {
            trace << "m22 reopened " << billing_shown() << std::endl;
            picture("m22_reopened.png");
            push({key_escape});
        }),
        ending(on_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    // Neither billing mask is missing; the claim page behind the first tile
    // says so itself while the program has none.
    for (const char* mask : {"M21", "M22"})
        EXPECT_EQ(t.find("Die Maske "s + mask + " ist"), std::string::npos) << t;
    if (t.find("claim page M29 not built\n") != std::string::npos) {
        EXPECT_NE(t.find("message:Die Maske M29 ist in dieser Version noch nicht verfügbar.\n"_cp850), std::string::npos)
            << t;
    }
    EXPECT_NE(t.find("m21 person 1|Weiß, Jörg\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("message:Abrechnung erledigt\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m21 created 2025/1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m22 chosen 2025/1|Weiß, Jörg|350.5|2|closed=\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("claim tiles Vestrana PKV-Abrechnung\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m22 after claim 2025/1|Weiß, Jörg|350.5|2|closed= field 3\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("message:Abrechnung erfolgreich abgeschlossen!\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m22 again year 2025\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m22 reopened 2025/1|Weiß, Jörg|350.5|2|closed=X\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    const std::string settings = test_support::read_file_bytes(dir.file("Dateien/" + plat::user_name() + "/qz4.ini"));
    EXPECT_NE(settings.find("Aktuelles KJ=2025\n"), std::string::npos) << settings;
    for (const char* shot :
         {"m21_created.png", "m22_billings.png", "m22_chosen.png", "m22_claim_tiles.png", "m22_reopened.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
