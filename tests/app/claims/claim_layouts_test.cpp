// The claim layouts printed into a print file through the layout
// dispatcher: golden texts per layout, and the rules of their field
// routines (which receipts and positions a claim holds, amounts by billing
// kind and claim type, totals, ends of lists).
#include "tests/app/claims/claim_layout_fixture.h"

#include <filesystem>

#include "app/claims/claim_layout_routines.h"
#include "app/frame/report_layout_state.h"

namespace claim_layout_test {
namespace {

using namespace qz4;

// Fills the head variables the receipt list tests share. The claim type stays with the caller: a
// test that wants the rules of a PKV claim sets TYP_s itself. The start key is separate too, so
// receipt_list_key must still be called before each print.
void receipt_list_header()
{
    set_text(office_name_line, "Süd Kranken"_cp850);
    set_text(claim_title, "Antrag auf Erstattung");
    set_text(NAME_s, "Weiß, Jörg"_cp850);
    set_text(person_iban, "DE02120300000000202051");
    set_text(person_bic, "BYLADEM1001");
    set_text(person_account_holder, "Jörg Weiß"_cp850);
}

// Counts lines, not occurrences: a line that holds the text twice adds one. Zero means the text is
// nowhere in the print, which is how the tests check that a receipt or mark is left out.
int count_of(const std::vector<std::string>& lines, const std::string& what)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l.find(what) != std::string::npos ? 1 : 0;
    return n;
}

// The five receipts cover each billing kind once, plus a blocked one. With type PV only A and P
// are claimed with their amounts, while B and C keep their rows but print zeros. The next test
// prints kinds A, P and C without that type, so the two together pin how the claim type changes
// the amounts.
TEST_F(ClaimLayouts, ReceiptListOfAPkvClaim)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50, .pkv = 40});
    claim({.number = 2, .kind = "B", .amount = 20, .aid = 10});
    claim({.number = 3, .kind = "C", .amount = 30, .aid = 15});
    claim({.number = 4, .kind = "P", .amount = 40, .pkv = 40});
    claim({.number = 5, .kind = "A", .amount = 55, .blocked = "X"});
    // This type decides the amounts of the C receipt: here it prints 0,00 with the mark *3, in the
    // aid claim below a C receipt of 30 prints 15,00 and 30,00 without a mark.
    set_text(TYP_s, "PV");
    receipt_list_header();
    receipt_list_key();
    const std::vector<std::string> lines = print(1);
    EXPECT_EQ(lines.size(), 55u);
    expect_golden(lines, "receipt_list_pv");
    // The blocked receipt is missing; B and C are claimed with nothing, C
    // marked; the footer's page total and the claim's total.
    EXPECT_EQ(count_of(lines, "55,00"), 0);
    EXPECT_NE(line_with(lines, "│    2025/2 │").find("│      0,00 │       0,00       │"), std::string::npos);
    EXPECT_NE(line_with(lines, "│    2025/3 │").find("│      0,00 │       0,00  *3   │"), std::string::npos);
    // The aid column holds only receipt 1's 50. The amount column adds receipts 1 and 4, 100 + 40
    // = 140; B, C and the blocked 55 add nothing. As the list has one page, the page total below
    // must show the same figures.
    EXPECT_NE(line_with(lines, "Endsumme").find("│     50,00 │     140,00"), std::string::npos);
    EXPECT_NE(line_with(lines, "Zwischensumme").find("│    50,00 │     140,00"), std::string::npos);
}

// The list has to stop at the end of its own billing. Receipt 4 belongs to the same person but to
// billing 2, receipt 5 to another person, so a check on only one of the two would let one of them
// in.
TEST_F(ClaimLayouts, ReceiptListOfAnAidClaimEndsAtAnotherPerson)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50});
    claim({.number = 2, .kind = "P", .amount = 40, .aid = 0, .pkv = 40});
    claim({.number = 3, .kind = "C", .amount = 30, .aid = 15});
    claim({.number = 4, .kind = "A", .amount = 11, .billing = 2});   // another billing of the person
    claim({.number = 5, .kind = "A", .amount = 12, .person = 2});    // another person's receipt
    receipt_list_header();
    receipt_list_key();
    const std::vector<std::string> lines = print(1);
    EXPECT_NE(line_with(lines, "│    2025/2 │").find("│      0,00 │       0,00       │"), std::string::npos);
    EXPECT_NE(line_with(lines, "│    2025/3 │").find("│     15,00 │      30,00       │"), std::string::npos);
    EXPECT_EQ(count_of(lines, "*3   │"), 0);
    EXPECT_EQ(line_with(lines, "│    2025/4 │"), "<none>");
    EXPECT_EQ(line_with(lines, "│       5   │"), "<none>");
    // The P receipt counts as one of the three although it is printed with zeros, so the count
    // follows the printed rows and not the claimed amounts.
    EXPECT_NE(line_with(lines, "Anzahl").find("Anzahl          3"), std::string::npos);
    // Receipts 1 and 3 make up the totals: aid 50 + 15 = 65 and amounts 100 + 30 = 130. The P
    // receipt's 40 is left out of both.
    EXPECT_NE(line_with(lines, "Endsumme").find("│     65,00 │     130,00"), std::string::npos);
}

TEST_F(ClaimLayouts, ATwoPageReceiptListRepeatsItsHeadAndTotalsEachPage)
{
    // Equal amounts let each total be traced back to a number of receipts: n receipts give 5n of
    // aid and 10n of amount.
    for (int n = 1; n <= 45; ++n)
        claim({.number = static_cast<double>(n), .kind = "A", .amount = 10, .aid = 5});
    receipt_list_header();
    receipt_list_key();
    const std::vector<std::string> lines = print(1);
    // Two full pages of 55 lines, so index 55 is the first line of page 2 and line k of the head
    // stands again at 55 + k.
    ASSERT_EQ(lines.size(), 110u);
    // The second page starts with the form feed of its page number, then
    // the head with the payer's address.
    EXPECT_EQ(lines[55].substr(0, 1), "\f");
    EXPECT_NE(lines[55].find("Seite   2"), std::string::npos);
    EXPECT_NE(lines[56].find("Praxisweg 1"), std::string::npos) << "the payer's street, not a provider's";
    EXPECT_EQ(lines[56], lines[1]);
    for (int k = 2; k <= 12; ++k)
        EXPECT_EQ(lines[55 + k], lines[k]) << k;
    // Page 1 holds 37 receipts: its footer shows their total; the end
    // section shows the total of all 45.
    EXPECT_NE(lines[50].find("Zwischensumme                     │   185,00 │     370,00"), std::string::npos) << lines[50];
    // The page total covers 37 receipts, 37 x 5 = 185 and 37 x 10 = 370. The claim's total must
    // run on over the page break: 45 x 5 = 225 and 45 x 10 = 450.
    EXPECT_NE(line_with(lines, "Endsumme").find("│    225,00 │     450,00"), std::string::npos);
    EXPECT_NE(line_with(lines, "Anzahl").find("Anzahl         45"), std::string::npos);
    // A second list in the same run prints the same.
    receipt_list_key();
    // Page number, count and both totals must start afresh for this to hold; anything carried over
    // from the first print would change the text. The key is set again first because printing
    // moves through the receipts.
    EXPECT_EQ(print(1), lines);
}

// The column has room for 99.999,99 at most. An amount of 123.456,78 must turn into asterisks,
// since cutting off the leading digit would leave 23.456,78, a believable but wrong amount.
TEST_F(ClaimLayouts, AnAmountTooWideForItsColumnShowsTheOverflowMark)
{
    claim({.number = 1, .kind = "A", .amount = 123456.78, .aid = 123456.78});
    receipt_list_header();
    receipt_list_key();
    const std::string row = line_with(print(1), "│    2025/1 │");
    EXPECT_EQ(row.find("23.456,78"), std::string::npos) << row;
    EXPECT_NE(row.find("│ **.***,** │  **.***,**       │"), std::string::npos) << row;
}

// Sets up what both letters print from: two receipts of one billing, the person with an address,
// the office and the finished letter lines. The record key is set last, after the receipts are
// stored, so that it is what the letters find.
class CoverLetters : public ClaimLayouts {
protected:
    void SetUp() override
    {
        ClaimLayouts::SetUp();
        claim({.number = 1, .kind = "A", .amount = 100});
        claim({.number = 2, .kind = "A", .amount = 20});
        person_with_address();
        set_text(NAME_s, "Jörg Weiß"_cp850);
        set_text(office_name, "Landesamt für Besoldung"_cp850);
        set_text(office_first_name, "Beihilfestelle");
        set_text(office_street, "Amtsplatz 2");
        // The number itself cannot hold the leading zero of 01067; the print has to restore it,
        // which the postcode checks below rely on.
        office_postcode = 1067;
        set_text(office_town, "Dresden");
        set_text(person_egk_no, "A123456789");
        set_text(letter_person_line, "Beihilfeantrag für Jörg Weiß"_cp850);
        set_text(letter_year_line, "Abrechnungsjahr 2025");
        set_text(letter_number_line, "Abrechnung Nr. 1");
        set_text(letter_sum_line, "Summe 120,00 €"_cp850);
        // These lines are emptied explicitly, so the golden texts do not depend on what the
        // variables held before.
        set_text(letter_extra_line1, "");
        set_text(letter_bank_line, "");
        set_text(letter_extra_line2, "");
        // The caller's START on key 4 leaves the key of key 1 set.
        app_init_record(dd_abr);
        set_field(dd_abr, abr::kz_s, "*");
        set_field_number(dd_abr, abr::qz4_nr, 1);
        set_field(dd_abr, abr::bhe_ber_s, "000");
        // The partner record starts empty, so insurer data in it later can only come from a read.
        app_init_record(dd_part);
    }
};

TEST_F(CoverLetters, EachPrintsOnePageWithItsAddresseesPostcode)
{
    const std::vector<std::string> aid = print(2);
    EXPECT_EQ(aid.size(), 60u);
    expect_golden(aid, "letter_aid_office");
    EXPECT_NE(line_with(aid, "Amtsplatz 2").find("Amtsplatz 2"), std::string::npos);
    // The line break and the nine blanks tie the match to the address block. Without them the
    // sender's line, which also ends in 01067 Dresden, would satisfy the check.
    EXPECT_NE(printed_text(aid).find("\n         01067 Dresden   "), std::string::npos);
    EXPECT_NE(line_with(aid, "Jörg Weiß, Elbweg 3").find("Jörg Weiß, Elbweg 3, 01067 Dresden"), std::string::npos);

    const std::vector<std::string> pkv = print(3);
    EXPECT_EQ(pkv.size(), 60u);
    expect_golden(pkv, "letter_pkv");
    // Both letters keep the postcode's leading zero.
    EXPECT_NE(printed_text(pkv).find("\n         01067 Dresden   "), std::string::npos);
}

// Follows the chain of look-ups a letter leaves behind: routine 807 on the receipts reads the
// person, and routine 890 on the person reads the insurer. They outlive the print, so whoever
// prints a letter must remove both before reading receipts for another purpose.
TEST_F(CoverLetters, TheLettersLookUpPersonAndInsurerUntilTheCallerRemovesThem)
{
    print(2);
    EXPECT_EQ(app_event_routine(dd_abr), 807);
    // A read of a receipt reads its person; from then on a read of the
    // person reads the person's insurer.
    set_field(dd_bempf, bempf::str_s, "changed");
    app_init_record(dd_part);
    set_field_number(dd_abr, abr::bel_kj, 2025);
    set_field_number(dd_abr, abr::bel_nr, 2);
    ASSERT_TRUE(md_read(dd_abr));
    EXPECT_EQ(field_trimmed(dd_bempf, bempf::str_s), "Elbweg 3");
    EXPECT_EQ(app_event_routine(dd_bempf), 890);
    // The insurer is reached by reading the person directly; the partner record was emptied above,
    // so id 5 proves that this second look-up ran.
    ASSERT_TRUE(md_read(dd_bempf));
    EXPECT_EQ(field_number(dd_part, part::id), 5);
    EXPECT_EQ(field_trimmed(dd_part, part::name_s), "Süd Kranken"_cp850);
    // Removed by the caller, a read of a receipt reads nothing else.
    app_clear_event(dd_abr);
    app_clear_event(dd_bempf);
    set_field(dd_bempf, bempf::str_s, "changed");
    // The same receipt is read by the same key as before, so the only difference is the missing
    // look-up.
    ASSERT_TRUE(md_read(dd_abr));
    EXPECT_EQ(field_trimmed(dd_bempf, bempf::str_s), "changed");
}

// The rates and the refunds are chosen so that the expected and the refunded sums differ on the
// PKV side. The receipt of billing 2 must not enter any of the sums.
TEST_F(ClaimLayouts, ControlSheetSumsByBillingKind)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50, .pkv = 40, .aid_rate = 50, .pkv_rate = 50});
    claim({.number = 2, .kind = "C", .amount = 40, .aid = 20, .aid_rate = 50, .pkv_rate = 0});
    claim({.number = 3, .kind = "P", .amount = 60, .pkv = 60, .aid_rate = 0, .pkv_rate = 100, .service = "BF"});
    claim({.number = 4, .kind = "A", .amount = 99, .billing = 2});
    set_text(NAME_s, "Jörg Weiß"_cp850);
    // The totals start at zero, so the exact values checked below come from this one print.
    for (double* sum : {&sheet_sum_aid, &sheet_sum_pkv, &sheet_direct_sum, &sheet_expected_aid, &sheet_expected_pkv,
                        &sheet_refund_aid, &sheet_refund_pkv})
        *sum = 0;
    set_text(transport_note_flag, "");
    set_text(mail_note_line, "");
    set_text(upload_note_line, "");
    receipt_list_key();
    const std::vector<std::string> lines = print(4);
    EXPECT_EQ(lines.size(), 64u);
    expect_golden(lines, "control_sheet");
    // Each receipt names its provider, read from the partner record (the
    // receipts hold no copy of the name).
    for (const char* row : {"│2025│         1│", "│2025│         2│", "│2025│         3│"})
        EXPECT_NE(line_with(lines, row).find("│Roth                           │"), std::string::npos) << row;
    // The aid sum takes A and C, 100 + 40 = 140, and the PKV sum takes all three, 100 + 40 + 60 =
    // 200. The direct sum is the C receipt's 40 alone.
    EXPECT_EQ(sheet_sum_aid, 140);
    EXPECT_EQ(sheet_sum_pkv, 200);
    EXPECT_EQ(sheet_direct_sum, 40);
    // Expected sums follow the rates: aid 100 x 50 % + 40 x 50 % = 70, PKV 100 x 50 % + 60 x 100 %
    // = 110. Refunds add the stored amounts instead: aid 50 + 20 = 70, PKV 40 + 60 = 100.
    EXPECT_EQ(sheet_expected_aid, 70);
    EXPECT_EQ(sheet_expected_pkv, 110);
    EXPECT_EQ(sheet_refund_aid, 70);
    EXPECT_EQ(sheet_refund_pkv, 100);
    // An aid claim would mark the transport receipt; this one is none.
    EXPECT_EQ(text_of(transport_note_flag), "X");
}

TEST_F(ClaimLayouts, TransportAnnexEndsAtAnotherBilling)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    claim({.number = 3, .kind = "A", .amount = 36, .service = "BF"});
    // Four blocks of different letters, 200 characters in all, show where the remark is split:
    // three lines of 60 are printed and the last 20 characters are dropped.
    const std::string remark = std::string(60, 'a') + std::string(60, 'b') + std::string(60, 'c') + std::string(20, 'd');
    store(dd_abrbf, {{abrbf::bnr, 3}, {abrbf::bel_kj, 2025}, {abrbf::datum, 20250112}, {abrbf::ort_von_s, "Dresden"},
                     {abrbf::ort_nach_s, "Leipzig"}, {abrbf::grund, 14}, {abrbf::bf_mittel, 0},
                     {abrbf::km_verguet, 0.3}, {abrbf::km_entf, 120}, {abrbf::unterbr, 0}, {abrbf::gesamt, 36},
                     {abrbf::bezug_bnr, 1}, {abrbf::abrec_kj, 2025}, {abrbf::abrec_nr, 1}, {abrbf::anz_streck, 2},
                     {abrbf::bemerk_s, remark}});
    // This transport belongs to billing 2 of the same year, so the annex has to end before it; its
    // town Pirna is the sign looked for in the print.
    store(dd_abrbf, {{abrbf::bnr, 9}, {abrbf::bel_kj, 2025}, {abrbf::datum, 20250220}, {abrbf::ort_von_s, "Pirna"},
                     {abrbf::grund, 1}, {abrbf::bf_mittel, 2}, {abrbf::abrec_kj, 2025}, {abrbf::abrec_nr, 2}});
    set_text(NAME_s, "Jörg Weiß"_cp850);
    set_text(claim_title, "Beihilfeantrag");
    app_init_record(dd_abrbf);
    // Year and billing number are the start of the annex; the rest of the record is emptied first
    // so that nothing from the stored transports narrows the search.
    set_field_number(dd_abrbf, abrbf::abrec_kj, 2025);
    set_field_number(dd_abrbf, abrbf::abrec_nr, 1);
    const std::vector<std::string> lines = print(5);
    EXPECT_EQ(lines.size(), 55u);
    expect_golden(lines, "transport_annex");
    EXPECT_EQ(line_with(lines, "Pirna"), "<none>");
    EXPECT_EQ(count_of(lines, "Beleg Hauptleistg"), 1);
    EXPECT_EQ(text_of(transport_reason_line), "");
    EXPECT_EQ(text_of(transport_means_line), "");
    EXPECT_EQ(count_of(lines, std::string(60, 'c')), 1);
    EXPECT_EQ(line_with(lines, "dddd"), "<none>");
    // Codes with a text return it, while reason 14 and means 0 return an empty one. The first
    // transport uses just these two codes, which is why both lines were expected empty above.
    EXPECT_EQ(std::string(transport_reason_text(1)), "Fahrt zur stationären Krankenhausbehandlung"_cp850);
    EXPECT_EQ(std::string(transport_means_text(3)), "Öffentliches Verkehrsmittel"_cp850);
    EXPECT_EQ(std::string(transport_reason_text(14)), "");
    EXPECT_EQ(std::string(transport_means_text(0)), "");
}

TEST_F(ClaimLayouts, PositionListSumsEachReceiptAndLeavesOutBalancing)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    claim({.number = 2, .kind = "B", .amount = 40});
    billed_position(2025, 1, 1, 60);
    billed_position(2025, 1, 2, 40);
    // The balancing position is left out of the rows, the count and the sums: three of the four
    // positions are printed, and the claim's total is 60 + 40 + 40 = 140, not 145.
    billed_position(2025, 1, 3, 5, "Diff-Ausgl");
    billed_position(2025, 2, 1, 40);
    position_list_key();
    layout_state.positions_printed = 0;
    const std::vector<std::string> lines = print(6);
    expect_golden(lines, "position_list");
    EXPECT_EQ(layout_state.positions_printed, 3);
    EXPECT_EQ(count_of(lines, "Diff-Ausgl"), 0);
    EXPECT_EQ(count_of(lines, "Summe Rechnungsbeleg"), 2);
    EXPECT_NE(line_with(lines, "Summe Abrechnung").find("140,00"), std::string::npos);
}

// Grouping by the number alone would join the two receipts 5 into one sum of 30, and grouping by
// the last four digits would join 10005 and 20005 into 70. Four separate sums, in this order, rule
// out both.
TEST_F(ClaimLayouts, PositionsGroupByReceiptYearAndNumber)
{
    // 2024/5 and 2025/5 follow each other, as do 10005 and 20005.
    claim({.number = 5, .kind = "A", .amount = 10, .year = 2024});
    claim({.number = 5, .kind = "A", .amount = 20});
    claim({.number = 10005, .kind = "A", .amount = 30});
    claim({.number = 20005, .kind = "A", .amount = 40});
    billed_position(2024, 5, 1, 10);
    billed_position(2025, 5, 1, 20);
    billed_position(2025, 10005, 1, 30);
    billed_position(2025, 20005, 1, 40);
    position_list_key();
    const std::vector<std::string> lines = print(6);
    std::vector<std::string> sums;
    for (const std::string& l : lines)
        if (l.find("Summe Rechnungsbeleg") != std::string::npos)
            sums.push_back(l.substr(l.find("Summe Rechnungsbeleg")));
    const std::vector<std::string> expected = {
        "Summe Rechnungsbeleg                10,00", "Summe Rechnungsbeleg                20,00",
        "Summe Rechnungsbeleg                30,00", "Summe Rechnungsbeleg                40,00"};
    EXPECT_EQ(sums, expected);
    // A number above 9999 is never shown as its last four digits.
    EXPECT_EQ(count_of(lines, "│   5 │"), 2);
    EXPECT_EQ(count_of(lines, "│**** │"), 2) << printed_text(lines);
    EXPECT_EQ(count_of(lines, "0005"), 0);
}

TEST_F(ClaimLayouts, APositionListOfSeveralPagesShowsThePayerOnEach)
{
    claim({.number = 1, .kind = "A", .amount = 300});
    for (int pos = 1; pos <= 30; ++pos)
        billed_position(2025, 1, pos, 10);
    position_list_key();
    const std::vector<std::string> lines = print(6);
    int pages = 0;
    // The bound keeps k + 3 inside the print, as the payer's street and town are looked for two
    // and three lines below each page number.
    for (std::size_t k = 0; k + 3 < lines.size(); ++k)
        if (lines[k].find("Seite") != std::string::npos) {
            ++pages;
            EXPECT_NE(lines[k + 2].find("Amtsplatz 2"), std::string::npos) << lines[k + 2];
            EXPECT_NE(lines[k + 3].find("70173 Stuttgart"), std::string::npos) << lines[k + 3];
        }
    EXPECT_EQ(pages, 2);
    EXPECT_NE(line_with(lines, "Summe Abrechnung").find("300,00"), std::string::npos);
}

// The look-ups a cover letter installs read, with each receipt a list
// reads, its person and then the person's insurer into the variables a
// page head prints from: the receipt list's and the position list's heads
// still show the payer as the list found it when it started, on every page.
TEST_F(ClaimLayouts, APageHeadShowsThePayerAsTheListStartedWith)
{
    person_with_address();
    for (int n = 1; n <= 45; ++n)
        claim({.number = static_cast<double>(n), .kind = "A", .amount = 10, .aid = 5});
    for (int pos = 1; pos <= 30; ++pos)
        billed_position(2025, 1, pos, 10);
    // position_list_key runs for both layouts because the payer at Amtsplatz 2 checked below comes
    // with it; the receipt list then needs its own start key on top.
    for (int layout : {1, 6}) {
        receipt_list_header();
        position_list_key();
        if (layout == 1)
            receipt_list_key();
        // Stands in for a letter printed earlier: it installs the look-up on receipts, and the
        // first receipt read then installs the one on persons. Both are removed after each print,
        // so the next layout starts without them.
        app_bind_event(dd_abr, 807);
        const std::vector<std::string> lines = print(layout);
        app_clear_event(dd_abr);
        app_clear_event(dd_bempf);
        // Without this check the test could pass for nothing: it shows that the look-ups did
        // overwrite the partner record during the print, while the heads kept the payer.
        EXPECT_EQ(field_trimmed(dd_part, part::name_s), "Süd Kranken"_cp850) << "the insurer was read meanwhile";
        int pages = 0;
        for (std::size_t k = 0; k + 3 < lines.size(); ++k)
            if (lines[k].find("Seite") != std::string::npos) {
                ++pages;
                // Three lines are joined because the address starts one line below the page number
                // in the receipt list and two lines below it in the position list.
                const std::string head = lines[k + 1] + lines[k + 2] + lines[k + 3];
                EXPECT_NE(head.find("Amtsplatz 2"), std::string::npos) << layout << " page " << pages << head;
                EXPECT_NE(head.find("70173 Stuttgart"), std::string::npos) << layout << " page " << pages << head;
            }
        EXPECT_EQ(pages, 2) << layout;
    }
}

// Numbers just below and just above the valid range 1 to 6 return 1 and create no print file. The
// old file is removed before each call, so one found afterwards could only be new.
TEST_F(ClaimLayouts, NumbersOutsideTheSixPrintNothing)
{
    // Recognisable values for the caller's mask state; the checks at the end compare them after
    // the refused calls and one real print.
    nav_request = 0;
    current_mask = 47;
    current_field = 3;
    for (int n : {0, 7}) {
        std::filesystem::remove(print_file);
        EXPECT_EQ(app_layout_dispatch(n, 0), 1);
        EXPECT_FALSE(std::filesystem::exists(print_file)) << n;
    }
    // A layout whose routines answer leaves the caller's mask as it was.
    claim({.number = 1, .kind = "A", .amount = 10});
    receipt_list_header();
    receipt_list_key();
    print(1);
    EXPECT_EQ(nav_request, 0);
    EXPECT_EQ(current_mask, 47);
    EXPECT_EQ(current_field, 3);
}

// The amounts are chosen so that each total has only one possible make-up. Aid takes A, B, C and
// X, 100 + 20 + 30 + 5 = 155; PKV takes A, P and X, 100 + 40 + 5 = 145. The 1000 of billing 2
// would stand out at once.
TEST_F(ClaimLayouts, ClaimTotalsByBillingKind)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    claim({.number = 2, .kind = "B", .amount = 20});
    claim({.number = 3, .kind = "C", .amount = 30});
    claim({.number = 4, .kind = "P", .amount = 40});
    claim({.number = 5, .kind = "X", .amount = 5});
    claim({.number = 6, .kind = "A", .amount = 1000, .billing = 2});
    receipt_list_key();
    app_dispatch(682);
    EXPECT_EQ(claim_sum_aid, 155);
    EXPECT_EQ(claim_sum_pkv, 145);
}

} // namespace
} // namespace claim_layout_test
