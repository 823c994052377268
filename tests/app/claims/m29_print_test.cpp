// The paper claim of M29 (253 with 671-675 and 865): the documents of the
// claim print file "Druck-Antrag.dat" in their order, each told by the
// form mark its layout prints ("R5n"), the letter's lines, a second run
// replacing the first, and the runs that print nothing or stop; the
// recording replayed from the preview's file into a PDF.
#include "tests/app/claims/claim_print_fixture.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/claims/m29_claim.h"
#include "app/frame/events.h"
#include "app/frame/report_layout_state.h"
#include "app/frame/startup_folders.h"
#include "app/main/app_main.h"
#include "plat/dialog_script.h"
#include "print/printer/prn_install.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_printers.h"
#include "print/printer/rec_replay.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/channel_printer.h"
#include "runtime/print_target.h"
#include "tests/support/pdf_tools.h"

namespace claim_layout_test {
namespace {

using namespace qz4;
using namespace test_support;

TEST_F(PaperClaim, TheDocumentsFollowTheSingleReceiptsSwitch)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50});
    claim({.number = 2, .kind = "C", .amount = 40, .aid = 20});
    billed_position(2025, 1, 1, 60);
    billed_position(2025, 1, 2, 40);
    billed_position(2025, 2, 1, 40);
    // A position of another aid office in the billing, before the billing
    // office's own ones by the key.
    store(dd_abrp, {{abrp::abr_kj, 2025}, {abrp::abr_nr, 1}, {abrp::bh_stel, 2}, {abrp::bel_kj, 2025},
                    {abrp::bel_nr, 9}, {abrp::pos, 1}, {abrp::lei_art_s, "AB"}, {abrp::brutto, 77}});
    print_claim();
    const std::string off = documents();
    print_claim();
    EXPECT_EQ(documents(), off) << "a second run replaces the file";
    set_text(M29_EINZEL_POS_s, "X");
    print_claim();
    const std::string on = documents();
    // Letter (no form mark), receipt list "R52", control sheet "R55"; with
    // single positions one position list "R58" per receipt of the office
    // in place of the receipt list.
    EXPECT_EQ(off, "? R52 R55");
    EXPECT_EQ(on, "? R58 R58 R55");
    EXPECT_TRUE(waited().empty());
    const std::vector<std::string> docs = document_texts();
    ASSERT_EQ(docs.size(), 4u);
    // Receipt 1 with 60,00 and 40,00, receipt 2 with 40,00: each list
    // sums its own receipt only.
    EXPECT_NE(docs[1].find("60,00"), std::string::npos);
    EXPECT_NE(docs[1].find("100,00"), std::string::npos);
    EXPECT_EQ(docs[2].find("60,00"), std::string::npos);
    EXPECT_EQ(docs[2].find("100,00"), std::string::npos);
    for (const std::string& doc : docs)
        EXPECT_EQ(doc.find("77,00"), std::string::npos) << "another office's position";
    EXPECT_NE(docs[2].find("40,00"), std::string::npos);
    const std::string text = read_file_bytes(recording);
    EXPECT_NE(text.find("Abrechnungsnummer =        1"), std::string::npos);
    EXPECT_NE(text.find("Abrechnungssumme =      "), std::string::npos);
    EXPECT_TRUE(layout_state.position_group.empty()) << "the test print reads on through the billing";
    // The letter's look-ups ended with it: reads of receipts and persons
    // after the claim read nothing else.
    EXPECT_EQ(app_event_routine(dd_abr), 0);
    EXPECT_EQ(app_event_routine(dd_bempf), 0);
}

// A transport receipt with its record adds the annex "R56"; a first receipt
// of a cost refund titles the letter so; the letter keeps its blanks.
TEST_F(PaperClaim, ATransportReceiptAddsTheAnnexAndACostRefundTitlesTheLetter)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50});
    claim({.number = 3, .kind = "C", .amount = 40, .aid = 20, .service = "BF"});
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}});
    md_read(dd_abr);
    set_field(dd_abr, abr::abr_typ_s, "KOERS");
    set_field(dd_abr, abr::waehr_s, "EUR");
    md_write(dd_abr);
    store(dd_abrbf, {{abrbf::bnr, 3}, {abrbf::bel_kj, 2025}, {abrbf::datum, 20250112}, {abrbf::grund, 6},
                     {abrbf::bf_mittel, 2}, {abrbf::gesamt, 36}, {abrbf::bezug_bnr, 1}, {abrbf::abrec_kj, 2025},
                     {abrbf::abrec_nr, 1}});
    print_claim();
    EXPECT_EQ(documents(), "? R52 R56 R55");
    const std::string text = read_file_bytes(recording);
    // The recording holds its texts in the Windows code page ("§" is A7).
    EXPECT_NE(text.find("Erstattungsantrag - Kostenerstattung gem. \xa7 13 Abs. 2 Sozialgesetzbuch V"), std::string::npos);
    EXPECT_NE(text.find("Abrechnungsnummer =        1"), std::string::npos);
    EXPECT_NE(text.find("Abrechnungssumme =          140,00 EUR"), std::string::npos);
}

// Printed from the preview, the claim's job carries the claim's name (the
// queue shows it as the job's title; a PDF holds it as its title).
TEST_F(PaperClaim, APrintFromThePreviewIsNamedForTheClaim)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50});
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}});
    md_read(dd_abr);
    set_field(dd_abr, abr::abr_typ_s, "BEIHI");
    md_write(dd_abr);
    const std::string pdf = dir.file("Antrag.pdf");
    plat::test::script_dialogs(true);
    print_dialog_chooses(pdf);
    wolm::printer_name = dir.file("Drucker.pdf");
    question({'n', wolm::key_f1});          // no e-mail; the preview's print key
    question({'l', wolm::key_escape});      // "Alle Dokumente"; the preview left
    run(253);
    plat::test::script_dialogs(false);
    const std::regex title("(^|\n)Title: +Erstattungsantrag - Beihilfe 2025/1\n");
    EXPECT_TRUE(std::regex_search(pdf_info(pdf), title)) << pdf_info(pdf);
    EXPECT_EQ(std::string(wolm::ch_print_document), "WOLM") << "the program's own name again";
}

TEST_F(PaperClaim, WithoutClaimDateNothingIsWrittenAndWithoutReceiptsOnlyTheSheetSays)
{
    claim({.number = 1, .amount = 100});
    set_field_number(dd_abrrec, abrrec::dat_bh_ant, 0);
    run(253);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Antragsdatum> fehlt!"});
    EXPECT_FALSE(std::filesystem::exists(recording));
    erase_all(dd_abr);
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    question({'n'});
    run(253);
    EXPECT_EQ(waited(), std::vector<std::string>{"Keine Abrechnungsposition in <abr> gefunden!"});
}

} // namespace
} // namespace claim_layout_test
