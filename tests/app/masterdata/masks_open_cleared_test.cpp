// The masks opened from the menu show what they picked themselves, never
// the record another mask read last: "PKV-Tarife" (M8) opens without an
// insurer, the premium statement (M35) shows the entitled person its number
// names or none.
#include "tests/app/masterdata/md_fixture.h"

#include <string>

#include "app/frame/prog_vars.h"
#include "app/masterdata/m08_insurer_pick.h"
#include "app/masterdata/m35_premium.h"
#include "app/masterdata/premium_statement.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

class MasksOpenCleared : public MasterData {};

TEST_F(MasksOpenCleared, TheInsurerPickStartsWithoutThePartnerReadLast)
{
    // The aid office another mask read.
    store(dd_part, {{part::id, 2}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle"}, {part::ext_id_s, "BH1"}});
    fill(dd_part, {{part::id, 2}});
    ASSERT_TRUE(md_read(dd_part));
    current_mask = m8_index;
    app_dispatch(38);
    EXPECT_EQ(field_number(dd_part, part::id), 0);
    EXPECT_EQ(field_trimmed(dd_part, part::name_s), "");
    // "Bearbeiten" without a pick asks for the insurer.
    forget_messages();
    app_dispatch(40);
    EXPECT_EQ(shown(), std::vector<std::string>{"<PKV-Unternehmen> fehlt!"});
}

TEST_F(MasksOpenCleared, ThePremiumStatementShowsThePersonItsNumberNames)
{
    store(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "000"}, {bempf::name_s, "Muster"}, {bempf::vname_s, "Max"}});
    store(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "E00"}, {bempf::name_s, "Muster"}, {bempf::vname_s, "Erika"}});
    const struct {
        double number;      // BNR_VON as another mask left it
        const char* code;   // BH_BER_VON$
        double shown_number;
        const char* shown_code;
        const char* shown_name;
    } cases[] = {
        {0, "", 0, "", ""},               // a name left without a number
        {5, "E00", 5, "000", "Muster, Max"},  // the family member's name left beside the number
        {9, "000", 0, "", ""},            // a number nobody has
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        BNR_VON = c.number;
        set_text(BH_BER_VON_s, c.code);
        set_text(NAME_s, "Muster, Erika");
        // The record read last stays for the masks that read it.
        fill(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "E00"}});
        ASSERT_TRUE(md_read(dd_bempf));
        current_mask = m35_index;
        app_dispatch(296);
        EXPECT_EQ(BNR_VON, c.shown_number);
        EXPECT_EQ(trimmed(text_of(BH_BER_VON_s)), c.shown_code);
        EXPECT_EQ(trimmed(text_of(NAME_s)), c.shown_name);
        EXPECT_EQ(field_trimmed(dd_bempf, bempf::vname_s), "Erika");
    }
}

} // namespace
