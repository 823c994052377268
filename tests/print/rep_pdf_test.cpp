// A report printed on the PDF writer: read back by pdftotext, its texts
// stand in their columns; a page picture is left for a look.
#include "tests/support/pdf_tools.h"
#include "tests/print/report_fixture.h"

#include "print/printer/prn_page.h"

namespace print_test {
namespace {

using namespace wolm;
using namespace test_support;

// Prints a framed list of three rows and their total into a real PDF and checks the columns in the
// text read back from it. The routine handler plays the data source: each call fills the name and
// amount that the fields point to, until it reports the end. The job must be closed before the PDF
// is read. Positions are compared with each other rather than with fixed numbers, since the text
// extraction sets its own spacing.
TEST_F(ReportTest, AReportIntoAPdfKeepsItsColumns)
{
    wolm::prn_device_factory = prn_make_device;
    print_settings.print_via_windows = 1;
    printer_name = dir.file("Bericht.pdf");
    rep_page_lines = 60;
    rep_page_columns = 80;
    // Room for 20 bytes; the longest name below has 18.
    test_support::text_var name(20);
    double amount = 0;
    report_layout r;
    // All lines share the rules in columns 1, 23 and 34. The name fills columns 3 to 22 and the
    // amount 24 to 32, so neither touches a rule.
    r.templates = {
        "K01Belegliste",
        "K02\x09" + std::string(21, '\x08') + "\x11" + std::string(10, '\x08') + "\x0C",
        "K03\x07Name" + std::string(17, ' ') + "\x07" + "   Betrag \x07",
        "D01\x07" + std::string(21, ' ') + "\x07" + std::string(10, ' ') + "\x07",
        "E01\x0B" + std::string(21, '\x08') + "\x12" + std::string(10, '\x08') + "\x0E",
        "E02Summe" + std::string(19, ' '),
    };
    r.add({.line = 1, .column = 3, .width = 20, .kind = 'H', .type = 'A', .picture = std::string(20, '&'),
           .routine = 100},
          {&name.s, nullptr});
    r.add({.line = 1, .column = 24, .width = 7, .decimals = 2, .kind = 'H', .type = 'N', .picture = "$$.$$#,##"},
          {nullptr, &amount});
    // The total stands in the same columns as the amounts, so the right edges can be compared
    // below.
    r.add({.line = 2, .section = 'E', .column = 24, .width = 7, .decimals = 2, .kind = 'S', .type = 'N',
           .picture = "$$.$$#,##"},
          {nullptr, &amount});
    r.layout.end_lines = 2;
    // \x81 is ü in code page 850. The literal is split because the d and e that follow would
    // otherwise be read as part of the hex escape.
    const std::pair<const char*, double> rows[] = {{"Meier, Anna", 1234.5}, {"M\x81ller-L\x81" "denscheid", 0.05},
                                                   {"Zahn", 310}};
    int next = 0;
    routine_handler = [&](int) {
        if (next >= 3) {
            // The fourth call ends the report without touching the fields.
            rep_status = 99;
            return;
        }
        const std::string n = rows[next].first;
        n.copy(name.s.data, n.size());
        // copy leaves the end of a longer earlier name in the buffer, so the length decides what
        // is printed.
        name.s.len = static_cast<int32_t>(n.size());
        // The index moves on only here, after the name has been taken from the same row.
        amount = rows[next++].second;
    };
    __rep_run(r.build());
    prn_close_lprint();

    const std::string pdf = dir.file("Bericht.pdf");
    ASSERT_EQ(pdf_pages(pdf), 1);
    // Nothing checks the picture.
    pdf_page_png(pdf, 1, 60, test_support::output_dir() + "/report_page");
    const std::string text = pdf_text(pdf);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // Without a final newline end is npos; substr then takes the rest and the loop stops.
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    auto column_of = [&](const std::string& what) {
        for (const std::string& l : lines)
            if (const std::size_t at = l.find(what); at != std::string::npos) {
                // UTF-8 continuation bytes add nothing, so ü counts as one column, not two.
                long column = 0;  // characters, not UTF-8 bytes
                for (std::size_t k = 0; k < at; ++k)
                    column += (static_cast<unsigned char>(l[k]) & 0xC0) == 0x80 ? 0 : 1;
                return column;
            }
        return -1L;
    };
    ASSERT_GE(column_of("Belegliste"), 0) << text;
    // Names start in one column, amounts end in one column.
    const long names = column_of("Meier, Anna");
    // A text not found gives -1, so without this check missing names would compare as equal.
    EXPECT_GE(names, 0) << text;
    EXPECT_EQ(column_of("Müller-Lüdenscheid"), names) << text;
    EXPECT_EQ(column_of("Zahn"), names) << text;
    // The start plus the text's length is the column after its last digit: 8 characters here, 4
    // for "0,05" and 6 for "310,00".
    const long end_of_first = column_of("1.234,50") + 8;
    EXPECT_GT(end_of_first, names) << text;
    EXPECT_EQ(column_of("0,05") + 4, end_of_first) << text;
    EXPECT_EQ(column_of("310,00") + 6, end_of_first) << text;
    // The total: 1234,50 + 0,05 + 310,00.
    EXPECT_EQ(column_of("1.544,55") + 8, end_of_first) << text;
    EXPECT_LT(column_of("Summe"), names + 2) << text;
}

} // namespace
} // namespace print_test
