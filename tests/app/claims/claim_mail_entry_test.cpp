// The claim e-mail through the program's real entry, offscreen, in a fresh
// working folder, with a recording "xdg-email" first on PATH in place of
// the desktop's: "Abrechnung" / "bearbeiten", the billing chosen, the
// claim tiles opened; on M29 the print button, "Soll ein Email erstellt
// werden ?" answered "&Ja". The mail program gets subject, text and the
// receipts' images and the claim data file; the preview shows the control
// sheet alone. The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "mask/tile_menu.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "tests/app/claims/billing_entry_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/support/fake_xdg_email.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

using billing_entry::on_start_screen;
using billing_entry::preview_waits;
bool m29_page_waits() { return billing_entry::claim_page_waits(qz4::m29_index); }

// The default printer's output: a file of the working folder.
// The household, its billing 2025/1 with two scanned receipts, and the
// letter in the user's settings.
void write_claim()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850},
                      {bempf::email_s, "joerg@example.de"}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt"}, {part::plz, 1099},
                     {part::email_s, "beihilfe@amt.example"}});
    stored(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                       {bhsatz::bh_stell, 3}, {bhsatz::abr_typ_s, "BEIHI"}, {bhsatz::rec_einzel_s, "X"}});
    for (double n : {11, 12}) {
        const std::string image = n == 11 ? "Beleg 11.jpg" : "Beleg;12.jpg";
        stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, n}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                        {abr::abr_faeh_s, "A"}, {abr::abr_typ_s, "BEIHI"}, {abr::lei_art_s, "AR"}, {abr::re_dat, 20250110},
                        {abr::lei_bis, 20250110}, {abr::re_netto, 100.0}, {abr::bh_satz, 50}, {abr::bh_stell, 3},
                        {abr::rec_img_s, image}, {abr::abr_kj, 2025}, {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
        test_support::write_file_bytes(plat::native_path(trimmed(text_of(scan_dir)) + "\\" + image), "jpg");
    }
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::anz_bel, 2}, {abrrec::su_bel, 200}});
    app_write_email_text("Guten Tag,\r\nanbei mein Antrag.");
}

// The documents of the claim print file: how many, and whether the control
// sheet (its form mark "R55") is among them.
std::string claim_print_documents()
{
    const std::string text = test_support::read_file_bytes(plat::native_path(qz4::text_of(qz4::claim_print_file)));
    int documents = 0;
    for (std::size_t at = text.find("@S"); at != std::string::npos; at = text.find("@S", at + 2))
        ++documents;
    return std::to_string(documents) + (text.find("R55") != std::string::npos ? " sheet" : " no sheet");
}

class ClaimMailEntry : public MaskRun {};

TEST_F(ClaimMailEntry, TheClaimIsMailedAndItsControlSheetPreviewed)
{
    using namespace qz4;
    const test_support::fake_xdg_email client_on_path(dir.path());

    const billing_entry::no_printer_queue no_printer{dir.path()};
    script = billing_entry::billing_chosen(write_claim, billing_entry::open_claim);
    const std::vector<user_step> on_m29 = {
        {m29_page_waits,
         [] {
             picture("claim_mail_m29.png");
             click(m29::print);
         }},
        {preview_waits,
         [] {
             trace << "preview " << claim_print_documents() << std::endl;
             picture("claim_mail_preview.png");
             push({key_escape});
         }},
        {[] { return m29_page_waits() && levels[current_level].kind != level_kind::preview; },
         [] {
             trace << "m29 again" << std::endl;
             push({key_escape});
         }},
        {[] { return mask_waits(m22_index) && tile_live_controls() == 0; }, [] { push({key_escape}); }},
        ending(on_start_screen),
    };
    script.insert(script.end(), on_m29.begin(), on_m29.end());
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_NE(t.find("ask:Email erstellen\n"), std::string::npos) << t;
    // Nothing to tell once the question is answered.
    EXPECT_EQ(t.find("message:", t.find("ask:Email erstellen")), std::string::npos) << t;
    EXPECT_NE(t.find("preview 1 sheet\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m29 again\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    const std::vector<std::string> args = client_on_path.args();
    ASSERT_EQ(args.size(), 12u) << t;
    EXPECT_EQ(args[0], "--utf8");
    EXPECT_EQ(args[1], "--subject");
    EXPECT_EQ(args[2], "Antrag auf Erstattung von Leistungsausgaben");
    EXPECT_EQ(args[3], "--body");
    EXPECT_EQ(args[4], "Guten Tag,\nanbei mein Antrag.\nRechnungsunterlagen für Jörg Weiß");
    EXPECT_EQ(args[5], "--attach");
    EXPECT_EQ(fs::path(args[6]).filename(), "Beleg 11.jpg");
    EXPECT_EQ(fs::path(args[8]).filename(), "Beleg;12.jpg");
    EXPECT_EQ(fs::path(args[10]).filename(), "Abrechnung_temp.csv");
    EXPECT_EQ(args[11], "mailto:beihilfe@amt.example");
    for (std::size_t i : {6, 8, 10})
        EXPECT_TRUE(fs::exists(args[i])) << args[i];
    for (const char* shot : {"claim_mail_m29.png", "claim_mail_preview.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
