// Reading the import files line by line: both line ends, a last line
// without its end, a byte-order mark, the old end-of-text mark, and the files that are
// refused with the number of their line (a line over 64 KiB, a NUL byte or
// an end mark inside the text); and the checks of the values the imports
// read (whole numbers, amounts with a decimal comma, dates).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/prices/import_file.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::string_literals;
using qz4::import_file;
using outcome = import_file::outcome;

struct read_result {
    std::vector<std::string> lines;
    outcome last;
    int line;
};

read_result read_all(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    import_file f;
    EXPECT_EQ(f.open(path), 0);
    read_result r;
    std::string line;
    while ((r.last = f.next(line)) == outcome::line)
        r.lines.push_back(line);
    r.line = f.line_number();
    return r;
}

TEST(ImportFile, LineEndsAndRefusedFiles)
{
    test_support::TempDir dir;
    const std::string long_line(qz4::import_line_max, 'x');
    // A block boundary of the reader falls inside these lines.
    const std::string across = std::string(70000, 'y');
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        outcome last;
        int line;  // the line refused, or the number of lines read
    } cases[] = {
        {"empty", "", {}, outcome::end, 0},
        {"LF", "a;b\nc\n", {"a;b", "c"}, outcome::end, 2},
        {"CR LF", "a;b\r\nc\r\n", {"a;b", "c"}, outcome::end, 2},
        {"no end", "a\nb", {"a", "b"}, outcome::end, 2},
        {"empty line", "a\n\nb\n", {"a", "", "b"}, outcome::end, 3},
        {"lone CR kept", "a\rb\n", {"a\rb"}, outcome::end, 1},
        {"byte-order mark", "\xEF\xBB\xBF" "3;N\n\xEF\xBB\xBF\n", {"3;N", "\xEF\xBB\xBF"}, outcome::end, 2},
        {"end mark", "a\nb\n\x1A", {"a", "b"}, outcome::end, 2},
        {"end marks after a last line", "a\nb\x1A\x1A", {"a", "b"}, outcome::end, 2},
        {"64 KiB", long_line + "\r\n" + "z", {long_line, "z"}, outcome::end, 2},
        {"over 64 KiB", "h\n" + long_line + "y\nz\n", {"h"}, outcome::too_long, 2},
        {"over 64 KiB at the end", "h\n" + long_line + "yy", {"h"}, outcome::too_long, 2},
        {"long lines across blocks", "h\n" + across.substr(0, 60000) + "\n" + across.substr(0, 60000) + "\n",
         {"h", across.substr(0, 60000), across.substr(0, 60000)}, outcome::end, 3},
        {"NUL", "h\na\0b\nc\n"s, {"h"}, outcome::not_text, 2},
        {"end mark inside", "h\n\x89PNG\r\n\x1A\n\x01rest", {"h", "\x89PNG"}, outcome::not_text, 3},
    };
    for (const auto& c : cases) {
        const read_result r = read_all(dir.file("in.csv"), c.bytes);
        EXPECT_EQ(r.lines, c.lines) << c.what;
        EXPECT_EQ(r.last, c.last) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
    }
}

TEST(ImportFile, MissingFileGivesTheSystemError)
{
    import_file f;
    EXPECT_NE(f.open("/no/such/folder/goae.csv"), 0);
    std::string line;
    EXPECT_EQ(f.next(line), outcome::end);
}

TEST(ImportFile, ColumnsSplitAtSemicolonsAndMissingOnesAreEmpty)
{
    const std::vector<std::string> c = qz4::import_columns("a;;b c;");
    EXPECT_EQ(c, (std::vector<std::string>{"a", "", "b c", ""}));
    EXPECT_EQ(qz4::import_column(c, 3), "b c");
    EXPECT_EQ(qz4::import_column(c, 5), "");
    EXPECT_EQ(qz4::import_column(c, 0), "");
}

TEST(ImportValues, WholeNumbersAmountsAndDates)
{
    const struct {
        const char* text;
        bool ok;
        long long value;
    } numbers[] = {{"", true, 0},      {"  ", true, 0},       {"80", true, 80},       {" 100 ", true, 100},
                   {"12x", false, 0},  {"1.5", false, 0},     {"-3", false, 0},       {"12345678", true, 12345678},
                   {"123456789", false, 0}};
    for (const auto& n : numbers) {
        long long v = -1;
        EXPECT_EQ(qz4::whole_number(n.text, 8, v), n.ok) << n.text;
        if (n.ok) {
            EXPECT_EQ(v, n.value) << n.text;
        }
    }
    const struct {
        const char* text;
        bool ok;
        long long units;  // 2 decimals
    } amounts[] = {{"1.234,56", true, 123456}, {"1234.56", true, 12345600}, {"0,5", true, 50},  {"", true, 0},
                   {"12,345", true, 1234},     {"-7,10", true, -710},       {"abc", false, 0}, {"1,2,3", false, 0},
                   {",", false, 0},            {"12 €", false, 0}};
    for (const auto& a : amounts) {
        long long u = -1;
        EXPECT_EQ(qz4::comma_amount(a.text, 2, u), a.ok) << a.text;
        if (a.ok) {
            EXPECT_EQ(u, a.units) << a.text;
        }
    }
    const struct {
        const char* text;
        int date;  // 0 when refused
    } dates[] = {{"20240101", 20240101}, {" 20240229 ", 20240229}, {"20230229", 0}, {"20241301", 0},
                 {"2024011", 0},         {"01.01.2024", 0},        {"", 0},         {"19000229", 0}};
    for (const auto& d : dates) {
        int got = -1;
        EXPECT_EQ(qz4::date_digits_valid(d.text, got), d.date != 0) << d.text;
        EXPECT_EQ(got, d.date) << d.text;
    }
}

} // namespace
