// Amounts of the contract masks: the list text "1.234,56" written and read
// back, and the cents of numeric record fields, all under a German process
// locale, where a conversion through the C library would take "," for the
// decimal mark and "." for nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/money_cents.h"

namespace {

using namespace qz4;

class Money : public ::testing::Test {
protected:
    std::string old_locale;
    void SetUp() override
    {
        old_locale = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the locale de_DE.UTF-8 is missing (scripts/deps generates it with the package locales)";
        app_init_record(dd_pvtarber);
        app_init_record(dd_pkvzeit);
    }
    void TearDown() override { std::setlocale(LC_ALL, old_locale.c_str()); }
};

TEST_F(Money, TextHasDecimalCommaAndThousandsPoints)
{
    const struct {
        int64_t cents;
        int width;
        const char* text;
    } cases[] = {
        {0, 0, "0,00"},
        {5, 0, "0,05"},
        {1050, 0, "10,50"},
        {99999, 0, "999,99"},
        {123456, 0, "1.234,56"},
        {100000000, 0, "1.000.000,00"},
        {-123456, 0, "-1.234,56"},
        {123456, 12, "    1.234,56"},
        {100000000, 8, "1.000.000,00"},  // longer than the width: not cut
    };
    for (const auto& c : cases)
        EXPECT_EQ(md_money_text(c.cents, c.width), c.text) << c.cents;
}

TEST_F(Money, TextIsReadBackExactly)
{
    const struct {
        const char* text;
        std::optional<int64_t> cents;
    } cases[] = {
        {"1.234,56", 123456},
        {"    1.234,56", 123456},
        {"1234,56 ", 123456},
        {"10,5", 1050},
        {"7", 700},
        {"0,05", 5},
        {"-3,10", -310},
        {"1.000.000,00", 100000000},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {",", std::nullopt},
        {"1,234", std::nullopt},  // three decimals
        {"12a", std::nullopt},
        {"1,2,3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(md_cents_of_text(c.text), c.cents) << "'" << c.text << "'";
    for (int64_t cents : {0LL, 1LL, 99LL, 100LL, 123456LL, 99999999LL, 1000000005LL})
        EXPECT_EQ(md_cents_of_text(md_money_text(cents, 12)), cents) << cents;
}

TEST_F(Money, FieldsGiveAndTakeWholeCents)
{
    for (int64_t cents : {0LL, 1LL, 123456LL, 9999999LL}) {
        md_set_field_cents(dd_pvtarber, pvtarber::mo_beit, cents);
        EXPECT_EQ(md_cents_of_field(dd_pvtarber, pvtarber::mo_beit), cents);
    }
    // A rate typed as 100.01 is one cent above 100.
    set_field_number(dd_pkvzeit, pkvzeit::erst_satz, 100.01);
    EXPECT_EQ(md_cents_of_field(dd_pkvzeit, pkvzeit::erst_satz), 10001);
    set_field_number(dd_pkvzeit, pkvzeit::erst_satz, 100);
    EXPECT_EQ(md_cents_of_field(dd_pkvzeit, pkvzeit::erst_satz), 10000);
}

} // namespace
