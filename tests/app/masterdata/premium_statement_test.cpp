// The premium statement: the month arithmetic as a table of cases worked
// out by hand, the month, total and period rows as the lists show them,
// and the walk over a household's contracts and assignments in real files
// (a contract begun before the year with a later one inside it, a
// household whose entitled person has no contract, the refund filter, the
// messages of M35 and of the export's statement, the list's bound), and
// the export's yearly premium blocks written to channel 1.
#include "tests/app/masterdata/contracts_fixture.h"

#include <string>
#include <vector>

#include "app/frame/md_lists.h"
#include "app/main/app_main.h"
#include "app/masterdata/premium_month.h"
#include "app/masterdata/premium_periods.h"
#include "app/masterdata/premium_statement.h"
#include "runtime/channel_table.h"
#include "tests/support/file_bytes.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// One case for premium_month_of: the arguments of the call and what it must return. Dates are
// numbers in the form yyyymmdd, amounts are whole cents.
struct month_case {
    int year, month;
    // An end of 0 means an open assignment, so the month then runs to its last day. The later of
    // walk_date and the first of the month is where counting begins.
    long walk_date, end;
    int64_t monthly;
    // Compared only when days is above 0. In a month without cover the two stand in reverse order,
    // such as 20240415 to 20240331.
    long from, to;
    int days;
    // monthly × days / 30, rounded to the nearest cent: 12000 × 16 / 30 = 6400, 10000 × 4 / 30 =
    // 1333.33 gives 1333, and 15 × 1 / 30 = 0.5 gives 1.
    int64_t cents;
};

// Premium / 30 × days, with 31 days and a whole February counted as 30.
const month_case month_cases[] = {
    {2024, 3, 20240101, 0, 12000, 20240301, 20240331, 30, 12000},   // a month of 31 days
    {2024, 4, 20240101, 0, 12000, 20240401, 20240430, 30, 12000},
    {2024, 4, 20240415, 0, 12000, 20240415, 20240430, 16, 6400},    // begin 15 April
    {2024, 3, 20240415, 0, 12000, 20240415, 20240331, 0, 0},        // before the begin
    {2024, 5, 20240101, 20240510, 12000, 20240501, 20240510, 10, 4000},  // end 10 May
    {2024, 6, 20240101, 20240510, 12000, 20240601, 20240510, 0, 0},
    {2024, 2, 20240101, 0, 12000, 20240201, 20240229, 30, 12000},   // whole February, leap year
    {2025, 2, 20250101, 0, 12000, 20250201, 20250228, 30, 12000},   // ... and in another year
    {2025, 2, 20250202, 0, 12000, 20250202, 20250228, 27, 10800},   // from 2 February
    {2024, 2, 20240202, 0, 12000, 20240202, 20240229, 28, 11200},
    {2024, 1, 20240103, 0, 12000, 20240103, 20240131, 29, 11600},   // 29 days of January stay 29
    {2025, 1, 20250103, 0, 12000, 20250103, 20250131, 29, 11600},
    {2025, 1, 20250104, 0, 12000, 20250104, 20250131, 28, 11200},   // a later begin never costs more
    {2025, 4, 20250101, 20250404, 10000, 20250401, 20250404, 4, 1333},
    {2025, 4, 20250101, 20250401, 15, 20250401, 20250401, 1, 1},    // half a cent rounds up
    {2025, 12, 20250101, 20251230, 12000, 20251201, 20251230, 30, 12000},
};

// Each case is a direct call without files or globals, so a failure here lies in the month
// arithmetic and not in the walk over the records.
TEST(PremiumMonth, DaysAndAmountsAsWorkedOutByHand)
{
    for (const month_case& c : month_cases) {
        const premium_month m = premium_month_of(c.year, c.month, c.walk_date, c.end, c.monthly);
        // The case's year, month and walk date go into the failure text, since the loop would
        // otherwise not show which table line broke.
        const std::string which = std::to_string(c.year) + "/" + std::to_string(c.month) + " from " +
                                  std::to_string(c.walk_date);
        if (c.days > 0) {
            EXPECT_EQ(m.from, c.from) << which;
            EXPECT_EQ(m.to, c.to) << which;
        }
        EXPECT_EQ(m.days, c.days) << which;
        EXPECT_EQ(m.cents, c.cents) << which;
    }
}

// Begins on 15 April, so 16 days count: 123456 × 16 / 30 = 65843.2 cents, shown as 658,43. The
// amount is padded on the left to twelve characters and the tariff comes already padded to
// fifteen; the exact widths are part of what is compared.
TEST(PremiumMonth, RowsHoldTheirFieldsInTheListsFormats)
{
    const premium_month m = premium_month_of(2024, 4, 20240415, 0, 123456);
    const premium_month_source s{17, "E00", "KV/100         ", 20240415, "X", " "};
    EXPECT_EQ(premium_month_row(2024, 4, m, s),
              "2024;4;17;E00;15.04.2024;30.04.2024;16;KV/100         ;      658,43;20240415;20240430;X; ;");
    // The total is handed over in cents, and an empty list still gets a row with count 0 and
    // amount 0,00.
    EXPECT_EQ(premium_month_total_row(12, 144000), "Anzahl;12;;;;;;Summe;    1.440,00");
    EXPECT_EQ(premium_month_total_row(0, 0), "Anzahl;0;;;;;;Summe;        0,00");
}

// Builds a month row of household 1 for the grouping alone. The printed dates are "x" because the
// period rows must take their begin and end from the numeric dates in cells 10 and 11; an "x" in a
// result would show the wrong cells being read.
std::string month(int m, const char* family, const char* tariff, const char* amount, long from, long to)
{
    return "2024;" + std::to_string(m) + ";1;" + family + ";x;x;30;" + tariff + ";" + amount + ";" +
           std::to_string(from) + ";" + std::to_string(to) + "; ; ;";
}

// A group lasts while member and tariff stay the same: its begin comes from its first row, its end
// from its last. The three rows of A become 20240101 to 20240331 with 300,00, although the third
// has a begin of its own. The member's sum, 300,00 + 1.000,50 = 1.300,50, follows on the last
// group, B. A sum of 0 leaves that cell empty, as for E00.
TEST(PremiumPeriods, RunsOfOneTariffFormAGroupAndTheMemberSumStandsOnItsLastGroup)
{
    const std::vector<std::string> rows = {
        month(1, "000", "A", "      100,00", 20240101, 20240131),
        month(2, "000", "A", "      100,00", 20240101, 20240229),
        month(3, "000", "A", "      100,00", 20240301, 20240331),  // a second assignment of A follows on
        month(1, "000", "B", "    1.000,50", 20240101, 20240131),
        month(1, "E00", "A", "        0,00", 20240101, 20240131),  // a member whose sum is 0
        month(1, "K01", "A", "       10,00", 20240101, 20240131),
    };
    // The closing row counts groups, not months: four groups, and 1.300,50 + 0,00 + 10,00 =
    // 1.310,50.
    EXPECT_EQ(premium_period_rows(rows), (std::vector<std::string>{
                                             "2024;1;000;A;20240101;20240331;      300,00;",
                                             "2024;1;000;B;20240101;20240131;    1.000,50;    1.300,50",
                                             "2024;1;E00;A;20240101;20240131;        0,00;",
                                             "2024;1;K01;A;20240101;20240131;       10,00;       10,00",
                                             "Anz;4;;;;Summe = ;    1.310,50",
                                         }));
    // No month rows still give one row, so a caller can rely on the closing row being there.
    EXPECT_EQ(premium_period_rows({}), std::vector<std::string>{"Anz;0;;;;Summe = ;        0,00"});
}

// Fixture for the statement over real records. premium_statement takes only the variant; year,
// person and list options reach it through globals, so SetUp puts them into a known state before
// each test: 2024, person 1, the period list ticked and no refund filter.
class Premium : public Contracts {
protected:
    void SetUp() override
    {
        Contracts::SetUp();
        KJ = 2024;
        BNR_VON = 1;
        set_text(NACH_MONATEN_s, "");
        set_text(NACH_TARIFZEIT_s, "X");
        set_text(NUR_RUECK_s, "");
        caller_mask_number = 0;
    }
    static void member(const char* family, double person = 1)
    {
        store(dd_bempf, {{bempf::bnr, person}, {bempf::ber_s, family}, {bempf::name_s, "Weiß"_cp850}});
    }
    // Stores a begin but no end. In these tests only the assignment carries an end date.
    static void contract(const char* family, double begin, const char* insurer = "SUED1", double person = 1)
    {
        store(dd_pkvzeit, {{pkvzeit::bhnr, person}, {pkvzeit::ber_s, family}, {pkvzeit::von, begin},
                           {pkvzeit::pkv_nr_s, insurer}, {pkvzeit::ku_nr_s, "K-1"}});
    }
    // The household is fixed to person 1 and the premium is in euros, not cents. Begin and insurer
    // are given the same values as those of the contract the assignment belongs to; end 0 leaves
    // it open.
    static void assigned(const char* family, double begin, const char* tariff_name, double premium, double end = 0,
                         const char* insurer = "SUED1")
    {
        store(dd_pvtarber, {{pvtarber::pkv_nr_s, insurer}, {pvtarber::tarif_s, tariff_name}, {pvtarber::bhnr, 1},
                            {pvtarber::ber_s, family}, {pvtarber::von, begin}, {pvtarber::bis, end},
                            {pvtarber::mo_beit, premium}});
    }
    // Also called with a blank mark where the refund plays no part: a test that expects no
    // messages needs the tariff record to exist, as a missing one can be reported as a read error.
    static void refund_tariff(const char* name, const char* mark)
    {
        store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, name}, {pvtarif::rueck_rel_s, mark}});
    }
    // Month and tariff of each month row, with its amount: "3 A 120,00".
    static std::vector<std::string> months()
    {
        // Cells are counted from 1, so 4 is the family code, 2 the month, 8 the tariff and 9 the
        // amount. The code comes first in the result, as in "000 1 KV 120,00".
        std::vector<std::string> out;
        for (int r = 1; r <= premium_result.month_rows; ++r) {
            const std::string row = md_row(r);
            std::string amount = md_cell(row, 9);
            // The amount is right-aligned in its cell; the leading blanks go so that expectations
            // can be written without padding.
            amount.erase(0, amount.find_first_not_of(' '));
            out.push_back(md_cell(row, 4) + " " + md_cell(row, 2) + " " + trimmed(md_cell(row, 8)) + " " + amount);
        }
        return out;
    }
    // month_rows leaves out the total, which stands in the row right after the last month.
    static std::string total_row() { return md_row(premium_result.month_rows + 1); }
    // Here the closing "Anz" row is included, since period_rows counts it, unlike month_rows.
    static std::vector<std::string> periods()
    {
        std::vector<std::string> out;
        for (int r = 1; r <= premium_result.period_rows; ++r)
            out.push_back(md_list_row(r));
        return out;
    }
    // Earlier messages are dropped first, so shown() afterwards holds those of this run alone.
    void statement(premium_variant v)
    {
        forget_messages();
        premium_statement(v);
    }
};

// The contract began in 2020, but the rows start at 1 January of the year asked for. February has
// 29 days and still counts as 30, so the total is 12 × 120,00 = 1.440,00. Cell 10 keeps 20240101
// in the second row while cell 11 moves on to the month's end.
TEST_F(Premium, AFullYearGivesTwelveMonthsOfThirtyDays)
{
    member("000");
    contract("000", 20200101);
    refund_tariff("KV", "X");
    assigned("000", 20200101, "KV", 120);
    statement(premium_variant::mask);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    ASSERT_EQ(premium_result.month_rows, 12);
    EXPECT_EQ(md_row(1), "2024;1;1;000;01.01.2024;31.01.2024;30;KV             ;      120,00;20240101;20240131;X; ;");
    EXPECT_EQ(md_row(2), "2024;2;1;000;01.02.2024;29.02.2024;30;KV             ;      120,00;20240101;20240229;X; ;");
    EXPECT_EQ(total_row(), "Anzahl;12;;;;;;Summe;    1.440,00");
    EXPECT_EQ(periods(), (std::vector<std::string>{"2024;1;000;KV             ;20240101;20241231;    1.440,00;    1.440,00",
                                                   "Anz;1;;;;Summe = ;    1.440,00"}));
}

// The assignment ended in 2019 must add nothing. The other two share the year without gap or
// overlap: 6 × 120,00 + 6 × 150,00 = 1.620,00.
TEST_F(Premium, AContractBegunBeforeTheYearCountsUntilALaterOneTakesOver)
{
    member("000");
    contract("000", 20190101);  // ended long before the year: its assignment ended with it
    assigned("000", 20190101, "ALT", 999, 20191231);
    contract("000", 20200101);
    assigned("000", 20200101, "KV", 120, 20240630);
    contract("000", 20240701);
    assigned("000", 20240701, "KV", 150);
    statement(premium_variant::mask);
    const std::vector<std::string> m = months();
    ASSERT_EQ(m.size(), 12u);
    EXPECT_EQ(m.front(), "000 1 KV 120,00");
    // Index 5 is June and index 6 July, the two sides of the change of contract.
    EXPECT_EQ(m[5], "000 6 KV 120,00");
    EXPECT_EQ(m[6], "000 7 KV 150,00");
    EXPECT_EQ(total_row(), "Anzahl;12;;;;;;Summe;    1.620,00");
    // One tariff of one member all year long: one period.
    EXPECT_EQ(periods(), (std::vector<std::string>{"2024;1;000;KV             ;20240101;20241231;    1.620,00;    1.620,00",
                                                   "Anz;1;;;;Summe = ;    1.620,00"}));
}

// Only E00 has cover in 2024: November and December at 60,00 make 120,00. The walk must not end at
// the entitled person, who has no contract, nor run on into household 2.
TEST_F(Premium, EveryMemberWithContractsCountsAlsoWithoutOneOfTheEntitledPerson)
{
    member("000");
    member("E00");
    member("K01");
    member("000", 2);
    contract("E00", 20241101);
    assigned("E00", 20241101, "KV", 60);
    contract("K01", 20250101);  // begins after the year
    assigned("K01", 20250101, "KV", 30);
    contract("000", 20200101, "SUED1", 2);  // another household
    statement(premium_variant::mask);
    EXPECT_EQ(months(), (std::vector<std::string>{"E00 11 KV 60,00", "E00 12 KV 60,00"}));
    EXPECT_EQ(total_row(), "Anzahl;2;;;;;;Summe;      120,00");
}

TEST_F(Premium, RefundFilterCountsOnlyTariffsMarkedRelevant)
{
    member("000");
    contract("000", 20240101);
    refund_tariff("MARKED", "X");
    refund_tariff("PLAIN", " ");
    // The end on 31 January keeps each tariff to a single row. MISSING has no tariff record on
    // purpose: under the filter it is reported and left out, while PLAIN drops out silently
    // because of its blank mark.
    for (const char* t : {"MARKED", "MISSING", "PLAIN"})
        assigned("000", 20240101, t, 30, 20240131);
    set_text(NUR_RUECK_s, "X");
    statement(premium_variant::mask);
    EXPECT_EQ(months(), std::vector<std::string>{"000 1 MARKED 30,00"});
    EXPECT_EQ(shown(), std::vector<std::string>{"Fehler b. <read pvtarif>"});
    // Without the filter the missing tariff counts with a blank record.
    set_text(NUR_RUECK_s, "");
    statement(premium_variant::mask);
    EXPECT_EQ(months(), (std::vector<std::string>{"000 1 MARKED 30,00", "000 1 MISSING 30,00", "000 1 PLAIN 30,00"}));
}

// The steps build on each other: records stored for one message stay in the files for the next, so
// their order matters. The year is checked with a person set, then the person with a valid year.
TEST_F(Premium, ChecksAndMessagesOfEachVariant)
{
    KJ = 0;
    statement(premium_variant::mask);
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte ein gültiges Kalenderjahr eintragen!"_cp850});
    EXPECT_EQ(current_field, 6);
    EXPECT_EQ(nav_request, 1);
    KJ = 2024;
    BNR_VON = 0;
    for (premium_variant v : {premium_variant::mask, premium_variant::export_a, premium_variant::export_b}) {
        // Both are reset in each round, so what is found afterwards was set by this variant.
        // export_a leaves them at 0, as it only tells its message; the mask and export_b request
        // navigation, to fields 2 and 1.
        nav_request = 0;
        current_field = 0;
        statement(v);
        EXPECT_EQ(shown(), std::vector<std::string>{"Bitte einen Beihilfeempfänger auswählen!"_cp850});
        EXPECT_EQ(nav_request, v == premium_variant::export_a ? 0 : 1);
        EXPECT_EQ(current_field, v == premium_variant::export_a ? 0 : v == premium_variant::mask ? 2 : 1);
    }
    nav_request = 0;
    BNR_VON = 1;
    // No contract in the file at all.
    member("000");
    statement(premium_variant::export_a);
    EXPECT_EQ(shown(), std::vector<std::string>{"Kein passender Zeitsatz in Datei <pkvzeit> gefunden!"});
    EXPECT_EQ(total_row(), "Anzahl;0;;;;;;Summe;        0,00");
    // The mask says so too, where it showed nothing before.
    statement(premium_variant::mask);
    EXPECT_EQ(shown(), std::vector<std::string>{"Kein passender Zeitsatz in Datei <pkvzeit> gefunden!"});
    // A contract without assignments; then one without an insurer number,
    // which stops the export's statement before its total.
    contract("000", 20230101);
    statement(premium_variant::export_a);
    EXPECT_EQ(shown(), std::vector<std::string>{"Kein passender Tarifsatz in Datei <pvtarber> gefunden!"});
    statement(premium_variant::mask);
    EXPECT_EQ(shown(), std::vector<std::string>{"Kein passender Tarifsatz in Datei <pvtarber> gefunden!"});
    contract("000", 20240101, "");
    // Stored under the same insurer value as the assignment below, so that export_b finds its
    // tariff and has nothing to report.
    store(dd_pvtarif, {{pvtarif::pv_untern_s, ""}, {pvtarif::tarif_s, "KV"}});
    assigned("000", 20240101, "KV", 10, 0, "");
    statement(premium_variant::export_a);
    EXPECT_EQ(shown(), std::vector<std::string>{"<PKV-Unternehmensnummer> fehlt in Datei <pkvzeit>!"});
    EXPECT_EQ(premium_result.period_rows, 0);
    // The same records do not stop export_b: it counts all twelve months where export_a gave up
    // with no period rows.
    statement(premium_variant::export_b);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_EQ(premium_result.month_rows, 12);
    // A person without any record, before another person's.
    member("000", 3);
    BNR_VON = 2;
    statement(premium_variant::mask);
    EXPECT_EQ(shown(),
              std::vector<std::string>{"Kein weiterer Beitragsdatensatz zum gewählten Beihilfeempfänger vorhanden!"_cp850});
    EXPECT_EQ(premium_result.period_rows, 0);
}

// The list holds 6999 month rows, with the total in row 7000. At one cent each that makes 69,99.
// 583 tariffs fill 6996 rows and the last one gets the remaining three, so all 584 still appear as
// periods.
TEST_F(Premium, MonthListStopsAtItsLastCellAndSaysSo)
{
    member("000");
    contract("000", 20240101);
    // 584 assignments of twelve months each: 7008 rows would be due.
    for (int t = 0; t < 584; ++t) {
        // Starting at 1000 gives all names four digits, so their text order is also their numeric
        // order.
        const std::string name = "T" + std::to_string(1000 + t);
        refund_tariff(name.c_str(), " ");
        assigned("000", 20240101, name.c_str(), 0.01);
    }
    statement(premium_variant::mask);
    EXPECT_EQ(premium_result.month_rows, premium_month_rows_max);
    EXPECT_EQ(shown(), std::vector<std::string>{"Mehr als 6999 Monatszeilen: die Liste endet hier, weitere Beiträge "
                                                "fehlen in der Summe!"_cp850});
    EXPECT_EQ(md_row(7000), "Anzahl;6999;;;;;;Summe;       69,99");
    EXPECT_EQ(md_list_row(premium_result.period_rows), "Anz;584;;;;Summe = ;       69,99");
}

// Runs the export's blocks through app_dispatch and collects what they print on channel 1.
class PremiumBlock : public Premium {
protected:
    void SetUp() override
    {
        Premium::SetUp();
        app_install_print_targets();
    }
    std::string written;
    // A failed open returns only from this helper: the test goes on, and written keeps its former
    // content.
    void block(int routine, const std::string& file)
    {
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}});
        const std::string path = dir.file(file);
        ASSERT_EQ(wolm::__ch_open(1, path.c_str(), "o", 0, wolm::temp_pool.pool_index), 0);
        forget_messages();
        app_dispatch(routine);
        // Closed before the file is read, so that the whole output is there to compare.
        wolm::__ch_close(1);
        written = test_support::read_file_bytes(path);
        // Carriage returns are removed so that the expected text can use plain line feeds.
        std::erase(written, '\r');
    }
};

const char* const block_head = "\nJahresbeitrag zur privaten Krankenversicherung\n"
                               "Kal-Jahr;Berechtigter;Angehoer.;Tarifbezeich;Guelt-ab;Guelt-bis;Beitrag;Anwart-TV;"
                               "Beitragsum-Lei-Tarif\n";

// The billing year is 2025, so 2024 is printed first: three months from October, 3 × 90,00 =
// 270,00. Then 2025 follows with 12 × 90,00 = 1.080,00.
TEST_F(PremiumBlock, BothBlocksPrintThePeriodsOfTheYearBeforeAndOfTheBillingYear)
{
    member("000");
    contract("000", 20241001);
    refund_tariff("KV", " ");
    assigned("000", 20241001, "KV", 90);
    // Blanked beforehand, so the X found after the first run shows that the block ticks the period
    // list itself.
    set_text(NACH_TARIFZEIT_s, "");
    const std::string expected = std::string(block_head) +
                                 "2024;1;000;KV             ;20241001;20241231;      270,00;      270,00\n"
                                 "Anz;1;;;;Summe = ;      270,00\n" +
                                 block_head +
                                 "2025;1;000;KV             ;20250101;20251231;    1.080,00;    1.080,00\n"
                                 "Anz;1;;;;Summe = ;    1.080,00\n";
    // Both routines must print the same text; each writes to a file of its own, so neither can
    // pass on the other's output.
    for (int routine : {855, 947}) {
        block(routine, "block" + std::to_string(routine) + ".csv");
        EXPECT_EQ(written, expected) << routine;
        EXPECT_EQ(shown(), std::vector<std::string>{}) << routine;
        EXPECT_EQ(KJ, 2025);
        EXPECT_EQ(text_of(NACH_TARIFZEIT_s), "X");
    }
}

// The billing record names person 0, so both statements fail their check. What differs is
// nav_request: export_b sets it and block B ends after one message, export_a leaves it at 0 and
// block A carries on.
TEST_F(PremiumBlock, BlockBStopsWhenItsStatementLeavesTheBillingMaskAndAPrintFailureIsTold)
{
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 2}, {abrrec::bhnr, 0}});
    forget_messages();
    nav_request = 0;
    // With channel 1 closed, a line that is printed turns into a message, which makes printing
    // visible here without a file.
    wolm::__ch_close(1);
    app_dispatch(947);
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte einen Beihilfeempfänger auswählen!"_cp850});
    // Block A goes on: nothing computed, but each line it prints fails on
    // the closed channel and is told.
    nav_request = 0;
    forget_messages();
    app_dispatch(855);
    const std::vector<std::string> s = shown();
    // Two statements with one message each, and three failed lines for each of the two blocks,
    // which fits the three lines of block_head: eight in all.
    ASSERT_EQ(s.size(), 2u + 2 * 3);
    // The first print failure comes right after the first statement's message. The size check
    // below asks for some text after the fixed beginning without tying the test to its wording.
    EXPECT_EQ(s[1].rfind("2.Ausgabefehler", 0), 0u) << s[1];
    EXPECT_GT(s[1].size(), std::string("2.Ausgabefehler").size());
}

} // namespace
