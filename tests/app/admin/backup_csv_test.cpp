// The backup runs of M61 and M51 on real data files: the set's format as a
// table of values, Python's csv module reading every file of a set, the
// bookkeeping records of first and later runs, files without records, and
// a set folder that cannot be made.
#include "backup_fixture.h"

#include <cerrno>
#include <cstdio>

#include "app/admin/backup_runs.h"
#include "app/frame/global_procs_backup.h"
#include "db/db_file_ops_front.h"
#include "plat/codepage.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"
#include "tests/support/tools.h"

namespace {

using namespace backup_test;
using namespace qz4;
using namespace wolm::literals;

constexpr int32_t today = 20250303;

// The lines of a CSV file (CR LF taken off; a line without CR LF keeps
// what it has).
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Column k (from 1) of an unquoted line.
std::string column(const std::string& line, int k)
{
    std::stringstream s(line);
    std::string value;
    for (int i = 0; i < k; ++i)
        std::getline(s, value, ';');
    return value;
}

int column_of(const std::string& header, const std::string& name)
{
    std::stringstream s(header);
    std::string value;
    for (int k = 1; std::getline(s, value, ';'); ++k)
        if (value == name)
            return k;
    return 0;
}

class BackupCsv : public BackupFiles {};

TEST_F(BackupCsv, ValuesAreWrittenAsTheSetFormatSays)
{
    put(dd_abr, 1,
        {{"Re_netto", "12.50"}, {"Ezp_su", "0.05"}, {"Bhfae_betr", "0"}, {"Bh_dif", "-0.50"}, {"Re_dat", "0"},
         {"Erf_sb", "  vorne"}, {"Ler_nam", "hinten   "}, {"B_name", "MÄier"_cp850}, {"Lar", "-12"}},
        true);
    put(dd_preisz, 1, {{"Pu", "-12"}}, true);
    backup();
    const std::string abr = read_file_bytes(set_file(today, "abr.csv"));
    const std::vector<std::string> lines = lines_of(abr);
    ASSERT_EQ(lines.size(), 2u) << abr;
    EXPECT_EQ(abr.size(), lines[0].size() + lines[1].size() + 4) << "each line ends with CR LF";
    EXPECT_EQ(lines[0].substr(0, 48), "Bel_kj;Bel_nr;Lei_typ;Sperr;Anz_upos;Qz4_nr;B_na");
    const std::string& header = lines[0];
    struct expected_value {
        const char* column;
        std::string text;
    };
    const expected_value table[] = {
        {"Re_netto", "12.5"},     {"Ezp_su", "0.05"},       {"Bhfae_betr", "0"},   {"Bh_dif", "-.5"},
        {"Re_dat", "00000000"},   {"Erf_sb", "  vorne"},    {"Ler_nam", "hinten"}, {"B_name", "M\xC4ier"},
        {"Lar", "-000000012"},    {"Bel_kj", "1"},
    };
    for (const expected_value& e : table) {
        const int k = column_of(header, e.column);
        ASSERT_NE(k, 0) << e.column;
        EXPECT_EQ(column(lines[1], k), e.text) << e.column;
    }
    const std::vector<std::string> preisz = lines_of(read_file_bytes(set_file(today, "preisz.csv")));
    ASSERT_EQ(preisz.size(), 2u);
    EXPECT_EQ(column(preisz[1], column_of(preisz[0], "Pu")), "-0000012");

    // The backup of M51 writes dates as day.month.year.
    app_dispatch(374);
    const std::vector<std::string> m51 = lines_of(read_file_bytes(set_file(today, "abr.csv")));
    EXPECT_EQ(column(m51[1], column_of(m51[0], "Re_dat")), "00.00.0000");
    const int erf_dat = column_of(m51[0], "Erf_dat");
    EXPECT_EQ(column(m51[1], erf_dat).size(), 10u);
    EXPECT_EQ(column(m51[1], erf_dat)[2], '.');
}

// Python's csv module, the reader spreadsheet programs follow, splits every
// file of a set into the values of the records.
TEST_F(BackupCsv, PythonsCsvModuleReadsEveryFileOfTheSet)
{
    for (int file = 1; file <= backup_file_count; ++file)
        for (int i = 1; i <= 3; ++i)
            put(file, i);
    backup();
    backup();  // the bookkeeping of the first run is in this set too

    // Every value as hex of its Windows-1252 bytes, one record a line.
    const std::string script =
        "import csv,sys,os\n"
        "for name in sorted(os.listdir(sys.argv[1])):\n"
        "    rows=list(csv.reader(open(os.path.join(sys.argv[1],name),encoding='cp1252',newline=''),delimiter=';'))\n"
        "    for r in rows[1:]: print(name+' '+','.join(v.encode('cp1252').hex() for v in r))\n";
    int code = 0;
    const std::string out = test_support::run_python(script, {plat::native_path(backup_set_folder(today))}, &code);
    ASSERT_EQ(code, 0) << test_support::python3 << " could not read the set";

    std::map<std::string, std::string> expected_by_name;
    for (int file = 1; file <= backup_file_count; ++file) {
        app_init_record(file);
        wolm::__db_start(1, file, 0);
        while (wolm::status_pair.code == 0) {
            std::string line;
            for (int field = 1; field <= dd_file(file)->field_count; ++field) {
                const wolm::export_field f = wolm::db_export_parse_field(dd_field_desc(file, field));
                const wolm::str_obj* held = dd_record_vars(file)[field];
                const std::string value = plat::cp850_to_ansi(
                    wolm::db_export_value(f, std::string_view(held->data, static_cast<std::size_t>(held->len)), ""));
                line += field > 1 ? "," : "";
                for (unsigned char c : value) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", c);
                    line += hex;
                }
            }
            expected_by_name[backup_csv_name(file) + ".csv"] += backup_csv_name(file) + ".csv " + line + "\n";
            wolm::__db_read_next(1, file, 0);
        }
    }
    std::string expected;
    for (const auto& [name, text] : expected_by_name)
        expected += text;
    EXPECT_EQ(out, expected);
    EXPECT_NE(out.find(",5a65696c65310d0a5a65696c65320d0a5a65696c6533,"), std::string::npos)
        << "a text of three lines is one value";
}

TEST_F(BackupCsv, BookkeepingOfFirstAndLaterRuns)
{
    const auto count = [](int file) { return wolm::db_file_ops.count[file](file); };
    // The first run of the day overwrites nothing and asks nothing.
    app_dispatch(377);
    EXPECT_EQ(app_test::out_of_keys, 0) << "asked although no set of today exists";
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Datensicherung für <31> Datei(en) abgeschlossen!"_cp850});
    app_init_record(dd_typ1);
    set_field(dd_typ1, typ1::typ1_s, "SYDTS");
    wolm::__db_read(1, dd_typ1, 0);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(field_trimmed(dd_typ1, typ1::bez_s), "System Datensicherung");
    EXPECT_EQ(field_trimmed(dd_typ1, typ1::erf_sb_s), "Pruefer");
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYDTS");
    set_field(dd_typ2, typ2::typ2_s, "BHDTS");
    wolm::__db_read(1, dd_typ2, 0);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::bez_s), "Beihilfe Datensicherung");
    EXPECT_EQ(field_text(dd_typ2, typ2::erf_dat), "20250303");
    EXPECT_EQ(count(dd_info), 1);
    EXPECT_EQ(count(dd_info2), 31);
    app_init_record(dd_info);
    wolm::__db_start(1, dd_info, 0);
    EXPECT_EQ(field_text(dd_info, info::key_s), "20250303  ");
    EXPECT_EQ(field_text(dd_info, info::kz_s), "X");
    EXPECT_EQ(field_trimmed(dd_info, info::wert1_s), "Beihilfe-Datensicherung");
    EXPECT_EQ(SICH_DAT, 20250303);

    // A second run the same day asks again and adds nothing.
    app_test::messages.clear();
    keys({wolm::key_right, wolm::key_return});  // "Nein"
    app_dispatch(377);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{"Sicherungslauf wird abgebrochen!"});
    backup();
    EXPECT_EQ(app_test::out_of_keys, 0);
    EXPECT_EQ(count(dd_info), 1);
    EXPECT_EQ(count(dd_info2), 31);

    // M51's run on a later day: its own kind, not in M61's dates.
    const wolm::local_now later{2025, 3, 9, 10, 0, 0};
    wolm::dat_set_now(&later);
    SICH_DAT = 0;
    app_dispatch(374);
    EXPECT_EQ(SICH_DAT, 0) << "M51 leaves the date alone";
    EXPECT_TRUE(fs::exists(set_file(20250309, "abr.csv")));
    EXPECT_EQ(count(dd_info), 2);
    EXPECT_EQ(count(dd_info2), 62);
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYDTS");
    set_field(dd_typ2, typ2::typ2_s, "ZADTS");
    wolm::__db_read(1, dd_typ2, 0);
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::bez_s), "ZAR-Datensicherung");
    app_dispatch(731);
    EXPECT_EQ(SICH_DAT, 20250303);
}

TEST_F(BackupCsv, TheNewestDateIsFoundAmongOtherKindsAndDates)
{
    const struct {
        const char* typ;
        const char* utyp;
        const char* key;
    } infos[] = {
        {"SYDTS", "BHDTS", "20240105"}, {"SYDTS", "BHDTS", "20250101"}, {"SYDTS", "BHDTS", "20231231"},
        {"SYDTS", "ZADTS", "20260101"}, {"SYDTS", "CCCCC", "20270101"}, {"SYDTT", "AAAAA", "1"},
    };
    for (const auto& i : infos)
        put(dd_info, 1, {{"Typ", i.typ}, {"Utyp", i.utyp}, {"Key", i.key}});
    app_dispatch(731);
    EXPECT_EQ(SICH_DAT, 20250101);
    // Without a record of the kind the date is 0.
    for (const char* key : {"20240105", "20250101", "20231231"}) {
        app_init_record(dd_info);
        set_field(dd_info, info::typ_s, "SYDTS");
        set_field(dd_info, info::utyp_s, "BHDTS");
        set_field(dd_info, info::key_s, key);
        wolm::__db_read(1, dd_info, 0);
        wolm::__db_delete(1, dd_info);
    }
    app_dispatch(731);
    EXPECT_EQ(SICH_DAT, 0);
}

TEST_F(BackupCsv, AFileWithoutRecordsGetsItsHeaderAloneAndNoStaleCopy)
{
    put(dd_part, 1, {}, true);
    backup();
    EXPECT_EQ(lines_of(read_file_bytes(set_file(today, "part.csv"))).size(), 2u);
    const std::string empty_scan = read_file_bytes(set_file(today, "scan.csv"));
    EXPECT_EQ(lines_of(empty_scan).size(), 1u) << "the header alone";
    EXPECT_EQ(empty_scan.substr(0, 4), "Lfd;");
    // PART emptied the same day: the second run leaves no records of it.
    ASSERT_EQ(wolm::__db_clear_file(dd_part), 1);
    backup();
    EXPECT_EQ(lines_of(read_file_bytes(set_file(today, "part.csv"))).size(), 1u);
    EXPECT_TRUE(texts_of(wolm::msg_wait).size() == 2u) << "no failure shown";
}

TEST_F(BackupCsv, ASetFolderThatCannotBeMadeIsReportedForEveryFile)
{
    // A file where the set's folder would be.
    fs::create_directories(dir.file("Dateien/Dateisicherung"));
    std::ofstream(dir.file("Dateien/Dateisicherung/20250303")) << "x";
    backup();
    const std::vector<std::string> waits = texts_of(wolm::msg_wait);
    ASSERT_GE(waits.size(), 32u);
    // The path as the system writes it, the error in words.
    for (const char* name : {"abr", "vodocr"}) {
        const std::string shown = "Fehler beim Öffnen der Datei "_cp850 + dir.file("Dateien/Dateisicherung/20250303/") +
                                  name + ".csv: " + plat::error_text(ENOTDIR) + "!";
        EXPECT_NE(std::find(waits.begin(), waits.end(), shown), waits.end()) << waits[0];
    }
}

} // namespace
