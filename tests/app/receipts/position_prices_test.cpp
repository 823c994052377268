// The price list of a receipt's provider and the price of a grid row: the
// period valid on the row's to-date (the latest begun, whatever its end),
// codes padded or cut to ten places, the messages of a missing code,
// period or price.
#include "tests/app/receipts/positions_fixture.h"

#include "app/masterdata/m10_periods.h"
#include "app/frame/masks_current.h"
#include "app/receipts/position_prices.h"
#include "mask/edit_answer.h"
#include "mask/mask_state.h"

namespace {

using namespace qz4;
using namespace positions_test;

class PositionPrices : public Positions {
protected:
    void SetUp() override
    {
        Positions::SetUp();
        provider_with_list();
        price_position("K001", "1", "Beratung");
        // Two periods of position 1; the first ended long before the second
        // begins, the second is ended too. Position 2 has a period of its
        // own just behind them in the key's order.
        price_period("K001", "1", 20200101, 20200331, 10.5);
        price_period("K001", "1", 20200701, 20201231, 12.25);
        price_position("K001", "2", "Untersuchung");
        price_period("K001", "2", 20210101, 0, 30);
        receipt_in_variables(7);
        set_text(PREIS_LISTE_s, "K001");
    }
    // The period found for position `code` on the to-date, as its begin (0
    // for none).
    static double period_on(const char* code, double to_date)
    {
        fill(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::pos_s, code}});
        set_field_number(dd_abrp, abrp::lei_bis, to_date);
        app_dispatch(977);
        return price_lookup.price_period_found == 1 ? field_number(dd_preisz, preisz::g_ab) : 0;
    }
    // Row 1 of the grid with a code and a to-date, priced by 965.
    void price_row(const std::string& code, const char* to)
    {
        set_grid_row(1, std::string("01.06.2020;") + to + ";" + code + ";;1;1,000000");
        wolm::list_row = 1;
        forget_messages();
        app_dispatch(965);
    }
};

TEST_F(PositionPrices, PeriodValidOnTheToDate)
{
    struct {
        const char* code;
        double to_date, begin;
    } cases[] = {
        {"1", 20200630, 20200101},  // the first period, though its end has passed
        {"1", 20200701, 20200701},  // the second from its first day
        {"1", 20251231, 20200701},  // still the second after its end
        {"1", 20191231, 0},         // before the first begin: none
        {"2", 20201231, 0},         // position 1's period is not position 2's
        {"2", 20210101, 20210101},
        {"3", 20250101, 0},         // no periods at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(period_on(c.code, c.to_date), c.begin) << c.code << " " << c.to_date;
    period_on("1", 20191231);
    EXPECT_EQ(field_trimmed(dd_preisz, preisz::pos_s), "") << "no period leaves the record cleared";
}

TEST_F(PositionPrices, PriceListOfTheProvidersAssignment)
{
    app_dispatch(906);
    EXPECT_EQ(text_of(PREIS_LISTE_s), "K001      ");
    EXPECT_EQ(trimmed(text_of(BU_LAND_s)), "K001      Hausarztvertrag");
    set_field_number(dd_abr, abr::ler, 4712);
    app_dispatch(906);
    EXPECT_EQ(trimmed(text_of(PREIS_LISTE_s)), "");
    EXPECT_EQ(trimmed(text_of(BU_LAND_s)), "");
}

TEST_F(PositionPrices, PriceListOfThePartnerContract)
{
    store(dd_part, {{part::id, 4712}, {part::typ_s, "PF"}, {part::vertrag_s, "PV-7"}});
    store(dd_info, {{info::typ_s, "SYVER"}, {info::utyp_s, "PF"}, {info::key_s, "PV-7"}, {info::wert1_s, "Pflege"}});
    set_field_number(dd_abr, abr::ler, 4712);
    app_dispatch(907);
    EXPECT_EQ(text_of(PREIS_LISTE_s), "PV-7      ");
    EXPECT_EQ(trimmed(text_of(BU_LAND_s)), "Pflege");
    // The provider 4711 has no partner contract.
    set_field_number(dd_abr, abr::ler, 4711);
    app_dispatch(907);
    EXPECT_EQ(text_of(PREIS_LISTE_s), "REFER");
    EXPECT_EQ(text_of(BU_LAND_s), "Referenzpreisliste");
}

TEST_F(PositionPrices, RowPricedFromItsPeriod)
{
    price_row("1", "30.06.2020");
    EXPECT_TRUE(waited().empty());
    EXPECT_EQ(grid_cell(1, 3), "1");
    EXPECT_EQ(grid_cell(1, 4), "Beratung");
    EXPECT_EQ(grid_cell(1, 10), "    10,500");
    EXPECT_EQ(field_number(dd_abrp, abrp::abr_ezp), 10.5);
    EXPECT_EQ(field_text(dd_abrp, abrp::lei_uart_s), "1         ");
    EXPECT_EQ(app_event_routine(137), grid_enter_routine) << "Enter edits rows again";

    // A code longer than ten places is cut to ten before the look-up.
    price_position("K001", "ABCDEFGHIJ", "Lang");
    price_period("K001", "ABCDEFGHIJ", 20200101, 0, 1234.5);
    price_row("ABCDEFGHIJKL", "30.06.2020");
    EXPECT_EQ(grid_cell(1, 3), "ABCDEFGHIJ");
    EXPECT_EQ(grid_cell(1, 10), " 1.234,500");
}

TEST_F(PositionPrices, EmptyCodeSendsBackIntoTheCell)
{
    // The code cell (edit column 3) being left, as the table edit runs its
    // exit routine.
    int tab_order[8] = {0, 3, 2, 3, 4, 5, 6, 7};
    cur_mask_tables.tab_order = tab_order;
    cur_field_count = 6;
    current_field = 1;
    nav_request = -1;
    price_row("   ", "30.06.2020");
    cur_mask_tables.tab_order = nullptr;
    cur_field_count = 0;
    EXPECT_EQ(waited(), std::vector<std::string>{"Bitte <Position> eintragen!"});
    EXPECT_EQ(nav_request, 1);
    EXPECT_EQ(current_field, 3) << "back into the code cell";
    EXPECT_EQ(app_event_routine(137), 0) << "nothing was looked up";
}

TEST_F(PositionPrices, PriceOfZeroIsReported)
{
    price_position("K001", "9", "Ohne Preis");
    price_period("K001", "9", 20200101, 0, 0);
    price_row("9", "30.06.2020");
    EXPECT_EQ(waited(), std::vector<std::string>{"Keinen Preis in <preisz> gefunden!"});
    EXPECT_EQ(grid_cell(1, 10), "     0,000");
}

TEST_F(PositionPrices, MissingPeriodOpensThePriceListAndPricesAtZero)
{
    // A previous look-up found a price; the row without a period must not
    // take it over.
    price_row("1", "30.06.2020");
    own_mask_test::steps.push_back([] {
        EXPECT_EQ(plat::window_title(wolm::levels[wolm::current_level].window), "Vertragspreis-Erfassung");
        wolm::key_push_code(wolm::key_escape);
    });
    price_row("1", "31.12.2019");
    EXPECT_EQ(steps_left(), 0);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Kein gültiger Preisdatensatz vorhanden zur  Leistungsart: 1"_cp850,
                                                  "Keinen Preis in <preisz> gefunden!"}));
    EXPECT_EQ(grid_cell(1, 10), "     0,000");
    EXPECT_EQ(field_number(dd_abrp, abrp::abr_ezp), 0);
}

TEST_F(PositionPrices, F7KeepsThePriceListUpAndTakesItsPosition)
{
    set_grid_row(1, "01.06.2020;30.06.2020;1;;1;1,000000");
    wolm::list_row = 1;
    set_field_number(dd_abr, abr::bh_satz, 50);
    set_field_number(dd_abr, abr::pv_satz, 30);
    set_text(wolm::field_text, "   ");
    app_dispatch(975);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Ziffer> fehlt!"});
    EXPECT_LE(fkey_routine_table[7], 0) << "F7 comes back with the cell";

    forget_messages();
    set_text(wolm::field_text, "1");
    own_mask_test::steps.push_back([] {
        EXPECT_EQ(plat::window_title(wolm::levels[wolm::current_level].window), "Preisliste pflegen");
        EXPECT_EQ(caller_mask_number, 15);
        wolm::key_push_code(wolm::key_escape);
    });
    app_dispatch(975);
    EXPECT_EQ(steps_left(), 0);
    EXPECT_TRUE(waited().empty());
    EXPECT_EQ(wolm::event_answer, 2) << "the code being typed is replaced";
    EXPECT_EQ(text_of(wolm::event_answer_text), "1");
    EXPECT_EQ(grid_cell(1, 11), " 50,00");
    EXPECT_EQ(grid_cell(1, 12), " 30,00");
    EXPECT_EQ(app_event_routine(2), 577);
    EXPECT_EQ(fkey_routine_table[7], 975);
    wolm::event_answer = 0;
    app_clear_event(2);
}

} // namespace
