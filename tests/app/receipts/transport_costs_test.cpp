// The transport costs: the total, the reason lists per service kind, the
// main-receipt list, the legal basis from the entitled person's own
// period, the taxi rule, the save's checks in order and what the save
// writes, the numbering of a receipt being entered, the payment date
// entered in the mask when the receipt has none, and the transport partner
// made once and found again.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/masterdata/m10_periods.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/receipt_attachments.h"
#include "app/frame/md_lists.h"
#include "mask/field_desc.h"
#include "mask/lst_db_state.h"
#include "runtime/key_code.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

class Transport : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850},
                         {bempf::vname_s, "Eva"}, {bempf::str_s, "Hauptstr. 1"}, {bempf::plz, 53111},
                         {bempf::ort_s, "Bonn"}});
        store(dd_typ2, {{typ2::typ1_s, "SGERL"}, {typ2::typ2_s, "NW"}, {typ2::bez_s, "Nordrhein-Westfalen"}});
        set_text(NAME_s, "Weiß, Eva"_cp850);
        in_sub_mask = 1;  // M26 runs nested: its save leaves the mask
    }
    void TearDown() override
    {
        in_sub_mask = 0;
        MasterData::TearDown();
    }
    static void receipt(int year, int number, const char* kind, double amount = 50)
    {
        store(dd_abr, {{abr::bel_kj, year}, {abr::bel_nr, number}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                       {abr::lei_art_s, kind}, {abr::re_netto, amount}, {abr::re_dat, year * 10000 + 301},
                       {abr::lei_von, year * 10000 + 301}, {abr::ler_nam_s, "Dr. Roth"}, {abr::re_nr_s, "X"}});
    }
    static void period(double person, const char* family, double from, double to, const char* state)
    {
        store(dd_bhsatz, {{bhsatz::bnr, person}, {bhsatz::bh_ber_s, family}, {bhsatz::von, from},
                          {bhsatz::bis, to}, {bhsatz::bu_land_s, state}, {bhsatz::vh_satz, 70}});
    }
    // The person and the receipt read, the receipt handed to the mask as
    // its opener does.
    static void hand_over(double person, int year, int number)
    {
        fill(dd_bempf, {{bempf::bnr, person}, {bempf::ber_s, "000"}});
        ASSERT_TRUE(md_read(dd_bempf));
        fill(dd_abr, {{abr::bel_kj, year}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        set_text(transport_receipt_text, md_record_text(dd_abr));
    }
    // A trip ready to save: main receipt, places, date, a private car.
    static void trip()
    {
        set_field_number(dd_abrbf, abrbf::bezug_bnr, 3);
        set_field(dd_abrbf, abrbf::ort_von_s, "Hauptstr. 1, Bonn");
        set_field(dd_abrbf, abrbf::ort_nach_s, "Klinikweg 2, Köln"_cp850);
        set_field_number(dd_abrbf, abrbf::datum, 20240310);
        set_field_number(dd_abrbf, abrbf::bf_mittel, 1);
        set_field_number(dd_abrbf, abrbf::km_verguet, 0.20);
        set_field_number(dd_abrbf, abrbf::km_entf, 23.50);
        set_field_number(dd_abrbf, abrbf::anz_streck, 2);
        ZAHL_DATUM = 20240320;
    }
};

TEST_F(Transport, TotalIsLegsTimesRateTimesDistancePlusAccommodation)
{
    trip();
    transport_total();
    EXPECT_EQ(field_text(dd_abrbf, abrbf::gesamt), "000940");
    set_field_number(dd_abrbf, abrbf::unterbr, 12.00);
    transport_total();
    EXPECT_EQ(field_number(dd_abrbf, abrbf::gesamt), 21.40);
}

TEST_F(Transport, ReasonListsFollowTheServiceKind)
{
    const struct {
        const char* kind;
        std::vector<std::string> codes;
        bool hint;
        bool keep;
    } cases[] = {
        {"AB", {"3", "5", "99"}, true, false},
        {"ZE", {"3", "5", "99"}, true, false},
        {"KH", {"1", "2", "4", "5", "7", "8", "99"}, false, false},
        {"SB", {"9", "11", "99"}, false, false},
        {"RP", {}, false, true},
        {"HK", {"10", "12", "99"}, false, false},
        {"AR", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "99"}, false, false},
    };
    for (const auto& c : cases) {
        std::string hint = "vorher";
        bool keep = false;
        std::vector<std::string> codes;
        for (const std::string& e : transport_reason_entries(c.kind, hint, keep))
            codes.push_back(md_cell(e, 1));
        EXPECT_EQ(codes, c.codes) << c.kind;
        EXPECT_EQ(keep, c.keep) << c.kind;
        EXPECT_EQ(!hint.empty() && hint != "vorher", c.hint) << c.kind;
    }
    std::string hint;
    bool keep = false;
    EXPECT_EQ(transport_reason_entries("SB", hint, keep)[0], "9;Fahrt zur satationären Rehabilitationsmaßnahme"_cp850);
    EXPECT_EQ(transport_reason_entries("KH", hint, keep)[3],
              "5;Fahrt zur ambulanten Operation im Krankenhaus/Arztpraxis inkl.Vor-/Nachstationärer Behandlung"_cp850);
    EXPECT_EQ(transport_reason_entries("", hint, keep)[4],
              "5;Fahrt zur ambulante Operation im Krankenhaus/Arztpraxis inkl.Vor-/Nachstationärer Behandlung"_cp850);
    EXPECT_EQ(transport_reason_text(99), "Sonstiger Grund");
    // A chosen entry gives its code and text.
    set_text(work_text, "99;Sonstiger Grund");
    app_dispatch(662);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::grund), 99);
    EXPECT_EQ(trimmed(text_of(M26_TRANS_GRUND_s)), "Sonstiger Grund");
    set_text(work_text, "6;Flugzeug");
    app_dispatch(663);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::bf_mittel), 6);
    EXPECT_EQ(transport_means_text(3), "Öffentliches Verkehrsmittel"_cp850);
}

TEST_F(Transport, LegalBasisIsOnlyThePersonsOwnPeriodOnTheTripDate)
{
    period(1, "000", 20200101, 20221231, "BY");
    period(1, "000", 20230101, 0, "NW");
    period(1, "E00", 20100101, 0, "HH");
    period(2, "000", 20100101, 0, "BE");
    const struct {
        double person;
        long date;
        const char* state;
    } cases[] = {
        {1, 20240310, "NW"},   // the open period
        {1, 20230101, "NW"},   // its first day
        {1, 20210615, "BY"},   // the earlier one
        {1, 20191231, ""},     // before every period, a later one exists
        {3, 20240310, ""},     // no own period: another person's record lends nothing
        {0, 20240310, ""},
    };
    for (const auto& c : cases) {
        set_field_number(dd_bempf, bempf::bnr, c.person);
        transport_legal_basis(c.date);
        EXPECT_EQ(trimmed(text_of(BU_LAND_KURZ_s)), c.state) << c.person << " " << c.date;
    }
    set_field_number(dd_bempf, bempf::bnr, 1);
    transport_legal_basis(20240310);
    EXPECT_EQ(trimmed(text_of(BU_LAND_s)), "Nordrhein-Westfalen");
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::vh_satz), 70);
}

// The legal basis is that of the trip date however the date was set:
// taken from the receipt when the mask opens, or from the main receipt
// chosen in its list.
TEST_F(Transport, TheLegalBasisFollowsTheTripDateHoweverItIsSet)
{
    period(1, "000", 20200101, 20221231, "BY");
    period(1, "000", 20230101, 0, "NW");
    receipt(2022, 2, "KH");
    receipt(2024, 7, "BF");
    fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
    ASSERT_TRUE(md_read(dd_bempf));
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}});
    ASSERT_TRUE(md_read(dd_abr));
    set_text(transport_receipt_text, md_record_text(dd_abr));
    app_init_record(dd_abrbf);
    app_dispatch(659);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::datum), 20240301);
    EXPECT_EQ(trimmed(text_of(BU_LAND_KURZ_s)), "NW");
    EXPECT_EQ(trimmed(text_of(BU_LAND_s)), "Nordrhein-Westfalen");
    // The main receipt of 2022 (the only one listed): its service day lies
    // in the earlier period.
    keys({wolm::key_return});
    app_dispatch(238);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::datum), 20220301);
    EXPECT_EQ(trimmed(text_of(BU_LAND_KURZ_s)), "BY");
    EXPECT_EQ(keys_left(), 0);
}

TEST_F(Transport, SaveChecksInOrderAndWritesTheTransportReceipt)
{
    receipt(2024, 3, "KH");
    receipt(2024, 7, "BF", 0);
    store(dd_part, {{part::id, 9}, {part::typ_s, "BEFOE"}, {part::name_s, "Weiß"_cp850}, {part::vname_s, "Eva"}});
    TRANSPORT_PARTNER_NR = 9;
    set_text(MODUS_s, "Ändern"_cp850);
    set_field_number(dd_abr, abr::bel_kj, 2024);
    set_field_number(dd_abr, abr::bel_nr, 7);
    ASSERT_TRUE(md_read(dd_abr));
    set_text(transport_receipt_text, md_record_text(dd_abr));
    const struct {
        void (*blank)();
        const char* text;
        int field;
    } cases[] = {
        {[] { set_field_number(dd_abrbf, abrbf::bezug_bnr, 0); }, "<Beleg der Hauptleistung> fehlt!", m26::main_button},
        {[] { set_field(dd_abrbf, abrbf::ort_von_s, ""); }, "<Ort von> fehlt!", m26::from},
        {[] { set_field(dd_abrbf, abrbf::ort_nach_s, ""); }, "<Ort nach> fehlt!", m26::to},
        {[] { set_field_number(dd_abrbf, abrbf::datum, 0); }, "<Leistung von> fehlt!", m26::trip_date},
        {[] { set_field_number(dd_abrbf, abrbf::bf_mittel, 0); }, "<Transportmittel> fehlt!", m26::means_button},
        {[] { set_field_number(dd_abrbf, abrbf::km_verguet, 0); }, "<Vergütung> fehlt!"_cp850, m26::compensation},
        {[] { set_field_number(dd_abrbf, abrbf::km_entf, 0); }, "<Entfernung> fehlt!", m26::distance},
        {[] { ZAHL_DATUM = 0; }, "<Zahldatum> fehlt!", m26::payment_date},
    };
    for (const auto& c : cases) {
        app_init_record(dd_abrbf);
        trip();
        c.blank();
        // Everything after the first gap is blank too: the first gap wins.
        forget_messages();
        app_dispatch(243);
        EXPECT_EQ(shown(), std::vector<std::string>{c.text});
        EXPECT_EQ(current_field, c.field) << c.text;
    }
    EXPECT_TRUE(records(dd_abrbf, {abrbf::bnr}).empty());

    period(1, "000", 20230101, 0, "NW");
    app_init_record(dd_abrbf);
    trip();
    transport_legal_basis(20240310);
    forget_messages();
    app_dispatch(243);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_EQ(records(dd_abrbf, {abrbf::bel_kj, abrbf::bnr, abrbf::bezug_bnr, abrbf::gesamt}),
              std::vector<std::string>{"2024|7|3|9.4"});
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::lei_art_s, abr::re_netto, abr::bhfae_betr, abr::re_dat, abr::lei_von,
                               abr::re_zah_dat, abr::ler, abr::ler_nam_s, abr::anz_upos, abr::abr_faeh_s,
                               abr::waehr_s, abr::bu_land_s, abr::bh_satz, abr::re_nr_s}),
              (std::vector<std::string>{"3|KH|50|0|20240301|20240301||0|Dr. Roth|0||||0|X",
                                        "7|BF|9.4|9.4|20240310|20240310|20240320|9|Weiß, Eva|1|B|EUR|NW|70|"_cp850}));
}

TEST_F(Transport, AReceiptBeingEnteredIsNumberedAndWrittenAloneUnderItsNumber)
{
    receipt(2024, 3, "KH");
    receipt(2024, 4, "AR", 99);  // the last receipt of the year: never written over
    TRANSPORT_PARTNER_NR = 9;
    set_text(MODUS_s, "Erfassen");
    // A receipt entered in the receipt entry reaches M26 without an invoice
    // date: it is numbered in the year of its trip.
    const struct {
        double invoice_date, trip_date;
        const char* numbered;
    } cases[] = {
        {20240310, 20240310, "2024|5"},
        {0, 20240312, "2024|6"},
        {0, 20250105, "2025|1"},
    };
    // The receipt entry's person; the receipt typed so far names none.
    fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
    ASSERT_TRUE(md_read(dd_bempf));
    for (const auto& c : cases) {
        fill(dd_abr, {{abr::re_dat, c.invoice_date}});
        set_text(transport_receipt_text, md_record_text(dd_abr));
        set_text(ABR_SATZ_ALT_s, "");
        app_init_record(dd_abrbf);
        trip();
        set_field_number(dd_abrbf, abrbf::datum, c.trip_date);
        app_dispatch(243);
        EXPECT_EQ(std::to_string(static_cast<int>(field_number(dd_abrbf, abrbf::bel_kj))) + "|" +
                      std::to_string(static_cast<int>(field_number(dd_abrbf, abrbf::bnr))),
                  c.numbered);
        // The receipt entry's numbering leaves the entry's own kept receipt alone.
        EXPECT_EQ(text_of(ABR_SATZ_ALT_s), "");
        EXPECT_EQ(KJ, 0);
    }
    EXPECT_EQ(records(dd_abrbf, {abrbf::bel_kj, abrbf::bnr, abrbf::datum}),
              (std::vector<std::string>{"2024|5|20240310", "2024|6|20240312", "2025|1|20250105"}));
    EXPECT_EQ(records(dd_abr, {abr::bel_kj, abr::bel_nr, abr::qz4_nr, abr::bhe_ber_s, abr::b_name_s, abr::lei_art_s,
                               abr::re_netto, abr::re_dat, abr::re_zah_dat}),
              (std::vector<std::string>{"2024|3|1|000||KH|50|20240301|", "2024|4|1|000||AR|99|20240301|",
                                        "2024|5|1|000|Weiß|BF|9.4|20240310|20240320"_cp850,
                                        "2024|6|1|000|Weiß|BF|9.4|20240312|20240320"_cp850,
                                        "2025|1|1|000|Weiß|BF|9.4|20250105|20240320"_cp850}));
}

// M26 on the screen, opened on a receipt with or without a payment date.
class TransportMask : public Transport {
protected:
    // Whether the field takes entries (its descriptor's mark).
    static bool enterable(int field)
    {
        return wolm::fld_desc_char(cur_mask_tables.desc[field], wolm::fd_enabled) == 'J';
    }
    static void run_m26(double paid)
    {
        set_text(MODUS_s, "Ändern"_cp850);
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}});
        ASSERT_TRUE(md_read(dd_abr));
        set_field_number(dd_abr, abr::re_zah_dat, paid);
        set_field_number(dd_abr, abr::lei_von, 20240310);
        set_text(transport_receipt_text, md_record_text(dd_abr));
        app_init_record(dd_abrbf);
        trip();  // every field before the payment date filled: the tab passes them
        app_dispatch(659);
        app_call_mask(m26_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        EXPECT_EQ(app_test::out_of_keys, 0);
        EXPECT_EQ(own_mask_test::next_step, own_mask_test::steps.size());
    }
};

TEST_F(TransportMask, APaymentDateIsEnteredOnlyWhenTheReceiptHasNone)
{
    using own_mask_test::steps;
    receipt(2024, 3, "KH");
    receipt(2024, 7, "BF", 0);
    // A receipt without one: the field takes the date typed.
    steps = {
        [] {
            EXPECT_EQ(ZAHL_DATUM, 0);
            EXPECT_TRUE(enterable(m26::payment_date));
        },
        [] {
            // Tab on to the field (the step repeats itself).
            static int tabs = 0;
            if (current_field != m26::payment_date && ++tabs < 40) {
                keys({wolm::key_tab});
                --own_mask_test::next_step;
                return;
            }
            keys({'2', '0', '0', '3', '2', '0', '2', '4', wolm::key_return});
        },
        [] {
            EXPECT_EQ(ZAHL_DATUM, 20240320);
            keys({wolm::key_escape});
        },
    };
    run_m26(0);
    // A receipt with one: shown, not entered.
    own_mask_test::next_step = 0;
    steps = {
        [] {
            EXPECT_EQ(ZAHL_DATUM, 20240115);
            EXPECT_FALSE(enterable(m26::payment_date));
            keys({wolm::key_escape});
        },
    };
    run_m26(20240115);
}

TEST_F(Transport, ATaxiTripIsPaidByItsInvoice)
{
    receipt(2024, 3, "KH");
    receipt(2024, 7, "BF", 0);
    TRANSPORT_PARTNER_NR = 9;
    set_text(MODUS_s, "Ändern"_cp850);
    set_field_number(dd_abr, abr::bel_kj, 2024);
    set_field_number(dd_abr, abr::bel_nr, 7);
    ASSERT_TRUE(md_read(dd_abr));
    set_text(transport_receipt_text, md_record_text(dd_abr));
    trip();
    set_field_number(dd_abrbf, abrbf::bf_mittel, 2);
    app_dispatch(664);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::km_entf), 1);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::anz_streck), 1);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::km_verguet), 0);
    EXPECT_EQ(trimmed(text_of(BER_GRUNDLAGE_s)), "Rechnungsbetrag");
    forget_messages();
    app_dispatch(243);
    EXPECT_EQ(shown(), std::vector<std::string>{"<Vergütung> fehlt!"_cp850});
    // The invoice amount typed into the compensation: the total follows.
    set_field_number(dd_abrbf, abrbf::km_verguet, 35.50);
    forget_messages();
    app_dispatch(243);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_EQ(records(dd_abrbf, {abrbf::bnr, abrbf::gesamt}), std::vector<std::string>{"7|35.5"});
}

TEST_F(Transport, MainReceiptListHidesTransportsAndAPrescriptionTakesNothing)
{
    receipt(2024, 3, "KH");
    receipt(2024, 7, "BF");
    // The row filter: transport receipts never show.
    set_field(dd_abr, abr::lei_art_s, "BF");
    app_dispatch(661);
    EXPECT_EQ(wolm::row_event_result, 0);
    set_field(dd_abr, abr::lei_art_s, "KH");
    app_dispatch(661);
    EXPECT_EQ(wolm::row_event_result, 1);

    receipt(2024, 8, "RP");
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}});
    ASSERT_TRUE(md_read(dd_abr));
    set_text(transport_receipt_text, md_record_text(dd_abr));
    set_field_number(dd_bempf, bempf::bnr, 1);
    set_field(dd_bempf, bempf::ber_s, "000");
    // The second row shown (3 KH, 8 RP): the prescription.
    keys({wolm::key_down, wolm::key_return});
    forget_messages();
    app_dispatch(238);
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Für Fahrten zur Einlösung von Rezepten besteht kein Anspruch auf Erstattung!"_cp850});
    EXPECT_EQ(field_number(dd_abrbf, abrbf::bezug_bnr), 0);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 7);  // the receipt being edited stays current

    keys({wolm::key_return});
    app_dispatch(238);
    EXPECT_EQ(field_number(dd_abrbf, abrbf::bezug_bnr), 3);
    EXPECT_EQ(field_trimmed(dd_abrbf, abrbf::ort_von_s), "Hauptstr. 1, Bonn");
    EXPECT_EQ(field_number(dd_abrbf, abrbf::datum), 20240301);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 7);
    EXPECT_EQ(keys_left(), 0);
}

TEST_F(Transport, ThePersonsTransportPartnerIsMadeByTheSaveOnceAndFoundAgain)
{
    store(dd_part, {{part::id, 4}, {part::typ_s, "ARZ"}, {part::name_s, "Roth"}, {part::vname_s, "Jan"}});
    set_field_number(dd_bempf, bempf::bnr, 1);
    set_field(dd_bempf, bempf::ber_s, "000");
    ASSERT_TRUE(md_read(dd_bempf));
    fill(dd_part, {{part::id, 4}});
    ASSERT_TRUE(md_read(dd_part));
    // Opening the transport costs writes nothing: a mask left unsaved
    // leaves no partner behind.
    app_dispatch(835);
    EXPECT_EQ(TRANSPORT_PARTNER_NR, 0);
    EXPECT_EQ(field_number(dd_part, part::id), 4);  // the partner current before
    EXPECT_EQ(records(dd_part, {part::id}), std::vector<std::string>{"4"});
    // The save makes it.
    receipt(2024, 3, "KH");
    receipt(2024, 7, "BF", 0);
    set_text(MODUS_s, "Ändern"_cp850);
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}});
    ASSERT_TRUE(md_read(dd_abr));
    set_text(transport_receipt_text, md_record_text(dd_abr));
    app_init_record(dd_abrbf);
    trip();
    forget_messages();
    app_dispatch(243);
    EXPECT_EQ(TRANSPORT_PARTNER_NR, 5);
    EXPECT_EQ(records(dd_part, {part::id, part::typ_s, part::name_s, part::vname_s, part::stras_s, part::plz,
                                part::ort_s, part::j_s}),
              (std::vector<std::string>{"4|ARZ|Roth|Jan||0||", "5|BEFOE|Weiß|Eva|Hauptstr. 1|53111|Bonn|N"_cp850}));
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::ler}), (std::vector<std::string>{"3|0", "7|5"}));
    // Found again, by the opening and by the save.
    TRANSPORT_PARTNER_NR = 0;
    app_dispatch(835);
    EXPECT_EQ(TRANSPORT_PARTNER_NR, 5);
    TRANSPORT_PARTNER_NR = 0;
    trip();
    app_dispatch(243);
    EXPECT_EQ(TRANSPORT_PARTNER_NR, 5);
    EXPECT_EQ(records(dd_part, {part::id}).size(), 2u);
}

// Picking the main receipt fills the places and the trip date only where
// the user typed nothing: a typed entry is kept, what the mask filled is
// replaced, and an empty address gives an empty place, never ",".
TEST_F(Transport, TheMainReceiptFillsOnlyWhatWasNotTyped)
{
    store(dd_part, {{part::id, 4}, {part::typ_s, "ARZ"}, {part::name_s, "Roth"}, {part::stras_s, "Klinikweg 2"},
                    {part::ort_s, "Köln"_cp850}});
    store(dd_part, {{part::id, 6}, {part::typ_s, "ARZ"}, {part::name_s, "Ohne"}});
    store(dd_bempf, {{bempf::bnr, 2}, {bempf::ber_s, "000"}, {bempf::name_s, "Leer"}});
    const struct {
        const char* name;
        double person;          // the receipts' person
        double payee;           // the main receipt's provider
        const char* from;       // typed, "" for none
        const char* to;
        double date;
        const char* from_after;
        const char* to_after;
        double date_after;
    } cases[] = {
        {"typed places and date", 1, 4, "Bahnhof 1, Bonn", "Praxis 3, Bonn", 20240310, "Bahnhof 1, Bonn",
         "Praxis 3, Bonn", 20240310},
        {"nothing typed", 1, 4, "", "", 0, "Hauptstr. 1, Bonn", "Klinikweg 2, Köln"_cp850, 20220301},
        {"addresses that are empty", 2, 6, "", "", 0, "", "", 20220301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        erase_all(dd_abr);
        store(dd_abr, {{abr::bel_kj, 2022}, {abr::bel_nr, 2}, {abr::qz4_nr, c.person}, {abr::bhe_ber_s, "000"},
                       {abr::lei_art_s, "KH"}, {abr::lei_von, 20220301}, {abr::ler, c.payee}});
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}, {abr::qz4_nr, c.person}, {abr::bhe_ber_s, "000"},
                       {abr::lei_art_s, "BF"}, {abr::lei_von, 20240301}});
        hand_over(c.person, 2024, 7);
        // A new transport: the mask opens with the person's address and
        // the receipt's date, then the user types.
        app_init_record(dd_abrbf);
        app_dispatch(659);
        if (*c.from)
            set_field(dd_abrbf, abrbf::ort_von_s, c.from);
        if (*c.to)
            set_field(dd_abrbf, abrbf::ort_nach_s, c.to);
        if (c.date != 0)
            set_field_number(dd_abrbf, abrbf::datum, c.date);
        keys({wolm::key_return});
        app_dispatch(238);
        EXPECT_EQ(keys_left(), 0);
        EXPECT_EQ(field_number(dd_abrbf, abrbf::bezug_bnr), 2);
        EXPECT_EQ(field_trimmed(dd_abrbf, abrbf::ort_von_s), c.from_after);
        EXPECT_EQ(field_trimmed(dd_abrbf, abrbf::ort_nach_s), c.to_after);
        EXPECT_EQ(field_number(dd_abrbf, abrbf::datum), c.date_after);
    }
}

// A stored transport opened again keeps its places and date.
TEST_F(Transport, AStoredTransportKeepsItsPlacesWhenOpened)
{
    receipt(2024, 7, "BF");
    store(dd_abrbf, {{abrbf::bnr, 7}, {abrbf::bel_kj, 2024}, {abrbf::datum, 20240305},
                     {abrbf::ort_von_s, "Bahnhof 1, Bonn"}, {abrbf::ort_nach_s, "Praxis 3, Bonn"}});
    hand_over(1, 2024, 7);
    fill(dd_abrbf, {{abrbf::bnr, 7}, {abrbf::bel_kj, 2024}});
    ASSERT_TRUE(md_read(dd_abrbf));
    app_dispatch(659);
    EXPECT_EQ(field_trimmed(dd_abrbf, abrbf::ort_von_s), "Bahnhof 1, Bonn");
    EXPECT_EQ(field_number(dd_abrbf, abrbf::datum), 20240305);
}

} // namespace
