// The tariff assignment of a contract period: the toggles of M24's
// assignment and waiting lists, the premium edited in the list's cell and
// the row the input goes on in, the carry-over of the preceding period's
// tariffs with their premiums read back from the list text, and the
// monthly total M14 stores when M24 closes.
#include "tests/app/masterdata/contracts_fixture.h"

#include "app/masterdata/m24_assignment.h"
#include "mask/lst_globals.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

class Assignment : public Contracts {
protected:
    void SetUp() override
    {
        Contracts::SetUp();
        period("SUED1", 20240101, 0);
        on_mask(20240101);
    }
    static void in_row(const char* tariff, const std::string& text, int ending)
    {
        std::vector<int> keys(text.begin(), text.end());
        keys.push_back(ending);
        then(keys, [tariff] {
            EXPECT_NE(wolm::cell_edit_active, 0) << tariff;
            EXPECT_EQ(field_trimmed(dd_pvtarber, pvtarber::tarif_s), tariff);
        });
    }
};

TEST_F(Assignment, TwoTogglesLeaveNoAssignmentAndAThirdMakesItWithPremiumZero)
{
    tariff("SUED1", "T1");
    tariff("SUED1", "T2");
    tariff("ANDER", "A1");
    assignment("SUED1", "T1", 20230101, 55);  // the preceding period's stays
    then({wolm::key_return});
    then({wolm::key_up, wolm::key_return},
         [] { EXPECT_EQ(assignments()[1], "SUED1|T1|1|20240101||0|"); });
    then({wolm::key_up, wolm::key_return}, [] { EXPECT_EQ(assignments().size(), 1u); });
    then({wolm::key_escape});
    run(221);
    EXPECT_EQ(assignments(), (std::vector<std::string>{"SUED1|T1|1|20230101||55|", "SUED1|T1|1|20240101||0|"}));
}

TEST_F(Assignment, WaitingListShowsAssignedTariffsOnlyAndTogglesTheirMark)
{
    for (const char* t : {"T1", "T2", "T3"})
        tariff("SUED1", t);
    assignment("SUED1", "T2", 20240101, 10);
    assignment("SUED1", "T3", 20240101, 20, "X");
    // The first row shown is T2; each toggle moves the list down.
    then({wolm::key_return});
    then({wolm::key_return});
    then({wolm::key_escape});
    run(222);
    EXPECT_EQ(assignments(), (std::vector<std::string>{"SUED1|T2|1|20240101||10|X", "SUED1|T3|1|20240101||20|"}));

    // None assigned: no row.
    erase_all(dd_pvtarber);
    run(222);
    EXPECT_EQ(shown(), std::vector<std::string>{"Keinen Tarifdatensatz des Unternehmens gefunden!"});
}

TEST_F(Assignment, PremiumIsEditedInTheCellAndTheInputGoesOnWhereTheKeyPoints)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        names.push_back((i < 10 ? "A0" : "A") + std::to_string(i));
        assignment("SUED1", names.back().c_str(), 20240101);
    }
    // From M14's button 19 into M24, whose premium list edits the cell.
    then({}, [] {
        ASSERT_EQ(current_mask, m24_index);
        own_mask_test::click_field(m24::premiums);
    });
    then({wolm::key_return});
    in_row("A01", "1234,56", wolm::key_down);
    in_row("A02", "10,05", wolm::key_escape);  // nothing stored
    then({wolm::key_return});
    in_row("A02", "5", wolm::key_page_down);
    in_row("A12", "7,5", wolm::key_up);
    in_row("A11", "", wolm::key_escape);
    then({wolm::key_escape});  // the list
    then({wolm::key_escape});  // M24
    run(116);
    std::vector<std::string> expected;
    for (const std::string& n : names)
        expected.push_back("SUED1|" + n + "|1|20240101||" +
                           (n == "A01" ? "1234.56" : n == "A02" ? "5" : n == "A12" ? "7.5" : "0") + "|");
    EXPECT_EQ(assignments(), expected);
    EXPECT_EQ(records(dd_pkvzeit, {pkvzeit::mo_beit}), std::vector<std::string>{"1247.06"});
}

TEST_F(Assignment, PremiumListWithoutAssignmentsNamesThePerson)
{
    run(223);
    EXPECT_EQ(shown(), std::vector<std::string>{"Der gewählten Person \r\n<Weiß, Jörg> \r\n"
                                                "wurde bisher kein PKV-Tarif zugeordnet!"_cp850});
}

TEST_F(Assignment, CarryOverOffersThePrecedingPeriodsTariffsWithTheirPremiums)
{
    assignment("SUED1", "T0", 20220101, 1);
    assignment("SUED1", "T1", 20230101, 1234.56, "X");
    assignment("SUED1", "T2", 20230101, 10.05);
    assignment("ANDER", "A1", 20230101, 3);
    assignment("SUED1", "T1", 20240101, 99);
    const std::vector<std::string> before = assignments();

    question({wolm::key_return});
    run(570);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Tarifanlage", "Sollen die bisherigen PKV-Tarif-Zeitsätze;"
                                                                    "einschließlich der Monatsbeiträge zum "
                                                                    "<01.01.2024>;übernommen werden?"_cp850)});
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(assignments(), before);

    question({'j'});
    run(570);
    EXPECT_EQ(shown(), std::vector<std::string>{"Alt-Tarife wurden erneut angelegt!"});
    EXPECT_EQ(assignments(), (std::vector<std::string>{
                                 "ANDER|A1|1|20230101||3|", "SUED1|T0|1|20220101||1|", "SUED1|T1|1|20230101||1234.56|X",
                                 "SUED1|T1|1|20240101||1234.56|X", "SUED1|T2|1|20230101||10.05|",
                                 "SUED1|T2|1|20240101||10.05|"}));

    // The first period has none before it: nothing is asked.
    on_mask(20220101);
    run(570);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Assignment, MonthlyTotalIsThePlainSumOfThePeriodsAssignments)
{
    assignment("SUED1", "T1", 20240101, 10.05);
    assignment("SUED1", "T2", 20240101, 20.1, "X");  // a waiting tariff counts
    assignment("SUED1", "T3", 20240101, 0.15);
    assignment("SUED1", "T1", 20230101, 1000);  // another period's
    assignment("ANDER", "A1", 20240101, 1000);  // another insurer's
    question({wolm::key_return});  // the carry-over: "&Nein"
    then({wolm::key_escape}, [] { EXPECT_EQ(current_mask, m24_index); });
    run(116);
    EXPECT_EQ(records(dd_pkvzeit, {pkvzeit::von, pkvzeit::mo_beit}), std::vector<std::string>{"20240101|30.3"});
    EXPECT_EQ(field_number(dd_pkvzeit, pkvzeit::mo_beit), 30.3);
}

} // namespace
