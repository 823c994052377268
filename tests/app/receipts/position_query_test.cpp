// The position query's test of one position against its conditions, and
// the export rows of a receipt: one line of 30 fields per hit, read back by
// Python's csv module as Windows-1252, balancing positions neither listed
// nor summed, "RP" codes without their leading zeros.
#include "tests/app/receipts/positions_fixture.h"

#include <string>
#include <vector>

#include "app/main/app_main.h"
#include "app/receipts/position_query.h"
#include "runtime/channel_table.h"
#include "tests/support/csv_peer.h"

namespace {

using namespace qz4;
using namespace positions_test;

// Drives the query in two ways: hit() puts one position into the record variables and runs 922 on
// it alone, while position() writes rows to the data file for 877 to list, sum and export. Both
// read the same global conditions, so a test has to leave or find them empty.
class PositionQuery : public Positions {
protected:
    // The conditions, the list count and the sums are globals that outlive a test, so they are
    // reset after the base set-up. Condition 7 compares a number, hence 0 rather than an empty
    // text for its value.
    void SetUp() override
    {
        Positions::SetUp();
        for (wolm::str_obj* v : {&H_BED_1_s, &H_BED_2_s, &H_BED_3_s, &H_BED_4_s, &H_BED_5_s, &H_BED_6_s, &H_BED_7_s,
                                 &SEL_WERT_1_s, &SEL_WERT_2_s, &SEL_WERT_3_s, &SEL_WERT_4_s, &SEL_WERT_5_s,
                                 &SEL_WERT_6_s})
            set_text(*v, "");
        SEL_WERT_7 = 0;
        shared_list_count = 0;
        query_result.query_sum_gross = query_result.query_sum_aid = query_result.query_sum_pkv = 0;
    }
    // The test of one position of kind `kind` in year 2024 of family code
    // "E00": true when it stays a hit.
    static bool hit(const char* kind)
    {
        fill(dd_abr, {{abr::bhe_ber_s, "E00"}, {abr::pkv_unr_s, "A1"}});
        fill(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::lei_typ_s, "LEAKV"}, {abrp::lei_art_s, kind},
                       {abrp::lei_uart_s, "1"}, {abrp::pv_tv_s, "T1"}});
        // The flag has to hold "X" before the dispatch, because the result is read as whether 922
        // left it standing.
        set_text(query_hit_flag, "X");
        app_dispatch(922);
        return text_of(query_hit_flag) == "X";
    }
    // Year 2024 and receipt 7 are fixed, so `pos` alone tells the rows apart. `gross` fills both
    // netto and brutto; `aid` and `pkv` are the amounts the query sums up.
    static void position(int pos, const char* kind, const char* code, double gross, double aid, double pkv)
    {
        store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 7}, {abrp::pos, pos}, {abrp::lei_typ_s, "LEAKV"},
                        {abrp::lei_art_s, kind}, {abrp::grundlage_s, "K001"}, {abrp::lei_uart_s, code},
                        {abrp::lei_dat, 20240305}, {abrp::lei_bis, 20240306}, {abrp::netto, gross},
                        {abrp::abr_ezp, 1234.567}, {abrp::men, 2}, {abrp::faktor, 2.3}, {abrp::brutto, gross},
                        {abrp::su_dif, -5}, {abrp::bh_stel, 815}, {abrp::bh_satz, 50}, {abrp::bh_erst, aid},
                        {abrp::bh_dif, 0}, {abrp::pkv_unr_s, "A1"}, {abrp::pv_satz, 30}, {abrp::pv_tv_s, "T1"},
                        {abrp::pv_erst, pkv}, {abrp::pv_dif, 0.5}});
    }
    // The export file's lines as Python's csv module reads them (cp1252),
    // each field joined by "|", in UTF-8.
    std::vector<std::string> read_back(const std::string& file)
    {
        std::vector<std::string> out;
        for (const std::vector<std::string>& cells : test_support::read_csv_with_python(file)) {
            std::string line;
            // The cells keep their padding blanks, so comparing one joined string also checks
            // field widths and the number of fields.
            for (std::size_t i = 0; i < cells.size(); ++i)
                line += (i > 0 ? "|" : "") + cells[i];
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(PositionQuery, ConditionsOnAPosition)
{
    // Each row sets one operator and value pair. "=" keeps a position whose field equals the value
    // and "#" keeps one that differs: "#" with "ZE" drops kind "ZE" and keeps "AB".
    struct {
        wolm::str_obj* op;
        wolm::str_obj* value;
        const char* op_text;
        const char* value_text;
        const char* kind;
        bool hit;
    } cases[] = {
        {&H_BED_5_s, &SEL_WERT_5_s, "=", "ZE", "ZE", true},
        {&H_BED_5_s, &SEL_WERT_5_s, "=", "ZE", "AB", false},
        {&H_BED_5_s, &SEL_WERT_5_s, "#", "ZE", "ZE", false},
        {&H_BED_5_s, &SEL_WERT_5_s, "#", "ZE", "AB", true},
        {&H_BED_5_s, &SEL_WERT_5_s, "=", "   ", "AB", true},  // a blank value tests nothing
        {&H_BED_5_s, &SEL_WERT_5_s, "#", "", "AB", true},
        {&H_BED_4_s, &SEL_WERT_4_s, "=", "LEAKV", "AB", true},
        {&H_BED_1_s, &SEL_WERT_1_s, "=", "E00", "AB", true},
        {&H_BED_1_s, &SEL_WERT_1_s, "#", "E00", "AB", false},
        {&H_BED_6_s, &SEL_WERT_6_s, "=", "1 ", "AB", true},   // trailing blanks cut on both sides
        {&H_BED_3_s, &SEL_WERT_3_s, "?", "XX", "AB", true},  // no operator, no test
    };
    for (const auto& c : cases) {
        set_text(*c.op, c.op_text);
        set_text(*c.value, c.value_text);
        EXPECT_EQ(hit(c.kind), c.hit) << c.op_text << " " << c.value_text << " " << c.kind;
        // Both halves are cleared again so that the next row is judged by its own condition alone.
        set_text(*c.op, "");
        set_text(*c.value, "");
    }
    // The year 0 counts as no value: "=" with 0 still keeps a position of 2024.
    struct {
        const char* op;
        double year;
        bool hit;
    } years[] = {{"=", 2024, true}, {"=", 2023, false}, {"#", 2024, false}, {"#", 2023, true}, {"=", 0, true}};
    for (const auto& y : years) {
        set_text(H_BED_7_s, y.op);
        SEL_WERT_7 = y.year;
        EXPECT_EQ(hit("AB"), y.hit) << y.op << " " << y.year;
    }
}

TEST_F(PositionQuery, ExportLinesOfAReceipt)
{
    provider_with_list();
    price_position("K001", "1", "Große Untersuchung"_cp850);
    position(1, "AB", "1", 1234.56, 617.28, 100);
    // This code marks a balancing position. Its 0.01 would show up in the gross and aid sums below
    // if it were counted.
    position(2, "AB", "Diff-Ausgl", 0.01, 0.01, 0);
    position(3, "RP", "0012", 20, 10, 5);
    store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 8}, {abrp::pos, 1}, {abrp::brutto, 99}});  // another receipt
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}, {abr::ler, 4711}, {abr::bhe_ber_s, "000"},
                  {abr::b_vname_s, "Jürgen"_cp850}});
    app_install_print_targets();  // PRINT to a channel, as the program starts
    const std::string file = dir.file("abrp.csv");
    // The channel must be open before 877 prints to it, and closed before the file is read back,
    // so that buffered lines are written.
    ASSERT_EQ(wolm::__ch_open(query_export_channel, file.c_str(), "o", 0, wolm::temp_pool.pool_index), 0);
    app_dispatch(877);
    wolm::__ch_close(query_export_channel);

    EXPECT_EQ(waited(), std::vector<std::string>{});
    EXPECT_EQ(shared_list_count, 2);
    // Positions 1 and 3 make up the sums: 1234.56 + 20 gross, 617.28 + 10 aid, 100 + 5 pkv. The 99
    // of receipt 8 stays out.
    EXPECT_DOUBLE_EQ(query_result.query_sum_gross, 1254.56);
    EXPECT_DOUBLE_EQ(query_result.query_sum_aid, 627.28);
    EXPECT_DOUBLE_EQ(query_result.query_sum_pkv, 105);
    const std::vector<std::string> lines = read_back(file);
    ASSERT_EQ(lines.size(), 2u);
    // The unit price 1234.567 appears as 1.234,56, so the third decimal is cut, not rounded.
    EXPECT_EQ(lines[0],
              "000|Jürgen|2024|7|1|0|0|AB   |K001      |1         |Große Untersuchung|4711|Jürgen Müller|05.03.2024|"
              "06.03.2024|  1.234,56|  1.234,56|2|    2,30|  1.234,56|     -5,00|815|     50,00|    617,28|      0,00|"
              "A1        |   30,00|T1             |    100,00|      0,50");
    // Code "0012" comes out as "12" padded to ten places. The text field after it is empty, as no
    // price position was stored for this kind and code.
    EXPECT_EQ(lines[1].rfind("000|Jürgen|2024|7|3|0|0|RP   |K001      |12        ||4711|", 0), 0u) << lines[1];
    // Row 2 of the list is position 3, the second hit. It holds the same leading fields as the
    // export line, joined by ";" and not converted to Windows-1252.
    const std::string row = std::string("000;") + "Jürgen"_cp850 + ";2024;7;3;0;0;RP   ;";
    EXPECT_EQ(md_list_row(2).rfind(row, 0), 0u) << "the list row stays in code page 850";
}

} // namespace
