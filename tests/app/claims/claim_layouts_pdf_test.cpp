// The claim layouts recorded into a recorder file, as the claims record
// them, and the recording replayed into a PDF: the texts and amounts are
// on the pages, the euro sign prints as the euro sign, the page number's
// form feed leaves no empty page, and the letters print their head in the
// serif face. One page of each layout is left as a picture for a look.
#include "tests/app/claims/claim_printing_fixture.h"

#include "app/claims/claim_layout_routines.h"
#include "app/main/app_main.h"
#include "plat/dialog_script.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/rec_replay.h"
#include "runtime/print_settings.h"
#include "tests/support/pdf_tools.h"

namespace claim_layout_test {
namespace {

using namespace qz4;
using namespace test_support;

class ClaimLayoutsPdf : public ClaimPrinting {
protected:
    void SetUp() override
    {
        ClaimPrinting::SetUp();  // with the print targets the page number's form feed reaches the printer
        wolm::print_settings.print_via_windows = 1;
        wolm::printer_name = dir.file("Aufzeichnung.pdf");
        recording = dir.file("Druck-Antrag.dat");
        wolm::print_settings.print_to_file = 1;
        wolm::print_settings.recorder_file_name = recording;
    }
    std::string recording;

    // One layout as one document of the recording: the job ends as the
    // claims end it, by setting the printer again.
    void record(int layout)
    {
        app_layout_dispatch(layout, 0);
        wolm::__prn_set_printer(wolm::printer_name);
    }
};

TEST_F(ClaimLayoutsPdf, TheSixLayoutsRecordedAndReplayedIntoAPdf)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50, .pkv = 40});
    claim({.number = 3, .kind = "C", .amount = 40, .aid = 20, .service = "BF"});
    for (int n = 10; n < 50; ++n)
        claim({.number = static_cast<double>(n), .kind = "A", .amount = 1, .aid = 0.5});
    billed_position(2025, 1, 1, 60);
    billed_position(2025, 1, 2, 40);
    store(dd_abrbf, {{abrbf::bnr, 3}, {abrbf::bel_kj, 2025}, {abrbf::datum, 20250112}, {abrbf::ort_von_s, "Dresden"},
                     {abrbf::ort_nach_s, "Leipzig"}, {abrbf::grund, 6}, {abrbf::bf_mittel, 2},
                     {abrbf::km_verguet, 0.3}, {abrbf::km_entf, 120}, {abrbf::gesamt, 36}, {abrbf::bezug_bnr, 1},
                     {abrbf::abrec_kj, 2025}, {abrbf::abrec_nr, 1}, {abrbf::anz_streck, 2}});
    person_with_address();
    set_text(TYP_s, "BH");
    set_text(office_name_line, "Landesamt für Besoldung"_cp850);
    set_text(claim_title, "Beihilfeantrag");
    set_text(NAME_s, "Weiß, Jörg"_cp850);
    set_text(office_name, "Landesamt für Besoldung"_cp850);
    set_text(letter_sum_line, "Summe 140,00 €"_cp850);
    office_postcode = 1067;
    std::filesystem::remove(recording);

    receipt_list_key();
    record(1);
    app_init_record(dd_abr);
    set_field(dd_abr, abr::kz_s, "*");
    set_field_number(dd_abr, abr::qz4_nr, 1);
    set_field(dd_abr, abr::bhe_ber_s, "000");
    record(2);
    record(3);
    app_clear_event(dd_abr);
    app_clear_event(dd_bempf);
    receipt_list_key();
    record(4);
    app_init_record(dd_abrbf);
    set_field_number(dd_abrbf, abrbf::abrec_kj, 2025);
    set_field_number(dd_abrbf, abrbf::abrec_nr, 1);
    record(5);
    position_list_key();
    record(6);
    wolm::prn_close_lprint();
    wolm::print_settings.print_to_file = 0;

    const std::string recorded = read_file_bytes(recording);
    EXPECT_NE(recorded.find("\x80"), std::string::npos) << "the euro sign is recorded as 0x80";
    int recorded_pages = 0;
    for (std::size_t at = 0; (at = recorded.find("@N ", at)) != std::string::npos; ++at)
        ++recorded_pages;
    EXPECT_EQ(recorded_pages, 8) << "the page number's form feed starts no page of its own";
    EXPECT_NE(recorded.find("Liberation Serif"), std::string::npos) << "the letters' head in the serif face";

    const std::string pdf = dir.file("Antrag.pdf");
    plat::test::script_dialogs(true);
    print_dialog_chooses(pdf);
    ASSERT_EQ(wolm::__rec_replay(recording, 0, 5, 0, 1), 0);
    wolm::prn_close_lprint();

    // Receipt list and control sheet of two pages each, one page per
    // letter, annex and positions: no empty page from the page number's
    // form feed.
    ASSERT_EQ(pdf_pages(pdf), 8);
    const std::string text = pdf_text(pdf);
    for (const char* mark : {"R52", "R55", "R56", "R58", "Endsumme", "Zwischensumme", "Summe Rechnungsbeleg",
                             "140,00", "100,00", "36,00 €", "Summe 140,00 €", "Krankentransport", "Taxi"})
        EXPECT_NE(text.find(mark), std::string::npos) << mark;
    for (int page = 1; page <= 8; ++page)
        EXPECT_NE(pdf_text(pdf, page, page).find_first_not_of(" \n\f"), std::string::npos) << "page " << page;
    EXPECT_NE(pdf_text(pdf, 2, 2).find("Seite 2"), std::string::npos);
    EXPECT_NE(pdf_text(pdf, 6, 6).find("R55"), std::string::npos);
    EXPECT_NE(pdf_text(pdf, 7, 7).find("R56"), std::string::npos);
    EXPECT_NE(pdf_text(pdf, 8, 8).find("R58"), std::string::npos);
    for (int page = 1; page <= 8; ++page)
        pdf_page_png(pdf, page, 50, output_dir() + "/claim_layout_page" + std::to_string(page));
}

} // namespace
} // namespace claim_layout_test
