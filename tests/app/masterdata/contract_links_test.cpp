// A partner's contract link: made, replaced, removed whatever contract was
// picked, and the contract catalogue's entries made when there is no
// service type to choose from.
#include "tests/app/masterdata/md_fixture.h"

#include "app/frame/prog_vars.h"
#include "app/masterdata/m11_contract.h"
#include "app/prices/code_table.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Drives the contract link routine behind dispatch 560 and the catalogue routine behind dispatch
// 85, and judges both mainly by the rows they leave in the database. SetUp makes the entries K001
// and K002 and leaves partner 4711 and its service type current for the link. link() plays a key
// sequence into the routine, and links() reads the stored result back.
class ContractLinks : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        for (const auto& [id, text] : {std::pair{"K001", "Vertrag Eins"}, std::pair{"K002", "Vertrag Zwei"}}) {
            code_entry_set(4, {"VERTR", "LEAKV", "AB", id}, text);
            app_dispatch(776);
        }
        fill(dd_part, {{part::id, 4711}, {part::typ_s, "AB   "}, {part::name_s, "Praxis Dr. Roth"}});
        set_text(LEI_TYP_s, "LEAKV");
        set_text(LEI_ART_s, "AB   ");
    }
    void link(std::initializer_list<int> answer)
    {
        // The sequence has to fit exactly: out_of_keys shows a routine that asked for more,
        // keys_left() one that stopped early. Old messages are dropped first, so that shown()
        // speaks of this run alone.
        forget_messages();
        keys(answer);
        app_dispatch(560);
        EXPECT_EQ(app_test::out_of_keys, 0);
        EXPECT_EQ(keys_left(), 0);
    }
    static std::vector<std::string> links()
    {
        std::vector<std::string> out;
        // Only rows with VERTV at position 0 are links; catalogue entries begin with VERTR and are
        // passed over.
        for (const std::string& r : records(dd_typ4, {typ4::typ1_s, typ4::typ2_s, typ4::typ3_s, typ4::typ4_s,
                                                      typ4::bez_s}))
            if (r.rfind("VERTV", 0) == 0)
                out.push_back(r);
        return out;
    }
};

TEST_F(ContractLinks, LinkIsMadeReplacedAndRemoved)
{
    link({wolm::key_return, wolm::key_return});  // K001, "&herstellen"
    EXPECT_EQ(links(), std::vector<std::string>{"VERTV|LEAKV|AB|0000004711|K001"});

    link({wolm::key_down, wolm::key_return, wolm::key_return});  // K002 replaces it
    EXPECT_EQ(links(), std::vector<std::string>{"VERTV|LEAKV|AB|0000004711|K002"});

    // "&löschen" after picking K001: the link to K002 goes all the same.
    link({wolm::key_return, wolm::key_tab, wolm::key_return});
    EXPECT_EQ(shown(), std::vector<std::string>{"Vertragsverknüpfung gelöscht!"_cp850});
    EXPECT_TRUE(links().empty());

    // No link is stored at this point, so the empty list shows that cancelling makes none.
    link({wolm::key_return, wolm::key_tab, wolm::key_tab, wolm::key_return});  // "&abbrechen"
    EXPECT_EQ(shown(), std::vector<std::string>{"Prozess abgebrochen!"});
    EXPECT_TRUE(links().empty());
}

TEST_F(ContractLinks, WithoutServiceTypesTheContractCatalogueIsMade)
{
    forget_messages();
    app_dispatch(85);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(records(dd_typ1, {typ1::typ1_s, typ1::bez_s}), std::vector<std::string>{"VERTR|System-Vertrag"});
    EXPECT_EQ(records(dd_typ2, {typ2::typ1_s, typ2::typ2_s, typ2::bez_s}),
              (std::vector<std::string>{"VERTR|LEAKV|Krankenversicherung", "VERTR|LEAPV|Pflegeversicherung"}));
    // They are no service types: the list stays empty.
    app_dispatch(85);
    // Still two after the second run: entries already there are not made twice.
    EXPECT_EQ(records(dd_typ2, {typ2::typ1_s}).size(), 2u);
}

TEST_F(ContractLinks, PartnerKeyHasTenDigits)
{
    // Filled up with zeros on the left: 4711 gets six, 1 gets nine.
    EXPECT_EQ(m11_partner_key(4711), "0000004711");
    EXPECT_EQ(m11_partner_key(1), "0000000001");
}

} // namespace
