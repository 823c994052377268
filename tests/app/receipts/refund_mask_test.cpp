// The refund mask M17 and the reductions M18 on real windows and through
// their routines: the fields of each side, the end key, the refused saves,
// the tariff list of the receipt's kind, the cap of the aid side's
// reductions, their sequence numbers, the delete and the reasons written.
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/power_cuts.h"

#include <string>
#include <utility>
#include <vector>

#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/common/money_cents.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/refund_distribution.h"
#include "app/receipts/refund_question.h"
#include "tests/app/failing_rewrite.h"
#include "app/frame/settings_keys.h"
#include "runtime/key_code.h"
#include "win/gr_paint_list.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Fixture with one receipt, 2024/1, of kind AB: invoice 100,00, aid rate 50 %, PKV rate 30 %,
// insurer SUED1. The tests change fields of the current record, run a routine by its number, and
// then compare either that record or what the files hold, so a test that wants a changed receipt
// on file has to write it first.
class RefundMask : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}});
        store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T100"}, {pvtarif::bez_s, "Zahn"}});
        store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T120"}, {pvtarif::bez_s, "Ambulant"}});
        // These records tie a tariff to a kind of service: T100 to ZE, T120 to AB. The receipt
        // below is of kind AB, so of the two only T120 suits it.
        store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T100"}, {pvkvped::kv_pd_s, "ZE"}});
        store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T120"}, {pvkvped::kv_pd_s, "AB"}});
        store(dd_part, {{part::id, 3}, {part::typ_s, "PKV  "}, {part::ext_id_s, "SUED1"}, {part::name_s, "Süd"_cp850}});
        // abr_kj 2024 and nr 7 put the receipt into claim billing 2024/7. The billing's own record
        // is not stored here; tests that need it add it themselves.
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                       {abr::re_dat, 20240305}, {abr::lei_art_s, "AB"}, {abr::re_netto, 100}, {abr::bh_satz, 50},
                       {abr::pv_satz, 30}, {abr::pkv_unr_s, "SUED1"}, {abr::abr_kj, 2024}, {abr::nr, 7}});
        // The keys are filled in and the receipt is read back, so each test starts with the stored
        // receipt as the current record.
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
        md_read(dd_abr);
        // Year and number of the current billing, the same pair the receipt carries in abr_kj and
        // nr. They are globals and outlive the test, so TearDown sets them back to 0.
        ABRREC_KJ = 2024;
        ABRREC_ID = 7;
        caller_mask_number = 29;
    }
    void TearDown() override
    {
        ABRREC_KJ = ABRREC_ID = 0;
        MasterData::TearDown();
    }
    // Looks at the descriptors of the mask that is current at the moment of the call, so it only
    // tells something about M17 while M17 is open, that is, from within a queued step.
    static bool enabled(int field) { return cur_mask_tables.desc[field].text[wolm::fd_enabled] == 'J'; }
    // Stores a reduction at position 1, by default for the aid side of receipt 1. The number is
    // the sequence number within year, receipt, side and position; reductions of another position
    // are stored by the tests directly.
    static void reduction(double amount, int number, const char* side = "BH", double receipt = 1)
    {
        store(dd_kueg, {{kueg::kj, 2024}, {kueg::bnr, receipt}, {kueg::typ_s, side}, {kueg::pos, 1},
                        {kueg::lfd, number}, {kueg::su, amount}, {kueg::bez_s, "Grund"}});
    }
    // M18 opened from M17 on the aid side of receipt 2024/1.
    void open_aid_reductions()
    {
        // The year, the calling mask and the side are globals and must stand before 158 runs. A
        // test that goes on to another side sets TYP_s and runs 158 again.
        KUEG_KJ = 2024;
        caller_mask_number = 17;
        set_text(TYP_s, "BH");
        run(158);
    }
    // The claim billing 2024/7 the receipt is in, stored.
    static void claim_billing() { store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}, {abrrec::bhnr, 1}}); }
    // Replaces the current record with the stored receipt. Used before fields are changed, so that
    // the edit starts from the file, and after a routine, so that the checks see what was written
    // and not what was left in memory.
    static void read_receipt_again()
    {
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
        md_read(dd_abr);
    }
};

TEST_F(RefundMask, TheSideDecidesTheFieldsAndTheEndKeyGoesToTheFirstFieldFirst)
{
    // The four flags become one string in the order eligible, aid refund, PKV refund, tariff, with
    // a dash for a disabled field: BH gives "E---", PV "--PT", KO "-A--". A failure then shows the
    // whole pattern at once.
    struct side_case {
        const char* side;
        bool eligible, aid_refund, pkv_refund, tariff;
    };
    const side_case cases[] = {
        {"BH", true, false, false, false},
        {"PV", false, false, true, true},
        {"KO", false, true, false, false},
    };
    for (const side_case& c : cases) {
        std::string seen, second;
        // A step's action runs while the mask is waiting, before the step's keys are pressed. That
        // is why the fields can be read here, and why the second step still finds the mask open
        // after the first end key.
        then({wolm::key_escape}, [&] {
            seen = std::string(enabled(m17::eligible) ? "E" : "-") + (enabled(m17::aid_refund) ? "A" : "-") +
                   (enabled(m17::pkv_refund) ? "P" : "-") + (enabled(m17::tariff) ? "T" : "-");
            if (std::string(c.side) == "BH")
                picture("m17_mask.png", wolm::current_level);
        });
        then({wolm::key_escape}, [&] { second = current_mask == m17_index ? "still open" : "left"; });
        m17_open(c.side, "Erstattung");
        const std::string expected = std::string(c.eligible ? "E" : "-") + (c.aid_refund ? "A" : "-") +
                                     (c.pkv_refund ? "P" : "-") + (c.tariff ? "T" : "-");
        EXPECT_EQ(seen, expected) << c.side;
        EXPECT_EQ(second, "still open") << c.side << ": the first press only goes to the first field";
        // No step left over means the second end key was taken as well, and since m17_open has
        // returned, that press closed the mask.
        EXPECT_EQ(steps_left(), 0) << c.side;
    }
}

// The receipt's federal state shows its emblem beside the amounts, as the
// periods mask shows it; a receipt without a state shows none.
TEST_F(RefundMask, TheReceiptsFederalStateShowsItsEmblem)
{
    for (const char* state : {"BW", ""}) {
        // A fresh list for each state, so the run without a state cannot pass or fail on the
        // emblem collected for BW.
        std::vector<std::string> pictures;
        then({wolm::key_escape}, [&] {
            // Walks the paint list of the current window level while the mask is still up. Row and
            // column go through std::to_string, which prints six decimals for floating-point
            // values, hence "11.000000,36.000000" in the expected text.
            for (const wolm::paint_item* i = wolm::gr_paint_first(wolm::current_level); i; i = i->next)
                if (i->kind == wolm::paint_picture)
                    pictures.push_back(i->text + "@" + std::to_string(i->row) + "," + std::to_string(i->column));
        });
        // The first end key only moves to the first field, so a second one is needed to leave the
        // mask.
        then({wolm::key_escape}, [] {});
        set_field(dd_abr, abr::bu_land_s, state);
        m17_open("BH", "Erstattung");
        if (*state != '\0')
            EXPECT_EQ(pictures, std::vector<std::string>{"BW-ICO@11.000000,36.000000"}) << state;
        else
            EXPECT_TRUE(pictures.empty()) << pictures.front();
        EXPECT_EQ(steps_left(), 0) << state;
    }
}

TEST_F(RefundMask, APkvSaveWithoutTariffIsRefusedOnTheTariffButton)
{
    set_text(TYP_s, "PV");
    // An emptied tariff record stands for no tariff chosen. The save must stop at that point: it
    // names the receipt's kind, puts the cursor on the tariff button and leaves no position
    // behind.
    app_init_record(dd_pvtarif);
    run(155);
    EXPECT_EQ(waited(), std::vector<std::string>{"PKV-Tarif zu Lei-Art: <AB    fehlt!"});
    EXPECT_EQ(current_field, m17::tariff);
    EXPECT_EQ(records(dd_abrp, {abrp::pos}).size(), 0u);
}

TEST_F(RefundMask, AReceiptNeverSavedOnlyShowsItsMessage)
{
    set_field_number(dd_abr, abr::bel_nr, 0);
    // A step without keys: the action itself clicks the save button. The receipt number is set to
    // 0 in the current record only, which the mask takes as not yet saved.
    then({}, [] { own_mask_test::click_field(m17::save); });
    m17_open("BH", "Erstattung");
    EXPECT_EQ(waited(),
              std::vector<std::string>{"Bisher wurde keine Belegnummer ausgewählt, da Datensatz noch nicht gespeichert!"_cp850});
    EXPECT_EQ(steps_left(), 0);
}

TEST_F(RefundMask, TheTariffListShowsOnlyCounterpartsOfTheReceiptsKind)
{
    // T100 (kind ZE) sorts first; the first row listed is T120 (kind AB).
    then({wolm::key_return});
    run(154);
    EXPECT_EQ(field_trimmed(dd_pvtarif, pvtarif::tarif_s), "T120");
    // A receipt of a kind without counterparts finds none.
    set_field(dd_abr, abr::lei_art_s, "HP");
    // No key is queued for this run. Kind HP has no counterpart record, so the routine ends with
    // its message instead of a list waiting for a choice.
    run(154);
    EXPECT_EQ(waited(), std::vector<std::string>{"Keinen Tarifdatensatz des Unternehmens gefunden!\r\nPKV-Unternehmen = SUED1     "});
}

TEST_F(RefundMask, AidReductionsAreCappedByTheOwnShare)
{
    // Own share 100,00 with 30,00 stored: 80,00 becomes 70,00 with the
    // message; the exact rest passes; a stored reduction being edited is
    // not counted twice; the PKV side takes any amount; "KO" is capped
    // like the aid side.
    set_field_number(dd_abr, abr::bh_eig, 100);
    reduction(30, 1);
    open_aid_reductions();
    set_field_number(dd_kueg, kueg::su, 80);
    // 80,00 typed and 30,00 stored make 110,00, which is over the own share of 100,00; what is
    // left is 100,00 - 30,00 = 70,00. The second run finds 70,00 + 30,00 = 100,00, which is not
    // over, and changes nothing.
    run(617);
    EXPECT_EQ(md_cents_of_field(dd_kueg, kueg::su), 7000);
    EXPECT_EQ(waited(), std::vector<std::string>{"Kürzungsbetrag überschreitet Eigenanteil    100,00\r\n"
                                                 "Differenz zum Eigenanteil wird daher übernommen!"_cp850});
    run(617);
    EXPECT_EQ(md_cents_of_field(dd_kueg, kueg::su), 7000);
    EXPECT_TRUE(waited().empty());
    // The stored 30,00 loaded and raised to 100,00: exactly the own share.
    fill(dd_kueg, {{kueg::kj, 2024}, {kueg::bnr, 1}, {kueg::typ_s, "BH"}, {kueg::pos, 1}, {kueg::lfd, 1}});
    md_read(dd_kueg);
    // Runs after the stored reduction is loaded and before its amount is changed. If its old 30,00
    // still counted, the 100,00 typed next would be cut to 70,00.
    run(616);
    set_field_number(dd_kueg, kueg::su, 100);
    run(617);
    EXPECT_EQ(md_cents_of_field(dd_kueg, kueg::su), 10000);
    // Each side counts its own reductions: the 30,00 stored for BH does not weigh on KO, so 100,00
    // passes. Once KO has 30,00 of its own, the same amount is cut to 70,00.
    set_text(TYP_s, "KO");
    run(158);
    set_field_number(dd_kueg, kueg::su, 100);
    run(617);
    EXPECT_EQ(md_cents_of_field(dd_kueg, kueg::su), 10000) << "no KO reduction stored yet";
    reduction(30, 1, "KO");
    set_field_number(dd_kueg, kueg::su, 100);
    run(617);
    EXPECT_EQ(md_cents_of_field(dd_kueg, kueg::su), 7000);
    set_text(TYP_s, "PV");
    run(158);
    set_field_number(dd_kueg, kueg::su, 500);
    run(617);
    EXPECT_EQ(md_cents_of_field(dd_kueg, kueg::su), 50000);
}

TEST_F(RefundMask, SequenceNumbersCountFromOneAlsoAtTheFilesEnd)
{
    // The number is one more than the highest in use for the same year, receipt, side and
    // position, and 1 where there is none. The cases differ in what follows the group in the file:
    // nothing at all, or the reductions of receipt 2.
    EXPECT_EQ(next_reduction_number(2024, 1, "BH", 1), 1);
    reduction(10, 1);
    EXPECT_EQ(next_reduction_number(2024, 1, "BH", 1), 2) << "the receipt's reductions end the file";
    reduction(10, 1, "BH", 2);
    reduction(10, 2);
    EXPECT_EQ(next_reduction_number(2024, 1, "BH", 1), 3) << "another receipt's follow";
    EXPECT_EQ(next_reduction_number(2024, 1, "PV", 1), 1);
    EXPECT_EQ(next_reduction_number(2024, 1, "BH", 2), 1);
}

TEST_F(RefundMask, DeletingAsksAndPutsTheOwnShareRight)
{
    // Invoice 100,00 at 50 %, own share 30,00 from two reductions of 10,00
    // and 20,00 and one of 5,00 of M36's position 2.
    claim_billing();
    set_field_number(dd_abr, abr::bh_eig, 30);
    set_field_number(dd_abr, abr::bh_erst, 35);
    md_write(dd_abr);
    reduction(10, 1);
    reduction(20, 2);
    store(dd_kueg, {{kueg::kj, 2024}, {kueg::bnr, 1}, {kueg::typ_s, "BH"}, {kueg::pos, 2}, {kueg::lfd, 1},
                    {kueg::su, 5}});
    open_aid_reductions();
    question({'n'});
    run(163);
    EXPECT_EQ(records(dd_kueg, {kueg::pos, kueg::lfd}).size(), 3u) << "\"Nein\" deletes nothing";
    question({'j'});
    run(163);
    EXPECT_EQ(records(dd_kueg, {kueg::pos, kueg::lfd}), std::vector<std::string>{"2|1"});
    EXPECT_EQ(waited(), std::vector<std::string>{"<2> Datensatz/-sätze gelöscht!"_cp850});
    // What is left is 5,00: eligible 100,00 - 5,00 x 100 / 50 = 90,00, and
    // the difference is that own share.
    read_receipt_again();
    // The own share comes from the reductions still stored, here 5,00 of position 2. Taking the
    // deleted 10,00 + 20,00 off the 30,00 on the receipt would have given 0 instead.
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::bh_eig), 500);
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::bhfae_betr), 9000);
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::bh_dif), 500);
    // Invoice less refunds: 100,00 - 35,00 aid, with no PKV refund on the receipt, leaves 65,00.
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::su_diff), 6500);
}

TEST_F(RefundMask, DeletingKeepsTheTypedEligibleAmountWhenTheRestIsItsOwnShare)
{
    // 377,30 typed of 412,67 at 50 % left an own share of 17,685, stored
    // 17,68, which M36's position 2 holds as its reduction; the receipt's
    // own reduction of 10,00 is deleted. Back from 17,68 would be 377,31.
    claim_billing();
    read_receipt_again();
    set_field_number(dd_abr, abr::re_netto, 412.67);
    set_field_number(dd_abr, abr::bhfae_betr, 377.30);
    // 10,00 of the reduction to be deleted plus 17,68 of position 2. After the delete exactly
    // 17,68 is left, the amount that lets the typed 377,30 stand: 412,67 x 50 % = 206,335, less
    // the refund 188,65, is 17,685, cut to 17,68.
    set_field_number(dd_abr, abr::bh_eig, 27.68);
    set_field_number(dd_abr, abr::bh_erst, 188.65);
    md_write(dd_abr);
    reduction(10, 1);
    store(dd_kueg, {{kueg::kj, 2024}, {kueg::bnr, 1}, {kueg::typ_s, "BH"}, {kueg::pos, 2}, {kueg::lfd, 1},
                    {kueg::su, 17.68}});
    open_aid_reductions();
    question({'j'});
    run(163);
    read_receipt_again();
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::bh_eig), 1768);
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::bhfae_betr), 37730);
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::bh_dif), 1768);  // the own share
    EXPECT_EQ(md_cents_of_field(dd_abr, abr::su_diff), 22402);
}

TEST_F(RefundMask, ReasonsAreWrittenOnlyWhereMissing)
{
    store(dd_typ2, {{typ2::typ1_s, "KURPB"}, {typ2::typ2_s, "00001"}, {typ2::bez_s, "Mein eigener Text"}});
    run(614);
    // The 14 include the record stored above, so 13 are added. The existing key keeps its own
    // text, and the groups the reasons belong to are written along with them.
    EXPECT_EQ(records(dd_typ2, {typ2::typ1_s, typ2::typ2_s, typ2::bez_s}).size(), 14u);
    fill(dd_typ2, {{typ2::typ1_s, "KURPB"}, {typ2::typ2_s, "00001"}});
    md_read(dd_typ2);
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::bez_s), "Mein eigener Text");
    fill(dd_typ2, {{typ2::typ1_s, "KURBB"}, {typ2::typ2_s, "SONST"}});
    md_read(dd_typ2);
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::bez_s), "Kürzung - Sonstige-Beihilfe"_cp850);
    EXPECT_EQ(records(dd_typ1, {typ1::typ1_s}),
              (std::vector<std::string>{"KURBB", "KURBP", "KURJB", "KURJP", "KURPB"}));
}

TEST_F(RefundMask, APositionThatCannotBeWrittenTakesTheWholeSaveBack)
{
    for (double pos : {1, 2})
        store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 1}, {abrp::pos, pos}, {abrp::brutto, 50},
                        {abrp::bh_satz, 50}, {abrp::pv_satz, 30}});
    // The count 5 does not match the one receipt in this billing, so a recount that stayed on file
    // after the failed save would show as a different number.
    store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}, {abrrec::bhnr, 1}, {abrrec::anz_bel, 5}});
    const std::vector<std::string> positions_before =
        records(dd_abrp, {abrp::pos, abrp::bh_erst, abrp::bh_dif, abrp::bh_stat_s});
    read_receipt_again();
    set_text(TYP_s, "BH");
    // Keeps the receipt as it was read, for the save to compare with the file. It has to come
    // after the read and before the first field is changed.
    m17_keep_receipt();
    set_field_number(dd_abr, abr::bh_erst, 40);  // the refund typed
    {
        // Rewriting fails for position 2 only, so the save gets past position 1 before it breaks
        // off and has something to take back. The block ends the failure again before the files
        // are checked.
        const app_test::failing_rewrite failing(dd_abrp, [] { return field_number(dd_abrp, abrp::pos) == 2; });
        run(155);
    }
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::bh_erst}), std::vector<std::string>{"1|0"});
    EXPECT_EQ(records(dd_abrp, {abrp::pos, abrp::bh_erst, abrp::bh_dif, abrp::bh_stat_s}), positions_before);
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::anz_bel}), std::vector<std::string>{"7|5"});
    EXPECT_EQ(waited(), (std::vector<std::string>{"Fehler 2028, 28 bei write <abrp>!",
                                                  "Die Speicherung wurde abgebrochen, alle Änderungen sind "
                                                  "zurückgenommen."_cp850}));
}

TEST_F(RefundMask, AReceiptAnotherProgramSavedSinceTheMaskOpenedIsNotOverwritten)
{
    set_text(TYP_s, "BH");
    m17_keep_receipt();
    // The mask's view of the receipt is set aside, because the other program's write below goes
    // through the same record in memory. Put back afterwards, it still holds 100,00 while the file
    // has 120,00.
    const std::string mine = md_record_text(dd_abr);
    // Another program saves the receipt with a new amount meanwhile.
    set_field_number(dd_abr, abr::re_netto, 120);
    wolm::__db_write(1, dd_abr);
    ASSERT_EQ(wolm::status_pair.code, 0);
    md_put_record_text(dd_abr, mine);
    set_field_number(dd_abr, abr::bh_erst, 40);
    question({'n'});
    run(155);
    EXPECT_EQ(asked, std::vector<std::string>{asking(
                         "Beleg geändert"_cp850, "Beleg <2024-1> wurde inzwischen an einem anderen Arbeitsplatz "
                                                 "geändert.Es wurde nichts gespeichert.Sollen die gespeicherten "
                                                 "Daten neu geladen werden?"_cp850)});
    // The stored receipt keeps the other program's 120,00, and the refund of 40,00 typed here has
    // not reached it.
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::re_netto, abr::bh_erst}), std::vector<std::string>{"1|120|0"});
    EXPECT_TRUE(records(dd_abrp, {abrp::pos}).empty());
}

TEST_F(RefundMask, APowerLossAtEveryStepLeavesReceiptPositionsAndBillingOldOrNew)
{
    for (double pos : {1, 2})
        store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 1}, {abrp::pos, pos}, {abrp::brutto, 50},
                        {abrp::bh_satz, 50}, {abrp::pv_satz, 30}});
    // The billing with the sums of its one receipt: a start that rolls the
    // save back finds nothing to say about them.
    store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}, {abrrec::bhnr, 1}, {abrrec::anz_bel, 1},
                      {abrrec::su_bel, 100}, {abrrec::su_offen, 100}});
    read_receipt_again();
    set_field_number(dd_abr, abr::anz_upos, 2);  // as its positions
    set_field_number(dd_abr, abr::ezp_su, 100);
    ASSERT_TRUE(md_write(dd_abr));
    // Taken once all records are in place, so that old means the seeded state and the only
    // difference to the new state is the save itself.
    const std::vector<std::string> before = power_cuts::records_of({dd_abr, dd_abrp, dd_abrrec});
    const int steps = power_cuts::recorded(dir.path(), [&] {
        read_receipt_again();
        set_text(TYP_s, "BH");
        m17_keep_receipt();
        set_field_number(dd_abr, abr::bh_erst, 40);  // the refund typed, spread over the positions
        in_sub_mask = 1;  // opened from the claim: the save leaves the mask
        run(155);
        in_sub_mask = 0;
        EXPECT_TRUE(waited().empty()) << waited().front();
    });
    app_open_files(999);
    const std::vector<std::string> after = power_cuts::records_of({dd_abr, dd_abrp, dd_abrrec});
    // If the save changed nothing, old and new would be the same and every cut would pass without
    // showing anything.
    ASSERT_NE(after, before);
    app_end(999);
    const int cuts = power_cuts::every_cut(steps, [&](const power_cuts::cut& c) {
        // Messages are dropped before each cut, so that those checked belong to the start after
        // this cut and not to an earlier one.
        forget_messages();
        power_cuts::expect_old_or_new({dd_abr, dd_abrp, dd_abrrec}, before, after, waited, c);
    });
    RecordProperty("cuts", cuts);
    // A lower limit, so the test cannot pass because hardly any step was recorded and cut.
    EXPECT_GT(cuts, 3 * 20);
}

} // namespace
