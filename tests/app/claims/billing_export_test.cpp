// The billing export "Abrechnung.csv": the lines of a billing of three
// receipts with the spreadsheet's formulas and totals, the refusals, a
// billing whose receipts are gone, and texts of the records that would
// shift the columns or start a formula. The file is read back by Python's
// csv module in the Windows code page, and LibreOffice Calc opens the
// billing of three receipts and computes its formulas.
#include "tests/app/claims/billing_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/claims/billing_export.h"
#include "app/frame/spreadsheet_cell.h"
#include "app/main/app_main.h"
#include "tests/support/file_bytes.h"
#include "tests/support/tools.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back("<no CR LF>" + bytes.substr(at));
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The rows as Python's csv module reads the file (Windows-1252, ";"), one
// line per row, the cells joined by "|".
std::string read_by_python(const std::string& path)
{
    int code = 0;
    const std::string rows = test_support::run_python("import csv,sys\n"
                                                      "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                                      "    for row in csv.reader(f, delimiter=';'):\n"
                                                      "        print('|'.join(row))\n",
                                                      {path}, &code);
    EXPECT_EQ(code, 0) << test_support::python3 << " could not read " << path;
    return rows;
}

// The cells of a UTF-8 CSV file with ";" between them (no field holds a
// ";" or a line break), by their spreadsheet address: "B14", "I9".
std::map<std::string, std::string> cells_of(const std::string& bytes)
{
    std::map<std::string, std::string> cells;
    std::stringstream lines(bytes);
    std::string line;
    for (int row = 1; std::getline(lines, line); ++row) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::stringstream fields(line);
        std::string field;
        for (char column = 'A'; std::getline(fields, field, ';'); ++column)
            if (!field.empty())
                cells[std::string(1, column) + std::to_string(row)] = field;
    }
    return cells;
}

class BillingExport : public Billing {
protected:
    void SetUp() override
    {
        Billing::SetUp();
        app_install_print_targets();  // PRINT to a channel, as the program starts
    }
    std::string path() const { return dir.file("Abrechnung.csv"); }
    void chosen_billing(double id = 1)
    {
        ABRREC_KJ = 2025;
        ABRREC_ID = id;
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, id}, {abrrec::bhnr, 1}});
        set_text(NAME_s, "Weiß, Jörg"_cp850);
    }
    // Receipts of 100,00, 250,50 and 1.234,50 with half of each refunded by
    // the aid office, billed as 2025/1, and one of the next billing.
    void three_receipts_billed()
    {
        receipt({.number = 11, .amount = 100, .aid = 50, .billing_number = 1});
        receipt({.number = 12, .amount = 250.5, .aid = 125.25, .billing_number = 1});
        receipt({.number = 13, .amount = 1234.5, .aid = 617.25, .billing_number = 1});
        receipt({.number = 14, .amount = 7, .billing_number = 2});
        chosen_billing();
    }
};

TEST_F(BillingExport, ThreeReceiptsGiveTheirRowsFormulasAndTotals)
{
    three_receipts_billed();
    ASSERT_TRUE(billing_export_write(path(), 855));
    const std::string bytes = test_support::read_file_bytes(path());
    const std::vector<std::string> lines = lines_of(bytes);
    ASSERT_GE(lines.size(), 14u) << bytes;
    const std::vector<std::string> head(lines.begin(), lines.begin() + 14);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Abrechnung:; Wei\xdf, J\xf6rg",
                        "Kalenderjahr:;2025",
                        "Abrechn-Nr:;1",
                        "",
                        "Beih-Empf.Nr;BER;V-Name;BNR;LeiA;KZ;Anz-UPos;Lei-Dat;RE-Betrag;Beih-Eig-Behalt;"
                        "Beih-faeh-Betrag;BH/KOE%;Beih-Erstattung;PV-faeh-Betrag;PV-Eig-Beh;PV%;PV-Erstattung;Rest;"
                        "Sperr-KZ",
                        "1;000;J\xf6rg;11;AR   ;*;0;15.01.2025;      100,00;        0,00;      100,00;  50,00;"
                        "       50,00;       50,00;        0,00;      100,00;        0,00;=i6-M6-Q6; ",
                        "1;000;J\xf6rg;12;AR   ;*;0;15.01.2025;      250,50;        0,00;      250,50;  50,00;"
                        "      125,25;      125,25;        0,00;      100,00;        0,00;=i7-M7-Q7; ",
                        "1;000;J\xf6rg;13;AR   ;*;0;15.01.2025;    1.234,50;        0,00;    1.234,50;  50,00;"
                        "      617,25;      617,25;        0,00;      100,00;        0,00;=i8-M8-Q8; ",
                        ";;;;;;;;=SUMME(I6:I8);=SUMME(J6:J8);=SUMME(K6:K8);;=SUMME(M6:M8);=SUMME(N6:N8);"
                        "=SUMME(O6:O8);;=SUMME(Q6:Q8);=SUMME(R6:R8)",
                        "",
                        "Ges.-Summe:;=I9",
                        "Beih-Erstattg:;=M9",
                        "PV-Erstattg:;=Q9",
                        "Rest:;=B11-B12-B13",
                    }));
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "Jahresbeitrag zur privaten Krankenversicherung");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    struct stat st {};
    ASSERT_EQ(stat(path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);

    const std::string rows = read_by_python(path());
    EXPECT_NE(rows.find("Abrechnung:| Weiß, Jörg\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|000|Jörg|13|AR   |*|0|15.01.2025|    1.234,50|        0,00|    1.234,50|  50,00|"
                        "      617,25|      617,25|        0,00|      100,00|        0,00|=i8-M8-Q8| \n"),
              std::string::npos)
        << rows;
    EXPECT_NE(rows.find("Rest:|=B11-B12-B13\n"), std::string::npos) << rows;
}

// LibreOffice Calc, run headless, opens the export as a German user's
// spreadsheet does (";", '"', Windows-1252, German numbers, formulas
// computed) and writes the computed cells back as CSV. Calc knows German
// function names such as SUMME only with its German language pack and a
// German user interface; the private profile sets that and the German
// locale, whatever the locale of the test, so the values come back with a
// decimal comma. The totals and "Rest:" below them are computed too.
TEST_F(BillingExport, LibreOfficeComputesTheSumsAndRestsOfThreeReceipts)
{
    const std::string soffice = test_support::soffice_path();
    ASSERT_FALSE(soffice.empty()) << "LibreOffice is not installed (Debian package libreoffice-calc-nogui)";
    three_receipts_billed();
    ASSERT_TRUE(billing_export_write(path(), 855));

    const std::string profile = dir.file("office-profile");
    ASSERT_EQ(mkdir(profile.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((profile + "/user").c_str(), 0700), 0);
    std::ofstream(profile + "/user/registrymodifications.xcu")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
           "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" "
           "oor:op=\"fuse\"><value>de-DE</value></prop></item>\n"
           "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" "
           "oor:op=\"fuse\"><value>de-DE</value></prop></item>\n"
           "</oor:items>\n";
    const std::string converted = dir.file("converted");
    // Import: field separator ";" (59), text delimiter '"' (34), Windows-1252
    // (1), from line 1, standard columns, German (1031), quoted fields not
    // as text, no special numbers, spaces kept, formulas evaluated (13th).
    // Export: UTF-8 (76), the cells' values as they are, not as shown.
    int code = -1;
    test_support::run_tool({soffice, "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                            "--infilter=Text - txt - csv (StarCalc):59,34,1,1,,1031,false,false,false,false,false,,true",
                            "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false",
                            "--outdir", converted, path()},
                           &code);
    ASSERT_EQ(code, 0);
    const std::string bytes = test_support::read_file_bytes(converted + "/Abrechnung.csv");
    const std::map<std::string, std::string> cells = cells_of(bytes);
    const auto cell = [&](const std::string& address) {
        const auto it = cells.find(address);
        return it == cells.end() ? std::string("<empty>") : it->second;
    };
    // By hand: 100 + 250,5 + 1.234,5 = 1.585 invoiced, 50 + 125,25 + 617,25
    // = 792,5 refunded by the aid office and as much left to the insurer,
    // nothing refunded by it yet: each receipt's rest is its amount less
    // the aid refund.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"B2", "2025"},    {"I8", "1234,5"},  {"L8", "50"},       {"R6", "50"},    {"R7", "125,25"},
        {"R8", "617,25"},  {"I9", "1585"},    {"J9", "0"},        {"K9", "1585"},  {"M9", "792,5"},
        {"N9", "792,5"},   {"O9", "0"},       {"Q9", "0"},        {"R9", "792,5"}, {"A11", "Ges.-Summe:"},
        {"B11", "1585"},   {"B12", "792,5"},  {"B13", "0"},       {"A14", "Rest:"}, {"B14", "792,5"},
    };
    for (const auto& [address, value] : expected)
        EXPECT_EQ(cell(address), value) << address << " in\n" << bytes;
}

TEST_F(BillingExport, TextsOfTheRecordsNeitherShiftColumnsNorStartFormulas)
{
    receipt({.number = 11, .amount = 1, .billing_number = 1, .first_name = "Anna;Maria"});
    receipt({.number = 12, .amount = 2, .billing_number = 1, .first_name = "=HYPERLINK(\"x\")"});
    receipt({.number = 13, .amount = 3, .billing_number = 1, .first_name = "-2+3"});
    receipt({.number = 14, .amount = 4, .billing_number = 1, .first_name = "Zeile1\r\nZeile2"});
    chosen_billing();
    ASSERT_TRUE(billing_export_write(path(), 855));
    const std::string bytes = test_support::read_file_bytes(path());
    EXPECT_NE(bytes.find(";\"Zeile1\r\nZeile2\";"), std::string::npos) << "one line break, not CR CR LF";
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    const std::string rows = read_by_python(path());
    EXPECT_NE(rows.find("1|000|Anna;Maria|11|AR   |"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|000|'=HYPERLINK(\"x\")|12|AR   |"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|000|'-2+3|13|AR   |"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|=i8-M8-Q8| \n"), std::string::npos) << rows;  // its own formulas stay
    EXPECT_NE(rows.find("1|000|Zeile1\r\nZeile2|14|AR   |"), std::string::npos) << rows;
    EXPECT_EQ(spreadsheet_text_cell("Weiß"_cp850), "Weiß"_cp850);
    EXPECT_EQ(spreadsheet_text_cell("a\"b;c"), "\"a\"\"b;c\"");
    EXPECT_EQ(spreadsheet_text_cell("@x"), "'@x");
    EXPECT_EQ(spreadsheet_text_cell("a\rb"), "\"a\nb\"");
}

TEST_F(BillingExport, ABillingWhoseReceiptsAreGoneKeepsItsHeadingAndEmptyRanges)
{
    receipt({.number = 11, .amount = 1, .billing_number = 3});  // a later billing's receipt follows
    chosen_billing(2);
    ASSERT_TRUE(billing_export_write(path(), 855));
    const std::vector<std::string> lines = lines_of(test_support::read_file_bytes(path()));
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[5], ";;;;;;;;=SUMME(I6:I5);=SUMME(J6:J5);=SUMME(K6:K5);;=SUMME(M6:M5);=SUMME(N6:N5);"
                        "=SUMME(O6:O5);;=SUMME(Q6:Q5);=SUMME(R6:R5)");
    EXPECT_EQ(lines[7], "Ges.-Summe:;=I6");
    EXPECT_EQ(lines[10], "Rest:;=B8-B9-B10");
}

TEST_F(BillingExport, WithoutYearOrBillingTheExportIsRefused)
{
    run(632);
    ABRREC_KJ = 2025;
    run(632);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Bitte zunächst eine Abrechnung auswählen!"_cp850}));
    ABRREC_KJ = 0;
    run(632);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Bitte zunächst ein Kalenderjahr auswählen!"_cp850}));
}

} // namespace
