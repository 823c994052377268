// The report generator into print files: pictures, totals and group
// changes, page layout with header and footer, field routines' answers,
// the line store with its spill file, and runs that must not happen.
#include "tests/print/report_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "runtime/cp850_text.h"

namespace print_test {
namespace {

using namespace wolm;
using namespace wolm::literals;
namespace fs = std::filesystem;

// A line of blanks with texts at their columns (1-based).
std::string line_with(std::size_t width, std::initializer_list<std::pair<int, std::string>> texts)
{
    std::string line(width, ' ');
    // Columns count from 1 and string positions from 0, so column 12 goes to position 11. A text
    // overwrites blanks in place, so the width stays as given while the text fits; a start beyond
    // the end of the line makes replace throw.
    for (const auto& [column, text] : texts)
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line;
}

// Records given to the layout by routine 100, one per detail section;
// after the last the routine ends the report.
struct record_feed {
    // Counts on across runs, so a test that feeds a second report sets it back to 0.
    std::size_t next = 0;
    std::function<bool(std::size_t)> load;  // false: no more records
    void install()
    {
        // The handler keeps the address of this feed, so the feed must stay in place until the
        // last run that uses it has returned.
        routine_handler = [this](int routine) {
            if (routine != 100)
                return;
            // The index is passed on before it grows, so the first call loads record 0. With four
            // records the fifth call gets index 4, load returns false and the status 99 ends the
            // report.
            if (!load(next++))
                rep_status = 99;
        };
    }
};

TEST_F(ReportTest, PicturesFormatNumbersDatesAndTexts)
{
    double amount = 0;
    test_support::text_var date(8), name(6);
    report_layout r;
    r.templates = {"K01Betrag", "D01" + std::string(30, ' '), "D02x\x07y\x84"};
    // The picture has seven digit places, two of them behind the comma, and its two separators
    // make nine printed columns. 1234.5 becomes " 1.234,50", while 123456789 with its decimals
    // needs eleven digits and turns into stars.
    r.add({.line = 1, .column = 1, .width = 7, .decimals = 2, .kind = 'H', .type = 'N', .picture = "$$.$$#,##", .routine = 100},
          {nullptr, &amount});
    r.add({.line = 1, .column = 12, .width = 8, .kind = 'D', .type = 'D', .picture = "^^.^^.^^^^"}, {&date.s, nullptr});
    r.add({.line = 1, .column = 24, .width = 6, .kind = 'H', .type = 'A', .picture = "&&&-&&"}, {&name.s, nullptr});
    struct row {
        double amount;
        const char* date;
        const char* name;
    };
    // The second date has blanks where leading zeros belong and must still print as 05.03.2024.
    // The empty name leaves just the hyphen of its picture.
    const row rows[] = {{1234.5, "20240305", "Meier"}, {0.05, "2024 3 5", "Z\x94llner"}, {-12.5, "19991231", ""},
                        {123456789, "20000101", "abcdefgh"}};
    record_feed feed;
    feed.load = [&](std::size_t i) {
        if (i >= std::size(rows))
            return false;
        amount = rows[i].amount;
        std::string d = rows[i].date;
        d.copy(date.s.data, d.size());
        date.s.len = 8;
        // The name variable holds six bytes, so a longer text is cut before the copy. The picture
        // then has five places: "abcdef" prints as "abc-de".
        const std::string n = std::string(rows[i].name).substr(0, 6);
        n.copy(name.s.data, n.size());
        name.s.len = static_cast<int32_t>(n.size());
        return true;
    };
    feed.install();
    r.layout.print_file = dir.file("liste.txt");
    __rep_run(r.build());
    const std::vector<std::string> lines = file_lines(dir.file("liste.txt"));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Betrag");
    EXPECT_EQ(lines[1], line_with(30, {{1, " 1.234,50"}, {12, "05.03.2024"}, {24, "Mei-er"}}));
    // This template line has no field, yet its byte 07 comes out as B3, while 84 passes unchanged.
    EXPECT_EQ(lines[2], "x\xB3y\x84");
    EXPECT_EQ(lines[3], line_with(30, {{1, "     0,05"}, {12, "05.03.2024"}, {24, "Z\x94l-ln"}}));
    EXPECT_EQ(lines[5], line_with(30, {{1, "   -12,50"}, {12, "31.12.1999"}, {24, "   -  "}}));
    // A number wider than its field shows stars, never other digits.
    EXPECT_EQ(lines[7], line_with(30, {{1, "**.***,**"}, {12, "01.01.2000"}, {24, "abc-de"}}));
    for (std::size_t k = 9; k < lines.size(); ++k)
        EXPECT_EQ(lines[k], "") << k;
    EXPECT_EQ(rep_running, 0);
    EXPECT_EQ(rep_section, ' ');
}

// Two groups of two records: A with 1 and 2, B with 4 and 8. The five fields of the W line read
// the same variable and differ in kind and place, so one line shows what each kind gathers and
// which of them starts again with the next group.
TEST_F(ReportTest, GroupChangesPrintTheTotalsOfTheGroupThatEnded)
{
    test_support::text_var key(1);
    double amount = 0;
    report_layout r;
    r.templates = {"K01Gruppenliste", "D01" + std::string(10, ' '), "W01Summe" + std::string(52, ' ')};
    // Routine 100 sits on the group field itself, so when the change from A to B shows, amount
    // already holds the 4 of the first B record. The totals line printed at that moment must still
    // leave it out.
    r.add({.line = 1, .column = 1, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 100, .group = true},
          {&key.s, nullptr});
    r.add({.line = 1, .column = 5, .width = 5, .kind = 'H', .type = 'N', .picture = "$$$$#"}, {nullptr, &amount});
    const rep_value total{nullptr, &amount};
    r.add({.line = 1, .section = 'W', .column = 10, .width = 5, .kind = 'Z', .type = 'N', .picture = "$$$$#"}, total);
    r.add({.line = 1, .section = 'W', .column = 20, .width = 5, .kind = 'S', .type = 'N', .picture = "$$$$#"}, total);
    r.add({.line = 1, .section = 'W', .column = 30, .width = 3, .kind = 'A', .type = 'N', .picture = "$$#"}, total);
    r.add({.line = 1, .section = 'W', .column = 40, .width = 5, .kind = 'X', .type = 'N', .picture = "$$$$#"}, total);
    r.add({.line = 1, .section = 'W', .column = 50, .width = 5, .kind = 'I', .type = 'N', .picture = "$$$$#"}, total);
    r.layout.group_lines = 1;
    const std::pair<char, double> rows[] = {{'A', 1}, {'A', 2}, {'B', 4}, {'B', 8}};
    record_feed feed;
    feed.load = [&](std::size_t i) {
        if (i >= std::size(rows))
            return false;
        key.s.data[0] = rows[i].first;
        key.s.len = 1;
        amount = rows[i].second;
        return true;
    };
    feed.install();
    r.layout.print_file = dir.file("gruppen.txt");
    __rep_run(r.build());
    const std::vector<std::string> lines = file_lines(dir.file("gruppen.txt"));
    ASSERT_GE(lines.size(), 7u);
    auto sums = [](const char* z, const char* s, const char* a, const char* x, const char* i) {
        return line_with(57, {{1, "Summe"}, {10, z}, {20, s}, {30, a}, {40, x}, {50, i}});
    };
    EXPECT_EQ(lines[1], "A       1 ");
    EXPECT_EQ(lines[2], "A       2 ");
    EXPECT_EQ(lines[3], sums("    3", "    3", "  2", "    2", "    1"));  // without the B record
    EXPECT_EQ(lines[4], "B       4 ");
    EXPECT_EQ(lines[5], "B       8 ");
    EXPECT_EQ(lines[6], sums("   12", "   15", "  4", "    8", "    1"));  // Z started again, S ran on
}

TEST_F(ReportTest, NinetyNineLinesAfterAGroupChangeStartANewPage)
{
    test_support::text_var key(1);
    report_layout r;
    r.templates = {"K01Kopf", "D01  "};
    r.add({.line = 1, .column = 1, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 100, .group = true,
           .group_lines = 99},
          {&key.s, nullptr});
    const std::string keys = "AABC";
    record_feed feed;
    feed.load = [&](std::size_t i) {
        if (i >= keys.size())
            return false;
        key.s.data[0] = keys[i];
        key.s.len = 1;
        return true;
    };
    feed.install();
    r.layout.print_file = dir.file("seiten.txt");
    __rep_run(r.build());
    const std::vector<std::string> lines = file_lines(dir.file("seiten.txt"));
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0], "Kopf");
    EXPECT_EQ(lines[1], "A ");
    EXPECT_EQ(lines[2], "A ");
    EXPECT_EQ(lines[20], "Kopf");
    EXPECT_EQ(lines[21], "B ");
    EXPECT_EQ(lines[40], "Kopf");
    EXPECT_EQ(lines[41], "C ");
    EXPECT_EQ(rep_page, 3.0);
}

TEST_F(ReportTest, TheFooterFollowsLineFiftyOfEveryPage)
{
    rep_page_lines = 55;
    double number = 0;
    report_layout r;
    r.templates = {"K01Kopf", "D01    ", "F01Fuss1", "F02Fuss2", "F03Fuss3", "F04Fuss4", "F05Fuss5"};
    r.add({.line = 1, .column = 1, .width = 4, .kind = 'H', .type = 'N', .picture = "$$$#", .routine = 100},
          {nullptr, &number});
    // Of 55 lines the header takes one and the footer five, which leaves 49 for records. Sixty
    // records put 1 to 49 on page 1 and 50 to 60 on page 2, whose footer still stands at the
    // bottom of the page and not right below record 60.
    r.layout.footer_lines = 5;
    r.layout.detail_lines = 1;
    record_feed feed;
    feed.load = [&](std::size_t i) {
        number = static_cast<double>(i + 1);
        return i < 60;
    };
    feed.install();
    r.layout.print_file = dir.file("fuss.txt");
    __rep_run(r.build());
    const std::vector<std::string> lines = file_lines(dir.file("fuss.txt"));
    ASSERT_EQ(lines.size(), 110u);
    for (int page = 0; page < 2; ++page) {
        EXPECT_EQ(lines[page * 55], "Kopf");
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(lines[page * 55 + 50 + k], "Fuss" + std::to_string(k + 1)) << page << " " << k;
    }
    EXPECT_EQ(lines[49], "  49");  // 49 records on page 1 after its header
    EXPECT_EQ(lines[56], "  50");
}

// A routine answers through rep_status: 1 drops its line, 2 drops the line and the rest of its
// section, 99 ends the report. A dropped detail line takes no room, so the following one moves up;
// a dropped footer line stays blank in its place and the page keeps its length.
TEST_F(ReportTest, FieldRoutinesDecideLineByLine)
{
    double number = 0;
    int footer_answer = 0;
    report_layout r;
    r.templates = {"K01Kopf", "D01   ", "D02zwei", "F01Fuss1", "F02Fuss2"};
    r.add({.line = 1, .column = 1, .width = 3, .kind = 'H', .type = 'N', .picture = "$$#", .routine = 100},
          {nullptr, &number});
    // No value stands behind this field; it gets routine 200 called for the first footer line. It
    // still fills column 8 with a blank, so the expected text is "Fuss1" and three blanks.
    r.add({.line = 1, .section = 'F', .column = 8, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 200},
          {nullptr, nullptr});
    r.layout.footer_lines = 2;
    routine_handler = [&](int routine) {
        if (routine == 200) {
            rep_status = footer_answer;
            return;
        }
        number += 1;
        if (number == 2)
            rep_status = 1;  // record 2: its first line is not printed
        if (number == 3)
            rep_status = 2;  // record 3: nothing of its section
        if (number == 4)
            rep_status = 99;
    };
    struct row {
        int answer;
        std::vector<std::string> footer;
    };
    const row rows[] = {{0, {"Fuss1   ", "Fuss2"}}, {1, {"", "Fuss2"}}, {2, {"", ""}}, {99, {"", ""}}};
    for (const row& c : rows) {
        // The same layout runs four times. Without this reset the next run would count on from 4
        // and miss the values 2, 3 and 4 that the routine answers to.
        number = 0;
        footer_answer = c.answer;
        r.layout.print_file = dir.file("status" + std::to_string(c.answer) + ".txt");
        __rep_run(r.build());
        const std::vector<std::string> lines = file_lines(r.layout.print_file);
        ASSERT_EQ(lines.size(), 20u) << c.answer;
        EXPECT_EQ(lines[1], "  1") << c.answer;
        EXPECT_EQ(lines[2], "zwei");
        EXPECT_EQ(lines[3], "zwei") << "record 2 prints its second line only";
        EXPECT_EQ(lines[4], "");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 18, lines.end()), c.footer) << c.answer;
    }

    // 99 in a footer line mid-report ends the report there.
    rep_page_lines = 6;
    // From -100 the counter needs 104 calls to reach 4, so on a page of six lines the footer
    // routine comes first and its 99 is what ends the report.
    number = -100;
    footer_answer = 99;
    r.layout.print_file = dir.file("ende.txt");
    __rep_run(r.build());
    const std::vector<std::string> lines = file_lines(r.layout.print_file);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(rep_page, 1.0);
}

TEST_F(ReportTest, ManyLinesOfOneRecordSpillIntoAPrivateFileThatGoes)
{
    const std::string spill_dir = dir.file("tmp");
    fs::create_directories(spill_dir);
    const char* old_tmp = std::getenv("TMPDIR");
    // The value is copied at once because setenv may invalidate the text that getenv returned.
    // Later old_tmp is only tested for null.
    const std::string kept_tmp = old_tmp ? old_tmp : "";
    setenv("TMPDIR", spill_dir.c_str(), 1);
    test_support::text_var key(1, "A"), form_feed(1, "\f");
    rep_page_lines = 200;
    report_layout r;
    r.templates = {"K01Kopf"};
    for (int k = 1; k <= 150; ++k)
        r.templates.push_back(std::string(k == 51 ? "D51" : k == 140 ? "D40" : "D77") + "Zeile " + std::to_string(k));
    r.templates.insert(r.templates.begin() + 121, "D00 ");  // a form feed after line 120
    r.add({.line = 51, .column = 10, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 100, .group = true},
          {&key.s, nullptr});
    r.add({.line = 40, .column = 12, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 300},
          {&key.s, nullptr});
    r.add({.line = 0, .column = 1, .width = 1, .kind = 'H', .type = 'A', .picture = "&"}, {&form_feed.s, nullptr});
    std::vector<std::string> spilled;
    int records = 0;
    routine_handler = [&](int routine) {
        // Only routine 100 raises the count, because && skips its right side for the others. The
        // second record ends the report.
        if (routine == 100 && ++records > 1)
            rep_status = 99;
        if (routine == 300 && records == 1) {
            // Line 140 is formatted: lines 101 on are in the spill file.
            for (const auto& e : fs::directory_iterator(spill_dir)) {
                struct stat st {};
                ::stat(e.path().c_str(), &st);
                // The mask leaves the permission bits, written in decimal: 0600 is 6 * 64 = 384.
                spilled.push_back(e.path().filename().string() + " " + std::to_string(st.st_mode & 0777));
            }
        }
    };
    r.layout.print_file = dir.file("lang.txt");
    __rep_run(r.build());
    // TMPDIR is restored before the first ASSERT, since a failing one returns from the test and
    // would leave the variable pointing into the test's directory.
    if (old_tmp)
        setenv("TMPDIR", kept_tmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_EQ(spilled.size(), 1u);
    EXPECT_EQ(spilled[0].rfind("wolm", 0), 0u);
    EXPECT_NE(spilled[0].find(" 384"), std::string::npos) << spilled[0] << " (0600)";
    EXPECT_TRUE(fs::is_empty(spill_dir)) << "the spill file is removed";
    const std::vector<std::string> lines = file_lines(dir.file("lang.txt"));
    ASSERT_EQ(lines.size(), 400u);
    EXPECT_EQ(lines[0], "Kopf");
    EXPECT_EQ(lines[1], "Zeile 1");
    EXPECT_EQ(lines[51], "Zeile 51 A");
    EXPECT_EQ(lines[120], "Zeile 120");
    EXPECT_EQ(lines[121], "") << "the form feed filled the page";
    EXPECT_EQ(lines[200], "Kopf");
    EXPECT_EQ(lines[201], "Zeile 121");
    EXPECT_EQ(lines[220], "Zeile 140  A");
    EXPECT_EQ(lines[230], "Zeile 150");
}

TEST_F(ReportTest, ExtremesOfNegativeValuesAndOfNone)
{
    double amount = 0;
    report_layout r;
    r.templates = {"D01      ", "E01" + std::string(20, ' ')};
    r.add({.line = 1, .column = 1, .width = 4, .kind = 'H', .type = 'N', .picture = "$$$#", .routine = 100},
          {nullptr, &amount});
    r.add({.line = 1, .section = 'E', .column = 1, .width = 4, .kind = 'X', .type = 'N', .picture = "$$$#"},
          {nullptr, &amount});
    r.add({.line = 1, .section = 'E', .column = 10, .width = 4, .kind = 'I', .type = 'N', .picture = "$$$#"},
          {nullptr, &amount});
    r.layout.end_lines = 1;
    // With negative values only, a maximum that started from 0 would print 0 instead of -3.
    const double values[] = {-5, -3};
    std::size_t count = 2;
    record_feed feed;
    feed.load = [&](std::size_t i) {
        if (i >= count)
            return false;
        amount = values[i];
        return true;
    };
    feed.install();
    r.layout.print_file = dir.file("extreme.txt");
    __rep_run(r.build());
    EXPECT_EQ(file_lines(dir.file("extreme.txt"))[2], line_with(20, {{1, "  -3"}, {10, "  -5"}}));
    // load sees count by reference, so the same feed now has no records. amount still holds -3
    // from the first run, yet both extremes must print 0.
    count = 0;
    feed.next = 0;
    r.layout.print_file = dir.file("keine.txt");
    __rep_run(r.build());
    EXPECT_EQ(file_lines(dir.file("keine.txt"))[0], line_with(20, {{1, "   0"}, {10, "   0"}}));
}

TEST_F(ReportTest, TranslationAndRunsThatMustNotHappen)
{
    report_layout r;
    r.templates = {"D01Abc   "};
    r.add({.line = 1, .column = 9, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 100},
          {nullptr, nullptr});
    int records = 0;
    bool nested = true;
    routine_handler = [&](int) {
        if (++records == 1 && nested) {
            // This runs inside the outer report's routine. The inner call has to return 0 with
            // just this message, and the outer run must then go on and write its own file.
            messages.clear();
            report_layout inner;
            inner.templates = {"D01x"};
            EXPECT_EQ(__rep_run(inner.build()), 0);
            EXPECT_EQ(messages, std::vector<std::string>{"Fehler: Reportaufruf im Report"});
        } else if (records > 1) {
            rep_status = 99;
        }
    };
    print_settings.output_translation_table[static_cast<unsigned char>('b')] = {0, "[B]"};
    // The length is given because the text contains a NUL; built from the literal alone, the
    // string would end after the x.
    print_settings.output_translation_table[static_cast<unsigned char>('c')] = {2, std::string("x\0", 2)};
    rep_page_lines = 2;
    r.layout.print_file = dir.file("tausch.txt");
    __rep_run(r.build());
    EXPECT_EQ(file_lines(dir.file("tausch.txt"))[0], "A[B]x       ");
    print_settings.output_translation_off = 1;
    records = 0;
    nested = false;
    r.layout.print_file = dir.file("roh.txt");
    __rep_run(r.build());
    EXPECT_EQ(file_lines(dir.file("roh.txt"))[0], "Abc");

    // A detail section without fields ends the run at once; a print file
    // that cannot be opened is reported.
    report_layout empty;
    empty.templates = {"K01Kopf", "D01Zeile"};
    empty.layout.print_file = dir.file("leer.txt");
    // Without a field no routine can set 99, so the run has to stop by itself: the detail line
    // prints once and a blank line completes the page of three.
    rep_page_lines = 3;
    __rep_run(empty.build());
    EXPECT_EQ(file_lines(dir.file("leer.txt")), (std::vector<std::string>{"Kopf", "Zeile", ""}));
    messages.clear();
    // The directory does not exist, so the open fails with ENOENT, number 2. The failed run must
    // not stay marked as running.
    empty.layout.print_file = dir.file("fehlt/datei.txt");
    __rep_run(empty.build());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Fehler 2 bei OPEN Druckdatei: " + dir.file("fehlt/datei.txt"));
    EXPECT_EQ(rep_running, 0);
}

} // namespace
} // namespace print_test
