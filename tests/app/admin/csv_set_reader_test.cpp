// Reading the CSV files of a backup set: quoted values with separators,
// quotes and line breaks of their own, both line ends, empty lines, a last
// line without its end, a quote left open, a file that is missing or that
// cannot be read.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/admin/csv_set_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using qz4::csv_set_reader;
using rows = std::vector<std::vector<std::string>>;

struct read_result {
    rows records;
    csv_set_reader::outcome last;
    int line;
};

// Reads until the first outcome that is not a record. The loop condition stores each outcome in
// last, so last is set even for an empty file. A failed open or close marks the test as failed,
// but the result is still returned.
read_result read_all(const std::string& path)
{
    csv_set_reader csv;
    EXPECT_EQ(csv.open(path), 0);
    read_result r;
    std::vector<std::string> values;
    while ((r.last = csv.next(values)) == csv_set_reader::outcome::record)
        r.records.push_back(values);
    // Taken before close(), while the reader still stands where reading stopped.
    r.line = csv.line();
    EXPECT_EQ(csv.close(), 0);
    return r;
}

TEST(CsvSetReader, ValuesAndRecordsAsTheExportWritesThem)
{
    test_support::TempDir dir;
    struct text_case {
        const char* what;
        std::string text;
        rows records;
    };
    // Values outnumber the separators outside quotes by one, so ";;x;" gives four, the last one
    // empty. Lines without any character give no record: "a", two empty lines and "b" make two
    // records.
    const text_case cases[] = {
        {"CR LF", "a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF", "a;b\nc;d\n", {{"a", "b"}, {"c", "d"}}},
        {"no end on the last line", "a;b\r\nc;d", {{"a", "b"}, {"c", "d"}}},
        {"empty values", ";;x;\r\n", {{"", "", "x", ""}}},
        {"empty lines", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}},
        {"quoted separator and quote", "1;\"a;b \"\"q\"\"\";2\r\n", {{"1", "a;b \"q\"", "2"}}},
        {"line breaks inside", "1;\"x\r\ny\r\nz\";2\r\n3;\"l\nm\"\r\n", {{"1", "x\r\ny\r\nz", "2"}, {"3", "l\nm"}}},
        {"a CR of the value before the line end", "\"x\r\";\"y\r\"\n", {{"x\r", "y\r"}}},
        {"an empty quoted value", "\"\";a\r\n", {{"", "a"}}},
        {"a quote inside an unquoted value", "12\" Monitor;b\r\n", {{"12\" Monitor", "b"}}},
        {"leading and trailing blanks", "  a ; b\r\n", {{"  a ", " b"}}},
        {"bytes of the Windows code page", "\x80;\xC4\xDF\r\n", {{"\x80", "\xC4\xDF"}}},
    };
    for (const text_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("set.csv");
        // Binary mode keeps each CR and LF as written. The unnamed stream closes at the end of
        // this statement, so the text is in the file before read_all opens it; trunc drops the
        // previous case's text.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        const read_result r = read_all(path);
        EXPECT_EQ(r.records, c.records);
        EXPECT_EQ(r.last, csv_set_reader::outcome::end);
    }
}

TEST(CsvSetReader, AQuoteLeftOpenAndFilesThatCannotBeRead)
{
    test_support::TempDir dir;
    const std::string path = dir.file("open.csv");
    std::ofstream(path, std::ios::binary) << "h1;h2\r\n1;2\r\n3;\"offen\r\nweiter\r\n";
    const read_result r = read_all(path);
    EXPECT_EQ(r.records, (rows{{"h1", "h2"}, {"1", "2"}}));
    EXPECT_EQ(r.last, csv_set_reader::outcome::open_quote);
    EXPECT_EQ(r.line, 3) << "the line where the record began";

    csv_set_reader csv;
    EXPECT_EQ(csv.open(dir.file("missing.csv")), ENOENT);
    std::filesystem::create_directory(dir.file("folder.csv"));
    // Opening a folder succeeds; the error only appears at the first read. The same reader is used
    // again after its failed open.
    ASSERT_EQ(csv.open(dir.file("folder.csv")), 0);
    std::vector<std::string> values;
    EXPECT_EQ(csv.next(values), csv_set_reader::outcome::read_error);
    EXPECT_EQ(csv.error(), EISDIR);
}

} // namespace
