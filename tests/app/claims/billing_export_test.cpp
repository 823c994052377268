// The billing export "Abrechnung.csv": the lines of a billing of three
// receipts with the spreadsheet's formulas and totals, the refusals, a
// billing whose receipts are gone, and texts of the records that would
// shift the columns or start a formula. The file is read back by Python's
// csv module in the Windows code page.
#include "tests/app/claims/billing_fixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/claims/billing_export.h"
#include "tests/support/file_bytes.h"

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
    const std::string command =
        "python3 -c 'import csv,sys\n"
        "with open(sys.argv[1], newline=\"\", encoding=\"cp1252\") as f:\n"
        "    for row in csv.reader(f, delimiter=\";\"):\n"
        "        print(\"|\".join(row))' '" +
        path + "'";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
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
};

TEST_F(BillingExport, ThreeReceiptsGiveTheirRowsFormulasAndTotals)
{
    receipt({.number = 11, .amount = 100, .aid = 50, .billing_number = 1});
    receipt({.number = 12, .amount = 250.5, .aid = 125.25, .billing_number = 1});
    receipt({.number = 13, .amount = 1234.5, .aid = 617.25, .billing_number = 1});
    receipt({.number = 14, .amount = 7, .billing_number = 2});
    chosen_billing();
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
                        "Ges.-Summe:;+I9",
                        "Beih-Erstattg:;+M9",
                        "PV-Erstattg:;+Q9",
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

TEST_F(BillingExport, TextsOfTheRecordsNeitherShiftColumnsNorStartFormulas)
{
    receipt({.number = 11, .amount = 1, .billing_number = 1, .first_name = "Anna;Maria"});
    receipt({.number = 12, .amount = 2, .billing_number = 1, .first_name = "=HYPERLINK(\"x\")"});
    receipt({.number = 13, .amount = 3, .billing_number = 1, .first_name = "-2+3"});
    chosen_billing();
    ASSERT_TRUE(billing_export_write(path(), 855));
    const std::string rows = read_by_python(path());
    EXPECT_NE(rows.find("1|000|Anna;Maria|11|AR   |"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|000|'=HYPERLINK(\"x\")|12|AR   |"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|000|'-2+3|13|AR   |"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|=i8-M8-Q8| \n"), std::string::npos) << rows;  // its own formulas stay
    EXPECT_EQ(export_text_field("Weiß"_cp850), "Weiß"_cp850);
    EXPECT_EQ(export_text_field("a\"b;c"), "\"a\"\"b;c\"");
    EXPECT_EQ(export_text_field("@x"), "'@x");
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
    EXPECT_EQ(lines[7], "Ges.-Summe:;+I6");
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
