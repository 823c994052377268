// The receipt entry's checks: the rates of the service period, the
// invoice date and number, the duplicate invoice, the whole-receipt check
// in its order, and the number a new receipt gets.
#include "tests/app/receipts/receipt_entry_fixture.h"

namespace {

using namespace qz4;
using namespace receipt_test;
using namespace wolm::literals;

using ReceiptChecks = ReceiptEntry;

// Each case rebuilds the aid period, the contract and the person, puts the amounts on the form,
// runs 585 once and then compares both sides. The aid side and the PKV side are judged apart, so a
// failure on one must leave the other's text, rate and amounts as they were.
TEST_F(ReceiptChecks, RatesOfTheServicePeriodAndTheirTexts)
{
    // The form holds eligible amounts of 70,00 (aid) and 60,00 (PKV) on an
    // invoice of 80,00; with booked refunds of 12,00 and 13,00 each side
    // keeps the amount its refund was worked out from, without one the
    // invoice amount is taken.
    struct rates_case {
        const char* what;
        const char* code;       // the family member
        double pkv_end;         // the member's contract: 0 open, -1 none at all
        double aid_rate;
        const char* aid_type;
        bool refunded;
        const char* aid_text, *pkv_text;
        double aid_eligible, pkv_rate, pkv_eligible;
    };
    // With a refund the typed amounts stay, 70 and 60; in "nothing refunded yet" both give way to
    // the invoice's 80. A failed side ends with rate 0, and in "contract ended before" the PKV
    // amount falls from 60 to 0 while the aid side keeps 50 and 70.
    const rates_case cases[] = {
        {"valid contract", "E00", 0, 50, "BEIHI", true, "Beih-Zeitsatz = ok", "PKV-Zeitsatz = ok", 70, 30, 60},
        {"contract ended before", "E00", 20241231, 50, "BEIHI", true, "Beih-Zeitsatz = ok", "PKV-Zeitsatzfehler", 70,
         0, 0},
        {"no contract at all", "E00", -1, 70, "KOERS", true, "KOERS-Zeitsatz = ok", "PKV-Zeitsatzfehler", 70, 0, 0},
        {"aid rate 0", "E00", 0, 0, "BEIHI", true, "Beih-Zeitsatzfehler", "PKV-Zeitsatz = ok", 0, 30, 60},
        {"KOERS rate 0", "E00", 0, 0, "KOERS", true, "KOERS-Zeitsatzfehler", "PKV-Zeitsatz = ok", 0, 30, 60},
        {"nothing refunded yet", "E00", 0, 50, "BEIHI", false, "Beih-Zeitsatz = ok", "PKV-Zeitsatz = ok", 80, 30, 80},
        {"nothing refunded, contract ended", "E00", 20241231, 50, "BEIHI", false, "Beih-Zeitsatz = ok",
         "PKV-Zeitsatzfehler", 80, 0, 0},
    };
    for (const rates_case& c : cases) {
        // The cases share the code E00, so a period left from the case before would still be
        // found: "no contract at all" would get the open contract of the first case.
        erase_all(dd_bhsatz);
        erase_all(dd_pkvzeit);
        aid_period(c.code, 20200101, 0, c.aid_rate, c.aid_type);
        // An end of 0 is an open contract and must be stored too; only -1 leaves the member
        // without one. Hence the test for 0 or more.
        if (c.pkv_end >= 0)
            pkv_period(c.code, 20200101, c.pkv_end, 30);
        person(c.code);
        // The 80,00 is the invoice amount that the cases without a refund expect back as their
        // eligible amount.
        on_form(80.00);
        set_field_number(dd_abr, abr::bhfae_betr, 70.00);
        set_field_number(dd_abr, abr::pvf_betr, 60.00);
        set_field_number(dd_abr, abr::bh_erst, c.refunded ? 12.00 : 0);
        set_field_number(dd_abr, abr::pv_erst, c.refunded ? 13.00 : 0);
        // Emptied so that an "ok" left by the case before can't pass for this one's result.
        set_text(M15_BEIZ_PRUEF_OK_s, "");
        run(585);
        EXPECT_EQ(text_of(M15_BEIZ_PRUEF_OK_s), c.aid_text) << c.what;
        EXPECT_EQ(text_of(M15_PKVZ_PRUEF_OK_s), c.pkv_text) << c.what;
        EXPECT_EQ(field_number(dd_abr, abr::bh_satz), c.aid_rate) << c.what;
        EXPECT_EQ(field_number(dd_abr, abr::bhfae_betr), c.aid_eligible) << c.what;
        // The booked 12,00 survives only beside a rate: "aid rate 0" puts 12 on the form and
        // expects 0 after the run.
        EXPECT_EQ(field_number(dd_abr, abr::bh_erst), c.refunded && c.aid_rate != 0 ? 12 : 0) << c.what;
        EXPECT_EQ(field_number(dd_abr, abr::pv_satz), c.pkv_rate) << c.what;
        EXPECT_EQ(field_number(dd_abr, abr::pvf_betr), c.pkv_eligible) << c.what;
        EXPECT_EQ(field_number(dd_abr, abr::pv_erst), c.refunded && c.pkv_rate != 0 ? 13 : 0) << c.what;
        EXPECT_EQ(field_trimmed(dd_abr, abr::bhe_ber_s), c.code) << c.what;
        EXPECT_EQ(field_trimmed(dd_abr, abr::b_vname_s), "Erna") << c.what;
        // The insurer's number follows from a contract being stored, not from its being valid: the
        // contract ended on 31.12.2024 still gives SUED1 although its rate is refused.
        EXPECT_EQ(field_trimmed(dd_abr, abr::pkv_unr_s), c.pkv_end >= 0 ? "SUED1" : "") << c.what;
        // A rate that fails is reported through the two check texts alone, with no message to the
        // user.
        EXPECT_TRUE(waited().empty()) << c.what;
    }
}

TEST_F(ReceiptChecks, NewReceiptsAreNumberedInTheirInvoiceYear)
{
    struct numbering_case {
        const char* what;
        std::vector<std::pair<double, double>> stored;  // year, number
        double invoice_date;
        double year, number;
    };
    // The year comes from the invoice date and the number from that year's highest. For 10.02.2025
    // the stored 1, 2 and 5 give 6: the gap at 3 is not filled and 2026/1 doesn't count. For
    // 15.12.2024 the 7 of 2024 gives 8, whatever 2025 holds.
    const numbering_case cases[] = {
        {"first of its year", {{2024, 4}}, 20250210, 2025, 1},
        {"highest + 1 across gaps", {{2025, 1}, {2025, 2}, {2025, 5}, {2026, 1}}, 20250210, 2025, 6},
        {"December invoice saved in January", {{2024, 7}, {2025, 3}}, 20241215, 2024, 8},
    };
    for (const numbering_case& c : cases) {
        erase_all(dd_abr);
        // The stored receipts are dated 1 January of their year: 2024 * 10000 + 101 is 20240101.
        for (const auto& [year, number] : c.stored)
            stored(year, number, year * 10000 + 101, 1.00);
        on_form();
        set_field_number(dd_abr, abr::re_dat, c.invoice_date);
        run(828);
        EXPECT_EQ(field_number(dd_abr, abr::bel_kj), c.year) << c.what;
        EXPECT_EQ(field_number(dd_abr, abr::bel_nr), c.number) << c.what;
        // The entry stamp is the test's current day, 03.03.2025, even where the invoice belongs to
        // 2024.
        EXPECT_EQ(field_number(dd_abr, abr::erf_dat), 20250303) << c.what;
        EXPECT_EQ(field_trimmed(dd_abr, abr::re_nr_s), "R-100") << c.what;  // the form's receipt, not a stored one
        // The kept copy of the record must already hold the new number and stamp, so it has to be
        // taken after both are set.
        EXPECT_EQ(text_of(ABR_SATZ_ALT_s), md_record_text(dd_abr)) << c.what;
    }
    // A receipt with its number keeps it and renews its stamp.
    set_field_number(dd_abr, abr::erf_dat, 20200101);
    // The form still holds 2024/8 from the last case of the loop; another last case would change
    // the number expected below.
    run(828);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 8);
    EXPECT_EQ(field_number(dd_abr, abr::erf_dat), 20250303);
}

TEST_F(ReceiptChecks, InvoiceDateIsRequiredNotInTheFutureAndWarnedBeyondThreeYears)
{
    // Read only at the end of the test, as the last number of 2022.
    stored(2022, 4, 20220301, 1.00);
    // The trailing blanks are deliberate: the messages must show the label without them.
    set_text(M15_DATUM_s, "Rechnungsdatum   ");
    struct date_case {
        double date;
        std::vector<std::string> messages;
    };
    // Today is 03.03.2025. The silent 01.01.2022 is more than three years back by days but exactly
    // three by calendar year (2025 - 2022); 30.06.2021 is four by year and is warned.
    const date_case cases[] = {

        {20250304, {"<Rechnungsdatum> größer als Tagesdatum!"_cp850}},
        {20250303, {}},
        {20220101, {}},  // three years off: silent
        {20210630, {"<Rechnungsdatum> <30.06.2021> weicht um mehr als <3> Jahre vom aktuellem Datum ab!"}},
    };
    // An empty date is refused first (the mask keeps the cursor there).
    on_form();
    set_field_number(dd_abr, abr::re_dat, 0);
    run(127);
    // Has to stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(waited().empty());
    EXPECT_EQ(waited().front(), "Bitte <Rechnungsdatum> erfassen!");
    for (const date_case& c : cases) {
        on_form();
        set_field_number(dd_abr, abr::re_dat, c.date);
        run(127);
        EXPECT_EQ(waited(), c.messages) << c.date;
        EXPECT_EQ(field_number(dd_abr, abr::re_dat), c.date);  // a warned date stays
    }
    // The last number of the invoice year for a new receipt.
    on_form();
    // 2022 holds receipt 4, so 4 is expected. The form's R-100 must outlast the look into the
    // stored receipts.
    set_field_number(dd_abr, abr::re_dat, 20220505);
    run(127);
    EXPECT_EQ(LETZT_BELEG_NR, 4);
    EXPECT_EQ(field_trimmed(dd_abr, abr::re_nr_s), "R-100");
    // 2023 has no receipts: the 4 found for 2022 must be replaced by 0, not left standing.
    set_field_number(dd_abr, abr::re_dat, 20230505);
    run(127);
    EXPECT_EQ(LETZT_BELEG_NR, 0);
}

// For kind "RP" the one date typed also becomes start and end of service and the payment date, and
// the date's label changes.
TEST_F(ReceiptChecks, APrescriptionCopiesItsDateAndNeedsNoInvoiceNumber)
{
    on_form();
    set_field(dd_abr, abr::lei_art_s, "RP");
    set_field(dd_abr, abr::re_nr_s, "");
    set_field_number(dd_abr, abr::re_dat, 20250120);
    run(127);
    EXPECT_EQ(field_number(dd_abr, abr::lei_von), 20250120);
    EXPECT_EQ(field_number(dd_abr, abr::lei_bis), 20250120);
    EXPECT_EQ(field_number(dd_abr, abr::re_zah_dat), 20250120);
    EXPECT_EQ(text_of(M15_DATUM_s), "Verordnungsdatum");
    run(130);
    EXPECT_TRUE(waited().empty());
    // The invoice number is still blank from above; only the kind differs, so the refusal now
    // comes from the kind.
    set_field(dd_abr, abr::lei_art_s, "AB");
    run(130);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Rechnungsnummer> fehlt!"});
}

TEST_F(ReceiptChecks, TheSameInvoiceOfTheProviderEmptiesTheEntry)
{
    // Matches the form in both provider (12) and invoice number (R-100), which together make the
    // duplicate.
    store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"},
                   {abr::ler, 12}, {abr::re_nr_s, "R-100"}});
    on_form();
    run(132);
    EXPECT_EQ(waited(), std::vector<std::string>{"Rechnung <R-100> wurde bereits erfasst!"});
    EXPECT_EQ(field_number(dd_abr, abr::ler), 0);
    EXPECT_EQ(field_trimmed(dd_abr, abr::re_nr_s), "");
    EXPECT_EQ(field_trimmed(dd_abr, abr::lei_art_s), "");
    EXPECT_EQ(field_number(dd_abr, abr::re_dat), 0);
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 100);  // the rest of the entry stays
    // The cursor is sent back to the choice of kind, as the kind has been emptied with the rest.
    EXPECT_EQ(nav_request, 1);
    EXPECT_EQ(current_field, m15::kind_button);
    // Another number, letter case, or a receipt being changed: nothing.
    for (const char* number : {"R-101", "r-100"}) {
        // The provider stays 12 here, so "r-100" differs from the stored "R-100": the comparison
        // minds the case of letters.
        on_form();
        set_field(dd_abr, abr::re_nr_s, number);
        run(132);
        EXPECT_TRUE(waited().empty()) << number;
        EXPECT_EQ(field_number(dd_abr, abr::ler), 12) << number;
    }
    // The same matching invoice as in the first run, with only the mode changed.
    on_form();
    set_text(MODUS_s, "Ändern"_cp850);
    run(132);
    EXPECT_TRUE(waited().empty());
}

TEST_F(ReceiptChecks, TheWholeReceiptIsCheckedInItsOrder)
{
    struct order_case {
        const char* what;
        std::vector<std::pair<int, double>> numbers;  // fields set to a number
        std::vector<int> blanks;                      // fields made blank
        std::vector<std::string> messages;
        int stop_field;                               // 0: the check got past its field checks
    };
    // A missing field that is required ends the check, so its message is the last one; a warning
    // lets it go on. "everything missing" therefore reports the prescriber alone, while a missing
    // payment date is followed by the provider's message. With target and invoice number both
    // missing only the target is named, so it is checked first.
    const order_case cases[] = {
        {"everything missing",
         {{abr::verord_id, 0}, {abr::re_zah_dat, 0}, {abr::ler, 0}, {abr::re_zahziel, 0}},
         {abr::abr_faeh_s, abr::re_nr_s},
         {"<Verordner> fehlt!"},
         m15::prescriber_button},
        {"no payment date is a warning", {{abr::re_zah_dat, 0}, {abr::ler, 0}}, {},
         {"<Rechnungszahldatum> fehlt!", "<Leistungserbringer> fehlt!"}, m15::provider_button},
        {"billed receipt is a warning", {{abr::abr_kj, 2025}, {abr::nr, 7}}, {abr::abr_faeh_s},
         {"Abrechnung bereits erledigt mit Abrechnungsnummer = <2025-7>", "<Abrechnungsfähigkeit> fehlt!"_cp850},
         m15::billability_button},
        {"payment target", {{abr::re_zahziel, 0}}, {abr::re_nr_s}, {"<Zahlungsziel> fehlt!"}, m15::payment_target},
        {"invoice number", {}, {abr::re_nr_s}, {"<Rechnungsnummer> fehlt!"}, m15::invoice_number},
    };
    for (const order_case& c : cases) {
        on_form();
        for (const auto& [field, x] : c.numbers)
            set_field_number(dd_abr, field, x);
        for (int field : c.blanks)
            set_field(dd_abr, field, "");
        // Cleared so that the field the check stops at can't be one left by the case before.
        current_field = 0;
        run(138);
        EXPECT_EQ(waited(), c.messages) << c.what;
        if (c.stop_field != 0) {
            EXPECT_EQ(nav_request, 1) << c.what;
            EXPECT_EQ(current_field, c.stop_field) << c.what;
        }
        // The check itself must write no receipt, whether it warned or refused.
        EXPECT_TRUE(receipts().empty()) << c.what;
    }
    // The locks take the prescriber, the provider and the payment date out.
    set_text(C_M5_VERORDN_s, "X");
    set_text(C_M5_LER_s, "X");
    set_text(C_M5_RE_ZAHL_DAT_s, "X");
    // The locks stay set from here on, so this part has to follow the loop, whose cases expect the
    // prescriber's and the provider's messages.
    on_form();
    set_field_number(dd_abr, abr::verord_id, 0);
    set_field_number(dd_abr, abr::ler, 0);
    set_field_number(dd_abr, abr::re_zah_dat, 0);
    // Left blank without a lock: its message proves that the check ran on past the three locked
    // fields.
    set_field(dd_abr, abr::abr_faeh_s, "");
    run(138);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Abrechnungsfähigkeit> fehlt!"_cp850});
}

} // namespace
