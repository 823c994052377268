// The PKV claim M30: the page opened (261), its print run (262, 683: cover
// letter to the insurer, receipt list, control sheet), the insurer's
// notice linked (263), the PKV refund date booked (267), and the position
// list with its blocking marks and sums (266, 687-690).
#include "tests/app/claims/claim_print_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/claims/claim_support.h"
#include "app/claims/claim_texts.h"
#include "app/claims/m30_claim.h"
#include "app/frame/md_lists.h"
#include "app/frame/startup_folders.h"
#include "mask/lst_db_state.h"
#include "mask/lst_globals.h"
#include "plat/codepage.h"
#include "plat/dialog_script.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/file_bytes.h"

namespace claim_layout_test {
namespace {

namespace fs = std::filesystem;
using namespace qz4;

// The billing 2025 / 1 of person 1 addressed to the insurer "SUED1", which
// has a street and a postcode with a leading zero.
void pkv_billing()
{
    fill(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::vname_s, "AG"},
                   {part::ext_id_s, "SUED1"}, {part::stras_s, "Kassenweg 9"}, {part::plz, 1067},
                   {part::ort_s, "Dresden"}});
    ASSERT_TRUE(md_rewrite(dd_part));
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    ASSERT_TRUE(md_read(dd_abrrec));
    set_field(dd_abrrec, abrrec::pkv_unr_s, "SUED1");
    ASSERT_TRUE(md_rewrite(dd_abrrec));
}

std::string billing_field(int field)
{
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    const bool number = dd_field_desc(dd_abrrec, field)[0] != 'A';
    return number ? md_number_text(field_number(dd_abrrec, field)) : field_trimmed(dd_abrrec, field);
}

class PkvPaperClaim : public PaperClaim {
protected:
    void SetUp() override
    {
        PaperClaim::SetUp();
        pkv_billing();
    }
};

// Receipts: "A" 100,00, "C" 40,00 (the provider bills the PKV directly) and
// a blocked "A" 60,00. The claim print file holds the letter to the
// insurer, the receipt list and the control sheet, in this order.
TEST_F(PkvPaperClaim, LetterReceiptListAndControlSheetGoToTheInsurer)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50, .pkv = 50});
    claim({.number = 2, .kind = "C", .amount = 40, .aid = 20, .pkv = 20});
    claim({.number = 3, .kind = "A", .amount = 60, .aid = 30, .pkv = 30, .blocked = "X"});
    print_claim(262);
    EXPECT_EQ(documents(), "? R52 R55");
    EXPECT_EQ(billing_field(abrrec::dat_pv_ant), "20250311");  // stored by the run
    EXPECT_EQ(trimmed(text_of(TYP_s)), "PV");
    // The recording holds the Windows code page.
    const std::string text = test_support::read_file_bytes(recording);
    const std::size_t list = text.find("R52"), sheet = text.find("R55");
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(sheet, std::string::npos);
    const std::string letter = text.substr(0, text.find("@S", 2)), receipts = text.substr(list, sheet - list);
    EXPECT_NE(letter.find(plat::cp850_to_ansi("Süd Kranken"_cp850)), std::string::npos) << letter;
    // The insurer's street, and its postcode with the leading zero.
    EXPECT_NE(letter.find("01067"), std::string::npos) << letter;
    EXPECT_NE(letter.find("Kassenweg"), std::string::npos) << letter;
    EXPECT_NE(letter.find("Abrechnungskalenderjahr 2025, Nr: 1, Betrag =     160,00"), std::string::npos) << letter;
    // Receipt 2 with "*3" and nothing claimed, receipt 3 left out: the
    // list's total is receipt 1's.
    EXPECT_NE(receipts.find("Erstattungsantrag - private Krankenversicherung"), std::string::npos) << receipts;
    EXPECT_NE(receipts.find(" 822 8        2"), std::string::npos) << receipts;
    EXPECT_EQ(receipts.find(" 822 8        3"), std::string::npos) << receipts;
    EXPECT_NE(receipts.find("*3  "), std::string::npos) << receipts;
    for (const char* amount : {"40,00", "60,00"})
        EXPECT_EQ(receipts.find(amount), std::string::npos) << amount << "\n" << receipts;
    const std::string control = text.substr(sheet);
    for (const char* amount : {"40,00", "60,00"})
        EXPECT_NE(control.find(amount), std::string::npos) << amount << "\n" << control;
}

TEST_F(PkvPaperClaim, WithoutBillingOrClaimDateOrReceiptsNothingIsPrinted)
{
    ABRREC_ID = 0;
    run(262);
    EXPECT_EQ(waited(), std::vector<std::string>{"Keine Abrechnungsnummer ausgewählt!"_cp850});
    ABRREC_ID = 1;
    set_field_number(dd_abrrec, abrrec::dat_pv_ant, 0);
    run(262);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Antragsdatum> fehlt!"});
    EXPECT_FALSE(fs::exists(recording));
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    run(262);
    EXPECT_FALSE(fs::exists(recording));
    EXPECT_EQ(waited(), std::vector<std::string>{});
}

class PkvClaim : public ClaimLayouts {
protected:
    void SetUp() override
    {
        ClaimLayouts::SetUp();
        layout_print_file.clear();
        fs::create_directories(dir.file("Bescheide"));
        fs::create_directories(dir.file("Ablage"));
        set_text(notices_dir, dir.path() + "/Bescheide");
        set_text(year_filing_dir, dir.path() + "/Ablage\\");
        pkv_billing();
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        md_read(dd_bempf);
        set_text(NAME_s, "Weiß, Jörg"_cp850);
    }
    static void choose(const std::string& path)
    {
        plat::test::dialog_answer answer;
        answer.choose = !path.empty();
        answer.paths = {path};
        plat::test::queue_dialog_answer(answer);
    }
};

TEST_F(PkvClaim, TheOpenedPageIsAPkvClaimDatedToday)
{
    set_field_number(dd_abrrec, abrrec::dat_pv_ant, 0);
    md_rewrite(dd_abrrec);
    run(261);
    EXPECT_EQ(trimmed(text_of(TYP_s)), "PV");
    EXPECT_EQ(field_number(dd_abrrec, abrrec::dat_pv_ant), 20250303);
    EXPECT_EQ(billing_field(abrrec::dat_pv_ant), "0");
    EXPECT_EQ(text_of(REF_KEY_s), "PKV-Empf-00000001-000-ABR-2025-000001");
    EXPECT_EQ(text_of(TODO_REF_s).substr(0, 26), "0000000001-000-ABREC-PV000");
}

// The notice is named for the insurer ("Süd Kranken" cut at 10); only
// "&Ja" unlinks it.
TEST_F(PkvClaim, TheInsurersNoticeIsLinkedAndUnlinkedOnlyByYes)
{
    startup_test::write_file_bytes(dir.file("scan 1.pdf"), "pdf");
    choose(dir.file("scan 1.pdf"));
    run(263);
    EXPECT_EQ(billing_field(abrrec::pv_besch_s), "PKVB-Weiss-Joerg-SuedKranke-2025-1.pdf");
    EXPECT_EQ(test_support::read_file_bytes(dir.file("Bescheide/PKVB-Weiss-Joerg-SuedKranke-2025-1.pdf")), "pdf");
    EXPECT_EQ(billing_field(abrrec::bh_besch_s), "");
    choose("");
    question({'n'});
    run(263);
    EXPECT_EQ(billing_field(abrrec::pv_besch_s), "PKVB-Weiss-Joerg-SuedKranke-2025-1.pdf");
    EXPECT_EQ(asked.back(), asking("PV-Bescheidverknüpfung"_cp850, "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850));
    choose("");
    question({'j'});
    run(263);
    EXPECT_EQ(billing_field(abrrec::pv_besch_s), "");
    ABRREC_ID = 0;
    set_field_number(dd_abrrec, abrrec::id, 0);
    run(263);
    EXPECT_EQ(waited(), std::vector<std::string>{"Bitte zunächst einen Abrechnungsdatensatz auswählen"_cp850});
}

// Leaving the calendar without a pick asks; "&Nein" keeps the stored
// date, "&Ja" deletes it. A picked date is stored.
TEST_F(PkvClaim, TheRefundDateIsPickedOrDeletedOnlyAfterTheQuestion)
{
    set_field_number(dd_abrrec, abrrec::dat_pv_ers, 20250210);
    md_rewrite(dd_abrrec);
    then({wolm::key_escape});
    question({'n'});
    run(267);
    EXPECT_EQ(waited(), std::vector<std::string>{"Datum Löschung abgebrochen"_cp850});
    EXPECT_EQ(billing_field(abrrec::dat_pv_ers), "20250210");
    EXPECT_EQ(asked.back(), asking("Löschen-Erstattungsdatum"_cp850, "Soll Erstattungsdatum gelöscht werden ?"_cp850));
    then({wolm::key_escape});
    question({'j'});
    run(267);
    EXPECT_EQ(billing_field(abrrec::dat_pv_ers), "0");
    then({wolm::key_return});
    run(267);
    EXPECT_EQ(billing_field(abrrec::dat_pv_ers), "20250303");
    EXPECT_EQ(billing_field(abrrec::dat_bh_ers), "0");
}

// The receipts listed for editing: the right button blocks the first one
// and moves down; afterwards the billing's PKV sums are stored and its
// documents' folder is made.
TEST_F(PkvClaim, TheReceiptsAreEditedAndTheSumsStored)
{
    claim({.number = 1, .amount = 80, .pkv = 40});
    claim({.number = 2, .amount = 20, .pkv = 10});
    claim({.number = 3, .amount = 70, .pkv = 70, .billing = 2});
    then({}, [] { app_dispatch(869); });
    then({wolm::key_escape}, [] { EXPECT_NE(wolm::lst_db_active, nullptr); });
    run(265);
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::sperr_s}), (std::vector<std::string>{"1|X", "2|", "3|"}));
    EXPECT_EQ(billing_field(abrrec::su_pv_erst), "50");
    EXPECT_EQ(caller_mask_number, 30);
    EXPECT_EQ(text_of(REF_KEY_s), "PKV-Empf-00000001-000-ABR-2025-000001");
    EXPECT_TRUE(fs::is_directory(dir.file("Ablage/2025/ABR"))) << "the claim folder";
}

// Positions: receipt 1 (this billing) 50,00 at PKV 50 % and a blocked
// 30,00 with a PKV refund of 15,00; receipt 2 of billing 2, not done, with
// 20,00; receipt 3 of billing 2, done, is not listed.
class PositionList : public PkvClaim {
protected:
    void SetUp() override
    {
        PkvClaim::SetUp();
        claim({.number = 1, .amount = 80, .pkv_rate = 50});
        claim({.number = 2, .amount = 20, .billing = 2});
        claim({.number = 3, .amount = 70, .billing = 2});
        // Receipt 1 is billable to the aid office, receipt 3 is done.
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}});
        md_read(dd_abr);
        set_field_number(dd_abr, abr::bhfae_betr, 80);
        md_write(dd_abr);
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 3}});
        md_read(dd_abr);
        set_field(dd_abr, abr::erl_s, "X");
        md_write(dd_abr);
        position(1, 1, 50, 10, 25, 0, 5, "");
        position(1, 2, 30, 6, 15, 9, 0, "X");
        position(2, 1, 20, 0, 0, 0, 0, "");
        position(3, 1, 70, 0, 0, 0, 0, "");
        then({wolm::key_escape});
        run(266);
    }
    static void position(double receipt, double pos, double gross, double aid, double pkv, double aid_own,
                         double pkv_own, const char* mark)
    {
        store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, receipt}, {abrp::pos, pos}, {abrp::brutto, gross},
                        {abrp::bh_satz, 20}, {abrp::bh_erst, aid}, {abrp::pv_erst, pkv}, {abrp::bh_dif, aid_own},
                        {abrp::pv_dif, pkv_own}, {abrp::sperr_s, mark}});
    }
    void right_click(int row)
    {
        forget_messages();
        wolm::list_row = row;
        app_dispatch(690);
        keys_left();
    }
    static std::string blocked_sum()
    {
        const std::string cell = md_cell(md_row(5), 17);
        return cell.substr(cell.find_first_not_of(' '));
    }
    static std::vector<std::string> marks()
    {
        std::vector<std::string> out = records(dd_abr, {abr::bel_nr, abr::nr, abr::sperr_s});
        for (const std::string& p : records(dd_abrp, {abrp::bel_nr, abrp::pos, abrp::sperr_s}))
            out.push_back("p" + p);
        return out;
    }
};

TEST_F(PositionList, RowsSumsAndTheBlockedSum)
{
    EXPECT_EQ(work_counter, 3);
    EXPECT_EQ(md_row(1), "2025;1;1;1;000; ;1;15.01.2025;     50,00; ;    0,00;   50,00; 20,00;   10,00;    5,00; 50,00;"
                         "   25,00;AB;00.00.0000");
    EXPECT_EQ(md_row(2), "\\32025;1;1;2;000; ;1;15.01.2025;     30,00;X;    9,00;   30,00; 20,00;    6,00;    0,00; 50,00;"
                         "   15,00;AB;00.00.0000");
    EXPECT_EQ(md_cell(md_row(3), 3), "2");
    // The blocked position's PKV refund counts once: 25 + 15 + 0.
    EXPECT_EQ(md_row(4), ";;;;;;;Summe;    100,00;;    9,00;   80,00;;   16,00;    5,00;;   40,00;;");
    EXPECT_EQ(md_row(5), "\\3;;;;;;;Sum-Sper;;;;;;;;;  -15,00;;");
}

// A right click on the 50,00 position at PKV 50 % blocks it: the row is
// marked, "Sum-Sper" goes to -25,00; a second click unblocks it. Receipt 2
// of billing 2 joins this billing when its position is blocked.
TEST_F(PositionList, ARightClickBlocksAndASecondUnblocks)
{
    right_click(2);
    EXPECT_EQ(md_cell(md_row(2), 1), "2025");
    EXPECT_EQ(blocked_sum(), "0,00");
    right_click(1);
    EXPECT_EQ(md_cell(md_row(1), 1), "\\32025");
    EXPECT_EQ(md_cell(md_row(1), 10), "X");
    EXPECT_EQ(blocked_sum(), "-25,00");
    right_click(1);
    EXPECT_EQ(md_cell(md_row(1), 1), "2025");
    EXPECT_EQ(md_cell(md_row(1), 10), "");
    EXPECT_EQ(blocked_sum(), "0,00");
    right_click(3);
    EXPECT_EQ(md_cell(md_row(3), 2), "1");
    EXPECT_EQ(marks(), (std::vector<std::string>{"1|1|", "2|1|X", "3|2|", "p1|1|", "p1|2|", "p2|1|X", "p3|1|"}));
    // The sum rows are no positions.
    right_click(4);
    right_click(5);
    EXPECT_EQ(waited(), std::vector<std::string>{});
    EXPECT_EQ(blocked_sum(), "-10,00");
}

TEST_F(PositionList, WithoutABillingTheListIsRefused)
{
    ABRREC_ID = 0;
    run(266);
    EXPECT_EQ(waited(), std::vector<std::string>{"Bitte zunächst eine Abrechnungsnummer auswählen!"_cp850});
}

} // namespace
} // namespace claim_layout_test
