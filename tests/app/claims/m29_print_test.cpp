// The paper claim of M29 (253 with 671-675 and 865): the documents of the
// claim print file "Druck-Antrag.dat" in their order, each told by the
// form mark its layout prints ("R5n"), the letter's lines, a second run
// replacing the first, and the runs that print nothing or stop; the
// recording replayed from the preview's file into a PDF.
#include "tests/app/claims/claim_layout_fixture.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/claims/m29_claim.h"
#include "app/startup_folders.h"
#include "plat/dialog_script.h"
#include "print/printer/prn_install.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_printers.h"
#include "print/printer/rec_replay.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/print_target.h"
#include "tests/support/pdf_tools.h"

namespace claim_layout_test {
namespace {

using namespace qz4;
using namespace test_support;

class PaperClaim : public ClaimLayouts {
protected:
    void SetUp() override
    {
        ClaimLayouts::SetUp();
        wolm::prn_settings_reset();
        wolm::prn_state_reset();
        wolm::prn_install();
        app_install_print_targets();
        previous_factory = wolm::prn_device_factory;
        wolm::prn_device_factory = wolm::prn_make_device;
        wolm::print_via_windows = 1;
        wolm::printer_name = dir.file("Drucker.pdf");
        layout_print_file.clear();
        set_text(user_dir, dir.path());
        recording = dir.file("Druck-Antrag.dat");
        person_with_address();
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        md_read(dd_abrrec);
        set_text(M29_EINZEL_POS_s, "");
        set_text(NAME_s, "Weiß, Jörg"_cp850);
    }
    void TearDown() override
    {
        wolm::prn_close_lprint();
        wolm::print_set_target(nullptr);
        wolm::prn_state_reset();
        wolm::prn_settings_reset();
        wolm::prn_device_factory = previous_factory;
        ClaimLayouts::TearDown();
    }
    wolm::prn_device_factory_fn previous_factory = nullptr;
    std::string recording;

    // The print run on paper ("&Nein" to the e-mail question), the preview
    // left with Esc. The printer is a PDF file
    // (the preview sets the default printer again, which this machine
    // may not have).
    void print_claim()
    {
        wolm::printer_name = dir.file("Drucker.pdf");
        question({'n', wolm::key_escape});
        run(253);
    }
    // Per document of the recording (each begins with "@S"), the form marks
    // "R5n" it prints, joined by "+"; the documents joined by " ".
    std::string documents() const
    {
        const std::string text = read_file_bytes(recording);
        std::string out;
        std::size_t at = text.find("@S");
        while (at != std::string::npos) {
            const std::size_t next = text.find("@S", at + 2);
            const std::string doc = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
            std::string marks;
            const std::regex mark("R5[0-9]");
            for (std::sregex_iterator i(doc.begin(), doc.end(), mark), end; i != end; ++i)
                if (marks.find(i->str()) == std::string::npos)
                    marks += (marks.empty() ? "" : "+") + i->str();
            out += (out.empty() ? "" : " ") + (marks.empty() ? "?" : marks);
            at = next;
        }
        return out;
    }
};

TEST_F(PaperClaim, TheDocumentsFollowTheSingleReceiptsSwitch)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50});
    claim({.number = 2, .kind = "C", .amount = 40, .aid = 20});
    billed_position(2025, 1, 1, 60);
    billed_position(2025, 1, 2, 40);
    billed_position(2025, 2, 1, 40);
    print_claim();
    const std::string off = documents();
    print_claim();
    EXPECT_EQ(documents(), off) << "a second run replaces the file";
    set_text(M29_EINZEL_POS_s, "X");
    print_claim();
    const std::string on = documents();
    // Letter (no form mark), receipt list "R52", control sheet "R55"; with
    // single positions the position list "R58" (it reads on through the
    // billing's positions of the office) in place of the receipt list.
    EXPECT_EQ(off, "? R52 R55");
    EXPECT_EQ(on, "? R58 R55");
    const std::string text = read_file_bytes(recording);
    EXPECT_NE(text.find("Abrechnungsnummer =        1"), std::string::npos);
    EXPECT_NE(text.find("Abrechnungssumme =      "), std::string::npos);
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
    EXPECT_NE(text.find("Erstattungsantrag - Kostenerstattung gem. \xa7 13 Abs. 2 Sozialgesetzbuch V"), std::string::npos);
    EXPECT_NE(text.find("Abrechnungsnummer =        1"), std::string::npos);
    EXPECT_NE(text.find("Abrechnungssumme =          140,00 EUR"), std::string::npos);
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
