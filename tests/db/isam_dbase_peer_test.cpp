// A dBASE data file written by the engine, read back by an independent
// reader (the dbfread module of python3): the header's count and date, every
// field of every live record in code page 850, and the deleted record listed
// as deleted.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "tests/support/db_field.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tools.h"

using namespace wolm;

namespace {

using test_support::set_db_field;

// Drives the engine through its command entry to create, fill, change and close a dBASE set, then
// lets a Python script print what it finds in the data file. The printed text is compared as a
// whole with the expected lines, so a wrong header value, field or deletion mark shows up as a
// difference. The field table must be filled before the create command, and the set closed before
// the script runs.
constexpr int fno = 44;
// Record: deletion byte, NAME C 10, ORT C 8, BETRAG N 8.2, DATUM D 8, AKTIV L 1.
const char* const desc = "36|10\x7f" "2}10";
const std::string flags(21, 'N');

// Strict decoding makes a byte that code page 850 cannot map an error instead of a replacement
// character. ascii() prints umlauts as escapes, so the output does not depend on the console's
// encoding. An empty date arrives as None, and the "and" keeps isoformat from being called on it.
const char* const reader_script = R"(import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp850', char_decode_errors='strict', load=True)
print('count', t.header.numrecords)
print('date', t.date.isoformat())
print('fields', ','.join(f.name + ':' + f.type + ':' + str(f.length) + ':' + str(f.decimal_count) for f in t.fields))
for r in t.records:
    print('live', ascii([r['NAME'], r['ORT'], r['BETRAG'], r['DATUM'] and r['DATUM'].isoformat(), r['AKTIV']]))
for r in t.deleted:
    print('deleted', ascii(r['NAME']))
)";

class dbase_peer : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_field_table.file = fno;
        db_field_table.count = 5;
        set_db_field(0, "NAME", 'C', 10, 0);
        set_db_field(1, "ORT", 'C', 8, 0);
        set_db_field(2, "BETRAG", 'N', 8, 2);
        set_db_field(3, "DATUM", 'D', 8, 0);
        set_db_field(4, "AKTIV", 'L', 1, 0);
        name = dir.file("Belege");
    }
    void TearDown() override
    {
        // A set still open here means the test stopped before its own close; after a close the
        // name is empty.
        if (isam_files[fno].name[0] != '\0')
            call('K');
    }
    int call(char letter, int b = 0, const char* text1 = nullptr, const char* text2 = nullptr,
             const char* record = nullptr, int result = 0, int type = 0)
    {
        // The entry gets writable buffers, so the constant texts are copied first, with zero bytes
        // behind them as room and terminator. The sub code and the changed result are dropped;
        // callers see the main code alone.
        std::string t2 = text2 ? text2 : "";
        t2.resize(t2.size() + 64, '\0');
        std::string rec = record ? record : "";
        rec.resize(128, '\0');
        int code = 0, sub = 0;
        __isam_entry(letter, fno, 0, &result, type, b, text1, t2.data(), rec.data(), 1, 1, &code, &sub, 0);
        return code;
    }
    static std::string rec(const char* n, const char* ort, const char* betrag, const char* datum, char aktiv)
    {
        char buf[64];
        // The leading blank marks the record as live. The widths add up to 1 + 10 + 8 + 8 + 8 + 1
        // = 36, the record length in desc. The amount is right-aligned, the other texts
        // left-aligned.
        std::snprintf(buf, sizeof buf, " %-10s%-8s%8s%-8s%c", n, ort, betrag, datum, aktiv);
        return buf;
    }
    // A NAME key as the statements build it from the record: collated.
    static std::string key(const char* n)
    {
        std::string k = n;
        k.resize(10, ' ');
        key_collate_n(k.data(), 10, 1);
        return k;
    }

    test_support::TempDir dir;
    std::string name;
};

TEST_F(dbase_peer, dbfread_reads_every_field_of_every_record)
{
    ASSERT_EQ(0, call('C', 1024, name.c_str(), desc, flags.c_str(), 0, 1));
    ASSERT_EQ(0, call('I', 1, nullptr, key("MEIER").c_str(), rec("MEIER", "ULM", "1234.50", "20240131", 'T').c_str()));
    ASSERT_EQ(0, call('I', 1, nullptr, key("M\x9ALLER").c_str(),
                      rec("M\x9ALLER", "K\x99LN", "-7.05", "19991231", 'F').c_str()));
    // The literals are split because a hex escape takes every hex digit that follows, and the E
    // would become part of it. The blank date and the '?' are the empty values of their types; the
    // reader returns None for both.
    ASSERT_EQ(0, call('I', 1, nullptr, key("STRA\xE1" "E").c_str(),
                      rec("STRA\xE1" "E", "GIE\xE1" "EN", "0.00", "        ", '?').c_str()));
    ASSERT_EQ(0, call('I', 1, nullptr, key("WEG").c_str(), rec("WEG", "BONN", "1.00", "20000101", 'T').c_str()));
    // Deleting marks the record but leaves it in the file, so the count stays 4 and the reader can
    // still list WEG.
    ASSERT_EQ(0, call('D', 1, nullptr, key("WEG").c_str()));
    // A rewrite in place: the reader sees the new values.
    ASSERT_EQ(0, call('R', 1, key("MEIER").c_str(), key("MEIER").c_str(),
                      rec("MEIER", "NEU-ULM", "99999.99", "20240229", 'F').c_str()));
    ASSERT_EQ(0, call('K'));

    int status = 0;
    // The set was created as "Belege", but the data file's name on disk is in lower case.
    const std::string out = test_support::run_python(reader_script, {dir.file("belege.dbf")}, &status);
    ASSERT_EQ(0, status) << out << "(python3-dbfread's messages above)";

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", &local);
    // The three live records come in file order, the rewritten one still first. Bytes 9A, 99 and
    // E1 of code page 850 are Ü, Ö and ß, printed as \xdc, \xd6 and \xdf; the doubled backslash
    // stands for the one in the output.
    const std::string expected = std::string("count 4\n") + "date " + today + "\n" +
                                 "fields NAME:C:10:0,ORT:C:8:0,BETRAG:N:8:2,DATUM:D:8:0,AKTIV:L:1:0\n"
                                 "live ['MEIER', 'NEU-ULM', 99999.99, '2024-02-29', False]\n"
                                 "live ['M\\xdcLLER', 'K\\xd6LN', -7.05, '1999-12-31', False]\n"
                                 "live ['STRA\\xdfE', 'GIE\\xdfEN', 0.0, None, None]\n"
                                 "deleted 'WEG'\n";
    EXPECT_EQ(expected, out);
}

} // namespace
