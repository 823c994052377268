// M22's year and billing lists (200, 202): the entry chosen taken with its
// person and claim folder, the year kept in the user's settings, and a
// cancelled list clearing the choice.
#include "tests/app/claims/billing_fixture.h"

#include <string>
#include <vector>

#include "app/frame/settings_keys.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

// Adds nothing to Billing; it gives these tests their own suite name.
class BillingLists : public Billing {};

TEST_F(BillingLists, TheYearIsPickedAndKept)
{
    store(dd_typ2, {{typ2::typ1_s, "SYSKJ"}, {typ2::typ2_s, "2024"}});
    store(dd_typ2, {{typ2::typ1_s, "SYSKJ"}, {typ2::typ2_s, "2025"}});
    store(dd_typ2, {{typ2::typ1_s, "SYTYP"}, {typ2::typ2_s, "X"}});
    // The list starts on 2024, so one step down reaches 2025.
    then({wolm::key_down, wolm::key_return});
    run(200);
    EXPECT_EQ(ABRREC_KJ, 2025);
    // Picking a year chooses no billing yet, so the number is 0.
    EXPECT_EQ(ABRREC_ID, 0);
    EXPECT_EQ(app_read_setting(setting::current_year), "2025");
}

TEST_F(BillingLists, ABillingIsChosenWithItsPersonAndClaimFolder)
{
    receipt({.number = 11, .amount = 100, .billing_number = 2});
    billing(2025, 1);
    billing(2025, 2);
    // A billing of another year. If it were listed ahead of the 2025 ones, one step down would
    // stop on 2025/1 instead of 2025/2.
    billing(2024, 3);
    ABRREC_KJ = 2025;
    then({wolm::key_down, wolm::key_return});
    run(202);
    EXPECT_EQ(ABRREC_ID, 2);
    EXPECT_EQ(text_of(NAME_s), "Weiß, Jörg"_cp850);
    // Only parts of the path are compared, since its beginning depends on the test directory.
    EXPECT_NE(text_of(claim_folder).find("ABR\\0000000001_J"), std::string::npos) << text_of(claim_folder);
    EXPECT_NE(text_of(claim_folder).find("\\000002\\"), std::string::npos) << text_of(claim_folder);
}

TEST_F(BillingLists, CancellingTheListClearsTheChoice)
{
    billing(2025, 1);
    ABRREC_KJ = 2025;
    ABRREC_ID = 1;
    // Any text will do, so that the emptied name shows as a change.
    set_text(NAME_s, "x");
    then({wolm::key_escape});
    run(202);
    EXPECT_EQ(ABRREC_ID, 0);
    EXPECT_EQ(text_of(NAME_s), "");
}

} // namespace
