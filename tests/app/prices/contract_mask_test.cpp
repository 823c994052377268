// The contract mask M31 on real windows and data files: a term and two
// price periods entered (the unit price in exact decimals, the older
// period closed by the newer one), the walk of the periods on every save,
// the point value of the fee-schedule lists from their tables, and the
// contract document copied into the archive, linked, shown through the
// document opener and unlinked after a question.
#include "price_masks_fixture.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/frame/startup_folders.h"
#include "app/prices/contract_mask.h"
#include "app/prices/point_value_mask.h"
#include "mask/lst_db_state.h"
#include "plat/dialog_script.h"
#include "plat/process.h"
#include "runtime/cp850_text.h"
#include "tests/support/wait_until.h"
#include "tests/app/masterdata/md_entry_steps.h"

namespace {

using namespace price_test;
using namespace own_mask_test;
using namespace wolm::literals;
namespace fs = std::filesystem;

class Contract : public PriceMasks {
protected:
    // The TYP5 record of the list's term at from, of the record kind.
    static bool read_contract_record_at(const std::string& kind, const std::string& from)
    {
        app_init_record(dd_typ5);
        code_entry_set(5, {"LEAKV", "AB", kind, "GOA", from}, "");
        return code_entry_read(5);
    }
    void SetUp() override
    {
        PriceMasks::SetUp();
        add_position("LEAKV", "AB", "GOA", "1", "Beratung");
        set_text(LEI_TYP_s, "LEAKV");
        set_text(current_price_kind, "AB");
        set_text(PREIS_LISTE_s, "GOA");
        set_text(PREIS_LISTE_BEZ_s, "Gebührenordnung für Ärzte"_cp850);
        set_text(LISTEN_ART_s, "Arzt");
        set_text(contract_mask_title, "Vertragsdaten - <AB - Arzt>");
        caller_mask_number = 1;
        select_position();
        G_AB = 0;
        G_BIS = 0;
    }
    // As M20 hands the chosen position over.
    static void select_position()
    {
        app_init_record(dd_preis);
        set_field(dd_preis, preis::lei_typ_s, "LEAKV");
        set_field(dd_preis, preis::typ_s, "AB");
        set_field(dd_preis, preis::vertrag_s, "GOA");
        set_field(dd_preis, preis::pos_s, "1");
        wolm::__db_read(1, dd_preis, 0);
        app_init_record(dd_preisz);
        set_field(dd_preisz, preisz::lei_typ_s, "LEAKV");
        set_field(dd_preisz, preisz::typ_s, "AB");
        set_field(dd_preisz, preisz::vertrag_s, "GOA");
        set_field(dd_preisz, preisz::pos_s, "1");
    }
    static void add_term(const std::string& from, const std::string& text)
    {
        add(5, {"LEAKV", "AB", "LGAB", "GOA", from}, text);
    }
    // F7 on "Positionen" into M39, its list of the term's periods opened
    // for group "G1", the period `grouped_row` rows down grouped there (none
    // when 0), the list and M39 left.
    static void through_m39(int grouped_row)
    {
        steps.push_back([] {
            EXPECT_EQ(current_field, m31::positions);
            keys({wolm::key_f1 + 6});
        });
        steps.push_back([] {
            EXPECT_EQ(current_mask, m39_index);
            set_text(LEI_A_GRUPP_s, "G1");
            click(m39::assign_group);
        });
        if (grouped_row > 0) {
            for (int i = 0; i < grouped_row; ++i)
                steps.push_back([] { keys({wolm::key_down}); });
            steps.push_back([] { keys({wolm::key_return}); });
        }
        steps.push_back([] { keys({wolm::key_escape}); });  // the list left
        steps.push_back([] { keys({wolm::key_escape}); });  // M39 left
    }
    // A price period typed in from its from-date on (a full date and a
    // total with both decimals leave their fields; the open to-date is
    // left by RETURN), saved.
    static void enter_period(const std::string& from, const std::string& total, const std::string& count,
                             const std::string& factor)
    {
        steps.push_back([=] {
            EXPECT_EQ(current_field, m31::period_from);
            type(from + "\r" + total + count + "\r" + factor + "\r");
        });
        steps.push_back([] {
            EXPECT_EQ(current_field, m31::write);
            keys({wolm::key_return});
        });
    }
};

TEST_F(Contract, TermAndPeriodsAreEnteredAndTheOlderPeriodIsClosed)
{
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::period_button);
        EXPECT_FALSE(enabled(m31::term_write));
        EXPECT_FALSE(enabled(m31::doc_show));
        click(m31::term_button);  // no term yet: no list
    });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Kein <Gültig-ab>-Datensatz gefunden!"_cp850));
        EXPECT_EQ(current_field, m31::term_from);
        type("0101202331122024");  // a full date leaves its field
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::term_write);
        keys({wolm::key_return});
    });
    steps.push_back([] {
        ASSERT_TRUE(read_contract_record_at("LGAB", "20230101"));
        EXPECT_EQ(field_trimmed(dd_typ5, typ5::bez_s), "20241231;20241231");
        click(m31::period_button);  // no period yet
    });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Keinen passender Zeitsatz gefunden!"));
        keys({wolm::key_tab});
    });
    enter_period("01072023", "100,00", "3", "2,3");
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Preis-Zeitsatz gespeichert!"));
        EXPECT_EQ(field_units(dd_preisz, preisz::ezp), 14492754);
        click(m31::period_button);
    });
    steps.push_back([] { keys({wolm::key_escape}); });  // a new period
    enter_period("01012024", "80,00", "0", "1");
    steps.push_back([this] {
        picture("m31_periods.png", 0);
        keys({wolm::key_escape});
    });
    run_mask(m31_index);

    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].from, 20230701);
    EXPECT_EQ(p[0].state, "G");
    EXPECT_EQ(p[0].to, 20231231);
    EXPECT_EQ(p[0].count, 3);
    EXPECT_EQ(p[0].factor, 2300000);
    EXPECT_EQ(p[0].total, 10000);
    EXPECT_EQ(p[0].unit_price, 14492754);
    EXPECT_EQ(p[1].from, 20240101);
    EXPECT_EQ(p[1].state, "A");
    EXPECT_EQ(p[1].to, 0);
    // The count left at 0 was made 1 when the field was left.
    EXPECT_EQ(p[1].count, 1);
    EXPECT_EQ(p[1].unit_price, 80000000);
}

// A factor typed into the period (a short one, one of every digit the
// record keeps, the largest the field takes) is stored as typed, shown so
// when the period is picked again, and kept when the shown period is saved
// once more.
struct typed_factor {
    const char* typed;
    int64_t units;  // millionths
};

void PrintTo(const typed_factor& f, std::ostream* os) { *os << f.typed; }

class ContractFactor : public Contract, public ::testing::WithParamInterface<typed_factor> {};

TEST_P(ContractFactor, IsStoredShownAndSavedAgainAsTyped)
{
    static int64_t shown = 0;
    shown = 0;
    add_term("20230101", "0;0");
    G_AB = 20230101;
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::period_button);
        md_entry::click_inside(m31::period_from, 0);
    });
    enter_period("01072023", "100,00", "1", GetParam().typed);
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Preis-Zeitsatz gespeichert!"));
        app_init_record(dd_preisz);  // the mask shows the picked period alone
        select_position();
        click(m31::period_button);
    });
    steps.push_back([] { keys({wolm::key_return}); });  // the period
    steps.push_back([] {
        EXPECT_EQ(G_AB2, 20230701);
        shown = field_units(dd_preisz, preisz::faktor);
        app_test::messages.clear();
        click(m31::write);
    });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Preis-Zeitsatz gespeichert!"));
        keys({wolm::key_escape});
    });
    run_mask(m31_index);

    EXPECT_EQ(shown, GetParam().units);
    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].factor, GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Typed, ContractFactor,
                         ::testing::Values(typed_factor{"2,3", 2300000}, typed_factor{"12,345678", 12345678},
                                           typed_factor{"9999,999999", 9999999999}));

// The factor typed and "Speichern + Übernahme" clicked at once, the cursor
// still in the factor: the click leaves the factor as RETURN would, so the
// unit price is worked out before the save checks it.
TEST_F(Contract, FactorTypedThenSaveClickedStoresTheUnitPrice)
{
    add_term("20230101", "0;0");
    G_AB = 20230101;
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::period_button);
        md_entry::click_inside(m31::period_from, 0);
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::period_from);
        type("01072023\r100,003\r2,3");
    });
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::factor);
        click(m31::write);
    });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Preis-Zeitsatz gespeichert!"));
        EXPECT_FALSE(was_shown("<Einzel-Preis> fehlt!"));
        keys({wolm::key_escape});
    });
    run_mask(m31_index);

    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].from, 20230701);
    EXPECT_EQ(p[0].count, 3);
    EXPECT_EQ(p[0].factor, 2300000);
    EXPECT_EQ(p[0].unit_price, 14492754);
}

TEST_F(Contract, PeriodTypedStraightIntoItsDatesIsSavedForTheShownPosition)
{
    // F7 on "Positionen" opens M39 over the list's positions and leaves
    // the price-period record behind; back in M31 position 1 is still
    // shown. A from-date typed straight into "Preis von/bis" (a click into
    // the date, not the button) is a period of the shown position.
    add_term("20230101", "0;0");
    add_position("LEAKV", "AB", "GOA", "2", "Untersuchung");
    add_period(empty_period("LEAKV", "AB", "GOA", "2", 20230101, 0, "A"));
    select_position();
    G_AB = 20230101;
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::period_button);
        keys({wolm::key_shift_tab});
    });
    through_m39(0);
    steps.push_back([] {
        EXPECT_EQ(current_mask, m31_index);
        EXPECT_EQ(field_trimmed(dd_preis, preis::pos_s), "1");
        md_entry::click_inside(m31::period_from, 0);
    });
    enter_period("01072023", "100,00", "3", "2,3");
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Preis-Zeitsatz gespeichert!"));
        EXPECT_FALSE(was_shown("<Abrechnungsposition> fehlt!"));
        keys({wolm::key_escape});
    });
    run_mask(m31_index);

    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].position, "1");
    EXPECT_EQ(p[0].from, 20230701);
    EXPECT_EQ(p[0].unit_price, 14492754);
    // The other position's period M39 showed is as it was.
    EXPECT_EQ(p[1].position, "2");
    EXPECT_EQ(p[1].unit_price, 0);
}

TEST_F(Contract, DeleteAfterThePositionsMaskRemovesTheShownPeriodOnly)
{
    // Position 1's period picked, then F7 on "Positionen": M39 groups
    // position 2's period and leaves its list's start key (no position) in
    // the period record. Back in M31, which still shows position 1 and its
    // period, "Löschen" removes that period and no other (it was refused
    // with "Bitte zunächst eine <Abrechnungsposition> auswählen!").
    add_term("20230101", "0;0");
    add_position("LEAKV", "AB", "GOA", "2", "Untersuchung");
    add_period(empty_period("LEAKV", "AB", "GOA", "1", 20230101, 0, "A"));
    add_period(empty_period("LEAKV", "AB", "GOA", "2", 20230101, 0, "A"));
    select_position();
    G_AB = 20230101;
    steps.push_back([] {
        EXPECT_EQ(current_field, m31::period_button);
        click(m31::period_button);
    });
    steps.push_back([] { keys({wolm::key_return}); });  // position 1's period
    steps.push_back([] {
        EXPECT_EQ(G_AB2, 20230101);
        keys({wolm::key_shift_tab, wolm::key_shift_tab, wolm::key_shift_tab, wolm::key_shift_tab});
    });
    through_m39(1);  // position 2's period grouped
    steps.push_back([] {
        EXPECT_EQ(current_mask, m31_index);
        EXPECT_EQ(field_trimmed(dd_preis, preis::pos_s), "1");
        click(m31::erase);
    });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Preis-Zeitsatz gelöscht!"_cp850));
        EXPECT_FALSE(was_shown("Bitte zunächst eine <Abrechnungsposition> auswählen!"_cp850));
        keys({wolm::key_escape});
    });
    run_mask(m31_index);

    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].position, "2");
    EXPECT_EQ(p[0].from, 20230101);
}

TEST_F(Contract, ContractDataAreNotSavedWithoutTypeKindOrList)
{
    // M31 opened from a position of no price kind or list ("< - >"): the
    // term and the point value are refused, nothing is stored.
    const struct {
        wolm::str_obj* code;
        const char* missing;
    } keys[] = {{&LEI_TYP_s, "<Leistungs-Typ> fehlt!"},
                {&current_price_kind, "<Preis-Typ> fehlt!"},
                {&PREIS_LISTE_s, "<Preisliste> fehlt!"}};
    for (const auto& k : keys)
        for (int routine : {275, 341}) {
            SCOPED_TRACE(std::string(k.missing) + " " + std::to_string(routine));
            set_text(LEI_TYP_s, "LEAKV");
            set_text(current_price_kind, "AB");
            set_text(PREIS_LISTE_s, "GOA");
            set_text(*k.code, "");
            G_AB = 20230101;
            M39_PUW = 0.0511;
            const int before = count(dd_typ5);
            app_test::messages.clear();
            current_mask = routine == 275 ? m31_index : m39_index;
            app_dispatch(routine);
            EXPECT_EQ(count(dd_typ5), before);
            EXPECT_TRUE(was_shown(k.missing));
        }
    // With all three the term is stored.
    set_text(PREIS_LISTE_s, "GOA");
    current_mask = m31_index;
    app_dispatch(275);
    EXPECT_TRUE(read_contract_record_at("LGAB", "20230101"));
}

TEST_F(Contract, EverySaveWalksThePeriodsOfThePosition)
{
    // Another position's period is not touched.
    add_period(empty_period("LEAKV", "AB", "GOA", "2", 20200101, 0, "A"));
    auto save = [](int32_t from, int32_t to, int64_t total) {
        select_position();
        G_AB2 = from;
        G_BIS2 = to;
        set_field_units(dd_preisz, preisz::ges_preis, total);
        current_mask = m31_index;
        app_dispatch(697);
    };
    save(20230701, 0, 100);
    save(20240101, 20241231, 200);
    std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].state + std::to_string(p[0].to), "G20231231");
    EXPECT_EQ(p[1].state + std::to_string(p[1].to), "A20241231");
    // An older from-date under two newer ones ends the day before the next.
    save(20220101, 20251231, 300);
    p = periods();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].from, 20220101);
    EXPECT_EQ(p[0].state + std::to_string(p[0].to), "G20230630");
    EXPECT_EQ(p[1].state + std::to_string(p[1].to), "G20231231");
    EXPECT_EQ(p[2].state + std::to_string(p[2].to), "A20241231");
    EXPECT_EQ(p[3].position, "2");
    EXPECT_EQ(p[3].state + std::to_string(p[3].to), "A0");
    // The same from-date replaces its period.
    save(20240101, 0, 250);
    p = periods();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2].total, 250);
    EXPECT_EQ(p[2].state + std::to_string(p[2].to), "A0");
}

TEST_F(Contract, FeeScheduleListsTakeThePointValueInForceAtThePeriod)
{
    auto table = [](const std::string& code, const std::string& from, const std::string& value) {
        app_init_record(dd_info);
        set_field(dd_info, info::typ_s, "PUWER");
        set_field(dd_info, info::utyp_s, code);
        set_field(dd_info, info::key_s, from);
        set_field(dd_info, info::wert1_s, value);
        ASSERT_TRUE(write_with_reread(dd_info));
    };
    table("GOÄ"_cp850, "19981118", "0,0582873");
    table("GOÄ"_cp850, "20250101", "0,0600000");
    table("GOZ", "19990101", "0,0562421");
    const struct {
        const char* list;
        int32_t from;
        int64_t point_value, points;
    } cases[] = {
        {"GOA", 20240101, 5828730, 183},   // the entry of 1998 is in force
        {"GOA", 20250101, 6000000, 178},   // the entry of the day
        {"GOA", 19980101, 0, 7},           // before every entry: none, points kept
        {"GOZ", 20240101, 5624210, 190},
        {"MLK", 20240101, 10670000, 7},    // the total price, points kept
    };
    for (const auto& c : cases) {
        set_text(PREIS_LISTE_s, c.list);
        select_position();
        G_AB2 = c.from;
        set_field_units(dd_preisz, preisz::ges_preis, 1067);
        set_field_units(dd_preisz, preisz::anzahl, 1);
        set_field_units(dd_preisz, preisz::faktor, 1000000);
        set_field_units(dd_preisz, preisz::pu, 7);
        current_mask = m31_index;
        app_dispatch(284);
        EXPECT_EQ(field_units(dd_preisz, preisz::ezp), 10670000) << c.list << c.from;
        EXPECT_EQ(field_units(dd_preisz, preisz::puw), c.point_value) << c.list << c.from;
        EXPECT_EQ(field_units(dd_preisz, preisz::pu), c.points) << c.list << c.from;
        EXPECT_EQ(field_units(dd_abrp, abrp::faktor), 1000000);
    }
    // No factor: nothing is computed.
    set_field_units(dd_preisz, preisz::faktor, 0);
    set_field_units(dd_preisz, preisz::ezp, 5);
    app_test::messages.clear();
    app_dispatch(284);
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte Faktor füllen!"_cp850});
    EXPECT_EQ(field_units(dd_preisz, preisz::ezp), 5);
}

TEST_F(Contract, DocumentIsArchivedLinkedShownAndUnlinked)
{
    add_term("20240101", "0;0");
    const std::string log = dir.file("opened.txt");
    const std::string opener = dir.file("opener.sh");
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string old_opener = plat::document_opener();
    plat::set_document_opener(opener);
    fs::create_directories(dir.file("scan"));
    std::ofstream(dir.file("scan/vertrag.pdf")) << "%PDF-1.4 Vertrag";
    const std::string archived = dir.file("Dateien/DOK_Archiv/VERTRAG-LEAKV-AB-GOA-20240101.pdf");
    auto choose = [](const std::string& path) {
        plat::test::dialog_answer a;
        a.choose = true;
        a.paths = {path};
        plat::test::queue_dialog_answer(a);
    };

    steps.push_back([] { click(m31::term_button); });
    steps.push_back([] {
        ASSERT_NE(wolm::lst_db_active, nullptr);
        EXPECT_NE(wolm::lst_db_active->row[1].text.find("01.01.2024"), std::string::npos)
            << wolm::lst_db_active->row[1].text;
        keys({wolm::key_return});
    });
    steps.push_back([&] {
        EXPECT_EQ(G_AB, 20240101);
        EXPECT_FALSE(enabled(m31::doc_show));
        // A file that cannot be copied is not linked.
        choose(dir.file("scan/fehlt.pdf"));
        click(m31::doc_link);
    });
    steps.push_back([&] {
        EXPECT_FALSE(read_contract_record_at("VERTR", "20240101"));
        EXPECT_FALSE(enabled(m31::doc_show));
        choose(dir.file("scan/vertrag.pdf"));
        click(m31::doc_link);
    });
    steps.push_back([&] {
        EXPECT_TRUE(fs::exists(archived));
        EXPECT_TRUE(enabled(m31::doc_show));
        ASSERT_TRUE(read_contract_record_at("VERTR", "20240101"));
        EXPECT_EQ(field_trimmed(dd_typ5, typ5::bez_s), "VERTRAG-LEAKV-AB-GOA-20240101.pdf");
        click(m31::doc_show);
    });
    steps.push_back([] { click(m31::doc_link); });  // the dialog cancelled: asked
    steps.push_back([this] {
        EXPECT_NE(level_text().find("Soll die Verknüpfung aufgelöst werden?"_cp850), std::string::npos) << level_text();
        picture("m31_unlink_question.png", 0);
        keys({wolm::key_return});  // "Nein"
    });
    steps.push_back([] {
        EXPECT_TRUE(read_contract_record_at("VERTR", "20240101"));
        click(m31::doc_link);
    });
    steps.push_back([] { keys({'j'}); });
    steps.push_back([] {
        EXPECT_TRUE(was_shown("Verknüpfung gelöscht!"_cp850));
        EXPECT_FALSE(read_contract_record_at("VERTR", "20240101"));
        EXPECT_FALSE(enabled(m31::doc_show));
        EXPECT_EQ(current_field, m31::positions);
        keys({wolm::key_escape});
    });
    run_mask(m31_index);
    plat::set_document_opener(old_opener);
    EXPECT_TRUE(fs::exists(archived));  // the copy stays in the archive
    std::vector<std::string> lines;
    test_support::wait_until([&] {
        std::ifstream in(log);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return !lines.empty();
    });
    EXPECT_EQ(lines, std::vector<std::string>{archived});
}

} // namespace
