// The routines of the aid-office claim M29: the page opened (252), its
// switches kept (254, 255), the notice linked (256), the refund date booked
// (259, 680), the receipts listed with their blocking marks (677, 867), the
// totals (678), and the protection of a receipt being edited (959, 968-970).
#include "tests/app/claims/billing_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/claims/claim_receipt_edit.h"
#include "app/claims/m29_claim.h"
#include "app/frame/events.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/refund_question.h"
#include "plat/dialog_script.h"
#include "runtime/key_events.h"
#include "runtime/status_pair.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

class AidClaim : public Billing {
protected:
    void SetUp() override
    {
        Billing::SetUp();
        fs::create_directories(dir.file("Bescheide"));
        fs::create_directories(dir.file("Ablage"));
        set_text(notices_dir, dir.path() + "/Bescheide");
        set_text(year_filing_dir, dir.path() + "/Ablage\\");
        store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                          {abrrec::su_bel, 300}});
        ABRREC_KJ = 2025;
        ABRREC_ID = 1;
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        md_read(dd_bempf);
        set_text(NAME_s, "Weiß, Jörg"_cp850);
    }
    static std::string billing(int field)
    {
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        md_read(dd_abrrec);
        const bool number = dd_field_desc(dd_abrrec, field)[0] != 'A';
        return number ? md_number_text(field_number(dd_abrrec, field)) : field_trimmed(dd_abrrec, field);
    }
    static void choose(const std::string& path)
    {
        plat::test::dialog_answer answer;
        answer.choose = !path.empty();
        answer.paths = {path};
        plat::test::queue_dialog_answer(answer);
    }
};

TEST_F(AidClaim, TheFirstOpeningDatesTheClaimTodayAndTakesTheRateType)
{
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20240101}, {bhsatz::abr_typ_s, "KOERS"}});
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    run(252);
    EXPECT_EQ(field_number(dd_abrrec, abrrec::dat_bh_ant), 20250303);
    EXPECT_EQ(billing(abrrec::dat_bh_ant), "0");  // stored only by the print run
    EXPECT_EQ(trimmed(text_of(TYP_s)), "KO");
    EXPECT_EQ(text_of(REF_KEY_s), "BH-Empf-00000001-000-ABR-2025-000001");
    EXPECT_EQ(caller_mask_number, 29);
}

TEST_F(AidClaim, TheSwitchesAreKeptAtOnceAndReadByTheNextOpening)
{
    set_text(M29_EINZEL_POS_s, "X");
    run(254);
    set_text(M29_EXT_FORMULAR_s, "X");
    run(255);
    EXPECT_EQ(app_read_setting(setting::claim_positions_printed), "X");
    set_text(M29_EXT_FORMULAR_s, " ");
    run(255);
    set_text(M29_EINZEL_POS_s, "");
    run(252);
    EXPECT_EQ(text_of(M29_EINZEL_POS_s), "X");
    EXPECT_EQ(text_of(M29_EXT_FORMULAR_s), "");
}

TEST_F(AidClaim, TheNoticeNameSpellsOutUmlautsDropsBlanksCutsTheOfficeAndKeepsTheExtension)
{
    startup_test::write_file_bytes(dir.file("my scan.v2.PDF"), "pdf");
    choose(dir.file("my scan.v2.PDF"));
    run(256);
    // "Landesamt für Besoldung" cut at 10: "Landesamt ".
    EXPECT_EQ(billing(abrrec::bh_besch_s), "BH-Weiss-Joerg-Landesamt-2025-1.PDF");
    EXPECT_EQ(test_support::read_file_bytes(dir.file("Bescheide/BH-Weiss-Joerg-Landesamt-2025-1.PDF")), "pdf");

    // A failed copy keeps the link; only "&Ja" unlinks.
    choose(dir.file("missing.pdf"));
    run(256);
    EXPECT_EQ(billing(abrrec::bh_besch_s), "BH-Weiss-Joerg-Landesamt-2025-1.PDF");
    choose("");
    question({'n'});
    run(256);
    EXPECT_EQ(billing(abrrec::bh_besch_s), "BH-Weiss-Joerg-Landesamt-2025-1.PDF");
    choose("");
    question({'j'});
    run(256);
    EXPECT_EQ(billing(abrrec::bh_besch_s), "");
}

TEST_F(AidClaim, WithoutABillingNoNoticeIsLinkedAndNoReceiptListed)
{
    fill(dd_abrrec, {});
    ABRREC_ID = 0;
    run(256);
    EXPECT_EQ(waited(), std::vector<std::string>{"Bitte zunächst einen Abrechnungsdatensatz auswählen"_cp850});
    ABRREC_ID = 0;
    run(258);
    EXPECT_EQ(waited(), std::vector<std::string>{"Bitte zunächst eine Abrechnungsnummer auswählen!"_cp850});
}

// Kinds A 100,00 (aid 50 %, PKV 50 %), C 40,00 (aid 50 %) and P 60,00 (PKV
// 100 %): the aid office is expected to refund 70,00, the PKV 110,00; the
// date is stored with what is open, and the expected refunds do not take
// the place of the own shares.
TEST_F(AidClaim, TheRefundDateIsStoredWithWhatIsOpenAndTheOwnSharesStay)
{
    receipt({.number = 11, .amount = 100, .aid = 20, .billing_number = 1});
    receipt({.number = 12, .amount = 40, .billing_number = 1});
    receipt({.number = 13, .amount = 60, .billing_number = 1});
    receipt({.number = 14, .amount = 999, .billing_number = 2});
    for (auto [n, kind, aid_rate, pkv_rate] : {std::tuple{11, "A", 50, 50}, {12, "C", 50, 0}, {13, "P", 0, 100}}) {
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, n}});
        md_read(dd_abr);
        set_field(dd_abr, abr::abr_faeh_s, kind);
        set_field_number(dd_abr, abr::bh_satz, aid_rate);
        set_field_number(dd_abr, abr::pv_satz, pkv_rate);
        md_write(dd_abr);
    }
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    set_field_number(dd_abrrec, abrrec::su_bh_erst, 20);
    set_field_number(dd_abrrec, abrrec::dat_bh_ers, 20250304);
    run(680);
    EXPECT_EQ(waited(), std::vector<std::string>{
                            "<Erstattungsdatum> größer als Tagesdatum.\r\nSpeicherung daher nicht möglich!"_cp850});
    EXPECT_EQ(billing(abrrec::dat_bh_ers), "0");
    set_field_number(dd_abrrec, abrrec::su_bh_erst, 20);
    set_field_number(dd_abrrec, abrrec::dat_bh_ers, 20250303);
    run(680);
    EXPECT_EQ(billing(abrrec::dat_bh_ers), "20250303");
    // The own shares ("Eigenbehalt") stay the receipts' sums: the date
    // does not put the expected refunds there.
    EXPECT_EQ(billing(abrrec::su_bh_dif), "0");
    EXPECT_EQ(billing(abrrec::su_pv_dif), "0");
    EXPECT_EQ(billing(abrrec::su_offen), "280");
}

TEST_F(AidClaim, LeavingTheCalendarWithoutAPickAsksBeforeTheDateIsDeleted)
{
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    set_field_number(dd_abrrec, abrrec::dat_bh_ers, 20250210);
    md_write(dd_abrrec);
    then({wolm::key_escape});
    question({'n'});
    run(259);
    EXPECT_EQ(waited(), std::vector<std::string>{"Datum Löschung abgebrochen"_cp850});
    EXPECT_EQ(asked, std::vector<std::string>{asking("Löschen-Erstattungsdatum"_cp850, "Soll Erstattungsdatum gelöscht werden ?"_cp850)});
    EXPECT_EQ(billing(abrrec::dat_bh_ers), "20250210");
    then({wolm::key_escape});
    question({'j'});
    run(259);
    EXPECT_EQ(billing(abrrec::dat_bh_ers), "0");
}

// The right button toggles a receipt's blocking mark (and its positions')
// and moves the bar down: row 1 marked, row 2 marked, back up, row 1
// cleared.
TEST_F(AidClaim, TheRightButtonTogglesTheBlockingMarkAndMovesDown)
{
    receipt({.number = 11, .amount = 100, .billing_number = 1});
    receipt({.number = 12, .amount = 50, .billing_number = 1});
    receipt({.number = 13, .amount = 50, .billing_number = 2});
    position(11, 1, 100);
    then({}, [] { app_dispatch(867); });
    then({}, [] { app_dispatch(867); });
    then({wolm::key_up});
    then({wolm::key_escape}, [] { app_dispatch(867); });
    run(677);
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::sperr_s}), (std::vector<std::string>{"11|", "12|X", "13|"}));
    EXPECT_EQ(records(dd_abrp, {abrp::bel_nr, abrp::sperr_s}), std::vector<std::string>{"11|"});
    forget_messages();
    ABRREC_ID = 5;
    run(677);
    EXPECT_EQ(waited(), std::vector<std::string>{"Keinen Datensatz zur Auswahl gefunden!"});
}

// The billing record of the fixture says 300,00 with no receipt behind it:
// the totals, the invoices' sum and count among them, are the receipts' of
// the billing, and what is open follows.
TEST_F(AidClaim, TheTotalsAreTheBillingsReceiptsAndFollowTheRefunds)
{
    receipt({.number = 11, .amount = 100, .aid = 40, .billing_number = 1});
    receipt({.number = 12, .amount = 50, .aid = 10.5, .billing_number = 1});
    receipt({.number = 13, .amount = 70, .aid = 70, .billing_number = 2});
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    md_read(dd_abrrec);
    run(678);
    EXPECT_EQ(billing(abrrec::anz_bel), "2");
    EXPECT_EQ(billing(abrrec::su_bel), "150");
    EXPECT_EQ(billing(abrrec::su_bh_betr), "150");
    EXPECT_EQ(billing(abrrec::su_bh_erst), "50.5");
    EXPECT_EQ(billing(abrrec::su_pv_betr), "99.5");
    EXPECT_EQ(billing(abrrec::su_offen), "99.5");
}

// A receipt being edited with changes: "&Abbrechen" to the save question
// refuses the menu action, the program's end and a statement on ABR.
TEST_F(AidClaim, CancellingTheSaveQuestionRefusesWhatWouldLeaveTheReceipt)
{
    receipt({.number = 11, .amount = 100, .billing_number = 1});
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}});
    md_read(dd_abr);
    m17_keep_receipt();
    run(959);
    set_field_number(dd_abr, abr::bh_erst, 33);
    for (int routine : {968, 969}) {
        question({'a'});
        wolm::event_result = 1;
        run(routine);
        EXPECT_EQ(wolm::event_result, 0) << routine;
    }
    question({'a'});
    const std::string changed = md_record_text(dd_abr);
    md_read(dd_abr);
    EXPECT_EQ(wolm::status_pair.code, 1098);
    EXPECT_EQ(steps_left(), 0);
    md_put_record_text(dd_abr, changed);
    question({'n'});
    wolm::event_result = 1;
    run(969);
    EXPECT_EQ(wolm::event_result, 1);
    EXPECT_EQ(asked.back(), asking("A C H T U N G", "Sollen die Daten gespeichert werden ?"));
    app_clear_event(226);
}

} // namespace
