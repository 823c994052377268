// The receipt entry's saves: the record question with the differences
// and the default position, the positions question, failed writes, the
// duplicate amount, the billing sums of a billed receipt and the price
// basis of the positions.
#include "tests/app/receipts/receipt_entry_fixture.h"

#include "app/receipts/m15_support.h"

#include "app/dispatch/app_dispatch.h"
#include "app/masterdata/m10_periods.h"
#include "app/prices/price_vars.h"
#include "app/receipts/m15_later.h"
#include "app/receipts/m15_support.h"

namespace {

using namespace qz4;
using namespace receipt_test;
using namespace wolm::literals;

class ReceiptSave : public ReceiptEntry {
protected:
    // Stored receipt 4 of 2025 changed on the form: the form's receipt of
    // 40,00 under its number, in mode "Ändern".
    static void stored_receipt_4_on_form(std::initializer_list<md_test::value> stored)
    {
        store(dd_abr, stored);
        on_form(40.00);
        set_field_number(dd_abr, abr::bel_kj, 2025);
        set_field_number(dd_abr, abr::bel_nr, 4);
        set_text(MODUS_s, "Ändern"_cp850);
    }
};

const std::string record_question = "Speichern|Abrechnungsdatensatz";
const std::string image_question = "Rechnungs-Image|";

TEST_F(ReceiptSave, TheRecordQuestionWritesDifferencesAndADefaultPositionOnlyWhenThereIsNone)
{
    on_form();
    question({wolm::key_return});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(asked, (std::vector<std::string>{record_question, image_question}));
    EXPECT_TRUE(waited().empty()) << waited().front();
    // 100,00 at 50 % aid and 30 % PKV, nothing refunded yet.
    EXPECT_EQ(receipts(), std::vector<std::string>{"2025|1|100|50|30|100|"});
    EXPECT_EQ(positions(), std::vector<std::string>{"2025|1|1|100|ohne|50|SUED1|30"});
    // The form is ready for the next receipt, the cursor on the kind.
    EXPECT_EQ(text_of(MODUS_s), "Erfassen");
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 0);
    EXPECT_EQ(current_field, m15::kind_button);
    EXPECT_EQ(fkey_routine_table[6], 590);
    EXPECT_EQ(fkey_routine_table[8], 572);
    EXPECT_EQ(fkey_routine_table[14], 591);

    // The next receipt of the year already has its positions: none is added.
    store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 2}, {abrp::pos, 1}, {abrp::netto, 60.00}});
    store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 2}, {abrp::pos, 2}, {abrp::netto, 15.00}});
    on_form(75.00);
    set_field_number(dd_abr, abr::lei_von, 20250206);  // another day, another amount: no duplicate
    asked.clear();
    question({'d'});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(receipts().size(), 2u);
    EXPECT_EQ(positions().size(), 3u);
    EXPECT_EQ(positions()[2], "2025|2|2|15||0||0");

    // "Abbrechen" writes nothing.
    on_form(33.00);
    question({'a'});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(waited(), std::vector<std::string>{"Speicherung abgebrochen!"});
    EXPECT_EQ(receipts().size(), 2u);
}

TEST_F(ReceiptSave, AChangedReceiptKeepsItsNumberAndGetsANewStamp)
{
    stored_receipt_4_on_form({{abr::bel_kj, 2025}, {abr::bel_nr, 4}, {abr::erf_dat, 20250101}});
    question({wolm::key_return});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(receipts(), std::vector<std::string>{"2025|4|40|20|12|40|"});
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 4}});
    ASSERT_TRUE(md_read(dd_abr));
    EXPECT_EQ(field_number(dd_abr, abr::erf_dat), 20250303);
}

TEST_F(ReceiptSave, AReceiptAnotherProgramSavedSinceTheFormTookItIsNotOverwritten)
{
    stored_receipt_4_on_form({{abr::bel_kj, 2025}, {abr::bel_nr, 4}, {abr::re_netto, 40}});
    m15_take_loaded_copy();
    // Another program saves the receipt with another amount meanwhile.
    const std::string form = md_record_text(dd_abr);
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 4}});
    ASSERT_TRUE(md_read(dd_abr));
    set_field_number(dd_abr, abr::re_netto, 55);
    wolm::__db_write(1, dd_abr);
    ASSERT_EQ(wolm::status_pair.code, 0);
    md_put_record_text(dd_abr, form);
    question({wolm::key_return});
    question({'n'});  // the stored one not loaded
    run(138);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], asking("Beleg geändert"_cp850, "Beleg <2025-4> wurde inzwischen an einem anderen Arbeitsplatz "
                                                      "geändert.Es wurde nichts gespeichert.Sollen die gespeicherten "
                                                      "Daten neu geladen werden?"_cp850));
    EXPECT_EQ(receipts(), std::vector<std::string>{"2025|4|55|0|0|0|"});
    EXPECT_TRUE(positions().empty());
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 40);  // the form keeps what was typed
}

TEST_F(ReceiptSave, AFailedWriteSavesNothingElseAndKeepsTheForm)
{
    on_form();
    wolm::db_file[dd_abr].access_mode = 0;
    question({wolm::key_return});
    run(138);
    wolm::db_file[dd_abr].access_mode = 1;
    EXPECT_EQ(waited(), std::vector<std::string>{"Fehler 1063, 0 bei write <abr>!"});
    EXPECT_TRUE(positions().empty());
    // The numbered receipt stays on the form for another try.
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 1);
    EXPECT_EQ(field_trimmed(dd_abr, abr::lei_art_s), "AB");
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 100);

    // The positions question's save alike: no "Satz wurde geschrieben".
    set_text(C_M5_EINZELPOS_s, "X");
    wolm::db_file[dd_abr].access_mode = 0;
    question({'r'});
    run(138);
    wolm::db_file[dd_abr].access_mode = 1;
    EXPECT_EQ(waited(), std::vector<std::string>{"Fehler 1063, 0 bei write <abr>!"});
    EXPECT_TRUE(positions().empty());
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 100);
}

// A receipt saved without positions gets a default position whose unit
// price holds one place less before the point than the amount: 999.999,99
// is saved with its position whole; 1.234.567,00 (as the amount field lets
// it be typed) is refused at the amount before anything is written, by the
// record question and by "Rechnung speichern" alike, and the form keeps it.
TEST_F(ReceiptSave, AnAmountTheDefaultPositionCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    const std::string refused = "<Rechnungsnetto> zu gro\xE1 f\x81r eine Einzelposition: h\x94""chstens 999.999,99";
    struct amount_case {
        double amount;
        const char* positions_switch;  // "X": the positions question
        std::vector<int> answers;
        std::vector<std::string> said;
        std::vector<std::string> stored;
    };
    const amount_case cases[] = {
        {1234567.00, "", {wolm::key_return}, {refused}, {}},
        {1234567.00, "X", {'r'}, {refused}, {}},
        {999999.99, "", {wolm::key_return, 'a'}, {}, {"2025|1|1|999999.99|999999.99|999999.99"}},
    };
    for (const amount_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + c.positions_switch);
        set_text(C_M5_EINZELPOS_s, c.positions_switch);
        on_form(c.amount);
        for (int key : c.answers)
            question({key});
        run(138);
        EXPECT_EQ(waited(), c.said);
        EXPECT_EQ(kept_records(dd_abrp, {abrp::bel_kj, abrp::bel_nr, abrp::pos, abrp::netto, abrp::brutto,
                                         abrp::abr_ezp}),
                  c.stored);
        EXPECT_EQ(receipts().size(), c.stored.size());
        if (!c.said.empty()) {
            EXPECT_EQ(field_number(dd_abr, abr::re_netto), c.amount);  // the form keeps what was typed
        }
    }
}

TEST_F(ReceiptSave, ThePositionsQuestionNumbersOnceAndSavesTheInvoice)
{
    set_text(C_M5_EINZELPOS_s, "X");
    stored(2025, 6, 20250101, 9.00, 13);
    on_form();
    question({'a'});
    run(138);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Neuen Beleg-Datensatz anlegen", "Was möchtest du tun?"_cp850)});
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 7);
    EXPECT_EQ(LETZT_BELEG_NR, 7);
    EXPECT_EQ(receipts().size(), 1u);
    // Asked again: the number is not taken twice.
    question({'a'});
    run(138);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 7);

    question({'r'});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(waited(), std::vector<std::string>{"Satz wurde geschrieben"});
    EXPECT_EQ(receipts()[1], "2025|7|100|50|30|100|Dr. Roth") << "the differences are stored";
    EXPECT_EQ(positions(), std::vector<std::string>{"2025|7|1|100|ohne|50|SUED1|30"});
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 7}});
    ASSERT_TRUE(md_read(dd_abr));
    EXPECT_EQ(field_number(dd_abr, abr::ezp_su), 100);
    // The form is ready for the next receipt.
    EXPECT_EQ(current_field, m15::kind_button);

    // "Einzelpositionen bearbeiten": the grid over the receipt's positions;
    // left without a change it writes nothing.
    on_form(55.00);
    question({'e'});
    own_mask_test::steps.push_back([] { wolm::key_push_code(wolm::key_escape); });  // the grid's list
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(receipts().size(), 2u);
    EXPECT_EQ(positions(), std::vector<std::string>{"2025|7|1|100|ohne|50|SUED1|30"});
}

// The record question saves a new receipt; the same receipt, changed and
// saved again through "Rechnung speichern" (F13), is given the same
// differences: both read the rates valid on the first day of treatment
// (01.02.2025) and compute from them. The spouse's PKV contract ended the
// day before, so the PKV side has no rate and expects nothing.
TEST_F(ReceiptSave, BothSavesStoreTheDifferencesOfTheRatesOfTheServiceDay)
{
    aid_period("E00", 20200101, 0, 80, "BEIHI");
    pkv_period("E00", 20200101, 20250131, 20);
    struct {
        const char* code;
        const char* expected;  // year, number, amount, differences, rest; rates
    } cases[] = {
        {"000", "2025|1|23.51|11.76|7.05|23.51 50/30"},  // 11,755 and 7,053
        {"E00", "2025|2|23.51|18.81|0|23.51 80/0"},      // 18,808
    };
    for (const auto& c : cases) {
        person(c.code);
        on_form(23.51);
        set_field(dd_abr, abr::bhe_ber_s, c.code);
        set_text(C_M5_EINZELPOS_s, "");
        question({wolm::key_return});
        question({'a'});  // no receipt image
        run(138);
        auto stored = [](double number) {
            const std::string row = md_test::records(dd_abr, {abr::bel_kj, abr::bel_nr, abr::re_netto, abr::bh_dif,
                                                              abr::pv_dif, abr::su_diff})[static_cast<int>(number) - 1];
            fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
            md_read(dd_abr);
            return row + " " + md_number_text(field_number(dd_abr, abr::bh_satz)) + "/" +
                   md_number_text(field_number(dd_abr, abr::pv_satz));
        };
        const double number = c.code[0] == '0' ? 1 : 2;
        EXPECT_EQ(stored(number), c.expected) << "record question " << c.code;

        // Opened again with rates and differences of an earlier state.
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        for (int f : {abr::bh_satz, abr::pv_satz})
            set_field_number(dd_abr, f, 10);
        for (int f : {abr::bh_dif, abr::bh_eig, abr::pv_dif, abr::pv_eig, abr::su_diff})
            set_field_number(dd_abr, f, 9.99);
        set_text(MODUS_s, "Ändern"_cp850);
        question({'r'});
        question({'a'});  // no receipt image
        run(575);
        EXPECT_EQ(waited(), std::vector<std::string>{"Satz wurde geschrieben"}) << c.code;
        EXPECT_EQ(stored(number), c.expected) << "Rechnung speichern " << c.code;
        EXPECT_EQ(field_number(dd_abr, abr::pv_eig), field_number(dd_abr, abr::pv_dif)) << c.code;
    }
}

TEST_F(ReceiptSave, TheSameAmountLaterIsSaidAndSavedOnlyOnRequest)
{
    stored(2025, 1, 20250220, 100.00);  // later, same provider and amount
    stored(2025, 2, 20250101, 55.00);   // earlier: not seen
    const std::string duplicate =
        asking("Beleg bereits erfasst", "Beleg bereits erfasst: ;Betrag =       100,00;Lei-Erbringer-Nr = 12;;"
                                        "Soll der Beleg trotzdem gespeichert werden ?");
    on_form();
    question({wolm::key_return});  // "Nein" is preselected
    run(138);
    EXPECT_EQ(asked, std::vector<std::string>{duplicate});
    EXPECT_EQ(receipts().size(), 2u);
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 100);  // the form is kept

    asked.clear();
    on_form();
    question({'j'});
    question({wolm::key_return});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(asked, (std::vector<std::string>{duplicate, record_question, image_question}));
    EXPECT_EQ(receipts().size(), 3u);

    on_form(55.00);
    asked.clear();
    question({wolm::key_return});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(asked, (std::vector<std::string>{record_question, image_question}));
}

TEST_F(ReceiptSave, ABilledReceiptIsSavedAfterTheWarningAndItsBillingIsSummedAgain)
{
    store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"},
                   {abr::abr_kj, 2025}, {abr::nr, 3}, {abr::re_netto, 20.00}, {abr::bhfae_betr, 20.00}});
    store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 3}, {abrrec::anz_bel, 1}, {abrrec::su_bel, 20.00}});
    on_form(30.00);
    set_field_number(dd_abr, abr::abr_kj, 2025);
    set_field_number(dd_abr, abr::nr, 3);
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 3}});
    md_read(dd_abrrec);
    question({wolm::key_return});
    question({'a'});  // no receipt image
    run(138);
    EXPECT_EQ(waited().front(), "Abrechnung bereits erledigt mit Abrechnungsnummer = <2025-3>");
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 3}});
    ASSERT_TRUE(md_read(dd_abrrec));
    EXPECT_EQ(field_number(dd_abrrec, abrrec::anz_bel), 2);
    EXPECT_EQ(md_cents_of_field(dd_abrrec, abrrec::su_bel), 5000);
}

TEST_F(ReceiptSave, PriceBasisByServiceTypeAndKind)
{
    struct basis_case {
        const char* type;
        const char* kind;
        std::string basis, list, text;
    };
    const basis_case cases[] = {
        {"LEAKV", "RP", "APO", "RP        ", "Arzneikosten - Bund"},
        {"LEAKV", "AB", "GOÄ"_cp850, "GOA       ", "Gebührenordnung Ärzte - Bund"_cp850},
        {"LEAKV", "ZB", "GOZ", "GOZ       ", "Gebührenordnung Zahnärzte - Bund"_cp850},
        {"LEAKV", "ZE", "MLK", "MLK       ", "Gebührenordnung Zahnärzte - Bund"_cp850},
        // The provider's contract assignment (none here) and partner contract
        // (none: the reference list) decide.
        {"LEAKV", "HM", "HM", "          ", std::string(80, ' ')},
        {"LEAPV", "AB", "AB", "REFER     ", "Referenzpreisliste"},
    };
    for (const basis_case& c : cases) {
        set_text(LEI_TYP_s, c.type);
        on_form();
        set_field(dd_abr, abr::lei_art_s, c.kind);
        set_text(PREIS_LISTE_s, "");
        set_text(BU_LAND_s, "-");
        run(831);
        EXPECT_EQ(field_trimmed(dd_abrp, abrp::grundlage_s), c.basis) << c.type << c.kind;
        EXPECT_EQ(text_of(PREIS_LISTE_s), c.list) << c.type << c.kind;
        EXPECT_EQ(text_of(BU_LAND_s), c.text) << c.type << c.kind;
    }
}

} // namespace

namespace {

using namespace qz4;
using namespace receipt_test;
using namespace wolm::literals;

using LaterMasks = ReceiptEntry;

TEST_F(LaterMasks, EveryHookOfTheReceiptEntryRunsTheRealRoutine)
{
    // The refund mask's kept receipt, the position grid and its price
    // lists, the image, the transport costs and the diagnoses: none is
    // left to the table's notices.
    for (int routine : {146, 581, 589, 590, 591, 833, 906, 907}) {
        EXPECT_FALSE(m15_later_missing(routine)) << routine;
        EXPECT_NE(app_routine_registered(routine), 0) << routine;
    }
}

} // namespace
