// The pure rules of the price functions as tables: the default price list
// of a price kind, exact decimal prices (unit price, points, the price of
// points, rounding, the texts of numbers), the overlap rule of the system
// values' periods at its boundaries, the archive name of a contract
// document and which lists take their point value from a fee-schedule
// table.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/doc_copy.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/system_values_mask.h"
#include "runtime/cp850_text.h"

namespace {

using namespace qz4;
using namespace wolm::literals;

TEST(PriceRules, DefaultPriceListOfAPriceKind)
{
    const struct {
        const char *type, *kind, *current, *list;
    } cases[] = {
        {"LEAKV", "AB   ", "X", "GOA"},        {"LEAKV", "KB", "X", "GOZ"},     {"LEAKV", "ZB", "X", "GOZ"},
        {"LEAKV", "KH", "X", "00KH-00001"},    {"LEAKV", "RP", "X", "PZN"},     {"LEAKV", "ZE", "X", "MLK"},
        {"LEAKV", "PF", "X", ""},              {"LEAKV", "HM", "KEEP", "KEEP"}, {"LEAKV", "HP", "KEEP", "KEEP"},
        {"LEAKV", "SB", "KEEP", "KEEP"},       {"LEAKV", "SL", "KEEP", "KEEP"}, {"LEAKV", "XY", "X", ""},
        {"LEAPV", "AB", "KEEP", "KEEP"},       {"LEAPV", "PF", "KEEP", "KEEP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(default_price_list(c.type, c.kind, c.current), c.list) << c.type << "/" << c.kind;
}

TEST(PriceRules, PricesAreExactDecimals)
{
    // Total 100,00, count 3, factor 2,3.
    EXPECT_EQ(unit_price_micro(10000, 3, 2300000), 14492754);
    // A count never entered counts as 1; no factor gives no price.
    EXPECT_EQ(unit_price_micro(10000, 0, 1000000), 100000000);
    EXPECT_EQ(unit_price_micro(10000, 1, 0), 0);
    // Halves go away from zero on the exact quotient: 0,01 / 8 = 0,00125.
    EXPECT_EQ(unit_price_micro(1, 8, 1000000), 1250);
    EXPECT_EQ(unit_price_micro(1, 16, 1000000), 625);
    EXPECT_EQ(unit_price_micro(1, 3, 1000000), 3333);
    EXPECT_EQ(unit_price_micro(2, 3, 1000000), 6667);
    EXPECT_EQ(unit_price_micro(-2, 3, 1000000), -6667);
    // 183 points at 0,058287 euros: 10,666521 euros, 10,67.
    EXPECT_EQ(cents_of_points(183, 58287), 1067);
    EXPECT_EQ(cents_of_points(0, 58287), 0);
    // 0,5 cents rounds up, below stays.
    EXPECT_EQ(cents_of_points(1, 5000), 1);
    EXPECT_EQ(cents_of_points(1, 4999), 0);
    // Points of a unit price at a table value in cents: 10,67 euros at
    // 5,82873 cents per point are 183 points.
    EXPECT_EQ(points_of_unit_price(10670000, 5828730), 183);
    EXPECT_EQ(points_of_unit_price(0, 5828730), 0);
    EXPECT_EQ(points_of_unit_price(10670000, 0), 0);
    EXPECT_EQ(round_quotient(5, 2), 3);
    EXPECT_EQ(round_quotient(-5, 2), -3);
    EXPECT_EQ(round_quotient(7, 0), 0);
}

TEST(PriceRules, NumbersAsTextsAndFieldDigits)
{
    const struct {
        const char* text;
        int decimals;
        int64_t units;
    } values[] = {
        {"0.058287", 6, 58287},   {"  12.5x", 2, 1250}, {"-3.14159", 2, -314}, {"20240101", 0, 20240101},
        {"", 2, 0},              {"abc", 2, 0},        {"0.0582873", 8, 5828730}, {"7.", 3, 7000},
    };
    for (const auto& v : values)
        EXPECT_EQ(text_units(v.text, v.decimals), v.units) << v.text;
    EXPECT_EQ(units_text(58287, 6), "0.058287");
    EXPECT_EQ(units_text(1250, 2), "12.5");
    EXPECT_EQ(units_text(100, 2), "1");
    EXPECT_EQ(units_text(-5, 2), "-0.05");
    EXPECT_EQ(units_text(0, 6), "0");
    EXPECT_EQ(units_digits(1067, 10), "0000001067");
    EXPECT_EQ(units_digits(-1067, 6), "-01067");
    EXPECT_EQ(units_digits(1234567, 6), "");
    EXPECT_EQ(units_digits(-123456, 6), "");
    EXPECT_EQ(digits_units("-0001234"), -1234);
    EXPECT_EQ(digits_units("00014492754000"), 14492754000);
    // Typed numbers keep their decimals.
    EXPECT_EQ(number_units(0.058287, 6), 58287);
    EXPECT_EQ(number_units(2.3, 6), 2300000);
    EXPECT_EQ(number_units(0.29, 2), 29);
    EXPECT_EQ(number_units(4.665, 2), 467);
}

TEST(PriceRules, OverlapOfSystemValuePeriodsAtItsBoundaries)
{
    const struct {
        int32_t from, to, new_from, new_to;
        bool conflict;
        const char* what;
    } cases[] = {
        {20200101, 20201231, 20210101, 0, false, "an earlier period ending the day before"},
        {20210101, 20211231, 20210101, 0, false, "the edited period (same start)"},
        {20200101, 20201231, 20201231, 0, true, "an earlier period ending on the new start"},
        {20200101, 20201231, 20201230, 0, true, "an earlier period ending after the new start"},
        {20200101, 0, 20210701, 0, true, "an open earlier period"},
        {20220101, 20221231, 20210101, 0, false, "a closed later period, new period open"},
        {20220101, 0, 20210101, 0, true, "an open later period, new period open"},
        {20220101, 20221231, 20210101, 20211231, false, "a later period starting after the new end"},
        {20220101, 20221231, 20210101, 20220101, true, "a later period starting on the new end"},
        {20220101, 0, 20210101, 20211231, true, "an open later period, new period closed"},
        {20210101, 0, 20210101, 0, false, "the edited period, open"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(periods_overlap(c.from, c.to, c.new_from, c.new_to), c.conflict) << c.what;
}

TEST(PriceRules, ArchiveNameOfAContractDocumentStaysInsideTheArchive)
{
    const struct {
        const char *type, *kind, *list, *path, *name;
    } cases[] = {
        {"LEAKV", "AB   ", "GOA       ", "/home/u/scan/vertrag.pdf", "VERTRAG-LEAKV-AB-GOA-20240101.pdf"},
        // Codes holding separators name no other folder.
        {"LEAKV", "AB", "../..", "/tmp/a.pdf", "VERTRAG-LEAKV-AB-.._..-20240101.pdf"},
        {"LE/AK", "A\\B", "X:Y", "/tmp/a.pdf", "VERTRAG-LE_AK-A_B-X_Y-20240101.pdf"},
        // Umlauts spelt out, blanks removed.
        {"LEAKV", "ÄÖ"_cp850, "Grüße A"_cp850, "/tmp/b.jpg", "VERTRAG-LEAKV-AeOe-GruesseA-20240101.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc_stored_name(c.path, contract_document_base(c.type, c.kind, c.list, 20240101)), c.name) << c.path;
}

TEST(PriceRules, FeeScheduleListsTakeTheirPointValueFromTheirTable)
{
    EXPECT_EQ(point_value_table("GOA       "), "GOÄ"_cp850);
    EXPECT_EQ(point_value_table("GOZ"), "GOZ");
    EXPECT_EQ(point_value_table("GAO"), "");
    EXPECT_EQ(point_value_table("MLK"), "");
    EXPECT_EQ(point_value_table(""), "");
}

} // namespace
