// The PKV claim M30 through the program's real entry, offscreen, in a
// fresh working folder; questions are answered with their first button.
//
// "Abrechnung" / "bearbeiten": the year and the billing are chosen on M22,
// "Antrag+Belege bearbeiten" shows the claim tiles with M29 first, and a
// click on the tile "PKV-Abrechnung" opens M30. There the insurer's notice
// is linked (file dialog scripted), the PKV refund date booked in the
// calendar and the claim printed into the preview (left with Esc). M30 is
// left and opened again through the tiles: notice, refund date and claim
// date are shown. The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/claims/claim_tiles.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/claims/m30_claim.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "mask/tile_menu.h"
#include "plat/path.h"
#include "plat/test_seam.h"
#include "print/printer/prn_state.h"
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

using billing_entry::on_start_screen;
using billing_entry::preview_waits;

bool page_waits(int index) { return billing_entry::claim_page_waits(index); }
const billing_entry::claim_page pkv_page{qz4::m30_index, qz4::m30::link_notice, qz4::m30::refund_date_button,
                                         qz4::abrrec::pv_besch_s, qz4::abrrec::dat_pv_ers, "m30"};

// A click on the claim tile of `item` in the tile strip over M22.
void click_tile(int item)
{
    const tile_menu* t = tile_find_host(levels[0].window);
    if (t == nullptr) {
        trace << "no tiles" << std::endl;
        return;
    }
    for (const tile_item& i : t->items)
        if (i.number == item)
            plat::test::mouse(t->strip_window, i.rect.x + i.rect.width / 2, i.rect.y + i.rect.height / 2,
                              plat::test::left, plat::test::click);
}

void write_household()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850}});
    stored(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::ext_id_s, "SUED1"}, {part::name_s, "Süd Kranken"_cp850},
                     {part::stras_s, "Kassenweg 9"}, {part::plz, 1067}, {part::ort_s, "Dresden"}});
    stored(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                       {bhsatz::bh_stell, 3}, {bhsatz::abr_typ_s, "BEIHI"}});
    for (double n : {11, 12})
        stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, n}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                        {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, "Jörg"_cp850}, {abr::abr_faeh_s, "A"},
                        {abr::abr_typ_s, "BEIHI"}, {abr::lei_art_s, "AR"}, {abr::re_dat, 20250110},
                        {abr::re_netto, n == 11 ? 100.0 : 250.5}, {abr::bh_satz, 50}, {abr::pv_satz, 50},
                        {abr::pv_erst, n == 11 ? 50.0 : 125.25}, {abr::bh_stell, 3}, {abr::pkv_unr_s, "SUED1"},
                        {abr::abr_kj, 2025}, {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::pkv_unr_s, "SUED1"}, {abrrec::anz_bel, 2}, {abrrec::su_bel, 350.5}});
}

std::string claim_shown()
{
    using namespace qz4;
    return "date=" + md_number_text(field_number(dd_abrrec, abrrec::dat_pv_ant)) +
           "|notice=" + field_trimmed(dd_abrrec, abrrec::pv_besch_s) +
           "|refund=" + md_number_text(field_number(dd_abrrec, abrrec::dat_pv_ers));
}

// The documents of the claim print file, by their "@S" records.
std::string printed()
{
    const std::string text = test_support::read_file_bytes(plat::native_path(qz4::text_of(qz4::claim_print_file)));
    int documents = 0;
    for (std::size_t at = text.find("@S"); at != std::string::npos; at = text.find("@S", at + 2))
        ++documents;
    const bool letter = text.find("Erstattungsantrag - private Krankenversicherung") != std::string::npos;
    return std::to_string(documents) + (letter ? " pkv" : " other");
}

std::string pdf_printer;

class PkvClaimEntry : public MaskRun {};

TEST_F(PkvClaimEntry, TheClaimIsLinkedBookedPrintedAndShownAgain)
{
    using namespace qz4;
    static std::string scan;
    scan = dir.file("Bescheid der PKV.pdf");
    pdf_printer = dir.file("Drucker.pdf");
    startup_test::write_file_bytes(scan, "notice");
    script = billing_entry::billing_chosen(write_household, billing_entry::open_claim);
    script.push_back({[] { return page_waits(m29_index); }, [] { click_tile(pkv_claim_tile); }});
    const std::vector<user_step> linked = billing_entry::notice_linked_and_refund_booked(pkv_page, &scan, claim_shown);
    script.insert(script.end(), linked.begin(), linked.end());
    const std::vector<user_step> on_m30 = {
        {[] { return billing_entry::refund_booked(pkv_page); },
         [] {
             trace << "m30 booked " << claim_shown() << std::endl;
             // This machine has no printer: the printer is a PDF file, as
             // a printer chosen in the print dialog names it.
             printer_name = pdf_printer;
             click(m30::print);
         }},
        {preview_waits,
         [] {
             trace << "preview " << printed() << std::endl;
             picture("m30_preview.png");
             push({key_escape});
         }},
        {[] { return page_waits(m30_index) && levels[current_level].kind != level_kind::preview; },
         [] {
             trace << "m30 printed " << claim_shown() << std::endl;
             picture("m30_printed.png");
             push({key_escape});
         }},
        {[] { return mask_waits(m22_index) && tile_live_controls() == 0; },
         [] {
             trace << "m30 left" << std::endl;
             click(m22::open_claim);
         }},
        {[] { return page_waits(m29_index); }, [] { click_tile(pkv_claim_tile); }},
        {[] { return page_waits(m30_index); },
         [] {
             trace << "m30 again " << claim_shown() << std::endl;
             picture("m30_again.png");
             push({key_escape});
         }},
        {[] { return mask_waits(m22_index) && tile_live_controls() == 0; }, [] { push({key_escape}); }},
        ending(on_start_screen),
    };
    script.insert(script.end(), on_m30.begin(), on_m30.end());
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht verfügbar"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("m30 first date=20250303|notice=|refund=0|typ=PV\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m30 linked date=20250303|notice=PKVB-Weiss-Joerg-SuedKranke-2025-1.pdf|refund=0\n"),
              std::string::npos) << t;
    EXPECT_NE(t.find("m30 booked date=20250303|notice=PKVB-Weiss-Joerg-SuedKranke-2025-1.pdf|refund=20250303\n"),
              std::string::npos) << t;
    EXPECT_NE(t.find("preview 3 pkv\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m30 left\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m30 again date=20250303|notice=PKVB-Weiss-Joerg-SuedKranke-2025-1.pdf|refund=20250303\n"),
              std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"m30_first.png", "m30_calendar.png", "m30_preview.png", "m30_again.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
