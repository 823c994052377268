// The aid-office claim M29 through the program's real entry, offscreen, in
// a fresh working folder on a machine without a printer; questions are
// answered with their first button, the e-mail question of the print with
// "&Nein" (the claim goes on paper).
//
// "Abrechnung" / "bearbeiten": the year and the billing are chosen on M22,
// then "Antrag+Belege bearbeiten" shows the claim tiles over M22 with
// M29, the tile "Vestrana", as their first page. On M29: the claim date is
// today, a notice is linked (file dialog scripted), the refund date is
// booked in the calendar, the claim is printed on paper: the preview shows its
// three documents, all of which are printed from there on the printer the
// print dialog offers (scripted), the default printer's PDF file in the
// user's folder, which poppler's tools read back; the receipts are listed and
// one is opened in the refund mask M17 and left; after one opening the
// list's next Return is the list's own. M29 is left and opened again: notice, refund date and
// claim date are shown. The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m17_refund_mask.h"
#include "mask/tile_menu.h"
#include "plat/dialog_script.h"
#include "plat/path.h"
#include "print/preview/prev_frame.h"
#include "runtime/cp850_text.h"
#include "tests/app/claims/billing_entry_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/money_invariants.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

// M17 waits in its field editor, opened from the receipt list that still
// runs beneath it.
bool m17_waits()
{
    return qz4::current_mask == qz4::m17_index && awaiting_input == 1 && msg_box_open == 0 && idle();
}

using billing_entry::on_start_screen;
using billing_entry::preview_waits;

// The preview waits with the caption, which names the document shown.
bool preview_shows(const std::string& caption)
{
    return preview_waits() && plat::window_title(prev_frame.frame) == caption;
}

// The claim printed from the preview into the default printer's PDF file
// in the user's folder; empty while there is none.
std::string printed_pdf()
{
    const std::string file = plat::native_path(qz4::trimmed(qz4::text_of(qz4::user_dir)) + "\\Druck.pdf");
    return fs::exists(file) && fs::file_size(file) > 0 ? file : std::string();
}

// The claim tiles over M22 with M29 waiting as their first page.
bool m29_page_waits() { return billing_entry::claim_page_waits(qz4::m29_index); }
const billing_entry::claim_page aid_page{qz4::m29_index, qz4::m29::link_notice, qz4::m29::refund_date_button,
                                         qz4::abrrec::bh_besch_s, qz4::abrrec::dat_bh_ers, "m29"};

void write_household()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850}});
    stored(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                       {bhsatz::bh_stell, 3}, {bhsatz::abr_typ_s, "BEIHI"}});
    for (double n : {11, 12})
        stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, n}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                        {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, "Jörg"_cp850}, {abr::abr_faeh_s, "A"},
                        {abr::abr_typ_s, "BEIHI"}, {abr::lei_art_s, "AR"}, {abr::re_dat, 20250110},
                        {abr::lei_von, 20250110}, {abr::lei_bis, 20250110}, {abr::re_netto, n == 11 ? 100.0 : 250.5},
                        {abr::bhfae_betr, n == 11 ? 100.0 : 250.5}, {abr::bh_satz, 50}, {abr::re_zah_dat, 20250201},
                        {abr::bh_erst, n == 11 ? 50.0 : 125.25}, {abr::bh_stell, 3}, {abr::abr_kj, 2025},
                        {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::anz_bel, 2}, {abrrec::su_bel, 350.5}});
}

std::string claim_shown()
{
    using namespace qz4;
    return "date=" + md_number_text(field_number(dd_abrrec, abrrec::dat_bh_ant)) +
           "|notice=" + field_trimmed(dd_abrrec, abrrec::bh_besch_s) +
           "|refund=" + md_number_text(field_number(dd_abrrec, abrrec::dat_bh_ers)) +
           "|aid=" + md_number_text(field_number(dd_abrrec, abrrec::su_bh_erst)) +
           "|open=" + md_number_text(field_number(dd_abrrec, abrrec::su_offen));
}

// The billing's stored sums against its receipts, and the page's against
// the stored ones.
std::string money_faults()
{
    return money_invariants::billing_faults() + money_invariants::claim_page_faults();
}

std::string stored_claim()
{
    using namespace qz4;
    md_test::fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    return claim_shown();
}


class AidClaimEntry : public MaskRun {};

TEST_F(AidClaimEntry, TheClaimIsDatedLinkedBookedAndEditedAndShownAgain)
{
    using namespace qz4;
    static std::string scan;
    scan = dir.file("Bescheid vom Amt.pdf");
    const billing_entry::no_printer_queue no_printer{dir.path()};
    startup_test::write_file_bytes(scan, "notice");
    std::vector<user_step> s = billing_entry::billing_chosen(write_household, billing_entry::open_claim);
    const std::vector<user_step> linked = billing_entry::notice_linked_and_refund_booked(aid_page, &scan, claim_shown);
    const std::vector<user_step> on_m29 = {
        {[] { return billing_entry::refund_booked(aid_page); },
         [] {
             trace << "m29 booked " << claim_shown() << std::endl;
             trace << "money after the refund date: [" << money_faults() << "]" << std::endl;
             click(m29::print);
         }},
        // On paper: "&Nein" to the e-mail question.
        {[] { return msg_box_open == 1 && awaiting_input == 1 && idle() &&
                     plat::window_title(levels[current_level].window) == "Email erstellen"; },
         [] {
             trace << "no e-mail" << std::endl;
             push({key_right, key_return});
         }},
        // The claim in the preview: printed from there, all documents, on
        // the printer the print dialog offers (the program's PDF file on a
        // machine without a printer), then the preview is left.
        {[] { return preview_shows("Dokument 1 von 3"); },
         [] {
             trace << "preview " << plat::window_title(prev_frame.frame) << std::endl;
             picture("m29_preview_main.png");
             plat::test::save_png(prev_frame.frame, test_support::output_dir() + "/m29_preview.png");
             push({key_f1 + 2});  // F3: the next document
         }},
        {[] { return preview_shows("Dokument 2 von 3"); },
         [] {
             trace << "preview " << plat::window_title(prev_frame.frame) << std::endl;
             plat::test::save_png(prev_frame.frame, test_support::output_dir() + "/m29_preview_2.png");
             push({key_f1 + 2});  // F3: the next document
         }},
        {[] { return preview_shows("Dokument 3 von 3"); },
         [] {
             trace << "preview " << plat::window_title(prev_frame.frame) << std::endl;
             plat::test::save_png(prev_frame.frame, test_support::output_dir() + "/m29_preview_3.png");
             plat::test::dialog_answer answer;
             answer.kind = plat::test::dialog_kind::print;
             answer.choose = true;
             plat::test::queue_dialog_answer(answer);
             push({key_f1});
         }},
        {[] { return msg_box_open == 1 && awaiting_input == 1 && idle() &&
                     plat::window_title(levels[current_level].window) == "Drucken"; },
         [] {
             trace << "which documents" << std::endl;
             push({key_right, key_return});  // "A&lle Dokumente"
         }},
        {[] { return preview_waits() && plat::test::dialog_answers_left() == 0 && !printed_pdf().empty(); },
         [] {
             trace << "printed " << fs::path(printed_pdf()).filename().string() << " offered "
                   << fs::path(plat::test::dialog_records().back().pdf_path).filename().string() << std::endl;
             push({key_escape});
         }},
        {[] { return mask_waits(m29_index) && levels[current_level].kind != level_kind::preview; },
         [] {
             trace << "preview left" << std::endl;
             click(m29::edit_receipts);
         }},
        in_list([] {
            picture("m29_receipts.png");
            push({key_return});
        }),
        {m17_waits, [] {
            trace << "m17 receipt " << md_number_text(field_number(dd_abr, abr::bel_nr)) << std::endl;
            picture("m29_m17.png");
            click(m17::save);
        }},
        // The list waits again once M17 has closed and the list's choice
        // routine has ended (the mask of the list's caller is current).
        {[] { return list_waits() && current_mask == m29_index; },
         [] {
            trace << "list again" << std::endl;
            push({key_return});
        }},
        {[] { return mask_waits(m29_index) && no_list(); },
         [] {
             trace << "m29 edited " << claim_shown() << std::endl;
             trace << "money after the receipts: [" << money_faults() << "]" << std::endl;
             picture("m29_edited.png");
             push({key_escape});
         }},
        {[] { return mask_waits(m22_index) && tile_live_controls() == 0; },
         [] {
             trace << "m29 left" << std::endl;
             trace << "m22 stored " << stored_claim() << std::endl;
             click(m22::open_claim);
         }},
        {m29_page_waits, [] {
            trace << "m29 again " << claim_shown() << std::endl;
            picture("m29_again.png");
            push({key_escape});
        }},
        {[] { return mask_waits(m22_index) && tile_live_controls() == 0; }, [] { push({key_escape}); }},
        ending(on_start_screen),
    };
    s.insert(s.end(), linked.begin(), linked.end());
    s.insert(s.end(), on_m29.begin(), on_m29.end());
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht verfügbar"_cp850), std::string::npos) << t;
    // The billing's sums are recounted from its receipts as the claim opens,
    // the open amount with them: 350,50 less the aid refunds of 175,25.
    EXPECT_NE(t.find("m29 first date=20250303|notice=|refund=0|aid=175.25|open=175.25|typ=BH\n"), std::string::npos)
        << t;
    EXPECT_NE(t.find("m29 linked date=20250303|notice=BH-Weiss-Joerg-Landesamt-2025-1.pdf|"), std::string::npos) << t;
    EXPECT_NE(t.find("m29 booked date=20250303|notice=BH-Weiss-Joerg-Landesamt-2025-1.pdf|refund=20250303|"),
              std::string::npos) << t;
    for (const char* after : {"the refund date", "the receipts"})
        EXPECT_NE(t.find("money after " + std::string(after) + ": []\n"), std::string::npos) << after << "\n" << t;
    EXPECT_NE(t.find("m17 receipt 11\n"), std::string::npos) << t;
    EXPECT_NE(t.find("list again\n"), std::string::npos) << t;
    // The second Return ended the list; no second receipt was opened.
    EXPECT_EQ(t.find("m17 receipt", t.find("list again")), std::string::npos) << t;
    EXPECT_NE(t.find("m29 edited date=20250303|notice=BH-Weiss-Joerg-Landesamt-2025-1.pdf|refund=20250303|aid=175.25|"
                     "open=175.25\n"),
              std::string::npos) << t;
    EXPECT_NE(t.find("m29 left\n"), std::string::npos) << t;
    // Notice and refund date are stored at once; the claim date with the
    // totals of the receipt editing.
    EXPECT_NE(t.find("m22 stored date=20250303|notice=BH-Weiss-Joerg-Landesamt-2025-1.pdf|refund=20250303|aid=175.25|"),
              std::string::npos) << t;
    EXPECT_NE(t.find("m29 again date=20250303|notice=BH-Weiss-Joerg-Landesamt-2025-1.pdf|refund=20250303|"),
              std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    std::string copied;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.path().filename() == "BH-Weiss-Joerg-Landesamt-2025-1.pdf")
            copied = test_support::read_file_bytes(e.path().string());
    EXPECT_EQ(copied, "notice");
    EXPECT_NE(t.find("\npreview Dokument 1 von 3\npreview Dokument 2 von 3\npreview Dokument 3 von 3\n"),
              std::string::npos) << t;
    EXPECT_NE(t.find("\nwhich documents\nprinted Druck.pdf offered Druck.pdf\npreview left\n"), std::string::npos) << t;
    // All documents printed: letter, receipt list and control sheet, into
    // the PDF file in the user's folder.
    std::string pdf;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.path().filename() == "Druck.pdf")
            pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(fs::path(pdf).parent_path().parent_path().filename(), "Dateien") << pdf;
    EXPECT_EQ(test_support::pdf_pages(pdf), 3) << test_support::pdf_info(pdf);
    const std::string printed = test_support::pdf_text(pdf);
    for (const char* line : {"Leistungsabrechnung für Weiß, Jörg", "Abrechnungskalenderjahr = 2025",
                             "Abrechnungsnummer =        1", "Erstattungsantrag - Beihilfe", "R52", "R55",
                             "350,50", "175,25"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    test_support::pdf_page_png(pdf, 2, 60, test_support::output_dir() + "/m29_printed_receipts");
    for (const char* shot : {"m29_preview.png", "m29_preview_2.png", "m29_preview_3.png", "m29_first.png", "m29_calendar.png", "m29_receipts.png", "m29_m17.png", "m29_again.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
