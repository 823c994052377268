// The booking paths of refunds and billings, each through the routines its
// mask runs, on a small household over real data files, followed by the
// check of the money invariants (tests/app/money_invariants.h): every
// receipt's stored sums equal its positions', every billing's its
// receipts', the claim page's its billing's, each field with its one
// meaning.
//
// The household: billing 2025/1 of person 1 with receipt 11 (100,01 in
// three positions of 33,33, 33,33 and 33,35, where rounding per position
// gives a cent more than the receipt) and receipt 12 (50,00 in one
// position); aid 50 % and PKV 30 % from the person's periods; nothing
// refunded yet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/common/money_cents.h"
#include "app/masterdata/premium_statement.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m15_support.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/position_refund_masks.h"
#include "app/receipts/refund_question.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/money_invariants.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

class MoneyPaths;
using step = std::function<void(MoneyPaths&)>;

struct booking_path {
    const char* name;
    std::vector<step> steps;
};

class MoneyPaths : public MasterData, public ::testing::WithParamInterface<booking_path> {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}});
        store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T120"}, {pvtarif::bez_s, "Ambulant"}});
        store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T120"}, {pvkvped::kv_pd_s, "AB"}});
        store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                          {bhsatz::bh_stell, 3}, {bhsatz::abr_typ_s, "BEIHI"}});
        store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                           {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::erst_satz, 30}});
        receipt(11, 100.01);
        receipt(12, 50.00);
        position(11, 1, 33.33);
        position(11, 2, 33.33);
        position(11, 3, 33.35);
        position(12, 1, 50.00);
        store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                          {abrrec::pkv_unr_s, "SUED1"}, {abrrec::anz_bel, 2}, {abrrec::su_bel, 150.01},
                          {abrrec::su_bh_betr, 150.01}, {abrrec::su_pv_betr, 150.01}, {abrrec::su_offen, 150.01},
                          {abrrec::dat_bh_ant, 20250210}, {abrrec::dat_pv_ant, 20250210},
                          {abrrec::bh_besch_s, "BH-1.pdf"}, {abrrec::pv_besch_s, "PKVB-1.pdf"}});
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        md_read(dd_bempf);
        ABRREC_KJ = 2025;
        ABRREC_ID = 1;
        caller_mask_number = 29;
        in_sub_mask = 1;  // the masks opened from the claim lists leave, not end the program
    }
    void TearDown() override
    {
        in_sub_mask = 0;
        ABRREC_KJ = ABRREC_ID = 0;
        MasterData::TearDown();
    }
public:
    static void receipt(double number, double invoice, double billing = 1)
    {
        store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                       {abr::re_dat, 20250115}, {abr::lei_von, 20250110}, {abr::lei_bis, 20250110},
                       {abr::re_nr_s, "R-" + md_number_text(number)}, {abr::ler, 12}, {abr::verord_id, 13},
                       {abr::re_zahziel, 20250215}, {abr::lei_art_s, "AB"}, {abr::abr_faeh_s, "A"},
                       {abr::re_netto, invoice}, {abr::bhfae_betr, invoice}, {abr::pvf_betr, invoice},
                       {abr::su_diff, invoice}, {abr::bh_satz, 50}, {abr::pv_satz, 30}, {abr::bh_stell, 3},
                       {abr::pkv_unr_s, "SUED1"}, {abr::re_zah_dat, 20250201},
                       {abr::abr_kj, billing > 0 ? 2025 : 0}, {abr::nr, billing}, {abr::kz_s, billing > 0 ? "*" : ""},
                       {abr::bearb_stat, billing > 0 ? 1 : 0}});
    }
    static void position(double receipt, double pos, double gross, double billing = 1)
    {
        store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, receipt}, {abrp::pos, pos}, {abrp::lei_uart_s, "1"},
                        {abrp::brutto, gross}, {abrp::netto, gross}, {abrp::bh_satz, 50}, {abrp::pv_satz, 30},
                        {abrp::abr_kj, billing > 0 ? 2025 : 0}, {abrp::abr_nr, billing}});
    }

    // The receipt read as the claim lists hand it to M17, the side in TYP$.
    void refund_mask(double number, const char* side)
    {
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        set_text(TYP_s, side);
        m17_keep_receipt();
    }
    // A stored receipt's field.
    static double stored(double number, int field)
    {
        const std::string kept = md_record_text(dd_abr);
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        const double value = md_read(dd_abr) ? field_number(dd_abr, field) : -1;
        md_put_record_text(dd_abr, kept);
        return value;
    }
    // M17: the aid side's eligible amount typed and left (148), saved (155).
    void aid_refund(double number, double eligible)
    {
        refund_mask(number, "BH");
        set_field_number(dd_abr, abr::bhfae_betr, eligible);
        run(148);
        run(155);
        EXPECT_EQ(stored(number, abr::bh_erst), eligible / 2);
    }
    // M17: the PKV refund typed and left (151), the tariff chosen, saved.
    void pkv_refund(double number, double refund)
    {
        refund_mask(number, "PV");
        set_field_number(dd_abr, abr::pv_erst, refund);
        run(151);
        fill(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T120"}});
        ASSERT_TRUE(md_read(dd_pvtarif));
        run(155);
        EXPECT_EQ(stored(number, abr::pv_erst), refund);
    }
    // M17's aid reductions button (149): M18 opens, a reason and the
    // amount are typed and saved (162), M18 closes, M17 takes the own share.
    void aid_reduction(double number, double amount)
    {
        refund_mask(number, "BH");
        then({}, [amount] {
            set_field(dd_kueg, kueg::bez_s, "Grund");
            set_field_number(dd_kueg, kueg::su, amount);
            own_mask_test::click_field(m18::save);
        });
        run(149);
        EXPECT_EQ(stored(number, abr::bh_eig), amount);
    }
    // M18 opened from M17 again and every reduction of the side deleted
    // (163, "Ja").
    void aid_reductions_deleted(double number)
    {
        refund_mask(number, "BH");
        KUEG_KJ = 2025;
        caller_mask_number = 17;
        run(158);
        question({'j'});
        run(163);
        caller_mask_number = 29;
        EXPECT_TRUE(records(dd_kueg, {kueg::lfd}).empty());
        EXPECT_EQ(stored(number, abr::bh_eig), 0);
    }
    // M34 on a position of the receipt: the side's refund typed, left and
    // booked (293).
    void position_by_hand(double number, double pos, const char* side, double refund)
    {
        refund_mask(number, side);
        fill(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, number}, {abrp::pos, pos}});
        ASSERT_TRUE(md_read(dd_abrp));
        const bool aid = std::string(side) == "BH";
        M34_BH_ERST_ALT = field_number(dd_abrp, abrp::bh_erst);
        M34_PV_ERST_ALT = field_number(dd_abrp, abrp::pv_erst);
        set_field_number(dd_abrp, aid ? abrp::bh_erst : abrp::pv_erst, refund);
        run(aid ? 291 : 292);
        run(293);
        fill(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, number}, {abrp::pos, pos}});
        ASSERT_TRUE(md_read(dd_abrp));
        EXPECT_EQ(field_text(dd_abrp, aid ? abrp::bh_stat_s : abrp::pv_stat_s), "M");
        EXPECT_EQ(field_number(dd_abrp, aid ? abrp::bh_erst : abrp::pv_erst), refund);
    }
    // M36 on a position, saved (301): the position stays as it is and the
    // receipt takes the side's sums of its positions.
    void position_summed(double number, double pos, const char* side)
    {
        refund_mask(number, side);
        fill(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, number}, {abrp::pos, pos}});
        ASSERT_TRUE(md_read(dd_abrp));
        const std::string position = md_record_text(dd_abrp);
        run(300);
        run(301);
        fill(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, number}, {abrp::pos, pos}});
        ASSERT_TRUE(md_read(dd_abrp));
        const int refund = std::string(side) == "BH" ? abrp::bh_erst : abrp::pv_erst;
        const double stored_refund = field_number(dd_abrp, refund);
        md_put_record_text(dd_abrp, position);
        EXPECT_EQ(stored_refund, field_number(dd_abrp, refund));
    }
    // The stored receipt opened in M15, its invoice number corrected and
    // saved through the record question (138, "Datensatz speichern"):
    // nothing of its money was touched, not even the eligible amounts the
    // booked refunds were worked out from.
    void receipt_saved_again(double number)
    {
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        const std::string before = md_record_text(dd_abr);
        m15_take_loaded_copy();
        set_text(MODUS_s, "Ändern"_cp850);
        set_text(LEI_TYP_s, "LEAKV");
        set_field(dd_abr, abr::re_nr_s, "R-" + md_number_text(number) + "b");
        question({wolm::key_return});
        question({'a'});  // no receipt image
        run(138);
        EXPECT_EQ(waited(), std::vector<std::string>{"Abrechnung bereits erledigt mit Abrechnungsnummer = <2025-1>"});
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        EXPECT_EQ(field_trimmed(dd_abr, abr::re_nr_s), "R-" + md_number_text(number) + "b");
        const std::string after = md_record_text(dd_abr);
        md_put_record_text(dd_abr, before);
        for (int f : {abr::bhfae_betr, abr::bh_erst, abr::bh_eig, abr::bh_dif, abr::pvf_betr, abr::pv_erst,
                      abr::pv_eig, abr::pv_dif, abr::su_diff}) {
            const double was = field_number(dd_abr, f);
            md_put_record_text(dd_abr, after);
            EXPECT_EQ(field_number(dd_abr, f), was) << "field " << f;
            md_put_record_text(dd_abr, before);
        }
    }
    // The claim page's billing as M22 opens it (the billing recounted, 610),
    // the office's refund date picked and stored (680).
    void claim_page()
    {
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        ASSERT_TRUE(md_read(dd_abrrec));
    }
    void refund_date(int field)
    {
        claim_page();
        run(610);
        claim_page();
        set_field_number(dd_abrrec, field, 20250301);
        run(680);
        const std::string page = money_invariants::claim_page_faults();
        EXPECT_EQ(page, "") << GetParam().name;
    }
    // M22's "Abgeschlossen" box ticked (closed, "Ja") and unticked (203).
    void billing_closed()
    {
        claim_page();
        // Both offices' refunds have come: nothing is missing for the close.
        set_field_number(dd_abrrec, abrrec::dat_bh_ers, 20250301);
        set_field_number(dd_abrrec, abrrec::dat_pv_ers, 20250301);
        ASSERT_TRUE(md_rewrite(dd_abrrec));
        claim_page();
        set_field(dd_abrrec, abrrec::erl_s, "X");
        question({'j'});
        run(203);
        EXPECT_EQ(waited(), std::vector<std::string>{"Abrechnung erfolgreich abgeschlossen!"});
        check("closed");
        claim_page();
        set_field(dd_abrrec, abrrec::erl_s, " ");
        run(203);
    }
    // A receipt not billed yet, refunded on both sides before any claim
    // billing is chosen.
    void refunded_before_billing(double number)
    {
        receipt(number, 60.00, 0);
        position(number, 1, 60.00, 0);
        ABRREC_KJ = ABRREC_ID = 0;
        aid_refund(number, 50.00);
        pkv_refund(number, 12.00);
    }
    // M21's billing run for the person (196, "Ja"): the next billing of
    // the year takes the receipts not billed yet.
    void billing_run()
    {
        BNR_VON = 1;
        set_text(BH_BER_VON_s, "000");
        caller_mask_number = 21;
        question({'j'});
        run(196);
        EXPECT_EQ(ABRREC_ID, 2);
        EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::nr}), (std::vector<std::string>{"11|1", "12|1", "13|2"}));
    }
    // The invariants of the stored data after a step.
    void check(const std::string& after)
    {
        EXPECT_EQ(money_invariants::stored_faults(), "") << GetParam().name << ", after " << after;
    }
};

TEST_P(MoneyPaths, EveryStoredSumAgreesWithItsPartsAfterEachStep)
{
    check("the set-up");
    int n = 0;
    for (const step& s : GetParam().steps) {
        s(*this);
        check("step " + std::to_string(++n));
    }
}

// Each row's steps; after each the check runs.
const booking_path paths[] = {
    {"M17AidRefundSaved", {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }}},
    {"M17PkvRefundSaved", {[](MoneyPaths& t) { t.pkv_refund(11, 20.00); }}},
    {"M18ReductionBeforeTheRefund", {[](MoneyPaths& t) { t.aid_reduction(11, 5.00); }}},
    {"M18ReductionAfterTheRefund",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.aid_reduction(11, 7.00); }}},
    {"M18ReductionsDeleted",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.aid_reduction(11, 7.00); },
      [](MoneyPaths& t) { t.aid_reductions_deleted(11); }}},
    {"M34PositionBookedByHand",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.pkv_refund(11, 20.00); },
      [](MoneyPaths& t) { t.position_by_hand(11, 1, "BH", 10.00); },
      [](MoneyPaths& t) { t.position_by_hand(11, 2, "PV", 3.00); }}},
    {"M34EveryPositionOfASideByHand",
     {[](MoneyPaths& t) { t.aid_refund(12, 50.00); }, [](MoneyPaths& t) { t.position_by_hand(12, 1, "BH", 20.00); }}},
    {"M36PositionSummedIntoTheReceipt",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.position_by_hand(11, 1, "BH", 10.00); },
      [](MoneyPaths& t) { t.position_summed(11, 3, "BH"); }}},
    {"M29AidRefundDate",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.pkv_refund(12, 10.00); },
      [](MoneyPaths& t) { t.refund_date(abrrec::dat_bh_ers); }}},
    {"M30PkvRefundDate",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.pkv_refund(12, 10.00); },
      [](MoneyPaths& t) { t.refund_date(abrrec::dat_pv_ers); }}},
    {"BillingClosedAndReopened",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.pkv_refund(12, 10.00); },
      [](MoneyPaths& t) { t.billing_closed(); }}},
    {"M15ReceiptSavedAgainAfterItsRefunds",
     {[](MoneyPaths& t) { t.aid_refund(11, 80.00); }, [](MoneyPaths& t) { t.pkv_refund(11, 20.00); },
      [](MoneyPaths& t) { t.aid_reduction(11, 7.00); }, [](MoneyPaths& t) { t.receipt_saved_again(11); }}},
    {"BillingRunOfARefundedReceipt",
     {[](MoneyPaths& t) { t.refunded_before_billing(13); }, [](MoneyPaths& t) { t.billing_run(); }}},
};

INSTANTIATE_TEST_SUITE_P(BookingPaths, MoneyPaths, ::testing::ValuesIn(paths),
                         [](const ::testing::TestParamInfo<booking_path>& info) { return info.param.name; });

} // namespace
