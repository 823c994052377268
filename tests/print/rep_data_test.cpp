// Reports driven by a data file: record by record from the layout's key,
// forwards and backwards, and nothing for an empty file.
#include "tests/db/db_statement_fixture.h"
#include "tests/print/report_fixture.h"

namespace print_test {
namespace {

using namespace wolm;

// Runs reports over a small data file with a number as its key, an amount and a name. The fixture
// installs the dictionary, empties the engine and ties three detail fields and one sum to the
// dictionary's variables. seed stores records through those same variables, so run_from sets its
// start key only afterwards, runs the layout and returns the lines of the print file.
stmt_test::layout payment_file()
{
    return {{{"N004000;NR", 4, 0}, {"A010;NAME$", 10, -1}, {"N006002;BETRAG", 6, 2}}, {{1}}};
}

class ReportDataTest : public ReportTest {
protected:
    report_layout r;

    void SetUp() override
    {
        ReportTest::SetUp();
        stmt_test::test_file = 7;
        stmt_test::install_dictionary(payment_file());
        stmt_test::reset_engine(false);
        // The first three characters name section and line; the rest is the line's text, 24 and 15
        // characters wide, into which the fields are set.
        r.templates = {"D01" + std::string(24, ' '), "E01Summe" + std::string(10, ' ')};
        r.add({.line = 1, .column = 1, .width = 4, .kind = 'D', .type = 'N', .picture = "$$$#"},
              {stmt_test::dict_vars[1], nullptr});
        r.add({.line = 1, .column = 6, .width = 10, .kind = 'D', .type = 'A', .picture = "&&&&&&&&&&"},
              {stmt_test::dict_vars[2], nullptr});
        // The width counts digits, while the picture with its comma fills six columns, 17 to 22.
        r.add({.line = 1, .column = 17, .width = 5, .decimals = 2, .kind = 'D', .type = 'N', .picture = "$$#,##"},
              {stmt_test::dict_vars[3], nullptr});
        // Kind S adds up the same variable that the detail line prints.
        r.add({.line = 1, .section = 'E', .column = 9, .width = 5, .decimals = 2, .kind = 'S', .type = 'N',
               .picture = "$$#,##"},
              {stmt_test::dict_vars[3], nullptr});
        r.layout.end_lines = 1;
        r.layout.data_file = stmt_test::test_file;
        // A report that prints anything fills its page, so its file has six lines.
        rep_page_lines = 6;
    }

    // The amount is digits without a comma: "01250" stands for 12,50. The number is padded with
    // zeros to the key's four places.
    static void seed(const char* nr, const char* name, const char* amount)
    {
        stmt_test::set_text(1, nr);
        stmt_test::set_text(2, name);
        stmt_test::set_text(3, amount);
        stmt_test::seed_current();
    }

    std::vector<std::string> run_from(const char* nr, int backwards, const std::string& name)
    {
        stmt_test::set_text(1, nr);
        r.layout.backwards = backwards;
        r.layout.print_file = dir.file(name);
        __rep_run(r.build());
        return file_lines(dir.file(name));
    }
};

TEST_F(ReportDataTest, RecordsFollowTheKeyForwardsAndBackwards)
{
    seed("0001", "Arzt", "01250");
    seed("0002", "Apotheke", "00399");
    seed("0004", "Klinik", "10000");
    // Starts at an existing key, which is included; record 1 lies before it.
    const std::vector<std::string> forwards = run_from("0002", 0, "vor.txt");
    ASSERT_EQ(forwards.size(), 6u);
    EXPECT_EQ(forwards[0], "   2 Apotheke     3,99  ");
    EXPECT_EQ(forwards[1], "   4 Klinik     100,00  ");
    EXPECT_EQ(forwards[2], "Summe   103,99 ");
    // No record 3 exists, so the run begins at the next lower key, 2. The total 3,99 + 12,50 =
    // 16,49 also shows that nothing is carried over from the first run.
    const std::vector<std::string> backwards = run_from("0003", 1, "rueck.txt");
    ASSERT_EQ(backwards.size(), 6u);
    EXPECT_EQ(backwards[0], "   2 Apotheke     3,99  ");
    EXPECT_EQ(backwards[1], "   1 Arzt        12,50  ");
    EXPECT_EQ(backwards[2], "Summe    16,49 ");
}

TEST_F(ReportDataTest, AnEmptyFilePrintsNothing)
{
    // Neither the end line nor blank lines to fill the page appear.
    EXPECT_TRUE(run_from("0001", 0, "leer.txt").empty());
    EXPECT_TRUE(std::ifstream(dir.file("leer.txt")).good()) << "the print file was opened and closed";
    EXPECT_EQ(rep_running, 0);
}

} // namespace
} // namespace print_test
