// The HKP and ZE imports of M65 on real data files: the HKP lines routed
// by their column 1 into the codes and the positions of "HKP-BUND" with the
// description of the HKP numbers, imported again as a replacement; the ZE
// header in any order, a missing header value, one price list per region
// with the price from the region's column, the numbers made four digits,
// the last line without its end, a new edition closing the earlier prices,
// and the files that are refused with nothing written.
#include "import_fixture.h"

#include "app/common/app_toolkit.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/hkp_ze_mask.h"
#include "runtime/cp850_text.h"

namespace {

using namespace import_test;
using namespace wolm::literals;
using price_test::period;

const std::string hkp_header = "St;Code;Nummer;Text\r\n";

class HkpZe : public Imports {
protected:
    void SetUp() override
    {
        Imports::SetUp();
        current_mask = m65_index;
    }
    void import_hkp(const std::string& bytes)
    {
        set_text(M65_PFAD_s, import_file("hkp.csv", bytes));
        app_dispatch(402);
    }
    void import_ze(const std::string& bytes)
    {
        set_text(M65_PFAD_ZE_s, import_file("ze.csv", bytes));
        app_dispatch(404);
    }
    // The entries of a code level under the codes: "code text".
    static std::vector<std::string> codes(int level, const std::vector<std::string>& parents)
    {
        std::vector<std::string> all;
        for (const code_entry& e : code_children(level, parents))
            all.push_back(e.code + " " + e.text);
        return all;
    }
};

TEST_F(HkpZe, HkpLinesAreRoutedByTheirFirstColumnAndImportedAgainAsAReplacement)
{
    import_hkp(hkp_header + "1-2;01;;Gesetzliche Grundlage SGB V\r\n3-3;1;;H\xE4usliche Pflege\r\n"
                            "4-6;;101001;Grundpflege\r\n9-9;99;999999;nicht gelesen\r\n4-6;;101002;Behandlungspflege\r\n");
    EXPECT_EQ(waited(), std::vector<std::string>{done("hkp.csv")});
    const std::string user = md_user_name();
    EXPECT_EQ(positions(), (std::vector<std::string>{"SYLEA/PF/HKP-BUND/101001 Grundpflege A " + user + " 20250303",
                                                     "SYLEA/PF/HKP-BUND/101002 Behandlungspflege A " + user +
                                                         " 20250303"}));
    EXPECT_EQ(codes(3, {"SYLKB", "PF"}),
              (std::vector<std::string>{"01 Gesetzliche Grundlage SGB V", "1 Häusliche Pflege"_cp850}));
    // The description of the HKP numbers, written with the import.
    const std::vector<std::string> groups = codes(3, {"SYAPB", "KVHKP"});
    ASSERT_EQ(groups.size(), 8u);
    EXPECT_EQ(groups[0], "ARTVS St 3-3 - Art der Versorgung");
    EXPECT_EQ(count(dd_preisz), 0);

    // Imported again with other texts: replaced, not doubled.
    const int typ3 = count(dd_typ3);
    import_hkp(hkp_header + "1-2;01;;Grundlage neu\r\n4-6;;101001;Grundpflege neu\r\n");
    EXPECT_EQ(count(dd_typ3), typ3);
    EXPECT_EQ(count(dd_preis), 2);
    EXPECT_EQ(codes(3, {"SYLKB", "PF"})[0], "01 Grundlage neu");
    EXPECT_EQ(positions()[0].substr(0, 40), "SYLEA/PF/HKP-BUND/101001 Grundpflege neu");
}

TEST_F(HkpZe, AFaultyHkpFileWritesNotEvenTheDescription)
{
    const std::string hkp = dir.file("hkp.csv");
    const struct {
        const char* what;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"binary", hkp_header + "4-6;;101001;Grundpflege\r\n" + std::string("4-6;;10\0" "1002;x\r\n", 15),
         "Fehler in Zeile 3 der Datei <" + hkp + ">: keine Textdatei (Binärzeichen)"_cp850},
        {"a position without its text", hkp_header + "4-6;;101001;Grundpflege\r\n4-6;;1010\r\n",
         "Fehler in Zeile 3 der Datei <" + hkp + ">: Spalte 4 (Text) fehlt"},
        {"a position without its number", hkp_header + "4-6;;;Grundpflege\r\n",
         "Fehler in Zeile 2 der Datei <" + hkp + ">: Spalte 3 (Positionsnummer) ist leer"},
        {"a code cut short", hkp_header + "1-2\r\n", "Fehler in Zeile 2 der Datei <" + hkp + ">: Spalte 2 (Code) fehlt"},
        {"a header alone", hkp_header, "Die Datei <" + hkp + "> enthält keine Datenzeile!"_cp850},
        {"empty", "", "Die Datei <" + hkp + "> enthält keine Datenzeile!"_cp850},
    };
    for (const auto& c : cases) {
        const auto before = data_files();
        app_test::messages.clear();
        import_hkp(c.bytes);
        EXPECT_EQ(waited(), std::vector<std::string>{c.fault + "\r\nEs wurde nichts eingelesen!"}) << c.what;
        EXPECT_EQ(data_files(), before) << c.what;
    }
}

TEST_F(HkpZe, ZePricesGoToOneListPerRegionFromTheRegionsColumn)
{
    import_ze("LEI_ART;ZE\r\nGUELT_AB;20240401\r\nunbekannt;x\r\nVERTR_AB;20240101\r\nLEI_TYP;LEAKV\r\nKopf_Ende\r\n"
              "Nr;Region;BEL;x;Text;x;NR;Land;x;Stadt\r\n"
              "1;BW;7;x;Krone;x;1,00;1.234,56;x;3,00\r\n"
              "2;BW;0123;x;Br\xFC" "cke;x;9,00;10,5;x;11,00\r\n"
              "3;BY;12;x;Inlay;x;;20,00;;\r\n"
              "4;NR;13;x;Stift;x;7,77;8,88;x;9,99\r\n"
              "5;HB;14;x;Veneer;x;7,77;8,88;x;9,99");  // the last line without its end
    EXPECT_EQ(waited(), std::vector<std::string>{done("ze.csv")});
    const std::string user = md_user_name();
    EXPECT_EQ(positions(), (std::vector<std::string>{
                               "LEAKV/ZE/BW/0007 Krone A " + user + " 20250303",
                               "LEAKV/ZE/BW/0123 Brücke A "_cp850 + user + " 20250303",
                               "LEAKV/ZE/BY/0012 Inlay A " + user + " 20250303",
                               "LEAKV/ZE/HB/0014 Veneer A " + user + " 20250303",
                               "LEAKV/ZE/NR/0013 Stift A " + user + " 20250303",
                           }));
    const std::vector<period> p = periods();
    ASSERT_EQ(p.size(), 5u);
    const struct {
        const char* list;
        int64_t unit_price, total;
    } prices[] = {{"BW", 1234560000, 123456}, {"BW", 10500000, 1050}, {"BY", 20000000, 2000},
                  {"HB", 9990000, 999},       {"NR", 7770000, 777}};
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].list, prices[i].list) << i;
        EXPECT_EQ(p[i].unit_price, prices[i].unit_price) << i;
        EXPECT_EQ(p[i].total, prices[i].total) << i;
        EXPECT_EQ(p[i].from, 20240401) << i;
        EXPECT_EQ(p[i].state + std::to_string(p[i].to), "A0") << i;
        EXPECT_EQ(p[i].points, 1) << i;
        EXPECT_EQ(p[i].point_value, 1000000) << i;
        EXPECT_EQ(p[i].factor, 1000000) << i;
        EXPECT_EQ(p[i].count, 1) << i;
    }
    EXPECT_EQ(codes(4, {"VERTR", "LEAKV", "ZE"}),
              (std::vector<std::string>{"BW Laborpreis-Liste - BW", "BY Laborpreis-Liste - BY",
                                        "HB Laborpreis-Liste - HB", "NR Laborpreis-Liste - NR"}));
    for (const char* region : {"BW", "BY", "HB", "NR"})
        EXPECT_EQ(codes(5, {"LEAKV", "ZE", "LGAB", region}),
                  std::vector<std::string>{std::string("20240101 Laborpreis-Liste - ") + region})
            << region;

    // The next edition: the earlier prices end the day before.
    import_ze("VERTR_AB;20240101\r\nLEI_TYP;LEAKV\r\nLEI_ART;ZE\r\nGUELT_AB;20250101\r\nKopf_Ende\r\nTitel\r\n"
              "1;BW;7;x;Krone;x;;1.300,00;;\r\n");
    const std::vector<period> q = periods();
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0].from, 20240401);
    EXPECT_EQ(q[0].state + std::to_string(q[0].to), "G20241231");
    EXPECT_EQ(q[1].from, 20250101);
    EXPECT_EQ(q[1].state + std::to_string(q[1].to), "A0");
    EXPECT_EQ(q[1].total, 130000);
}

TEST_F(HkpZe, AZeFileWithAMissingValueOrAFaultyLineWritesNothing)
{
    const std::string header = "VERTR_AB;20240101\r\nLEI_TYP;LEAKV\r\nLEI_ART;ZE\r\nGUELT_AB;20240401\r\nKopf_Ende\r\nT\r\n";
    const std::string good = "1;BW;7;x;Krone;x;;10,00;;\r\n";
    const std::string ze = dir.file("ze.csv");
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"no GUELT_AB", "VERTR_AB;20240101\r\nLEI_TYP;LEAKV\r\nLEI_ART;ZE\r\nKopf_Ende\r\nT\r\n" + good,
         "<Gültig ab> fehlt!"_cp850},
        {"no LEI_TYP", "VERTR_AB;20240101\r\nLEI_ART;ZE\r\nGUELT_AB;20240401\r\nKopf_Ende\r\nT\r\n" + good,
         "<Lei_Typ> fehlt!"},
        {"no header end", "VERTR_AB;20240101\r\nLEI_TYP;LEAKV\r\nLEI_ART;ZE\r\nGUELT_AB;20240401\r\n",
         "<Kopf_Ende> fehlt!"},
        {"five digits", header + good + "2;BW;12345;x;Bruecke;x;;10,00;;\r\n",
         "Fehler in Zeile 8 der Datei <" + ze + ">: Positionsnummer <12345> muss 1 bis 4 Stellen haben"},
        {"unknown region", header + good + "2;XX;12;x;Bruecke;x;;10,00;;\r\n",
         "Fehler in Zeile 8 der Datei <" + ze + ">: Region <XX> hat keine Preisspalte"},
        {"no amount", header + "2;NR;12;x;Bruecke;x;zehn;10,00;;\r\n",
         "Fehler in Zeile 7 der Datei <" + ze + ">: Preis <zehn> ist kein Betrag"},
        {"a line cut after the text", header + good + "2;BW;12;x;Bruecke\r\n",
         "Fehler in Zeile 8 der Datei <" + ze + ">: Spalte 8 (Preis) fehlt"},
        {"a header alone", header, "Die Datei <" + ze + "> enthält keine Datenzeile!\r\nEs wurde nichts eingelesen!"_cp850},
        {"no date", "VERTR_AB;2024-01-01\r\n",
         "Fehler in Zeile 1 der Datei <" + ze + ">: <Vertrag ab> <2024-01-01> ist kein Datum (JJJJMMTT)"},
    };
    for (const auto& c : cases) {
        const auto before = data_files();
        app_test::messages.clear();
        import_ze(c.bytes);
        const std::string expected =
            c.message.rfind("Fehler", 0) == 0 ? c.message + "\r\nEs wurde nichts eingelesen!" : c.message;
        EXPECT_EQ(waited(), std::vector<std::string>{expected}) << c.what;
        EXPECT_EQ(data_files(), before) << c.what;
    }
}

} // namespace
