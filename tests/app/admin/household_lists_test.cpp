// The household scan of the navigator with its counters and lists: which
// receipts count (the year before last on; unpaid; a refund missing), of
// every family member in the order family code, invoice date, never of the
// next household; the rows, the closing row and the messages of the lists;
// the F8 list, which puts back what was current when it is left.
#include "tests/app/admin/navigator_fixture.h"

#include <string>
#include <vector>

#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/receipts/m37_scan.h"
#include "mask/lst_array_state.h"
#include "mask/lst_globals.h"
#include "tests/app/record_reads.h"

namespace {

using namespace qz4;
using namespace navigator_test;
using namespace wolm::literals;

struct receipt_spec {
    double number;
    double household;
    const char* code;
    double date;
    double amount;
    double paid = 0;
    double aid = 0;
    double pkv = 0;
};

void receipt(const receipt_spec& r, const char* first = "", double provider = 0)
{
    store(dd_abr, {{abr::bel_kj, static_cast<int>(r.date) / 10000},
                   {abr::bel_nr, r.number},
                   {abr::qz4_nr, r.household},
                   {abr::bhe_ber_s, r.code},
                   {abr::b_vname_s, first},
                   {abr::re_dat, r.date},
                   {abr::re_netto, r.amount},
                   {abr::re_zah_dat, r.paid},
                   {abr::bh_erst, r.aid},
                   {abr::pv_erst, r.pkv},
                   {abr::ler, provider}});
}

std::vector<std::string> rows()
{
    std::vector<std::string> out;
    for (int n = 1; n <= static_cast<int>(shared_list_count); ++n)
        out.push_back(md_list_row(n));
    return out;
}

// The numbers of the receipts a list showed, in its order.
std::vector<std::string> listed_numbers()
{
    std::vector<std::string> out;
    for (int n = 1; n < static_cast<int>(shared_list_count); ++n)
        out.push_back(md_cell(md_list_row(n), 2));
    return out;
}

class HouseholdLists : public Navigator {
protected:
    // Routine r with its list left by ESC; the list window's title.
    std::string list_left(int routine)
    {
        std::string title = "<no list>";
        own_mask_test::steps = {[&title] {
            if (wolm::lst_array_active)
                title = wolm::lst_array_active->title;
            keys({wolm::key_escape});
        }};
        own_mask_test::next_step = 0;
        app_dispatch(routine);
        return title;
    }
};

TEST(HouseholdRule, WhichReceiptsCount)
{
    constexpr int y = 2023;  // the year before last of 2025
    const struct {
        household_kind kind;
        double date, paid, aid, pkv;
        bool counts;
    } cases[] = {
        {household_kind::open_receipts, 20230101, 0, 0, 0, true},
        {household_kind::open_receipts, 20221231, 0, 0, 0, false},
        {household_kind::open_refunds, 20221231, 0, 0, 0, false},
        {household_kind::open_receipts, 20250301, 0, 10, 20, true},    // unpaid, both refunds in
        {household_kind::open_refunds, 20250301, 0, 10, 20, false},
        {household_kind::open_receipts, 20250301, 20250305, 10, 0, false},  // paid, no PKV refund
        {household_kind::open_refunds, 20250301, 20250305, 10, 0, true},
        {household_kind::open_refunds, 20250301, 20250305, 0, 20, true},
        {household_kind::open_refunds, 20250301, 20250305, 10, 20, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(household_receipt_counts(c.kind, c.date, c.paid, c.aid, c.pkv, y), c.counts)
            << c.date << " " << c.paid << " " << c.aid << " " << c.pkv;
}

TEST(HouseholdRule, AmountsAndClosingRow)
{
    const struct {
        double x;
        const char* text;
    } amounts[] = {{123.45, "    123,45"}, {1234.56, "  1.234,56"}, {0, "      0,00"}, {-10.5, "    -10,50"},
                   {1234567.89, "1.234.567,89"}};
    for (const auto& a : amounts)
        EXPECT_EQ(household_amount(a.x, std::string(a.text).size() == 12 ? 12 : 10), a.text) << a.x;
    EXPECT_EQ(household_total_row(3, 175.5), ";;Anzahl;3;;Summe;      175,50;");
}

TEST_F(HouseholdLists, CountersTakeEveryMemberFromTheYearBeforeLastAndNeverTheNextHousehold)
{
    person(1, "000", "Weiß"_cp850, "Jörg"_cp850);
    receipt({1, 1, "000", 20230101, 100.00});                    // counts: 01.01. of the year before last
    receipt({2, 1, "000", 20221231, 999.00});                    // too old, whatever its state
    receipt({3, 1, "E00", 20240610, 50.00});                     // the spouse's
    receipt({4, 1, "K01", 20250105, 25.50, 0, 10.00, 15.50});    // unpaid, both refunds in
    receipt({5, 1, "K01", 20250106, 80.00, 20250110, 40.00, 0}); // paid, the PKV refund missing
    receipt({6, 2, "000", 20250101, 7.00});                      // the next household
    current_person(1, "000");
    KJ = 0;
    app_dispatch(702);
    app_dispatch(703);
    EXPECT_EQ(M37_B_ANZ, 3);
    EXPECT_DOUBLE_EQ(M37_B_SU, 175.50);
    EXPECT_EQ(M37_E_ANZ, 3);  // 1, 3 and 5
    EXPECT_DOUBLE_EQ(M37_E_SU, 230.00);
    EXPECT_EQ(KJ, 2023);

    // The lists in the order family code, invoice date.
    list_left(311);
    EXPECT_EQ(listed_numbers(), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(rows().back(), ";;Anzahl;3;;Summe;      175,50;");
    list_left(312);
    EXPECT_EQ(listed_numbers(), (std::vector<std::string>{"1", "3", "5"}));
}

// Thirty years of receipts cost the counters no more than the last three:
// each member's scan starts at the year before last.
TEST_F(HouseholdLists, CountersReadOnlyTheYearsTheyCount)
{
    person(1, "000", "Weiß"_cp850, "Jörg"_cp850);
    double number = 1;
    for (const char* code : {"000", "E00", "K01"})
        for (int year = 1995; year <= 2022; ++year)
            for (int month : {3, 9})
                receipt({number++, 1, code, year * 10000.0 + month * 100 + 1, 10.00});  // old and unpaid
    receipt({number++, 1, "E00", 20230301, 20.00});
    receipt({number++, 1, "K01", 20250105, 30.00});
    receipt({number++, 2, "000", 20250101, 7.00});  // the next household
    current_person(1, "000");
    int abr_reads = 0;
    {
        const record_reads::counting counting;
        app_dispatch(702);
        abr_reads = record_reads::reads[dd_abr];
    }
    EXPECT_EQ(M37_B_ANZ, 2);
    EXPECT_DOUBLE_EQ(M37_B_SU, 50.00);
    // Per member its first receipt and a new start at the reference year,
    // then the two counted receipts and the next household's.
    EXPECT_LE(abr_reads, 10) << "of " << number - 1 << " receipts";
}

TEST_F(HouseholdLists, RowsShowAmountsDatesAndTheProviderUnderTheirTitle)
{
    person(1, "000", "Weiß"_cp850, "Jörg"_cp850);
    store(dd_part, {{part::id, 4}, {part::name_s, "Dr. Roth  "}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1234567890.0}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"},
                   {abr::b_vname_s, "Erna  "}, {abr::re_dat, 20240305}, {abr::re_zahziel, 20240405},
                   {abr::re_netto, 1234.56}, {abr::bh_erst, 1000.00}, {abr::pv_erst, 300.00}, {abr::ler, 4},
                   {abr::lei_art_s, "AR"}, {abr::abr_kj, 2024}, {abr::nr, 17}});
    receipt({2, 1, "K01", 20250107, 123.45}, "Kurt", 99);  // a provider missing in PART
    current_person(1, "000");
    EXPECT_EQ(list_left(311), "Offene Rechnungen für: 1-Weiß"_cp850);
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "2024;1234567890;2024;17;E00;Erna;  1.234,56;  1.000,00;    300,00;    -65,44;05.04.2024;"
                          "05.03.2024;Dr. Roth;AR   ",
                          "2025;2;0;0;K01;Kurt;    123,45;      0,00;      0,00;    123,45;00.00.00;07.01.2025;;     ",
                          ";;Anzahl;2;;Summe;    1.358,01;"}));
    EXPECT_EQ(list_left(312), "Offene Erstattungen für: 1-Weiß"_cp850);
    EXPECT_EQ(shared_list_count, 2);  // the refunds of the first are recorded
    EXPECT_TRUE(shown().empty());
}

TEST_F(HouseholdLists, HouseholdAboveEveryReceiptHasNoListAndCountersZero)
{
    person(1, "000", "Eins", "A");
    person(3, "000", "Drei", "C");
    receipt({1, 1, "000", 20250101, 10.00});
    receipt({2, 2, "000", 20250101, 20.00});
    current_person(1, "000");
    app_dispatch(702);
    app_dispatch(703);
    list_left(311);
    EXPECT_EQ(M37_B_ANZ, 1);

    current_person(3, "000");
    EXPECT_EQ(list_left(311), "<no list>");
    EXPECT_EQ(list_left(312), "<no list>");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Keine offenen Belege vorhanden!",
                                                 "Keine offenen Erstattungen gefunden!"}));
    app_dispatch(702);
    app_dispatch(703);
    EXPECT_EQ(M37_B_ANZ, 0);
    EXPECT_EQ(M37_B_SU, 0);
    EXPECT_EQ(M37_E_ANZ, 0);
    EXPECT_EQ(M37_E_SU, 0);
    EXPECT_EQ(keys_left(), 0);
}

TEST_F(HouseholdLists, HouseholdWithOnlyOldReceiptsListsTheClosingRowAlone)
{
    person(1, "000", "Alt", "A");
    receipt({1, 1, "000", 20221231, 10.00});
    receipt({2, 1, "E00", 20210101, 20.00, 0, 0, 0});
    current_person(1, "000");
    list_left(311);
    EXPECT_EQ(rows(), std::vector<std::string>{";;Anzahl;0;;Summe;        0,00;"});
    list_left(312);
    EXPECT_EQ(rows(), std::vector<std::string>{";;Anzahl;0;;Summe;        0,00;"});
    EXPECT_TRUE(shown().empty());
}

class HouseholdReceipts : public HouseholdLists {
protected:
    void SetUp() override
    {
        HouseholdLists::SetUp();
        person(1, "000", "Weiß"_cp850, "Jörg"_cp850);
        person(1, "E00", "Weiß"_cp850, "Erna");
        person(1, "K01", "Weiß"_cp850, "Kurt");
        receipt({11, 1, "E00", 20250102, 40.00}, "anders");
        receipt({12, 1, "K01", 20250103, 60.00}, "anders");
        receipt({13, 1, "K01", 20250104, 70.00, 20250110});  // paid
    }
    // The receipt and the person the mask holds while F8 is pressed.
    static void current_state()
    {
        current_person(1, "E00");
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"}, {abr::b_name_s, "Weiß"_cp850},
                      {abr::b_vname_s, "Erna"}, {abr::lei_typ_s, "KV"}});
    }
};

// Return on a row: a stand-in for the receipt entry's routines, which take
// the row's receipt and show it.
int taken = 0;
int take_row()
{
    household_choice.m37_row_chosen = 1;
    wolm::list_command = 2;
    return 1;
}
int show_taken()
{
    ++taken;
    return 1;
}

TEST_F(HouseholdReceipts, F8ListShowsTheUnpaidReceiptsWithTheirPersonsFirstNames)
{
    current_state();
    list_left(709);
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "2025;11;0;0;E00;Erna;     40,00;      0,00;      0,00;     40,00;00.00.00;02.01.2025;",
                          "2025;12;0;0;K01;Kurt;     60,00;      0,00;      0,00;     60,00;00.00.00;03.01.2025;",
                          ";;Anzahl;2;;Summe;      100,00;"}));
}

TEST_F(HouseholdReceipts, LeftWithoutAChoiceTheF8ListPutsBackReceiptAndPersonAndLeavesNoEventBound)
{
    current_state();
    const std::string receipt_before = md_record_text(dd_abr);
    const std::string person_before = md_record_text(dd_bempf);
    app_bind_event(93, 706);
    app_bind_event(2, 705);
    // A writer of another file left its record in the shared record text.
    set_text(saved_record_text, md_record_text(dd_part));
    list_left(709);
    EXPECT_EQ(md_record_text(dd_abr), receipt_before);
    EXPECT_EQ(md_record_text(dd_bempf), person_before);
    for (int event : {2, 93, 137})
        EXPECT_EQ(app_event_routine(event), 0) << event;

    // With no receipt in the household at all: no list, nothing changed.
    person(5, "000", "Fünf"_cp850, "F");
    current_person(5, "000");
    const std::string other = md_record_text(dd_bempf);
    EXPECT_EQ(list_left(709), "<no list>");
    EXPECT_EQ(md_record_text(dd_bempf), other);
    EXPECT_TRUE(shown().empty());
}

TEST_F(HouseholdReceipts, ReturnOnARowHandsTheReceiptToTheReceiptEntry)
{
    app_register_routine(874, &take_row);
    app_register_routine(875, &show_taken);
    current_state();
    taken = 0;
    own_mask_test::steps = {[] {
        EXPECT_EQ(app_event_routine(137), 874);
        keys({wolm::key_down, wolm::key_return});
    }};
    app_dispatch(709);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(app_event_routine(137), 0);
    EXPECT_EQ(app_event_routine(93), 0);
    EXPECT_EQ(app_event_routine(2), 0);
}

TEST_F(HouseholdReceipts, F8WithoutAHouseholdAsksForOne)
{
    app_init_record(dd_bempf);
    current_field = 11;
    app_dispatch(709);
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte zunächst eine Anspruchsträger auswählen!"_cp850});
    EXPECT_EQ(current_mask, m37_index);
    EXPECT_EQ(current_field, m37::main_button);
    EXPECT_EQ(nav_request, 1);
}

} // namespace
