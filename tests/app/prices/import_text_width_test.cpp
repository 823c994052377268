// Texts too long for the fields that keep them, in every import of the
// program (GOÄ, GOZ, HKP, ZE, ICD-10): the file is refused whole with the
// file, the line, the column and the field named, and every data file keeps
// its bytes; a text as long as its field, trailing blanks or characters
// that are two bytes in UTF-8 beside it, is taken whole.
#include "import_fixture.h"

#include "app/prices/fee_schedule_mask.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/icd10_mask.h"
#include "runtime/cp850_text.h"

namespace {

using namespace import_test;
using namespace wolm::literals;

enum class kind { goa, goz, hkp, ze, icd };

const std::string goa_header = "Abschnitt;Ziffer;Nummer;Text;Punkte\r\n";
const std::string goz_header = "Nummer;;;Text;Punkte\r\n";
const std::string hkp_header = "St;Code;Nummer;Text\r\n";
const std::string ze_header =
    "VERTR_AB;20240101\r\nLEI_TYP;LEAKV\r\nLEI_ART;ZE\r\nGUELT_AB;20240401\r\nKopf_Ende\r\nT\r\n";
const std::string icd_header =
    "EBENE;ORT;ART;KAP.NR;GRVON;CODE;NORM.CODE;KEY;BEZ;DREISTEL;VIERSTEL;FUENFSTEL;P295;P301;MORT1;MORT2;MORT3;"
    "MORT4;MORB;SEX;SEX.FEH;ALT.UNT;ALT.OB;ALT.FE;EXOT;BELEGT;IFSG.MELD;IFSG.LAB\r\n";

// An ICD-10 code line with the code, its title and its kind (column 3).
std::string icd_line(const std::string& code, const std::string& title, const std::string& art = "X")
{
    return "3;N;" + art + ";01;A00;" + code + ".-;" + code + ";" + code + ";" + title + ";" + title +
           ";;;P;P;001;002;003;004;005;9;9;9999;9999;9;J;J;J;J\r\n";
}

class ImportTextWidth : public Imports {
protected:
    // The file of the kind (its name in the test's folder).
    static const char* file_name(kind k)
    {
        static const char* const names[] = {"goae.csv", "goz.csv", "hkp.csv", "ze.csv", "icd10.txt"};
        return names[static_cast<int>(k)];
    }
    // Runs the import of the kind over bytes as its mask's button does (the
    // ICD-10 import's question answered "Ja").
    void import(kind k, const std::string& bytes)
    {
        const std::string path = import_file(file_name(k), bytes);
        app_test::messages.clear();
        switch (k) {
        case kind::goa:
            current_mask = m62_index;
            set_text(GOA_PFAD_s, path);
            app_dispatch(386);
            break;
        case kind::goz:
            current_mask = m62_index;
            set_text(GOZ_PFAD_s, path);
            app_dispatch(388);
            break;
        case kind::hkp:
            current_mask = m65_index;
            set_text(M65_PFAD_s, path);
            app_dispatch(402);
            break;
        case kind::ze:
            current_mask = m65_index;
            set_text(M65_PFAD_ZE_s, path);
            app_dispatch(404);
            break;
        case kind::icd:
            current_mask = m51_index;
            set_text(M51_PFAD_s, path);
            keys({wolm::key_left, wolm::key_return});  // "&Nein" has the focus first
            app_dispatch(375);
            break;
        }
    }
    // "Fehler in Zeile <line> der Datei <path>: <fault>" and the closing line.
    std::string refused(kind k, int line, const std::string& fault) const
    {
        return "Fehler in Zeile " + std::to_string(line) + " der Datei <" + dir.file(file_name(k)) + ">: " + fault +
               "\r\nEs wurde nichts eingelesen!";
    }
};

TEST_F(ImportTextWidth, ATextTooLongForItsFieldRefusesTheWholeFileOfEveryImport)
{
    // Something stored by every import, to be kept byte for byte.
    import(kind::goa, goa_header + "A;1;1;Beratung;80\r\n;;;Zusatz;\r\n");
    import(kind::goz, goz_header + "0010;;;Untersuchung;100\r\n");
    import(kind::hkp, hkp_header + "1-2;01;;Grundlage\r\n4-6;;101001;Grundpflege\r\n");
    import(kind::ze, ze_header + "1;BW;7;x;Krone;x;;10,00;;\r\n");
    import(kind::icd, icd_header + icd_line("A00", "Cholera"));
    ASSERT_EQ(count(dd_icd10), 1);

    const std::string long_text(256, 'x');
    const struct {
        const char* what;
        kind k;
        std::string bytes;
        int line;
        std::string fault;
    } cases[] = {
        {"GOÄ text", kind::goa, goa_header + "A;1;1;Beratung;80\r\nA;2;2;" + long_text + ";90\r\n", 3,
         "Spalte 4 (Text): Text mit 256 Zeichen zu lang für das Feld PREIS.BEZ$ (255 Zeichen)"_cp850},
        {"GOÄ number", kind::goa, goa_header + "A;1;12345678901;Beratung;80\r\n", 2,
         "Spalte 3 (Nummer): Text mit 11 Zeichen zu lang für das Feld PREIS.POS$ (10 Zeichen)"_cp850},
        {"GOÄ section of a text group", kind::goa, goa_header + "A;1;1;Beratung;80\r\nABCDEF;;;Zusatz;\r\n", 3,
         "Spalte 1 (Abschnitt): Text mit 6 Zeichen zu lang für das Feld PREIST.ABSCH$ (5 Zeichen)"_cp850},
        {"GOÄ sub-number", kind::goa, goa_header + "A;12345678;1;Beratung;80\r\n", 2,
         "Spalte 2 (Ziffer): Text mit 8 Zeichen zu lang für das Feld PREIST.ZIF$ (7 Zeichen)"_cp850},
        {"GOZ number", kind::goz, goz_header + "0010;;;Untersuchung;100\r\n00100000001;;;Beratung;50\r\n", 3,
         "Spalte 1 (Nummer): Text mit 11 Zeichen zu lang für das Feld PREIS.POS$ (10 Zeichen)"_cp850},
        {"GOZ text", kind::goz, goz_header + "0010;;;" + long_text + ";100\r\n", 2,
         "Spalte 4 (Text): Text mit 256 Zeichen zu lang für das Feld PREIS.BEZ$ (255 Zeichen)"_cp850},
        {"HKP code", kind::hkp, hkp_header + "1-2;012345;;Grundlage\r\n", 2,
         "Spalte 2 (Code): Text mit 6 Zeichen zu lang für das Feld TYP3.TYP3$ (5 Zeichen)"_cp850},
        {"HKP code text", kind::hkp, hkp_header + "4-6;;101001;Grundpflege\r\n3-3;1;;" + std::string(81, 'x') + "\r\n",
         3, "Spalte 4 (Text): Text mit 81 Zeichen zu lang für das Feld TYP3.BEZ$ (80 Zeichen)"_cp850},
        {"HKP position number", kind::hkp, hkp_header + "4-6;;10100100001;Grundpflege\r\n", 2,
         "Spalte 3 (Positionsnummer): Text mit 11 Zeichen zu lang für das Feld PREIS.POS$ (10 Zeichen)"_cp850},
        {"ZE text", kind::ze, ze_header + "1;BW;7;x;Krone;x;;10,00;;\r\n2;BW;8;x;" + long_text + ";x;;10,00;;\r\n", 8,
         "Spalte 5 (Text): Text mit 256 Zeichen zu lang für das Feld PREIS.BEZ$ (255 Zeichen)"_cp850},
        {"ZE service type", kind::ze, "VERTR_AB;20240101\r\nLEI_TYP;LEAKVX\r\n", 2,
         "Spalte 2 (Lei_Typ): Text mit 6 Zeichen zu lang für das Feld PREIS.LEI.TYP$ (5 Zeichen)"_cp850},
        {"ICD-10 title", kind::icd, icd_header + icd_line("A01", "Typhus") + icd_line("A02", long_text), 3,
         "Spalte 9: Text mit 256 Zeichen zu lang für das Feld ICD10.BEZ$ (255 Zeichen)"_cp850},
        {"ICD-10 one-letter kind", kind::icd, icd_header + icd_line("A01", "Typhus", "XY"), 2,
         "Spalte 3: Text mit 2 Zeichen zu lang für das Feld ICD10.ART$ (1 Zeichen)"_cp850},
    };
    for (const auto& c : cases) {
        const auto before = data_files();
        import(c.k, c.bytes);
        EXPECT_EQ(waited(), std::vector<std::string>{refused(c.k, c.line, c.fault)}) << c.what;
        EXPECT_EQ(data_files(), before) << c.what;
    }
}

TEST_F(ImportTextWidth, ATextAsLongAsItsFieldIsTakenWhole)
{
    // 255 characters, blanks after them; in UTF-8 each "ä" is two bytes but
    // one character of the field.
    const std::string full(254, 'x');
    import(kind::goz, goz_header + "0123456789;;;" + full + "y   ;100\r\n");
    EXPECT_EQ(waited(), std::vector<std::string>{done("goz.csv")});
    ASSERT_EQ(positions().size(), 1u);
    EXPECT_EQ(positions()[0].rfind("LEAKV/ZB/GOZ/0123456789 " + full + "y A ", 0), 0u) << positions()[0];

    std::string umlauts;
    for (int i = 0; i < 255; ++i)
        umlauts += "\xC3\xA4";
    import(kind::icd, icd_header + icd_line("B01", umlauts));
    EXPECT_EQ(waited(), std::vector<std::string>{"ICD10 erfolgreich eingelesen für - 1 Sätze!"_cp850});
    app_init_record(dd_icd10);
    set_field(dd_icd10, icd10::icd_s, "B01");
    wolm::__db_read(1, dd_icd10, 0);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(field_text(dd_icd10, icd10::bez_s), std::string(255, '\x84'));  // "ä" in code page 850
}

} // namespace
