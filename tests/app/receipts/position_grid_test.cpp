// The position grid: rows loaded from the stored positions with the rates
// valid on each date, a row's computation, inserting and deleting rows, the
// save with its count, sums and differences, and the save question when
// the list closes.
#include "tests/app/receipts/positions_fixture.h"

#include "app/frame/masks_current.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/position_grid.h"
#include "app/receipts/position_prices.h"
#include "app/receipts/receipt_rates.h"
#include "app/receipts/refund_question.h"

namespace {

using namespace qz4;
using namespace positions_test;

// Each test starts from one household and one stored receipt, 2024/7. It puts rows straight into
// the grid or stores positions, runs a routine by its number through app_dispatch, and then
// compares grid cells, stored positions and the receipt read back. Answers to questions are queued
// before the dispatch that asks them.
class PositionGrid : public Positions {
protected:
    // Stands in for the mask's tab order. SetUp points cur_mask_tables at this array and cell()
    // writes the edit column into entry 1.
    int tab_order[8] = {0, 1, 2, 3, 4, 5, 6, 7};

    void SetUp() override
    {
        Positions::SetUp();
        // The household: 50 % aid until May 2024, then 70 %; PKV 30 % at
        // insurer "A1".
        store(dd_bempf, {{bempf::bnr, 12}, {bempf::ber_s, "000"}, {bempf::name_s, "Roth"}});
        // Neither aid period has an end date, so the later start decides: 05.03.2024 falls under
        // 50 % at office 900, 01.07.2024 under 70 % at office 901.
        store(dd_bhsatz, {{bhsatz::bnr, 12}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101},
                          {bhsatz::vh_satz, 50}, {bhsatz::bh_stell, 900}});
        store(dd_bhsatz, {{bhsatz::bnr, 12}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20240601},
                          {bhsatz::vh_satz, 70}, {bhsatz::bh_stell, 901}});
        store(dd_pkvzeit, {{pkvzeit::bhnr, 12}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                           {pkvzeit::pkv_nr_s, "A1"}, {pkvzeit::erst_satz, 30}});
        fill(dd_bempf, {{bempf::bnr, 12}, {bempf::ber_s, "000"}});
        md_read(dd_bempf);
        provider_with_list();
        receipt_in_variables(7);
        set_field_number(dd_abr, abr::qz4_nr, 12);
        set_field(dd_abr, abr::bhe_ber_s, "000");
        set_field_number(dd_abr, abr::re_netto, 100);
        set_field_number(dd_abr, abr::lei_von, 20240305);
        set_field_number(dd_abr, abr::lei_bis, 20240306);
        // The receipt has to be on disk as well as in the variables, because reread_receipt()
        // fetches it by its key after a save.
        wolm::__db_write(1, dd_abr);
        // Taken only after the fields above are set. A test that changes the receipt afterwards
        // takes this copy again before it runs the save.
        set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
        set_text(PREIS_LISTE_s, "K001");
        set_text(MODUS_s, "");
        cur_mask_tables.tab_order = tab_order;
        POS_AKTIV = 1;
    }
    void TearDown() override
    {
        // The pointer goes back to null while the array still exists, since the array disappears
        // with the fixture object.
        cur_mask_tables.tab_order = nullptr;
        POS_AKTIV = 0;
        Positions::TearDown();
    }
    // The stored rates of 10 / 10 differ on purpose from the 50 / 30 of the household's periods,
    // so a grid row showing 50 and 30 can't have taken them from the position. The aid refund of 5
    // is there to be carried along.
    static void position(int pos, const char* kind, const char* code, double date, double gross)
    {
        store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 7}, {abrp::pos, pos}, {abrp::lei_art_s, kind},
                        {abrp::grundlage_s, "K001"}, {abrp::lei_uart_s, code}, {abrp::lei_dat, date}, {abrp::lei_bis, date},
                        {abrp::brutto, gross}, {abrp::netto, gross}, {abrp::men, 1}, {abrp::faktor, 1},
                        {abrp::bh_satz, 10}, {abrp::pv_satz, 10}, {abrp::bh_erst, 5}});
    }
    // One text per stored position of any receipt: receipt number, position, code, gross, aid
    // difference, PKV difference and total difference, separated by bars.
    static std::vector<std::string> positions()
    {
        std::vector<std::string> out;
        for (const std::string& r : records(dd_abrp, {abrp::bel_nr, abrp::pos, abrp::lei_uart_s, abrp::brutto,
                                                      abrp::bh_dif, abrp::pv_dif, abrp::su_dif}))
            out.push_back(r);
        return out;
    }
    // A complete grid row as the save expects it, with the gross in cells 7 and 8, the rates in 11
    // and 12, the aid difference in 16, the PKV difference in 18 and the position number in 22.
    // Dates, rates, office and insurer are fixed to those of March 2024, whatever the receipt
    // says.
    static std::string row(int pos, const char* code, const char* gross, const char* aid_dif = "0,00",
                           const char* pkv_dif = "0,00")
    {
        return std::string("05.03.2024;05.03.2024;") + code + ";;1;1,000000;" + gross + ";" + gross + ";;1,000;50;30;900;A1;" +
               "0,00;" + aid_dif + ";0,00;" + pkv_dif + ";;;;" + std::to_string(pos);
    }
    // Runs cell routine `routine` as the table edit does at edit column c.
    void cell(int routine, int c)
    {
        // The caller sets wolm::list_row beforehand. grid_active is raised only around the call,
        // so later direct dispatches run as if no table edit were active.
        tab_order[1] = c;
        wolm::grid_active = 1;
        app_dispatch(routine);
        wolm::grid_active = 0;
    }
    // A cell without its blanks on either side.
    static std::string stripped(const std::string& cell)
    {
        const std::size_t first = cell.find_first_not_of(' ');
        // A blank cell is answered before substr, which would throw for a start of npos.
        return first == std::string::npos ? "" : trimmed(cell.substr(first));
    }
    // Reads the record variable, not the data file; after a save, call reread_receipt() first or
    // the values checked are those left in memory.
    static std::string receipt_of(int field) { return md_number_text(field_number(dd_abr, field)); }
    static void reread_receipt()
    {
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}});
        md_read(dd_abr);
    }
};

// A position goes to the grid row of its own number, so the missing position 2 leaves row 2 empty.
// Loading also clears what an earlier receipt left in the grid, here row 5.
TEST_F(PositionGrid, RowsLoadedWithTheRatesOfTheirDates)
{
    price_position("K001", "1", "Beratung");
    position(1, "AB", "1", 20240305, 12.5);
    position(3, "RP", "0012", 20240701, 1234.5);
    position(4, "RP", "Diff-Ausgl", 20240701, 0.01);
    store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 8}, {abrp::pos, 2}});  // another receipt
    set_grid_row(5, "left over");
    app_dispatch(908);
    // Cells 11 to 14 hold 50, 30, 900 and A1 from the periods valid on 05.03.2024, while the 5,00
    // is the aid refund stored with the position.
    EXPECT_EQ(grid_row(1), "05.03.2024;05.03.2024;1;Beratung;1;1,000000;12,50;12,50;0,00;0,000;50;30;900;A1;5,00;"
                           "0,00;0,00;0,00;;;0;");
    EXPECT_EQ(grid_row(2), "");
    // The grid shows the code without its leading zeros; a code that is not a number, such as
    // Diff-Ausgl below, is shown unchanged.
    EXPECT_EQ(grid_cell(3, 3), "12");
    EXPECT_EQ(grid_cell(3, 8), "1.234,50");
    EXPECT_EQ(grid_cell(3, 11), "70") << "the rate valid in July";
    EXPECT_EQ(grid_cell(3, 13), "901");
    EXPECT_EQ(grid_cell(4, 3), "Diff-Ausgl");
    EXPECT_EQ(grid_row(5), "");
    // The position is read from disk again to show that loading changes the grid only.
    fill(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 7}, {abrp::pos, 3}});
    md_read(dd_abrp);
    EXPECT_EQ(field_text(dd_abrp, abrp::lei_uart_s), "0012      ") << "the stored code stays";
    EXPECT_EQ(field_number(dd_abrp, abrp::bh_satz), 10) << "the stored rate stays";
}

// The net is price times quantity times factor, rounded to cents: 10,723 * 2 * 2,3 = 49,3258 gives
// 49,33. Each side's difference is its share of the net less its refund, so the second case gives
// 10,72 * 50 % - 5 = 0,36 for the aid.
TEST_F(PositionGrid, RowComputation)
{
    price_position("K001", "1", "Beratung");
    price_period("K001", "1", 20200101, 0, 10.723);
    struct {
        const char* quantity;
        const char* factor;
        double aid_refund, pkv_refund;
        const char* net;
        const char* quantity_after;
        const char* aid_dif;
        const char* pkv_dif;
    } cases[] = {
        {"2", "2,300000", 0, 0, "49,33", "2", "24,67", "14,80"},  // 24,665 and 14,799 rounded
        {"", "1,000000", 5, 0, "10,72", "1", "0,36", "3,22"},
        {"0", "1,000000", 0, 3.21, "10,72", "1", "5,36", "0,01"},  // 0,006 rounded
    };
    for (const auto& c : cases) {
        set_grid_row(1, std::string("05.03.2024;05.03.2024;1;;") + c.quantity + ";" + c.factor);
        wolm::list_row = 1;
        // The refunds exist only in the stored position, not in the typed row. Leaving Von has to
        // fetch them before leaving Faktor computes the differences, so the three cell calls below
        // keep the order of the columns.
        store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 7}, {abrp::pos, 1}, {abrp::lei_dat, 20240305},
                        {abrp::bh_erst, c.aid_refund}, {abrp::pv_erst, c.pkv_refund}});
        cell(934, 1);  // Von left: the stored position and its rates (50 / 30)
        cell(934, 4);  // Anz left
        cell(934, 5);  // Faktor left: priced and computed
        EXPECT_EQ(stripped(grid_cell(1, 7)), c.net) << c.quantity;
        EXPECT_EQ(stripped(grid_cell(1, 8)), c.net);
        // An empty quantity and a quantity of 0 both become 1, otherwise the row would come to
        // nothing.
        EXPECT_EQ(grid_cell(1, 5), c.quantity_after);
        EXPECT_EQ(stripped(grid_cell(1, 11)), "50,00");
        EXPECT_EQ(stripped(grid_cell(1, 12)), "30,00");
        EXPECT_EQ(stripped(grid_cell(1, 16)), c.aid_dif) << c.quantity;
        EXPECT_EQ(stripped(grid_cell(1, 18)), c.pkv_dif) << c.quantity;
    }
    EXPECT_TRUE(waited().empty());
}

// Routine 933 fills a cell with its default when it is entered, and 934 works on it when it is
// left. Row 2 copies the date of row 1, and leaving Von then puts the rates of that date, 70 and
// 30, into the position record.
TEST_F(PositionGrid, NewRowTakesTheRatesOfItsDate)
{
    set_grid_row(2, "");
    set_grid_row(1, "01.07.2024;01.07.2024;1");
    wolm::list_row = 2;
    cell(933, 1);
    EXPECT_EQ(grid_cell(2, 1), "01.07.2024") << "Von from the row above";
    EXPECT_EQ(grid_cell(2, 2), "01.07.2024");
    cell(934, 1);
    EXPECT_EQ(field_number(dd_abrp, abrp::bh_satz), 70);
    EXPECT_EQ(field_number(dd_abrp, abrp::pv_satz), 30);
    // Row 1 has no row above it, so its dates come from the receipt's service period and replace
    // the July dates typed before.
    wolm::list_row = 1;
    cell(933, 1);
    EXPECT_EQ(grid_cell(1, 1), "05.03.2024") << "row 1 takes the receipt's service period";
    EXPECT_EQ(grid_cell(1, 2), "06.03.2024");
    set_grid_cell(1, 2, "");
    cell(933, 2);
    EXPECT_EQ(grid_cell(1, 2), "06.03.2024");
    // This Bis lies before Von, so it is raised to Von, 05.03.2024, and not to the end of the
    // receipt's period as an empty Bis is.
    set_grid_cell(1, 2, "01.01.2024");
    cell(933, 2);
    EXPECT_EQ(grid_cell(1, 2), "05.03.2024") << "Bis never before Von";
}

// Routine 911 deletes the current row and moves the rows below up; 910 inserts an empty row and
// moves them down. Both ask first, and POS_GEAENDERT is set only when the rows really changed,
// which is why it is reset before each part.
TEST_F(PositionGrid, InsertAndDelete)
{
    for (int i = 1; i <= 3; ++i)
        set_grid_row(i, "r" + std::to_string(i));
    POS_GEAENDERT = 0;
    wolm::list_row = 1;
    question({'j'});
    app_dispatch(911);
    EXPECT_EQ(asked.back(), asking("Zeile Löschen"_cp850, "Soll die aktuelle Zeile gelöscht werden?"_cp850));
    EXPECT_EQ(grid_row(1), "r2");
    EXPECT_EQ(grid_row(2), "r3");
    EXPECT_EQ(grid_row(3), "");
    EXPECT_EQ(POS_GEAENDERT, 1);

    POS_GEAENDERT = 0;
    wolm::list_row = 2;
    question({'j'});
    app_dispatch(910);
    EXPECT_EQ(grid_row(1), "r2");
    EXPECT_EQ(grid_row(2), "");
    EXPECT_EQ(grid_row(3), "r3");
    EXPECT_EQ(POS_GEAENDERT, 1);

    POS_GEAENDERT = 0;
    // Row 200 is the last one and an insert would push it out of the grid. The insert is therefore
    // refused even after "Ja", and neither the rows nor the change flag are touched.
    set_grid_row(200, "last");
    question({'j'});
    app_dispatch(910);
    EXPECT_EQ(waited(), std::vector<std::string>{
                            "Einfügen nicht möglich, da die letzte Zeile Daten enthält. Diese werden sonst gelöscht."_cp850});
    EXPECT_EQ(grid_row(3), "r3");
    EXPECT_EQ(grid_row(200), "last");
    EXPECT_EQ(POS_GEAENDERT, 0);

    question({'n'});
    app_dispatch(911);
    // Row 2 is the empty row inserted above; had the delete run in spite of "Nein", r3 would have
    // moved up into it.
    EXPECT_EQ(grid_row(2), "");
    EXPECT_EQ(steps_left(), 0);
}

TEST_F(PositionGrid, TableEditErrorIsShown)
{
    // No list is open: the table edit answers 6200.
    app_dispatch(909);
    EXPECT_EQ(waited(), std::vector<std::string>{"Fehler 6200 bei SELAEDIT"});
}

TEST_F(PositionGrid, SaveWritesTheRowsAndTheReceipt)
{
    // Position 9 has no row in the grid and must be gone afterwards: the save replaces the
    // receipt's stored positions instead of adding to them.
    position(9, "AB", "alt", 20240305, 99);
    set_grid_row(1, row(1, "1", "10,00", "0,01", "-0,01"));
    set_grid_row(3, row(3, "2", "20,00", "0,02", "0,00"));
    set_grid_row(7, row(7, "Diff-Ausgl", "0,01"));
    app_dispatch(935);
    EXPECT_EQ(POS_FEHLER, 0);
    // Gaps between rows survive as gaps in the position numbers. Differences of one cent either
    // way, 0,01 and -0,01 in row 1, are stored as 0, while the 0,02 of row 3 is kept.
    EXPECT_EQ(positions(), (std::vector<std::string>{"7|1|1|10|0|0|10", "7|3|2|20|0.02|0|20",
                                                    "7|7|Diff-Ausgl|0.01|0|0|0"}));
    reread_receipt();
    EXPECT_EQ(receipt_of(abr::anz_upos), "3");
    // The Diff-Ausgl row counts as a position but its 0,01 is left out of the sum, which would
    // otherwise be 30.01.
    EXPECT_EQ(receipt_of(abr::ezp_su), "30");
    EXPECT_EQ(field_trimmed(dd_abr, abr::vertr_s), "K001") << "the contract's first ten places";
    EXPECT_EQ(receipt_of(abr::bh_satz), "50");
    EXPECT_EQ(receipt_of(abr::pv_satz), "30");
    EXPECT_EQ(receipt_of(abr::bh_stell), "900");
    EXPECT_EQ(field_trimmed(dd_abr, abr::pkv_unr_s), "A1");
}

TEST_F(PositionGrid, SaveInEntryModeComputesWithTheRatesReadAgain)
{
    set_text(MODUS_s, "Erfassen");
    // The receipt still holds rates of 0 and an old difference.
    set_field_number(dd_abr, abr::bh_dif, 7);
    set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
    // The receipt's net amount and this row are both 100,00, so the expected differences are
    // simply the rates of March, 50 and 30.
    set_grid_row(1, row(1, "1", "100,00"));
    app_dispatch(935);
    reread_receipt();
    EXPECT_EQ(receipt_of(abr::bhfae_betr), "100");
    EXPECT_EQ(receipt_of(abr::pvf_betr), "100");
    EXPECT_EQ(receipt_of(abr::bh_erst), "0");
    EXPECT_EQ(receipt_of(abr::bh_dif), "50") << "50 % of 100, not 0 %";
    EXPECT_EQ(receipt_of(abr::pv_dif), "30");
}

// A receipt changed through the grid: the rates valid on its first day of
// treatment are read before its differences are computed, and a PKV
// contract that has ended by then is none. Aid 50 % until May 2024, then
// 70 %; PKV 30 %. The receipt held 70 / 20 % and differences of 9,99; a
// side whose refund is booked keeps 9,99, its own share.
TEST_F(PositionGrid, SaveComputesTheDifferencesFromTheRatesOfTheServiceDay)
{
    // Worked from the eligible 23,51: 50 % is 11,755 and gives 11,76, 70 % is 16,457 and gives
    // 16,46, 30 % is 7,053 and gives 7,05. The rest is the net of 100 less the refund, 100 - 12,34
    // = 87,66. A contract end of 0 means that the contract is open.
    struct {
        const char* what;
        double first_day, contract_end, aid_refund;
        const char* expected;  // rates, eligible amounts, differences, rest
    } cases[] = {
        {"March, 11,755 rounded half up", 20240305, 0, 0, "50/30 23.51/23.51 11.76/7.05 100"},
        {"March, the aid refund booked: its own share stays", 20240305, 0, 12.34, "50/30 23.51/23.51 9.99/7.05 87.66"},
        {"July", 20240701, 0, 0, "70/30 23.51/23.51 16.46/7.05 100"},
        {"contract ended in June", 20240701, 20240630, 0, "70/0 23.51/0 16.46/0 100"},
        {"contract ending on the day", 20240701, 20240701, 0, "70/30 23.51/23.51 16.46/7.05 100"},
    };
    for (const auto& c : cases) {
        // The cases share one stored insurance period and one receipt, so every round sets the
        // contract's end and all receipt fields that the previous save may have changed.
        fill(dd_pkvzeit, {{pkvzeit::bhnr, 12}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}});
        ASSERT_TRUE(md_read(dd_pkvzeit));
        set_field_number(dd_pkvzeit, pkvzeit::bis, c.contract_end);
        ASSERT_TRUE(md_rewrite(dd_pkvzeit));
        reread_receipt();
        set_field_number(dd_abr, abr::lei_von, c.first_day);
        set_field_number(dd_abr, abr::bh_satz, 70);
        set_field_number(dd_abr, abr::pv_satz, 20);
        for (int f : {abr::bhfae_betr, abr::pvf_betr})
            set_field_number(dd_abr, f, 23.51);
        for (int f : {abr::bh_dif, abr::bh_eig, abr::pv_dif, abr::pv_eig})
            set_field_number(dd_abr, f, 9.99);
        set_field_number(dd_abr, abr::bh_erst, c.aid_refund);
        set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
        // The row always carries the March rates 50 / 30. The 70 % expected in the July cases can
        // therefore come only from the receipt's first day of treatment.
        set_grid_row(1, row(1, "1", "100,00"));
        app_dispatch(935);
        reread_receipt();
        EXPECT_EQ(receipt_of(abr::bh_satz) + "/" + receipt_of(abr::pv_satz) + " " + receipt_of(abr::bhfae_betr) + "/" +
                      receipt_of(abr::pvf_betr) + " " + receipt_of(abr::bh_dif) + "/" + receipt_of(abr::pv_dif) + " " +
                      receipt_of(abr::su_diff),
                  c.expected)
            << c.what;
        EXPECT_EQ(receipt_of(abr::bh_eig), receipt_of(abr::bh_dif)) << c.what;
        EXPECT_EQ(receipt_of(abr::pv_eig), receipt_of(abr::pv_dif)) << c.what;
    }
    EXPECT_TRUE(waited().empty());
}

TEST_F(PositionGrid, ReceiptNumberZeroTouchesNoPosition)
{
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 0}});
    set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
    // A position stored under number 0 shows that the save stops before it deletes or writes: its
    // empty code and gross of 5 must survive the row with 10,00.
    store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 0}, {abrp::pos, 1}, {abrp::brutto, 5}});
    set_grid_row(1, row(1, "1", "10,00"));
    app_dispatch(912);
    EXPECT_EQ(waited(), std::vector<std::string>{"Beleg-Nummer = 0\r\nSpeicherung in Datei <abr> wird abgebrochen!"});
    EXPECT_EQ(positions(), std::vector<std::string>{"0|1||5|0|0|0"});
    EXPECT_EQ(POS_GESPEICHERT, 0);
}

// The list closed after a change asks whether to save: "Abbrechen" shows
// the edited rows again, "Nein" discards them, and nothing is written
// before "Ja"; Insert in the list runs the row insert.
TEST_F(PositionGrid, SaveQuestionWhenTheListCloses)
{
    position(1, "AB", "1", 20240305, 12.5);
    app_dispatch(146);
    // Steps and answers are queued in the order in which they are used up, because the dispatch of
    // 833 returns only once the list is finally closed. The change flag is set by hand here since
    // the row is put in directly instead of being typed.
    own_mask_test::steps.push_back([] {
        set_grid_row(2, row(2, "2", "20,00"));
        POS_GEAENDERT = 1;
        wolm::key_push_code(wolm::key_escape);
    });
    question({'a'});
    own_mask_test::steps.push_back([this] {
        picture("position_grid_again.png", wolm::current_level);
        EXPECT_EQ(grid_cell(2, 3), "2") << "the edited rows are shown again";
        wolm::key_push_code(wolm::key_escape);
    });
    question({'n'});
    app_dispatch(833);
    EXPECT_EQ(steps_left(), 0);
    EXPECT_EQ(asked, (std::vector<std::string>{asking("A C H T U N G", "Sollen die Daten gespeichert werden ?"),
                                               asking("A C H T U N G", "Sollen die Daten gespeichert werden ?")}));
    EXPECT_EQ(positions(), std::vector<std::string>{"7|1|1|12.5|0|0|0"}) << "nothing written";
    EXPECT_EQ(POS_GEAENDERT, 0);
    EXPECT_EQ(POS_GESPEICHERT, 0);
    EXPECT_EQ(POS_AKTIV, 0);

    asked.clear();
    // The list is opened anew from the stored position, so the discarded row 2 is gone. The first
    // "Ja" answers the row insert and the second one the save question, which appears because the
    // insert marked the rows as changed.
    own_mask_test::steps.push_back([] { wolm::key_push_code(wolm::key_insert); });
    question({'j'});
    own_mask_test::steps.push_back([] {
        EXPECT_EQ(grid_row(1), "");
        EXPECT_EQ(grid_cell(2, 3), "1");
        wolm::key_push_code(wolm::key_escape);
    });
    question({'j'});
    app_dispatch(833);
    EXPECT_EQ(steps_left(), 0);
    // The stored position 1 has moved with its row and is not left behind as a duplicate. Its
    // total difference is the gross of 12,50 less the aid refund of 5,00, which gives 7,50.
    EXPECT_EQ(positions(), std::vector<std::string>{"7|2|1|12.5|0|0|7.5"}) << "saved as position 2";
    EXPECT_EQ(POS_GESPEICHERT, 1);
    EXPECT_EQ(app_event_routine(137), 0) << "the list's keys are unbound";
}

} // namespace
