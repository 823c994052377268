// The service-kind masks M13 and M45 on real windows and data files: no
// kind before a type is picked, the kind list of the picked type only, a
// save writing one record, a delete that asks ("Nein" keeps), and M45's
// "Positionen" button that waits for a kind and then only says that it
// has no function.
#include "price_masks_fixture.h"

#include "app/prices/service_kind_masks.h"
#include "runtime/cp850_text.h"

namespace {

using namespace price_test;
using namespace own_mask_test;
using namespace wolm::literals;

class ServiceKinds : public PriceMasks {
protected:
    void SetUp() override
    {
        PriceMasks::SetUp();
        add(2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung");
        add(2, {"SYLEA", "LEAPV"}, "Leistungsarten - Pflegeversicherung");
        add(3, {"SYLEA", "LEAPV", "PF"}, "Pflege");
    }
    // As the main menu opens M13.
    void run_m13()
    {
        set_field(dd_typ1, typ1::typ1_s, "SYLEA");
        app_init_record(dd_typ2);
        set_field(dd_typ2, typ2::typ1_s, "SYLEA");
        run_mask(m13_index);
    }
    static int kinds(const std::string& type) { return code_children_count(3, {"SYLEA", type}); }
};

TEST_F(ServiceKinds, NoKindBeforeATypeAndASaveWritesOneRecord)
{
    steps = {
        [] { click(4); },
        [] {
            EXPECT_TRUE(was_shown("<Leistungstyp> fehlt!"));
            EXPECT_EQ(current_field, 1);
            click(1);
        },
        [] { keys({wolm::key_return}); },  // the type list: LEAKV
        [] {
            EXPECT_EQ(text_of(LEI_TYP_s), "LEAKV");
            EXPECT_EQ(trimmed(text_of(LEI_TYP_BEZ_s)), "Leistungsarten - Krankenversicherung");
            click(4);  // LEAKV has no kinds: no list
        },
        [] {
            EXPECT_TRUE(was_shown("Keine Leistungsarten-Datensätze gefunden!"_cp850));
            EXPECT_EQ(current_field, 7);
            keys({wolm::key_shift_tab, wolm::key_shift_tab});
            type("KH\rKrankenhaus\r");
        },
        [] {
            EXPECT_EQ(current_field, 7);
            keys({wolm::key_return});
        },
        [this] {
            EXPECT_TRUE(was_shown("Datensatz wurde geschrieben!"));
            EXPECT_EQ(kinds("LEAKV"), 1);
            EXPECT_EQ(kinds("LEAPV"), 1);
            picture("m13_saved.png", 0);
            keys({wolm::key_escape});
        },
    };
    run_m13();
    app_init_record(dd_typ3);
    code_entry_set(3, {"SYLEA", "LEAKV", "KH"}, "");
    ASSERT_TRUE(code_entry_read(3));
    EXPECT_EQ(field_trimmed(dd_typ3, typ3::bez_s), "Krankenhaus");
}

TEST_F(ServiceKinds, DeleteAsksAndNoKeepsTheKind)
{
    steps = {
        [] { click(1); },
        [] { type("LEAPV\r"); },
        [] { click(4); },
        [] { keys({wolm::key_return}); },  // the kind list: PF
        [] {
            EXPECT_EQ(field_trimmed(dd_typ3, typ3::typ3_s), "PF");
            click(8);
        },
        [] {
            EXPECT_NE(level_text().find("Soll der Datensatz gelöscht werden ?"_cp850), std::string::npos) << level_text() << " level " << wolm::current_level;
            keys({wolm::key_return});  // "Nein" has the focus
        },
        [] {
            EXPECT_EQ(kinds("LEAPV"), 1);
            click(8);
        },
        [] { keys({'j'}); },
        [] {
            EXPECT_EQ(kinds("LEAPV"), 0);
            EXPECT_TRUE(was_shown("Der Datensatz wurde gelöscht"_cp850));
            EXPECT_EQ(current_field, 1);
            keys({wolm::key_escape});
        },
    };
    run_m13();
}

TEST_F(ServiceKinds, M45PositionsWaitForAKindAndHaveNoFunction)
{
    add(3, {"SYLEA", "LEAKV", "AB"}, "Arzt");
    app_init_record(dd_typ2);
    code_entry_set(2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung");
    app_init_record(dd_typ3);
    code_entry_set(3, {"SYLEA", "LEAKV"}, "");
    set_text(LEI_ART_s, "XX");
    steps = {
        [] {
            EXPECT_FALSE(enabled(9));
            click(4);
        },
        [] { keys({wolm::key_escape}); },  // the list cancelled
        [] {
            EXPECT_EQ(text_of(LEI_ART_s), "");
            EXPECT_FALSE(enabled(9));
            click(4);
        },
        [] { keys({wolm::key_return}); },
        [this] {
            EXPECT_TRUE(enabled(9));
            EXPECT_EQ(trimmed(text_of(LEI_ART_s)), "AB");
            EXPECT_EQ(trimmed(text_of(LEI_ART_BEZ_s)), "Arzt");
            picture("m45_picked.png", 0);
            click(9);
        },
        [] {
            EXPECT_TRUE(was_shown("Funktion nicht belegt!"));
            keys({wolm::key_escape});
        },
    };
    run_mask(m45_index);
    EXPECT_EQ(field_trimmed(dd_typ3, typ3::typ3_s), "AB");
}

} // namespace
