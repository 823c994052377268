// The price-list mask M20 on real windows and data files: the price kind
// "AB" of "LEAKV" presetting its list, "KB" listing the positions of "ZB",
// the billability list, deleting a position with its periods (asked with
// their count, "Nein" deleting nothing, other lists untouched), the checks
// of save and delete ending the routine also after a click, and M20 as the
// receipt entry opens it.
#include "price_masks_fixture.h"

#include "app/frame/events.h"
#include "app/prices/price_list_mask.h"
#include "mask/lst_db_state.h"
#include "runtime/cp850_text.h"

namespace {

using namespace price_test;
using namespace own_mask_test;
using namespace wolm::literals;

class PriceList : public PriceMasks {
protected:
    void SetUp() override
    {
        PriceMasks::SetUp();
        add(2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung");
        add(3, {"SYLEA", "LEAKV", "AB"}, "Arzt");
        add(3, {"SYLEA", "LEAKV", "KB"}, "Kieferbehandlung");
        add(3, {"SYLEA", "LEAKV", "ZB"}, "Zahnbehandlung");
    }
    // As the main menu opens M20.
    void run_m20()
    {
        caller_mask_number = 1;
        set_text(M20_TITEL_s, "Preisliste pflegen");
        app_init_record(dd_preis);
        app_init_record(dd_typ2);
        app_init_record(dd_typ3);
        run_mask(m20_index);
    }
    // Steps that pick the type LEAKV and the price kind.
    static void pick_type_and_kind(const std::string& kind)
    {
        steps.push_back([] { click(m20::type_button); });
        steps.push_back([] { type("LEAKV\r"); });
        steps.push_back([] { click(m20::kind_button); });
        steps.push_back([kind] { type(kind + "\r"); });
    }
};

TEST_F(PriceList, KindAbOfLeakvPresetsItsListAndOpensPositionAndContract)
{
    steps.push_back([] {
        EXPECT_TRUE(enabled(m20::type_button));
        EXPECT_FALSE(enabled(m20::kind_button));
        EXPECT_FALSE(enabled(m20::list_button));
        EXPECT_FALSE(enabled(m20::write));
        keys({wolm::key_return});  // RETURN on the type button
    });
    steps.push_back([] { type("LEAKV\r"); });
    steps.push_back([] {
        EXPECT_EQ(field_trimmed(dd_preis, preis::lei_typ_s), "LEAKV");
        EXPECT_TRUE(enabled(m20::kind_button));
        EXPECT_EQ(current_field, m20::kind_button);
        keys({wolm::key_return});
    });
    steps.push_back([] { type("AB\r"); });
    steps.push_back([this] {
        EXPECT_EQ(trimmed(text_of(PREIS_LISTE_s)), "GOA");
        EXPECT_EQ(trimmed(text_of(PREIS_LISTE_BEZ_s)), "");
        EXPECT_EQ(trimmed(text_of(LISTEN_ART_s)), "Arzt");
        EXPECT_TRUE(enabled(m20::list_button));
        EXPECT_TRUE(enabled(m20::position_button));
        EXPECT_TRUE(enabled(m20::contract));
        EXPECT_EQ(current_field, m20::list_button);
        picture("m20_kind_ab.png", 0);
        keys({wolm::key_escape});
    });
    run_m20();
}

TEST_F(PriceList, KbListsThePositionsOfZbAndTheBillabilityIsChosenFromItsList)
{
    add_position("LEAKV", "ZB", "GOZ", "0010", "Untersuchung", "");
    add_position("LEAKV", "KB", "GOZ", "0020", "nur unter KB");
    pick_type_and_kind("KB");
    steps.push_back([] {
        EXPECT_EQ(trimmed(text_of(PREIS_LISTE_s)), "GOZ");
        click(m20::position_button);
    });
    steps.push_back([] {
        ASSERT_NE(wolm::lst_db_active, nullptr);
        EXPECT_EQ(wolm::lst_db_active->filled, 1);
        keys({wolm::key_return});
    });
    steps.push_back([] {
        EXPECT_EQ(field_trimmed(dd_preis, preis::typ_s), "ZB");
        EXPECT_EQ(field_trimmed(dd_preis, preis::pos_s), "0010");
        EXPECT_EQ(trimmed(text_of(BEZ_s)), "Untersuchung");
        // No billability yet: the cursor waits on its button.
        EXPECT_EQ(current_field, m20::billability_button);
        keys({wolm::key_return});
    });
    steps.push_back([] { keys({wolm::key_down, wolm::key_return}); });
    steps.push_back([] {
        EXPECT_EQ(field_text(dd_preis, preis::abr_faeh_s), "B");
        // The field shows the text's first 26 characters.
        EXPECT_EQ(text_of(ABR_FAEH_s), "nur Beihilfe/Kostenerstatt");
        EXPECT_EQ(current_field, m20::write);
        click(m20::billability_button);
    });
    steps.push_back([] { keys({wolm::key_escape}); });
    steps.push_back([] {
        EXPECT_EQ(field_text(dd_preis, preis::abr_faeh_s), " ");
        EXPECT_EQ(trimmed(text_of(ABR_FAEH_s)), "");
        keys({wolm::key_escape});
    });
    run_m20();
}

TEST_F(PriceList, DeletingAPositionAsksWithTheCountOfItsPeriods)
{
    add_position("LEAKV", "AB", "GOA", "1", "Beratung");
    add_position("LEAKV", "AB", "GOX", "1", "Beratung anderer Liste");
    for (int32_t from : {20220101, 20230101, 20240101})
        add_period(empty_period("LEAKV", "AB", "GOA", "1", from, 0, "A"));
    add_period(empty_period("LEAKV", "AB", "GOX", "1", 20240101, 0, "A"));
    pick_type_and_kind("AB");
    steps.push_back([] { click(m20::position_button); });
    steps.push_back([] { keys({wolm::key_return}); });
    steps.push_back([] { click(m20::erase); });
    steps.push_back([this] {
        const std::string t = level_text();
        EXPECT_NE(t.find("Es ist/sind <3> Zeitsätze vorhanden!"_cp850), std::string::npos) << t;
        EXPECT_NE(t.find("Soll der Datensatz gelöscht werden ?"_cp850), std::string::npos) << t;
        picture("m20_delete_question.png", 0);
        keys({wolm::key_return});  // "Nein"
    });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Löschvorgang abgebrochen!"_cp850));
        EXPECT_EQ(count(dd_preis), 2);
        EXPECT_EQ(count(dd_preisz), 4);
        click(m20::erase);
    });
    steps.push_back([] { keys({'j'}); });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Satz wurde gelöscht"_cp850));
        EXPECT_EQ(count(dd_preis), 1);
        ASSERT_EQ(periods().size(), 1u);
        EXPECT_EQ(periods()[0].list, "GOX");
        // The fields go on showing the deleted position.
        EXPECT_EQ(field_trimmed(dd_preis, preis::pos_s), "1");
        EXPECT_EQ(field_trimmed(dd_preis, preis::vertrag_s), "GOA");
        EXPECT_FALSE(enabled(m20::contract));
        keys({wolm::key_escape});
    });
    run_m20();
}

TEST_F(PriceList, AMissingPriceListIsNamedAndF7StaysTheWayOut)
{
    // AB presets the list "GOA", which has no list record yet; BF has no
    // list at all.
    add(3, {"SYLEA", "LEAKV", "BF"}, "Fahrtkosten");
    for (const char* kind : {"AB", "BF"}) {
        pick_type_and_kind(kind);
        steps.push_back([] {
            app_test::messages.clear();
            click(m20::list_button);
        });
        steps.push_back([this, kind] {
            EXPECT_EQ(shown(), std::vector<std::string>{"Keine Preisliste zur Preis-Art <" + std::string(kind) +
                                                        "> gefunden!\r\n<F7> = Neuanlage einer Preisliste"})
                << kind;
            // The cursor stays on the list button with F7 bound to make
            // the list; the picks above stay open, the list shows empty.
            EXPECT_EQ(current_field, m20::list_button) << kind;
            EXPECT_EQ(fkey_routine_table[7], 623) << kind;
            for (int button : {m20::type_button, m20::kind_button, m20::list_button})
                EXPECT_TRUE(enabled(button)) << kind << " " << button;
            EXPECT_EQ(trimmed(text_of(PREIS_LISTE_s)), "") << kind;
            EXPECT_EQ(level_text().find("GOA"), std::string::npos) << kind << ": " << level_text();
            if (std::string(kind) == "BF")
                picture("m20_no_list.png", 0);
        });
    }
    steps.push_back([] { keys({wolm::key_escape}); });
    run_m20();
}

TEST_F(PriceList, FailedChecksEndSaveAndDeleteAlsoAfterAClick)
{
    // A click leaves the button with a navigation request other than the
    // editor's: the checks still end the routine, nothing is written.
    current_mask = m20_index;
    app_init_record(dd_typ2);
    app_init_record(dd_preis);
    set_field(dd_preis, preis::typ_s, "AB");
    set_field(dd_preis, preis::pos_s, "1");
    set_field(dd_preis, preis::abr_faeh_s, "A");
    set_text(BEZ_s, "Beratung");
    nav_request = 0;
    app_dispatch(189);
    EXPECT_EQ(shown(), std::vector<std::string>{"<Leistungs-Typ> fehlt!"});
    EXPECT_EQ(count(dd_preis), 0);

    // A position that is not stored keeps its periods: nothing is asked.
    add_period(empty_period("LEAKV", "AB", "GOA", "1", 20240101, 0, "A"));
    app_test::messages.clear();
    set_field(dd_preis, preis::lei_typ_s, "LEAKV");
    set_field(dd_preis, preis::vertrag_s, "GOA");
    nav_request = 0;
    app_dispatch(190);
    EXPECT_EQ(shown(), std::vector<std::string>{"Preis-Datensatz nicht gefunden!"});
    EXPECT_EQ(count(dd_preisz), 1);

    app_test::messages.clear();
    set_field(dd_preis, preis::lei_typ_s, "");
    nav_request = 0;
    app_dispatch(190);
    EXPECT_EQ(shown(), std::vector<std::string>{"<Leistungs-Typ> fehlt!"});
    EXPECT_EQ(count(dd_preisz), 1);
    EXPECT_EQ(app_test::out_of_keys, 0);
}

TEST_F(PriceList, OpenedFromReceiptEntryShowsThePositionWithItsTerm)
{
    add_position("LEAKV", "AB", "GOA", "1", "Beratung");
    for (const char* from : {"20230101", "20250101"}) {
        app_init_record(dd_typ5);
        code_entry_set(5, {"LEAKV", "AB", "LGAB", "GOA", from}, "0;0");
        ASSERT_TRUE(write_with_reread(dd_typ5));
    }
    set_text(LEI_TYP_s, "LEAKV");
    set_text(PREIS_LISTE_s, "GOA");
    set_field(dd_abr, abr::lei_art_s, "AB");
    set_field_date(dd_abrp, abrp::lei_dat, 20240315);
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, "LEAKV");
    set_field(dd_preis, preis::typ_s, "AB");
    set_field(dd_preis, preis::vertrag_s, "GOA");
    set_field(dd_preis, preis::pos_s, "1");
    caller_mask_number = 15;
    set_text(M20_TITEL_s, "Vertragspreis-Erfassung");
    steps.push_back([this] {
        EXPECT_FALSE(enabled(m20::type_button));
        EXPECT_TRUE(enabled(m20::position_button));
        EXPECT_TRUE(enabled(m20::contract));
        EXPECT_EQ(trimmed(text_of(BEZ_s)), "Beratung");
        EXPECT_EQ(field_trimmed(dd_typ2, typ2::bez_s), "Leistungsarten - Krankenversicherung");
        // The term in force on the service date: the one of 2023, the
        // later one passed over.
        EXPECT_EQ(G_AB, 20230101);
        picture("m20_from_receipt.png", 0);
        keys({wolm::key_escape});
    });
    run_mask(m20_index);
}

} // namespace
