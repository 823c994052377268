// Every claim layout printed by the claim that prints it (the aid-office
// claim on paper with and without its single positions, the PKV claim, the
// test print), recorded into the claim print file as the claims record,
// printed from there into a PDF and read back with poppler's pdftotext.
//
// The billing's receipts come from two providers at other addresses than
// the aid office and the insurer, and the receipt list and the position
// list run over two pages: every page header shows the addressee's own
// address, the sums and the umlauts are on the pages, and no text lies in
// the margin a printer cannot print.
#include "tests/app/claims/claim_print_fixture.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/claims/m71_test_print.h"
#include "plat/codepage.h"
#include "plat/dialog_script.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/rec_replay.h"
#include "tests/app/claims/pdf_layout_rules.h"
#include "tests/support/pdf_boxes.h"
#include "tests/support/pdf_tools.h"

namespace claim_layout_test {
namespace {

using namespace qz4;
using namespace test_support;

// No printer prints closer to the paper's edge than this (millimetres).
constexpr double printable_margin_mm = 6.0;

// The page's header: its text up to the person's name line.
std::string header_of(const std::string& page)
{
    return page.substr(0, page.find("Name/Vorname:"));
}

class ClaimPapers : public PaperClaim {
protected:
    void SetUp() override
    {
        PaperClaim::SetUp();
        fill(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850},
                       {part::vname_s, "Beihilfestelle"}, {part::stras_s, "Postfach 12 34"}, {part::plz, 70173},
                       {part::ort_s, "Stuttgart"}});
        ASSERT_TRUE(md_rewrite(dd_part));
        fill(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::vname_s, "AG"},
                       {part::ext_id_s, "SUED1"}, {part::stras_s, "Kassenweg 9"}, {part::plz, 50667},
                       {part::ort_s, "Köln"_cp850}});
        ASSERT_TRUE(md_rewrite(dd_part));
        store(dd_part, {{part::id, 8}, {part::typ_s, "ARZT "}, {part::name_s, "Lindner"}, {part::vname_s, "Udo"},
                        {part::stras_s, "Zahnarztgasse 5"}, {part::plz, 4109}, {part::ort_s, "Leipzig"}});
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        ASSERT_TRUE(md_read(dd_abrrec));
        set_field(dd_abrrec, abrrec::pkv_unr_s, "SUED1");
        ASSERT_TRUE(md_rewrite(dd_abrrec));
        // 40 receipts of 1,00 to 40,00 (820,00), every other one from the
        // other provider; receipt 3 a transport with its record; receipt
        // 1 with 30 positions of 2,00, receipt 2 with two of 1,50.
        for (int n = 1; n <= 40; ++n)
            claim({.number = static_cast<double>(n), .kind = "A", .amount = static_cast<double>(n),
                   .aid = n / 2.0, .pkv = n / 2.0, .service = n == 3 ? "BF" : "AB",
                   .provider = n % 2 == 1 ? 7.0 : 8.0});
        for (int pos = 1; pos <= 30; ++pos)
            billed_position(2025, 1, pos, 2);
        billed_position(2025, 2, 1, 1.5);
        billed_position(2025, 2, 2, 1.5);
        store(dd_abrbf, {{abrbf::bnr, 3}, {abrbf::bel_kj, 2025}, {abrbf::datum, 20250112},
                         {abrbf::ort_von_s, "Dresden"}, {abrbf::ort_nach_s, "Görlitz"_cp850}, {abrbf::grund, 6},
                         {abrbf::bf_mittel, 2}, {abrbf::gesamt, 36}, {abrbf::bezug_bnr, 1}, {abrbf::abrec_kj, 2025},
                         {abrbf::abrec_nr, 1}});
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        ASSERT_TRUE(md_read(dd_bempf));
        set_field(dd_bempf, bempf::kto_inh_s, "Jörg Weiß"_cp850);
        ASSERT_TRUE(md_rewrite(dd_bempf));
        plat::test::script_dialogs(true);
    }
    void TearDown() override
    {
        plat::test::script_dialogs(false);
        PaperClaim::TearDown();
    }

    // The claim print file printed, every document, into the PDF `name`
    // of the test's folder, as the preview prints it (a copy is left with
    // the test's pictures): the pages' texts.
    std::vector<std::string> printed(const std::string& name)
    {
        pdf = dir.file(name);
        print_dialog_chooses(pdf);
        const int documents = static_cast<int>(document_texts().size());
        EXPECT_EQ(wolm::__rec_replay(recording, 0, documents - 1, 0, 1), 0);
        wolm::prn_close_lprint();
        std::filesystem::copy_file(pdf, output_dir() + "/" + name, std::filesystem::copy_options::overwrite_existing);
        return pages_of(pdf);
    }
    static std::vector<std::string> pages_of(const std::string& pdf)
    {
        std::vector<std::string> pages;
        const int count = pdf_pages(pdf);
        for (int p = 1; p <= count; ++p)
            pages.push_back(pdf_text(pdf, p, p));
        return pages;
    }
    // No page of the PDF has a word in the margin a printer cannot print.
    void expect_printable() const
    {
        const std::vector<pdf_page_words> pages = pdf_words(pdf);
        ASSERT_FALSE(pages.empty());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_FALSE(pages[p].words.empty()) << "page " << p + 1;
            const std::vector<std::string> out = words_in_margin(pages[p], printable_margin_mm);
            EXPECT_TRUE(out.empty()) << pdf << " page " << p + 1 << ": " << out.size() << " words, first "
                                     << out.front();
        }
    }
    // Every page that prints a list header shows the address and none of
    // the providers' streets.
    static void expect_headers(const std::vector<std::string>& pages, const char* mark, int count,
                               const std::vector<std::string>& address)
    {
        int seen = 0;
        for (const std::string& page : pages) {
            if (page.find(mark) == std::string::npos || page.find("Kostenträger:") == std::string::npos)
                continue;
            ++seen;
            const std::string head = header_of(page);
            for (const std::string& line : address)
                EXPECT_NE(head.find(line), std::string::npos) << mark << " page " << seen << ": " << line << "\n"
                                                              << head;
            for (const char* provider : {"Praxisweg", "Zahnarztgasse", "München", "Leipzig"})
                EXPECT_EQ(head.find(provider), std::string::npos) << mark << " page " << seen << "\n" << head;
        }
        EXPECT_EQ(seen, count) << mark;
    }
    // On every page that prints `mark`, the lines of its addressee block
    // (given by their first words) begin at one column: no line starts
    // with a blank a number's picture left in front of it.
    void expect_block_aligned(const char* mark, const std::vector<std::string>& first_words) const
    {
        int seen = 0;
        for (const pdf_page_words& page : pdf_words(pdf)) {
            if (!has_word(page, mark))
                continue;
            ++seen;
            const double x = left_of(page, first_words.front());
            for (const std::string& word : first_words)
                EXPECT_NEAR(left_of(page, word), x, 0.5) << mark << " page " << seen << ": " << word;
        }
        EXPECT_GT(seen, 0) << mark;
    }
    // On every page that prints `mark` (layout n, its grid found from two
    // of its texts), no word of the table's stretches runs through a rule
    // or lies outside the table.
    void expect_inside_tables(const char* mark, int layout, layout_text a, layout_text b,
                              const std::vector<table_rows>& stretches) const
    {
        int seen = 0;
        for (const pdf_page_words& page : pdf_words(pdf)) {
            if (!has_word(page, mark))
                continue;
            ++seen;
            page_grid grid;
            ASSERT_TRUE(grid_of(page, layout, a, b, grid)) << mark << " page " << seen;
            for (const table_rows& rows : stretches) {
                int checked = 0;
                const std::vector<std::string> off = words_off_the_table(page, grid, layout, rows, checked);
                EXPECT_TRUE(off.empty()) << mark << " page " << seen << ", rows from " << rows.from << ": "
                                         << off.size() << " words, first " << off.front();
                EXPECT_GT(checked, 0) << mark << " page " << seen << ", rows from " << rows.from;
            }
        }
        EXPECT_GT(seen, 0) << mark;
    }
    static bool has_word(const pdf_page_words& page, const std::string& text)
    {
        return std::any_of(page.words.begin(), page.words.end(), [&](const pdf_word& w) { return w.text == text; });
    }
    // The left edge of the page's first word `text` (-1 when it is missing).
    static double left_of(const pdf_page_words& page, const std::string& text)
    {
        for (const pdf_word& w : page.words)
            if (w.text == text)
                return w.x_min;
        return -1;
    }
    static std::string first_word(const std::string& line)
    {
        return line.substr(0, line.find(' '));
    }
    static std::string all(const std::vector<std::string>& pages)
    {
        std::string out;
        for (const std::string& p : pages)
            out += p;
        return out;
    }
    std::string pdf;
};

// The transport annex's rows: the header, the places and reason, the
// left column of the values, the values beside the remark box.
const std::vector<table_rows> annex_stretches = {{"K07", "Beleg-Nr", {"von:"}},
                                                 {"D02", "von:", {"Hauptleistg"}},
                                                 {"D05", "Hauptleistg", {"Entfernung"}},
                                                 {"D10", "Entfernung", {"von:"}}};

const std::vector<std::string> office_address = {"Landesamt für Besoldung, Beihilfestelle", "Postfach 12 34",
                                                 "70173 Stuttgart"};

// Letter, receipt list over two pages, transport annex, control sheet.
TEST_F(ClaimPapers, TheAidOfficeClaimOnPaper)
{
    print_claim();
    EXPECT_EQ(documents(), "? R52 R56 R55");
    const std::vector<std::string> pages = printed("Beihilfe.pdf");
    ASSERT_GE(pages.size(), 5u) << all(pages);
    // The letter to the office.
    EXPECT_NE(pages[0].find("Landesamt für Besoldung"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Postfach 12 34"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("70173 Stuttgart"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Jörg Weiß, Elbweg 3, 01067 Dresden"), std::string::npos) << pages[0];
    EXPECT_TRUE(std::regex_search(pages[0], std::regex("Abrechnungssumme = +820,00"))) << pages[0];
    expect_headers(pages, "R52", 2, office_address);
    const std::string text = all(pages);
    const std::regex receipt_row("[0-9]+ +000 +Weiß +Jörg +15\\.01\\.2025 +(Roth|Lindner) ");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), receipt_row), std::sregex_iterator()), 40)
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Inhaber +Jörg Weiß"))) << text;
    EXPECT_NE(text.find("Zwischensumme"), std::string::npos);
    EXPECT_NE(text.find("410,00"), std::string::npos) << "the aid office's refunds";
    EXPECT_NE(text.find("820,00"), std::string::npos) << "the receipts";
    EXPECT_NE(text.find("Görlitz"), std::string::npos) << "the transport annex";
    EXPECT_TRUE(std::regex_search(text, std::regex("Gesamtkosten +36,00 €"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Summe +820,00 +820,00"))) << "the control sheet\n" << text;
    // The control sheet names each receipt's service kind.
    std::string sheet;
    for (const std::string& page : pages)
        if (page.find("R55") != std::string::npos)
            sheet += page;
    const std::regex kind_text("(^|\\s)(Arztbehandlung|Beförderungskosten)(\\s|$)");
    EXPECT_EQ(std::distance(std::sregex_iterator(sheet.begin(), sheet.end(), kind_text), std::sregex_iterator()), 40)
        << sheet;
    // and its provider, at the provider's own name.
    const std::regex provider_row("[0-9],[0-9]{2} +X +X +(Roth|Lindner) +[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}");
    EXPECT_EQ(std::distance(std::sregex_iterator(sheet.begin(), sheet.end(), provider_row), std::sregex_iterator()),
              40)
        << sheet;
    // The refund dates not booked yet print as nothing.
    EXPECT_EQ(text.find("00.00.0000"), std::string::npos) << text;
    expect_printable();
    expect_inside_tables("R52", 1, {"K12", "Nummer"}, {"K12", "Betrag"}, {{"D01", "Beleg-", {"Anzahl", "Bitte"}}});
    expect_inside_tables("R55", 4, {"K07", "KJ"}, {"K07", "Leistungsart"}, {{"D01", "KJ", {"Summe"}}});
    expect_inside_tables("R56", 5, {"K01", "R56"}, {"K07", "Beleg-Nr"}, annex_stretches);
}

// Letter, one position list per receipt of the office (receipt 1 over two
// pages), annex, control sheet.
TEST_F(ClaimPapers, TheAidOfficeClaimWithItsSinglePositions)
{
    set_text(M29_EINZEL_POS_s, "X");
    app_init_record(dd_preis);  // as a program just started holds it
    print_claim();
    EXPECT_EQ(documents(), "? R58 R58 R56 R55");
    const std::vector<std::string> pages = printed("Einzelpositionen.pdf");
    expect_headers(pages, "R58", 3, office_address);
    const std::string text = all(pages);
    EXPECT_TRUE(std::regex_search(text, std::regex("Summe Rechnungsbeleg +60,00"))) << "30 positions of 2,00";
    EXPECT_TRUE(std::regex_search(text, std::regex("Summe Rechnungsbeleg +3,00"))) << "two of 1,50";
    // Every position shows its text from the price list.
    const std::regex position_row("1234 +Beratung, auch telefonisch +[0-9]+,[0-9]{2}");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), position_row), std::sregex_iterator()), 32)
        << text;
    EXPECT_NE(text.find("Beförderungskosten"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("Inhaber: +Jörg Weiß"))) << text;
    expect_printable();
    expect_inside_tables("R58", 6, {"K01", "R58"}, {"K01", "Seite"}, {{"D02", "Jahr", {"*1"}}});
    // Every position number stands whole in its column: 1 to 30 of
    // receipt 1, 1 and 2 of receipt 2.
    std::vector<int> numbers;
    for (const pdf_page_words& page : pdf_words(pdf)) {
        page_grid grid;
        const pdf_word* header = first_word_on(page, "Jahr");
        if (!header || !grid_of(page, 6, {"K01", "R58"}, {"K01", "Seite"}, grid))
            continue;
        for (const pdf_word& w : page.words)
            if (w.y_min > header->y_max && w.x_min > grid.rule_x(14) && w.x_max < grid.rule_x(20) &&
                std::regex_match(w.text, std::regex("[0-9]+")))
                numbers.push_back(std::stoi(w.text));
    }
    std::vector<int> expected = {1, 2};
    for (int pos = 1; pos <= 30; ++pos)
        expected.push_back(pos);
    std::sort(numbers.begin(), numbers.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(numbers, expected);
}

// The transport annex of the aid-office claim with every value of its
// transport: the places, the reason, the main receipt with its service
// kind, the means, the provider (with or without a first name, no comma
// left dangling), the distance, the money and the remark over two lines,
// each inside its box.
TEST_F(ClaimPapers, TheTransportAnnex)
{
    fill(dd_abrbf, {{abrbf::bnr, 3}, {abrbf::bel_kj, 2025}});
    ASSERT_TRUE(md_read(dd_abrbf));
    set_field_number(dd_abrbf, abrbf::km_verguet, 0.3);
    set_field_number(dd_abrbf, abrbf::km_entf, 120);
    set_field_number(dd_abrbf, abrbf::anz_streck, 2);
    set_field_number(dd_abrbf, abrbf::unterbr, 15);
    set_field(dd_abrbf, abrbf::bemerk_s,
              "Fahrt zur ambulanten Operation in die Klinik am Stadtpark um 8 Uhr, Rueckfahrt am selben Tag nach der "
              "Wartezeit");
    ASSERT_TRUE(md_rewrite(dd_abrbf));
    struct provider {
        const char *first_name, *line;
    };
    int run = 0;
    for (const provider& p : {provider{"Eva", "Roth, Eva"}, provider{"", "Roth"}}) {
        SCOPED_TRACE(p.line);
        fill(dd_part, {{part::id, 7}});
        ASSERT_TRUE(md_read(dd_part));
        set_field(dd_part, part::vname_s, p.first_name);
        ASSERT_TRUE(md_rewrite(dd_part));
        print_claim();
        std::string annex;
        for (const std::string& page : printed("Anlage" + std::to_string(++run) + ".pdf"))
            if (page.find("R56") != std::string::npos)
                annex += page;
        const std::string rows[] = {
            "Beförderungskosten +Anlage zur Abrechnung +2025 +1 +R56\n",
            "Name/Vorname: +Weiß, Jörg\n",
            "\n +3 +12\\.01\\.2025 +von: +Dresden +Krankentransport\n",
            "\n +nach: +Görlitz\n",
            "\n +Beleg Hauptleistg +1 +AB +Arztbehandlung\n",
            "\n +Beförderungsmittel +2 +Taxi\n",
            "\n +Beförderung durch +7 +" + std::string(p.line) + "\n",
            "\n +KM-Vergütung +0,30 €\n",
            "\n +Entfernung +120,00 km +Bemerkung\n",
            "\n +Strecken +2 +Fahrt zur ambulanten Operation in die Klinik am Stadtpark um\n",
            "\n +Unterbringungskosten +15,00 € +8 Uhr, Rueckfahrt am selben Tag nach der Wartezeit\n",
            "\n +Gesamtkosten +36,00 €\n",
        };
        for (const std::string& row : rows)
            EXPECT_TRUE(std::regex_search(annex, std::regex(row))) << row << "\n" << annex;
        expect_inside_tables("R56", 5, {"K01", "R56"}, {"K07", "Beleg-Nr"}, annex_stretches);
        expect_printable();
    }
}

// The letter and the receipt list go to the insurer at its address: its
// street or post box, its postcode of five digits, and its name without
// a comma when it has no first name.
TEST_F(ClaimPapers, ThePkvClaim)
{
    struct insurer {
        const char *first_name, *street;
        double postcode;
        const char *town, *name_line, *town_line;
    };
    const insurer insurers[] = {
        {"AG", "Kassenweg 9", 50667, "Köln", "Süd Kranken, AG", "50667 Köln"},
        {"", "Postfach 10 01 23", 1069, "Dresden", "Süd Kranken", "01069 Dresden"},
    };
    int run = 0;
    for (const insurer& i : insurers) {
        SCOPED_TRACE(i.name_line);
        fill(dd_part, {{part::id, 5}});
        ASSERT_TRUE(md_read(dd_part));
        set_field(dd_part, part::vname_s, i.first_name);
        set_field(dd_part, part::stras_s, i.street);
        set_field_number(dd_part, part::plz, i.postcode);
        set_field(dd_part, part::ort_s, plat::utf8_to_cp850(i.town));
        ASSERT_TRUE(md_rewrite(dd_part));
        print_claim(262);
        EXPECT_EQ(documents(), "? R52 R55");
        const std::vector<std::string> pages = printed("PKV" + std::to_string(++run) + ".pdf");
        ASSERT_FALSE(pages.empty());
        const std::string& letter = pages[0];
        EXPECT_NE(letter.find("Süd Kranken"), std::string::npos) << letter;
        EXPECT_NE(letter.find(i.street), std::string::npos) << letter;
        EXPECT_TRUE(std::regex_search(letter, std::regex(std::string("(^|\\n) *") + i.town_line))) << letter;
        expect_headers(pages, "R52", 2, {i.name_line, i.street, i.town_line});
        expect_block_aligned("R52", {"Süd", first_word(i.street), first_word(i.town_line)});
        // No comma after a name that has no first name behind it.
        for (const std::string& page : pages)
            EXPECT_FALSE(std::regex_search(page, std::regex("Süd Kranken,\\s*(\\n|\\s\\s)"))) << page;
        EXPECT_NE(all(pages).find("820,00"), std::string::npos);
        expect_printable();
    }
}

// The test print's position list of the billing (both receipts) into a
// ".pdf" file: the office of the positions heads every page with its
// street or post box and its postcode of five digits, every line of the
// address at one column.
TEST_F(ClaimPapers, TheTestPrintIntoAPdfFile)
{
    struct office {
        const char* street;
        double postcode;
        const char *town, *town_line;
    };
    const office offices[] = {
        {"Postfach 12 34", 70173, "Stuttgart", "70173 Stuttgart"},
        {"Ammonstraße 8", 1069, "Dresden", "01069 Dresden"},
    };
    int run = 0;
    for (const office& o : offices) {
        SCOPED_TRACE(o.town_line);
        fill(dd_part, {{part::id, 3}});
        ASSERT_TRUE(md_read(dd_part));
        set_field(dd_part, part::stras_s, plat::utf8_to_cp850(o.street));
        set_field_number(dd_part, part::plz, o.postcode);
        set_field(dd_part, part::ort_s, o.town);
        ASSERT_TRUE(md_rewrite(dd_part));
        set_text(office_name_line, "Amt eines früheren Antrags"_cp850);
        m71_init();
        set_field_number(dd_abrp, abrp::abr_kj, 2025);
        set_field_number(dd_abrp, abrp::abr_nr, 1);
        set_field_number(dd_abrp, abrp::bh_stel, 3);
        pdf = dir.file("Testdruck" + std::to_string(++run) + ".pdf");
        set_text(REP_DATEI_s, pdf);
        m71_print();
        const std::vector<std::string> pages = pages_of(pdf);
        expect_headers(pages, "R58", 2, {office_address[0], o.street, o.town_line});
        expect_block_aligned("R58", {"Landesamt", first_word(o.street), first_word(o.town_line)});
        const std::string text = all(pages);
        EXPECT_NE(text.find("63,00"), std::string::npos) << "Summe Abrechnung\n" << text;
        EXPECT_NE(text.find("Weiß, Jörg"), std::string::npos) << text;
        expect_printable();
    }
}


// The test print with the mask's own range, into a text file: what it
// prints depends on the range and the data alone. Run first in a program
// just started (no billing chosen, no claim printed), after the PKV claim
// and with another billing chosen, it prints the same bytes: headed by the
// aid office of its first position with the office's address, the
// billing's receipts of two years, the aid-only one among them, and no
// balancing position.
TEST_F(ClaimPapers, TheTestPrintDependsOnItsRangeAndTheDataAlone)
{
    claim({.number = 41, .kind = "B", .amount = 7});
    billed_position(2025, 41, 1, 7, "5");
    billed_position(2025, 41, 2, 0.5, "Diff-Ausgl");
    claim({.number = 6, .kind = "A", .amount = 12, .year = 2024});
    billed_position(2024, 6, 1, 12, "5");
    const auto test_print = [&](const std::string& name) {
        m71_init();
        set_text(REP_DATEI_s, dir.file(name));
        m71_print();
        return read_file_bytes(dir.file(name));
    };
    ABRREC_KJ = 0;
    ABRREC_ID = 0;
    for (wolm::str_obj* started_empty : {&TYP_s, &office_name_line, &claim_title, &NAME_s, &person_iban, &person_bic,
                                         &person_account_holder})
        set_text(*started_empty, "");
    const std::string first = test_print("Testdruck1.txt");
    const std::vector<std::string> lines = print_lines(dir.file("Testdruck1.txt"));
    const std::string text = printed_text(lines);
    EXPECT_TRUE(std::regex_search(text, std::regex("Kostenträger: +Landesamt für Besoldung, Beihilfestelle\n +"
                                                   "Postfach 12 34\n +70173 Stuttgart\n")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Name/Vorname: +Weiß, Jörg"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Abrechnungs.-Nr: +2025 +1\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("│2024 │   6 │   1 │"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("│2025 │  41 │   1 │.*│ +7,00 +│"))) << "the aid-only receipt, no *3\n"
                                                                                   << text;
    EXPECT_EQ(text.find("Diff-Ausgl"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Summe Abrechnung +│ +82,00"))) << "60,00 + 3,00 + 7,00 + 12,00\n"
                                                                                 << text;
    ABRREC_KJ = 2025;
    ABRREC_ID = 1;
    print_claim(262);
    EXPECT_EQ(test_print("Testdruck2.txt"), first) << "after the PKV claim";
    ABRREC_KJ = 2024;
    ABRREC_ID = 9;
    EXPECT_EQ(test_print("Testdruck3.txt"), first) << "with another billing chosen";
    EXPECT_EQ(ABRREC_KJ, 2024) << "the chosen billing stays chosen";
    EXPECT_EQ(ABRREC_ID, 9);
}

} // namespace
} // namespace claim_layout_test
