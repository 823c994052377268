// The test print M71's print run (412): where the position list goes
// (preview, print dialog, a file), what a cancelled dialog prints, and
// what the mask finds afterwards.
#include "tests/app/claims/claim_printing_fixture.h"

#include "app/main/app_main.h"
#include "app/claims/m71_test_print.h"
#include "plat/dialog_script.h"
#include "print/printer/prn_state.h"
#include "runtime/print_settings.h"
#include "app/claims/claim_print_steps.h"
#include "app/claims/m29_claim.h"
#include "tests/support/pdf_tools.h"

namespace claim_layout_test {
namespace {

using namespace qz4;

// Takes the bytes of the file last handed to the preview. It is a global that outlives a test, so
// SetUp clears it, and an empty string after a run means that no pages came to the preview.
std::string previewed;
// Reads the file during the call, so the checks do not depend on it still existing once m71_print
// has returned.
int preview_shown(const char* file, int)
{
    previewed = test_support::read_file_bytes(file);
    return 0;
}

class TestPrint : public ClaimPrinting {
protected:
    void SetUp() override
    {
        ClaimPrinting::SetUp();
        wolm::print_services.preview = preview_shown;
        previewed.clear();
        plat::test::script_dialogs(true);
        claim({.number = 1, .kind = "A", .amount = 100});
        // The two positions of 60 and 40 add up to the claim's amount of 100, which is the
        // "100,00" the tests look for.
        billed_position(2025, 1, 1, 60);
        billed_position(2025, 1, 2, 40);
        position_list_key();
        // Comes before the field assignments, so the range set below stands over whatever the
        // mask's start put there.
        m71_init();
        set_field_number(dd_abrp, abrp::abr_kj, 2025);
        set_field_number(dd_abrp, abrp::abr_nr, 1);
        set_field_number(dd_abrp, abrp::bh_stel, 3);
        set_field_number(dd_abrp, abrp::netto, 12.5);  // a value the record holds besides the range
        // Taken after the last field is set; a run must leave the record with exactly this text,
        // netto included.
        kept = md_record_text(dd_abrp);
        // Both start values differ from the 1 that expect_back_on_field_one wants, so that check
        // passes only if the run itself sets them.
        nav_request = 0;
        current_field = 13;
    }
    std::string kept;

    void expect_back_on_field_one()
    {
        EXPECT_EQ(md_record_text(dd_abrp), kept);
        EXPECT_EQ(nav_request, 1);
        EXPECT_EQ(current_field, 1);
    }
};

// Opened and started at once, the mask's own range takes in the billing's
// positions, listed under their aid office, into the preview.
TEST_F(TestPrint, ItsOwnRangeListsTheBillingIntoThePreview)
{
    // Drops the range from SetUp, so the second m71_init has to supply the range on its own.
    app_init_record(dd_abrp);
    // Blanked before m71_init, yet the pages are expected in the preview: the start of the mask
    // has to switch it on again.
    set_text(REP_DRUCK_VORSCHAU_s, "");
    m71_init();
    set_text(REP_DATEI_s, "");
    m71_print();
    EXPECT_TRUE(plat::test::dialog_records().empty());
    // The search compares raw bytes, and "Landesamt f" stops before the umlaut so that its
    // encoding does not matter.
    for (const char* shown : {"R58", "Landesamt f", "Amtsplatz 2", "70173", "Summe Abrechnung", "100,00"})
        EXPECT_NE(previewed.find(shown), std::string::npos) << shown;
}

TEST_F(TestPrint, WithPreviewAndNoNameThePagesGoToThePreview)
{
    set_text(REP_DATEI_s, "      ");  // blanks are no name
    m71_print();
    EXPECT_TRUE(plat::test::dialog_records().empty());
    EXPECT_NE(previewed.find("R58"), std::string::npos);
    EXPECT_NE(previewed.find("Summe Abrechnung"), std::string::npos);
    // The preview must not stay switched on for whatever is printed next.
    EXPECT_EQ(wolm::print_settings.print_preview, 0);
    expect_back_on_field_one();
}

TEST_F(TestPrint, ACancelledPrintDialogPrintsNothing)
{
    set_text(REP_DATEI_s, "");
    // With neither a file name nor the preview, the run asks through the print dialog, which the
    // queued answer cancels.
    set_text(REP_DRUCK_VORSCHAU_s, "");
    plat::test::dialog_answer cancel;
    cancel.kind = plat::test::dialog_kind::print;
    cancel.choose = false;
    plat::test::queue_dialog_answer(cancel);
    m71_print();
    EXPECT_EQ(plat::test::dialog_records().size(), 1u);
    EXPECT_TRUE(previewed.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("Drucker.pdf")));
    EXPECT_EQ(md_record_text(dd_abrp), kept);
}

TEST_F(TestPrint, ANamedOutputGetsTheListEndedByAFormFeed)
{
    const std::string out = dir.file("liste.txt");
    set_text(REP_DATEI_s, out);
    m71_print();
    const std::string printed = test_support::read_file_bytes(out);
    EXPECT_NE(printed.find("R58"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Summe Rechnungsbeleg"), std::string::npos) << printed;
    // Ends the test here on an empty file, because back() on an empty string is undefined.
    ASSERT_FALSE(printed.empty());
    // A failure lists up to the last 12 bytes as numbers, since control characters would not show;
    // the form feed is 12. A shorter file is listed from index 0, which keeps the unsigned
    // subtraction from wrapping.
    EXPECT_EQ(printed.back(), '\f') << [&] { std::string h; for (std::size_t k = printed.size() > 12 ? printed.size() - 12 : 0; k < printed.size(); ++k) h += std::to_string(static_cast<unsigned char>(printed[k])) + " "; return h; }();
    EXPECT_TRUE(plat::test::dialog_records().empty());
    expect_back_on_field_one();
    // Printing goes through the printer again: a claim printed next
    // records its pages into the claim print file.
    EXPECT_EQ(wolm::print_settings.print_via_windows, 1);
    set_text(claim_print_file, dir.file("Druck-Antrag.dat"));
    wolm::printer_name = dir.file("Drucker.pdf");
    position_list_key();
    claim_record_layout(6, 2);
    EXPECT_NE(test_support::read_file_bytes(dir.file("Druck-Antrag.dat")).find("R58"), std::string::npos);
}

TEST_F(TestPrint, ANameEndingInPdfGetsTheListAsAPdf)
{
    // The upper-case ending checks that the suffix is recognised whatever its case.
    const std::string out = dir.file("Liste.PDF");
    set_text(REP_DATEI_s, out);
    m71_print();
    EXPECT_TRUE(plat::test::dialog_records().empty());
    EXPECT_EQ(test_support::pdf_pages(out), 1) << test_support::pdf_info(out);
    const std::string text = test_support::pdf_text(out);
    for (const char* line : {"R58", "Landesamt für Besoldung", "Amtsplatz 2", "Summe Abrechnung", "100,00"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    expect_back_on_field_one();
}

} // namespace
} // namespace claim_layout_test
