// The run of the position query: the positions its conditions select,
// over one household or all receipts, the result list with its sum row and
// title, and "abrp.csv" read back by Python's csv module: the header, one
// line of 30 cells per position, no sum line, closed before the list
// shows; fields with the separator, quotes, the euro sign and umlauts in
// their own cells, in Python and in LibreOffice Calc; more positions than
// the list holds; the file handed to the desktop's opener by the right
// mouse button.
#include "tests/app/admin/position_query_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"

namespace {

using namespace qz4;
using namespace position_query_test;
using namespace wolm::literals;

const std::string header =
    "BER;B-Name;KJ;BNR;Pos;ABR-KJ;ABR-Nr;Lei-Art;Grundlage;Lei-UArt;Bez;LER;LER-Bez;Lei-vom;Lei-bis;Netto;EZP;Menge;"
    "Faktor;Brutto;Sum-Diff;Beih-Stelle;BH-Satz;BH-Brutto;BH-Diff;PkV-VNR;PV-Satz;PV-Tarif;PV-Brutto;PV-Dif";

// "year/number/position" of each exported line (cells 3, 4 and 5).
std::vector<std::string> positions_of(const std::vector<std::vector<std::string>>& lines)
{
    std::vector<std::string> out;
    for (std::size_t i = 1; i < lines.size(); ++i)
        out.push_back(lines[i].size() == 30 ? lines[i][2] + "/" + lines[i][3] + "/" + lines[i][4]
                                            : "cells: " + std::to_string(lines[i].size()));
    return out;
}

class PositionQueryRun : public PositionQueryMask {};

TEST_F(PositionQueryRun, ConditionsSelectThePositionsListedAndExported)
{
    households_with_receipts();
    struct condition_case {
        const char* name;
        double household;
        std::function<void()> conditions;
        std::vector<std::string> found;
    };
    const auto set = [](wolm::str_obj& op, const char* o, wolm::str_obj& value, const char* v) {
        set_text(op, o);
        set_text(value, v);
    };
    const std::vector<std::string> all = {"2023/3/1", "2024/1/1", "2024/2/1", "2024/2/2"};
    const condition_case cases[] = {
        {"no condition: every receipt in key order", 0, [] {}, all},
        {"the household: its receipts by family code", 1, [] {}, {"2024/1/1", "2024/2/1", "2024/2/2"}},
        {"a value without operator is no condition", 0, [&] { set(H_BED_5_s, "", SEL_WERT_5_s, "AB"); }, all},
        {"family member =", 1, [&] { set(H_BED_1_s, "=", SEL_WERT_1_s, "E00"); }, {"2024/2/1", "2024/2/2"}},
        {"insurer = as picked", 0, [&] { set(H_BED_2_s, "=", SEL_WERT_2_s, "A1        "); }, {"2024/1/1"}},
        {"insurer = shorter than the field finds nothing", 0, [&] { set(H_BED_2_s, "=", SEL_WERT_2_s, "A1"); }, {}},
        {"insurer # shorter than the field finds everything", 0, [&] { set(H_BED_2_s, "#", SEL_WERT_2_s, "A1"); },
         all},
        {"tariff = with a trailing blank too many finds nothing", 0,
         [&] { set(H_BED_3_s, "=", SEL_WERT_3_s, "T1              "); }, {}},
        {"service type = trimmed", 0, [&] { set(H_BED_4_s, "=", SEL_WERT_4_s, "LEAKV   "); }, all},
        {"service kind #", 0, [&] { set(H_BED_5_s, "#", SEL_WERT_5_s, "AB   "); }, {"2024/2/1", "2024/2/2"}},
        {"an RP position compared as stored", 0, [&] { set(H_BED_6_s, "=", SEL_WERT_6_s, "0012"); }, {"2024/2/1"}},
        {"an RP position not compared as exported", 0, [&] { set(H_BED_6_s, "=", SEL_WERT_6_s, "12"); }, {}},
        {"year =", 0, [] {
             set_text(H_BED_7_s, "=");
             SEL_WERT_7 = 2024;
         }, {"2024/1/1", "2024/2/1", "2024/2/2"}},
        {"year #", 0, [] {
             set_text(H_BED_7_s, "#");
             SEL_WERT_7 = 2024;
         }, {"2023/3/1"}},
        {"year 0 is no condition", 0, [] {
             set_text(H_BED_7_s, "#");
             SEL_WERT_7 = 0;
         }, all},
    };
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_conditions();
        fill(dd_bempf, {{bempf::bnr, c.household}, {bempf::ber_s, "000"}});
        c.conditions();
        const shown_list list = run_query(!c.found.empty());
        const std::vector<std::vector<std::string>> lines = exported();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].size(), 30u);
        EXPECT_EQ(positions_of(lines), c.found);
        if (c.found.empty()) {
            EXPECT_EQ(waited(), std::vector<std::string>{"Kein Treffer!"});
            continue;
        }
        EXPECT_TRUE(waited().empty()) << waited().front();
        // The list: the positions and the sum row, counted in the title.
        const std::string count = std::to_string(c.found.size() + 1);
        EXPECT_EQ(list.title, "Anzahl Treffer in <abpr>: <" + count + ">. <re. Maustaste = CSV-Dateiexport.");
        ASSERT_EQ(list.rows.size(), c.found.size() + 1);
        EXPECT_EQ(list.rows.back().find_first_not_of(';'), 19u) << list.rows.back();
        EXPECT_TRUE(list.channel_free) << "the export is still open while the list shows";
    }
}

// A run reads each price and provider once; the next run reads them as
// they are then. A code without a price after one with it stays blank.
TEST_F(PositionQueryRun, EachRunShowsPricesAndProvidersAsTheyAreThen)
{
    households_with_receipts();
    const auto price = [](const char* text) {
        // Read first, as a mask does before it changes a record.
        fill(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"}, {preis::pos_s, "1"}});
        wolm::__db_read(1, dd_preis, 0);
        store(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"},
                         {preis::pos_s, "1"}, {preis::bez_s, text}});
    };
    price("Beratung");
    receipt(2024, 6, 1, "000", "Jörg"_cp850, "A1");
    position(2024, 6, 1, "AB", "1", 10);
    position(2024, 6, 2, "ZB", "2000", 20);
    position(2024, 6, 3, "AB", "1", 30);
    // "year/number/position price provider" of every line.
    const auto lines = [this] {
        std::vector<std::string> out;
        for (const std::vector<std::string>& l : exported())
            if (l.size() == 30 && l[0] != "BER")
                out.push_back(l[2] + "/" + l[3] + "/" + l[4] + " " + l[10] + " " + l[12]);
        return out;
    };
    fill(dd_bempf, {{bempf::bnr, 0}});  // every receipt
    run_query(true);
    const std::vector<std::string> first = {
        "2023/3/1 Beratung Dr. Roth", "2024/1/1 Beratung Dr. Roth", "2024/2/1  Dr. Roth", "2024/2/2  Dr. Roth",
        "2024/6/1 Beratung Dr. Roth", "2024/6/2  Dr. Roth", "2024/6/3 Beratung Dr. Roth"};
    EXPECT_EQ(lines(), first);

    price("Untersuchung");
    store(dd_part, {{part::id, 4}, {part::typ_s, "ARZ  "}, {part::name_s, "Berg"}, {part::vname_s, "Dr."}});
    fill(dd_bempf, {{bempf::bnr, 0}});
    run_query(true);
    const std::vector<std::string> second = {
        "2023/3/1 Untersuchung Dr. Berg", "2024/1/1 Untersuchung Dr. Berg", "2024/2/1  Dr. Berg",
        "2024/2/2  Dr. Berg",            "2024/6/1 Untersuchung Dr. Berg", "2024/6/2  Dr. Berg",
        "2024/6/3 Untersuchung Dr. Berg"};
    EXPECT_EQ(lines(), second);
}

TEST_F(PositionQueryRun, SumRowFormatsAndCells)
{
    households_with_receipts();
    store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 2}, {abrp::pos, 3}, {abrp::lei_art_s, "AB"},
                    {abrp::brutto, -5}, {abrp::bh_satz, 50}, {abrp::pv_satz, 50}});
    fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
    const shown_list list = run_query(true);
    ASSERT_EQ(list.rows.size(), 5u);
    EXPECT_EQ(list.rows[4], std::string(19, ';') + "  1.403,01" + ";;;;" + "    704,00" + ";;;;;" + "    440,00");
    const std::vector<std::vector<std::string>> lines = exported();
    ASSERT_EQ(lines.size(), 5u) << "the header and four positions, no sum line";
    EXPECT_EQ(test_support::read_file_bytes(export_file()).rfind(header + "\r\n", 0), 0u);
    // 2024/1/1 of "000"; the RP code without its zeros, left-aligned in 10.
    EXPECT_EQ(lines[1][0], "000");
    EXPECT_EQ(lines[1][1], "Jörg");
    EXPECT_EQ(lines[1][12], "Dr. Roth");
    EXPECT_EQ(lines[1][13], "05.03.2024");
    EXPECT_EQ(lines[1][14], "") << "an empty date is an empty cell";
    EXPECT_EQ(lines[1][19], "    123,45");
    EXPECT_EQ(lines[2][9], "12        ");
    EXPECT_EQ(lines[2][19], "  1.234,56");
    EXPECT_EQ(lines[3][15], "      0,00");
    EXPECT_EQ(lines[4][19], "     -5,00");
    EXPECT_EQ(lines[4][22], "     50,00");
    EXPECT_EQ(lines[4][26], "   50,00");
    EXPECT_EQ(lines[1][25], "A1        ");
}

TEST_F(PositionQueryRun, SeparatorQuotesEuroAndUmlautsKeepTheirCells)
{
    households_with_receipts();
    receipt(2024, 5, 1, "E00", "Müller; Sohn"_cp850, "A1");
    position(2024, 5, 1, "AB", "7", 1);
    store(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"}, {preis::pos_s, "7"},
                     {preis::bez_s, "Zuschlag \"K1\" 5 € für Ärzte"_cp850}});
    set_text(H_BED_7_s, "=");
    SEL_WERT_7 = 2024;
    set_text(H_BED_6_s, "=");
    set_text(SEL_WERT_6_s, "7");
    fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
    const shown_list list = run_query(true);
    const std::vector<std::vector<std::string>> lines = exported();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::vector<std::string>& line : lines)
        EXPECT_EQ(line.size(), 30u);
    EXPECT_EQ(lines[1][1], "Müller; Sohn");
    EXPECT_EQ(lines[1][10], "Zuschlag \"K1\" 5 € für Ärzte");
    EXPECT_EQ(lines[1][11], "4");
    // Calc opens it alike.
    const std::vector<std::vector<std::string>> cells = test_support::read_csv_with_calc(export_file(), dir.path());
    ASSERT_EQ(cells.size(), 2u);
    for (const std::vector<std::string>& row : cells)
        EXPECT_EQ(row.size(), 30u);
    EXPECT_EQ(cells[0][1], "B-Name");
    EXPECT_EQ(cells[1][1], "Müller; Sohn");
    EXPECT_EQ(cells[1][10], "Zuschlag \"K1\" 5 € für Ärzte");
    EXPECT_EQ(cells[1][12], "Dr. Roth");
    // The list splits its columns at every ";": the name shows with a ",".
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(md_cell(list.rows[0], 2), "Müller, Sohn"_cp850);
    EXPECT_EQ(md_cell(list.rows[0], 12), "4");
}

// Texts of the records that would begin a formula stay texts in the
// spreadsheet ("=1+1" is not computed to 2), a negative amount stays an
// amount, and a text with CR LF breaks its cell once.
TEST_F(PositionQueryRun, TextsThatWouldStartAFormulaStayTexts)
{
    households_with_receipts();
    receipt(2024, 5, 1, "=1+", "=1+1", "A1");
    position(2024, 5, 1, "-2+3", "7", -5);
    receipt(2024, 6, 1, "E00", "Zeile1\r\nZeile2", "A1");
    position(2024, 6, 1, "AB", "7", 1);
    set_text(H_BED_7_s, "=");
    SEL_WERT_7 = 2024;
    set_text(H_BED_6_s, "=");
    set_text(SEL_WERT_6_s, "7");
    fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
    run_query(true);
    const std::string bytes = test_support::read_file_bytes(export_file());
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos) << "no CR CR LF";
    const std::vector<std::vector<std::string>> lines = exported();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1][0], "'=1+");
    EXPECT_EQ(lines[1][1], "'=1+1");
    EXPECT_EQ(lines[1][7], "'-2+3 ");
    EXPECT_EQ(lines[1][19], "     -5,00");
    EXPECT_EQ(lines[2][1], "Zeile1\r\nZeile2");
    // Calc shows the texts as they are and computes none of them.
    const std::vector<std::vector<std::string>> cells = test_support::read_csv_with_calc(export_file(), dir.path());
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1][1], "'=1+1");
    EXPECT_EQ(cells[1][7], "'-2+3 ");
    EXPECT_EQ(cells[2][1], "Zeile1\nZeile2");
}

TEST_F(PositionQueryRun, RightButtonHandsTheClosedFileToTheOpener)
{
    households_with_receipts();
    fill(dd_bempf, {{bempf::bnr, 0}});
    std::string during_list;
    then({wolm::key_escape}, [&] {
        during_list = opened_by([] { app_dispatch(713); });
        during_list += opened_by([] { app_dispatch(713); });  // twice: opened again
    });
    run(331);
    const std::string path = export_file();
    EXPECT_EQ(during_list, "1|" + path + "\n1|" + path + "\n");
    EXPECT_TRUE(waited().empty()) << waited().front();
    EXPECT_EQ(app_event_routine(480), 0) << "the right button is unbound after the list";
}

// A run over years of receipts takes seconds: the status line says it is
// running, over one household as over all receipts, before the list shows.
TEST_F(PositionQueryRun, StatusLineSaysTheRunIsGoingOn)
{
    households_with_receipts();
    for (const double household : {0.0, 1.0}) {
        forget_messages();
        fill(dd_bempf, {{bempf::bnr, household}});
        run_query(true);
        const auto said = std::find_if(app_test::messages.begin(), app_test::messages.end(), [](const app_test::shown_message& m) {
            return m.kind == wolm::msg_plain && m.text == "Positionsabfrage läuft, Belege gelesen: 1"_cp850;
        });
        EXPECT_NE(said, app_test::messages.end()) << "household " << household;
    }
}

TEST_F(PositionQueryRun, ListStopsAtItsLastRowWhileFileAndSumsTakeEveryPosition)
{
    households_with_receipts();
    // Positions are numbered up to 9999 per receipt: 9000 to a receipt.
    constexpr int found = query_listed_max + 2, per_receipt = 9000;
    wolm::commit_each_change = 0;
    for (int i = 0; i < found; ++i) {
        if (i % per_receipt == 0)
            receipt(2026, 1 + i / per_receipt, 1, "000", "Jörg"_cp850, "A1");
        position(2026, 1 + i / per_receipt, 1 + i % per_receipt, "AB", "1", 1, 0.5, 0.25);
    }
    wolm::commit_each_change = 1;
    set_text(H_BED_7_s, "=");
    SEL_WERT_7 = 2026;
    fill(dd_bempf, {{bempf::bnr, 0}});
    const shown_list list = run_query(true);
    EXPECT_EQ(waited(), std::vector<std::string>{"Die Liste zeigt die ersten 49999 von 50001 Treffern; die Datei "
                                                 "abrp.csv enthält alle."_cp850});
    ASSERT_EQ(list.rows.size(), 50000u);
    EXPECT_EQ(list.title, "Anzahl Treffer in <abpr>: <50000>. <re. Maustaste = CSV-Dateiexport.");
    EXPECT_EQ(md_cell(list.rows[49998], 4) + "/" + md_cell(list.rows[49998], 5), "6/4999");
    EXPECT_EQ(md_cell(list.rows[49999], 20), " 50.001,00");
    EXPECT_EQ(md_cell(list.rows[49999], 24), " 25.000,50");
    const std::vector<std::vector<std::string>> lines = exported();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(found + 1));
    EXPECT_EQ(lines.back()[3] + "/" + lines.back()[4], "6/5001");
}

} // namespace
