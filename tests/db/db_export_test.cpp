// The delimited export over the statements, the real operations and the
// in-memory engine double (db_statement_fixture.h), writing real files.
#include "db/db_export.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "db/db_export_line.h"
#include "db/db_export_value.h"
#include "db/record_pack.h"
#include "db_statement_fixture.h"
#include "plat/codepage.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"
#include "runtime/val_alloc.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tools.h"

using namespace stmt_test;

namespace {

using namespace wolm::literals;
using test_support::read_file_bytes;

layout export_fields()
{
    return {{{"N008000;BNR", 8, 0},
             {"A050;ORI.NAME$", 50, -1},
             {"N010002;RE.NETTO", 10, 2},
             {"D008;GEB.DAT", 8, -1},
             {"N006000;KORR", 6, 0}},
            {{1}}};
}

// Numbers are given with exactly the width of their variables.
void seed(const char* bnr, const char* name, const char* netto, const char* date, const char* korr)
{
    set_text(1, bnr);
    set_text(2, name);
    set_text(3, netto);
    set_text(4, date);
    set_text(5, korr);
    seed_current();
}

// The variables as INIT RECORD leaves them, so START finds the first record.
void init_record()
{
    set_text(1, "00000000");
    set_text(2, "");
    set_text(3, "000000000");
    set_text(4, "00000000");
    set_text(5, "000000");
}

// Reads the file back as the restore does: Windows code page to code page
// 850, then fields split at the separator outside double quotes, a doubled
// quote inside quotes standing for one, records ended by CR LF outside
// quotes; the bytes inside quotes are the value's own.
std::vector<std::vector<std::string>> read_back(const std::string& path, char separator)
{
    const std::string text = plat::ansi_to_cp850(read_file_bytes(path));

    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (c == separator || c == '\n') {
            row.push_back(field);
            field.clear();
            if (c == '\n') {
                rows.push_back(row);
                row.clear();
            }
        } else {
            field += c;
        }
    }
    return rows;
}

std::vector<std::string> files_in(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_file = 7;
        install_dictionary(export_fields());
        reset_engine(false);
    }

    int run(const std::string& path, const char* separator = ";", const char* picture = "",
            int k = 0, int file = test_file)
    {
        init_record();
        return __db_export_text(file, k, __str_temp(path.c_str()), __str_temp(separator),
                                __str_temp(picture));
    }

    test_support::TempDir dir;
};

TEST_F(ExportTest, HeaderAndValuesFollowTheFieldRules)
{
    seed("00001234", "MÄier"_cp850, "000123450", "20240131", "-00042");
    seed("00000000", "", "-00000025", "00000000", "000000");
    const std::string path = dir.file("out.csv");

    ASSERT_EQ(run(path, ";", "TT.MM.JJJJ"), 1);
    EXPECT_EQ(read_file_bytes(path),
              "Bnr;Ori_name;Re_netto;Geb_dat;Korr\r\n"
              "0;;-.25;00.00.0000;0\r\n"
              "1234;M\xC4ier;1234.5;31.01.2024;-00042\r\n");

    // Without a picture dates are the stored digits; an empty separator is ";".
    ASSERT_EQ(run(path, "|", ""), 1);
    EXPECT_EQ(read_file_bytes(path),
              "Bnr|Ori_name|Re_netto|Geb_dat|Korr\r\n"
              "0||-.25|00000000|0\r\n"
              "1234|M\xC4ier|1234.5|20240131|-00042\r\n");
    ASSERT_EQ(run(path, "", ""), 1);
    EXPECT_EQ(read_file_bytes(path).substr(0, 9), "Bnr;Ori_n");
}

TEST_F(ExportTest, ValuesWithSeparatorQuoteOrLineBreakSurviveAReRead)
{
    const std::vector<std::string> names = {
        "plain", "a;b", "say \"hi\"", "two\nlines", "cr\rx", "x\r\ny", "\"", ";", "\x80 10",
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        char bnr[32];
        std::snprintf(bnr, sizeof bnr, "%08zu", i + 1);
        seed(bnr, names[i].c_str(), "000000000", "20240131", "000000");
    }
    const std::string path = dir.file("back.csv");
    ASSERT_EQ(run(path), 1);

    // A value without those characters is written exactly as before.
    EXPECT_NE(read_file_bytes(path).find("\r\n1;plain;0;20240131;0\r\n"), std::string::npos);
    EXPECT_NE(read_file_bytes(path).find("\r\n2;\"a;b\";0;"), std::string::npos);
    EXPECT_NE(read_file_bytes(path).find("\r\n3;\"say \"\"hi\"\"\";0;"), std::string::npos);
    EXPECT_NE(read_file_bytes(path).find(";\x80 10;"), std::string::npos);  // the euro sign stays

    const auto rows = read_back(path, ';');
    ASSERT_EQ(rows.size(), names.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Bnr", "Ori_name", "Re_netto", "Geb_dat", "Korr"}));
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(rows[i + 1].size(), 5u) << i;
        EXPECT_EQ(rows[i + 1][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i + 1][1], names[i]) << i;
        EXPECT_EQ(rows[i + 1][3], "20240131");
    }
}

// Python's csv module as a second reader, the way spreadsheet programs read
// such files: it must split the lines into the same values.
TEST_F(ExportTest, PythonCsvReaderSeesTheSameValues)
{
    const std::vector<std::string> names = {"plain", "a;b", "say \"hi\"", "two\nlines", "\x8E;\""};
    for (std::size_t i = 0; i < names.size(); ++i) {
        char bnr[32];
        std::snprintf(bnr, sizeof bnr, "%08zu", i + 1);
        seed(bnr, names[i].c_str(), "000000000", "20240131", "000000");
    }
    const std::string path = dir.file("peer.csv");
    ASSERT_EQ(run(path), 1);
    // Each name as hex of its Windows-1252 bytes, CR LF read as LF.
    const std::string script =
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='cp1252',newline=''),delimiter=';'))\n"
        "for r in rows[1:]: print(r[1].replace('\\r\\n','\\n').encode('cp1252').hex())\n";
    int code = 0;
    const std::string out = test_support::run_python(script, {path}, &code);
    ASSERT_EQ(code, 0) << test_support::python3 << " could not read " << path;
    std::string expected;
    for (const std::string& name : names) {
        for (unsigned char c : plat::cp850_to_ansi(name)) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", c);
            expected += hex;
        }
        expected += "\n";
    }
    EXPECT_EQ(out, expected);
}

TEST(ExportValue, DatePicturesAndHeaderNames)
{
    struct date_case {
        const char* date;
        const char* picture;
        const char* text;
    };
    const date_case dates[] = {
        {"20240131", "TT.MM.JJJJ", "31.01.2024"}, {"20240131", "JJ", "24"},
        {"20240131", "ddmmyy", "310124"},         {"20240131", "TTT/MMM/J", "31/01/4"},
        {"240131", "TT.MM.JJ", "31.01.24"},       {"240131", "JJJJ", "24"},
        {"        ", "TT.MM.JJJJ", "  .  .    "}, {"2024013", "TT", "2024013"},
    };
    for (const date_case& c : dates)
        EXPECT_EQ(db_export_date(c.date, c.picture), c.text) << c.date << " " << c.picture;

    // A date field never filled may hold blanks: it is written as zeros.
    const export_field date_field = db_export_parse_field("D008;GEB.DAT");
    EXPECT_EQ(date_field.width, 8);
    EXPECT_EQ(db_export_value(date_field, "        ", ""), "00000000");
    EXPECT_EQ(db_export_value(date_field, "        ", "TT.MM.JJJJ"), "00.00.0000");

    const char* names[][2] = {
        {"RE.NETTO", "Re_netto"}, {"NAME$", "Name"}, {"ORI.NAME$", "Ori_name"},
        {"A.B9X$", "A_b9x"},      {"x.Y", "x_y"},
    };
    for (const auto& n : names)
        EXPECT_EQ(db_export_header_name(n[0]), n[1]);
}

TEST(ExportValue, FieldsAreAppendedAsTheirValueTexts)
{
    // Every field written as its value text, converted and quoted: numbers
    // with and without decimals (clean digits, a sign, blanks, letters,
    // more digits than the quick way takes), dates with and without a
    // picture, texts with blanks, separators, quotes and code page bytes.
    std::mt19937 rng(17);
    const char* const descriptors[] = {"N008000;BNR", "N010002;RE.NETTO", "N005004;F", "N012003;G",
                                       "P007001;P", "D008;DAT",          "A012;TXT$"};
    const std::string alphabet[] = {"0123456789", "0123456789", "0123456789-", "0123456789 -+.A", "ab;\"\r\n \x84\x80x"};
    int checked = 0;
    for (const char* descriptor : descriptors) {
        const export_field field = db_export_parse_field(descriptor);
        for (int i = 0; i < 3000; ++i) {
            const std::string& letters = alphabet[rng() % std::size(alphabet)];
            std::string text(1 + rng() % 11, ' ');
            for (char& c : text)
                c = letters[rng() % letters.size()];
            if (rng() % 4 == 0)
                text[0] = '-';
            for (const char* picture : {"", "TT.MM.JJJJ"})
                for (const char separator : {';', ','}) {
                    std::string want;
                    db_export_append_value(want, plat::cp850_to_ansi(db_export_value(field, text, picture)), separator);
                    std::string got(2 * (text.size() + 40) + 2, '\x7f');
                    got.resize(static_cast<std::size_t>(
                        db_export_put_field(got.data(), field, text, picture, db_export_conversion(separator)) -
                        got.data()));
                    ASSERT_EQ(got, want) << descriptor << " \"" << text << "\" " << picture << separator;
                    ++checked;
                }
        }
    }
    EXPECT_EQ(checked, 7 * 3000 * 4);
}

// A record's line made from its bytes is the line of the variables the
// record unpacks into: records of random bytes (damaged numbers and dates,
// blanks, quotes, separators, line breaks, NUL and code page bytes) in
// both record layouts, each line compared with the values of the
// variables the packer fills.
TEST(ExportLine, ARecordsLineIsTheLineOfItsVariables)
{
    const std::vector<const char*> descriptors = {"N008000;BNR", "A012;TXT$",  "N010002;RE.NETTO", "D008;DAT",
                                                  "N012003;G",   "N003000;K", "N005004;F",        "A001;X$",
                                                  "N016002;BIG", "D006;KURZ"};
    std::vector<record_field_spec> packed;
    std::vector<int32_t> widths;
    int32_t length = 0;
    for (const char* d : descriptors) {
        const export_field f = db_export_parse_field(d);
        packed.push_back({f.width, f.type == 'N' ? f.decimals : -1});
        widths.push_back(f.width);
        length += f.width;
    }
    str_obj* vars[16] = {};
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        vars[i + 1] = __val_new_string(widths[i], 1);
    std::mt19937 rng(5);
    const std::string alphabet[] = {"0123456789", "0123456789 ", "0123456789 -.", "0123456789 -+.A;\"\r\n",
                                    std::string("ab;\"\r\n \x84\x80\x8e\xff", 12) + std::string(1, '\0'), " "};
    int lines = 0;
    for (const bool dbase : {true, false}) {
        const int32_t record_length = length + (dbase ? 1 : 0);
        for (const char* picture : {"", "TT.MM.JJJJ"})
            for (const char separator : {';', ','}) {
                export_line_form form;
                ASSERT_TRUE(db_export_line_form(descriptors, dbase, record_length, separator, picture, form));
                for (int n = 0; n < 2000; ++n) {
                    std::string record(static_cast<std::size_t>(record_length) + 1, '\0');
                    const std::string& letters = alphabet[rng() % std::size(alphabet)];
                    for (int32_t i = 0; i < record_length; ++i)
                        record[static_cast<std::size_t>(i)] = letters[rng() % letters.size()];
                    if (dbase)
                        __db_record_fields(0, 1, record_length, record_dir_unpack, 0, 0, vars, record.data(), 1,
                                           static_cast<int>(packed.size()), packed.data());
                    else
                        __db_record_fields_own(0, 1, record_length, record_dir_unpack, 0, 0, vars, record.data(),
                                               static_cast<int>(widths.size()), widths.data());
                    std::string want;
                    for (std::size_t i = 0; i < descriptors.size(); ++i) {
                        if (i > 0)
                            want += separator;
                        const std::string_view held(vars[i + 1]->data, static_cast<std::size_t>(vars[i + 1]->len));
                        db_export_append_value(
                            want,
                            plat::cp850_to_ansi(db_export_value(db_export_parse_field(descriptors[i]), held, picture)),
                            separator);
                    }
                    want += "\r\n";
                    std::string got(form.most, '\x7f');
                    got.resize(static_cast<std::size_t>(db_export_record_line(got.data(), form, record.data()) -
                                                        got.data()));
                    ASSERT_EQ(got, want) << (dbase ? "dBASE " : "own ") << picture << separator << " record "
                                         << record;
                    ++lines;
                }
            }
    }
    EXPECT_EQ(lines, 2 * 2 * 2 * 2000);

    // Fields that do not fit the record, or a dBASE number with more
    // decimals than places, describe no record.
    export_line_form form;
    EXPECT_FALSE(db_export_line_form(descriptors, true, length, ';', "", form));
    EXPECT_FALSE(db_export_line_form({"N003004;X"}, true, 10, ';', "", form));
    EXPECT_TRUE(db_export_line_form({"N003004;X"}, false, 10, ';', "", form));
}

// The lines come from the records' bytes unless something changes what
// the variables hold after a read: a handler run after each read, a field
// selection that leaves unselected fields blank, or fields that do not
// describe the record. Then each line is the variables' as the read
// leaves them.
int after_reads = 0;
void mark_name_after_read(int)
{
    ++after_reads;
    set_text(2, "neu;\"x\"");
}

TEST_F(ExportTest, WhatLeavesTheVariablesOtherThanTheRecordShowsInTheLines)
{
    seed("00000001", "Meier", "000000100", "20240131", "000000");
    seed("00000002", "Schulz", "-00000200", "20240229", "-00001");
    const std::string header = "Bnr;Ori_name;Re_netto;Geb_dat;Korr\r\n";
    struct change {
        const char* what;
        void (*apply)();
        int after_reads;
        std::string lines;
    };
    const change changes[] = {
        {"none", [] {}, 0, "1;Meier;1;20240131;0\r\n2;Schulz;-2;20240229;-00001\r\n"},
        {"after-read handler",
         [] {
             event_handlers[db_file_event(db_event_after_read, test_file)] = &mark_name_after_read;
             event_arguments[db_file_event(db_event_after_read, test_file)] = 1;
         },
         2, "1;\"neu;\"\"x\"\"\";1;20240131;0\r\n2;\"neu;\"\"x\"\"\";-2;20240229;-00001\r\n"},
        {"name not selected", [] { field_select_bits[test_file].bits[0] &= static_cast<uint8_t>(~0x02); }, 0,
         "1;;1;20240131;0\r\n2;;-2;20240229;-00001\r\n"},
    };
    for (const change& c : changes) {
        after_reads = 0;
        c.apply();
        const std::string path = dir.file("changed.csv");
        ASSERT_EQ(run(path), 1) << c.what;
        EXPECT_EQ(read_file_bytes(path), header + c.lines) << c.what;
        EXPECT_EQ(after_reads, c.after_reads) << c.what;
        event_clear_all();
        field_select_bits[test_file].bits[0] = 0xFF;
    }

    // A descriptor that claims more than the record holds: the line is the
    // variables' as unpacking leaves them, as before.
    layout wider = export_fields();
    wider.fields[4].desc = "N009000;KORR";
    install_dictionary(wider);
    const std::string path = dir.file("wider.csv");
    ASSERT_EQ(run(path), 1);
    EXPECT_EQ(read_file_bytes(path), header + changes[0].lines);
}

TEST_F(ExportTest, RefusalsWriteNoFile)
{
    const std::string path = dir.file("none.csv");
    EXPECT_EQ(run(path, ";", "", 0, 0), -1);
    EXPECT_EQ(run(path, ";", "", 0, 9), -1);  // no record variables
    EXPECT_EQ(run(path, ";", "", -1), -5);
    EXPECT_EQ(run(path, ";", "", 1), -5);  // the file has key 0 only
    EXPECT_EQ(run(path), -2);              // no records
    EXPECT_TRUE(files_in(dir.path()).empty());

    // A file without fields.
    install_dictionary({{}, {{}}});
    seed_current();
    EXPECT_EQ(__db_export_text(test_file, 0, __str_temp(path.c_str()), __str_temp(";"),
                               __str_temp("")),
              -3);
    EXPECT_TRUE(files_in(dir.path()).empty());
}

TEST_F(ExportTest, AFileWithoutRecordsGetsItsHeaderAlone)
{
    const std::string path = dir.file("empty.csv");
    std::ofstream(path, std::ios::binary) << "an older export\r\n1;x;0;20240131;0\r\n";
    EXPECT_EQ(db_export_header(test_file, __str_temp(path.c_str()), __str_temp(";")), 1);
    EXPECT_EQ(read_file_bytes(path), "Bnr;Ori_name;Re_netto;Geb_dat;Korr\r\n");
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"empty.csv"});
    EXPECT_EQ(db_export_header(0, __str_temp(path.c_str()), __str_temp(";")), -1);
    EXPECT_EQ(db_export_header(test_file, __str_temp(dir.file("missing/x.csv").c_str()), __str_temp(";")), -4);
    EXPECT_EQ(status_pair.code, ENOENT);
}

TEST_F(ExportTest, FailuresLeaveTheOldFileAndNoTemporaryFile)
{
    seed("00000001", "Meier", "000000100", "20240131", "000000");
    seed("00000002", "Schulz", "000000200", "20240131", "000000");
    const std::string path = dir.file("old.csv");
    {
        std::ofstream old(path, std::ios::binary);
        old << "the last backup\r\n";
    }

    // A read that fails before the end of the key order.
    next_code = 1901;
    EXPECT_EQ(run(path), -2);
    EXPECT_EQ(status_pair.code, 1901);
    next_code = 0;
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"old.csv"});
    EXPECT_EQ(read_file_bytes(path), "the last backup\r\n");

    // The folder does not exist: the system's error number in the status.
    EXPECT_EQ(run(dir.file("missing/out.csv")), -4);
    EXPECT_EQ(status_pair.code, ENOENT);

    // Writing fails part-way (the file-size limit stands for a full disk).
    for (int i = 3; i < 40; ++i) {
        char bnr[16];
        std::snprintf(bnr, sizeof bnr, "%08d", i);
        seed(bnr, "a long enough name to need some room in the file", "000000100", "20240131",
             "000000");
    }
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 300;
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = run(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, -4);
    EXPECT_EQ(status_pair.code, EFBIG);
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"old.csv"});
    EXPECT_EQ(read_file_bytes(path), "the last backup\r\n");

    // And a complete export replaces it.
    ASSERT_EQ(run(path), 1);
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"old.csv"});
    EXPECT_EQ(read_back(path, ';').size(), 40u);
}

} // namespace
