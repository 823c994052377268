// The ICD-10 import of M51 on real data files: files in the layout of the
// ICD-10-GM codes file (28 columns), with the header line or without one
// as the published file comes; UTF-8 and Windows-1252 files arriving in
// code page 850; "KEY" lines not stored; a repeated code keeping the later
// line; the message counting the codes stored, not the lines read; the catalogue replaced as a whole; and "Nein", a missing
// file, a line cut short, a file without code lines or a faulty one keeping
// the catalogue byte for byte.
#include "import_fixture.h"

#include "plat/codepage.h"
#include "plat/file.h"
#include "app/prices/icd10_mask.h"
#include "runtime/cp850_text.h"

namespace {

using namespace import_test;
using namespace wolm::literals;

const std::string header =
    "EBENE;ORT;ART;KAP.NR;GRVON;CODE;NORM.CODE;KEY;BEZ;DREISTEL;VIERSTEL;FUENFSTEL;P295;P301;MORT1;MORT2;MORT3;"
    "MORT4;MORB;SEX;SEX.FEH;ALT.UNT;ALT.OB;ALT.FE;EXOT;BELEGT;IFSG.MELD;IFSG.LAB\r\n";
const std::string cholera =
    "3;N;X;01;A00;A00.-;A00;A00;Cholera;Cholera;;;P;P;001;002;003;004;005;9;9;9999;9999;9;J;J;J;J\r\n";

class Icd10 : public Imports {
protected:
    void SetUp() override
    {
        Imports::SetUp();
        current_mask = m51_index;
    }
    // The import with the question answered "Ja" (yes = true) or "Nein".
    void import(const std::string& bytes, bool yes = true)
    {
        set_text(M51_PFAD_s, import_file("icd10.txt", bytes));
        run_import(yes);
    }
    static void run_import(bool yes)
    {
        app_test::messages.clear();
        if (yes)
            keys({wolm::key_left, wolm::key_return});  // "&Nein" has the focus first
        else
            keys({wolm::key_return});
        app_dispatch(375);
    }
    // The stored codes with their titles: "ICD title".
    static std::vector<std::string> catalogue()
    {
        std::vector<std::string> all;
        app_init_record(dd_icd10);
        wolm::__db_start(1, dd_icd10, 0);
        while (wolm::status_pair.code == 0) {
            all.push_back(field_trimmed(dd_icd10, icd10::icd_s) + " " + field_trimmed(dd_icd10, icd10::bez_s));
            wolm::__db_read_next(1, dd_icd10, 0);
        }
        return all;
    }
    static bool read_code(const std::string& code)
    {
        app_init_record(dd_icd10);
        set_field(dd_icd10, icd10::icd_s, code);
        wolm::__db_read(1, dd_icd10, 0);
        return wolm::status_pair.code == 0;
    }
};

TEST_F(Icd10, CodesOfUtf8AndWindowsFilesArriveInCodePage850)
{
    // The same codes saved as UTF-8 (with bytes above 127) and as
    // Windows-1252: the whole file is read in its own character set.
    const std::string utf8 =
        header + cholera +
        "4;T;X;01;A00;A00.0;A00.0;A000;Cholera durch Vibrio über Wasser, Ärzte;Cholera;"
        "Cholera durch Vibrio;;P;P;001;002;003;004;005;9;9;9999;9999;9;N;J;N;N\r\n"
        "3;N;X;01;A01;A01.-;A01;A01;Typhus (erste Fassung);Typhus;;;P;P;;;;;;9;9;9999;9999;9;J;J;J;J\r\n"
        ";;;;;;;KEY;Schlüssel;;;;;;;;;;;;;;;;;;;\r\n"
        "4;T;X;01;A01;A01.0;A01.0;A01;Fieber über 39, Bakteriämie, Diarrhée;Typhus;;;P;P;;;;;;9;9;"
        "t000;j124;M;N;J;J;N\r\n"
        "3;N;X;01;A02;A02.-;A02;A02;Sonstige;;;;;;;;;;;;;;;;;;;\r\n";
    for (const std::string& bytes : {utf8, plat::cp850_to_ansi(plat::utf8_to_cp850(utf8))}) {
        SCOPED_TRACE(bytes == utf8 ? "UTF-8" : "Windows-1252");
        import(bytes);
        // Six data lines, four codes stored: the "KEY" line is not one and
        // the second A01 line takes the first one's place.
        EXPECT_EQ(waited(), std::vector<std::string>{"ICD10 erfolgreich eingelesen für - 4 Sätze!"_cp850});
        EXPECT_EQ(catalogue(),
                  (std::vector<std::string>{"A00 Cholera", "A000 Cholera durch Vibrio über Wasser, Ärzte"_cp850,
                                            "A01 Fieber über 39, Bakteriämie, Diarrhée"_cp850, "A02 Sonstige"}));
    }
    // Every column in its field; the later line of a repeated code stays.
    ASSERT_TRUE(read_code("A01"));
    const struct {
        int field;
        const char* value;
    } a01[] = {{icd10::ebene_s, "4"},     {icd10::ort_s, "T"},      {icd10::art_s, "X"},
               {icd10::kap_nr_s, "01"},   {icd10::grvon_s, "A01"},  {icd10::code_s, "A01.0"},
               {icd10::norm_code_s, "A01.0"}, {icd10::dreistel_s, "Typhus"}, {icd10::vierstel_s, ""},
               {icd10::p295_s, "P"},      {icd10::p301_s, "P"},     {icd10::mort1_c_s, ""},
               {icd10::sex_c_s, "9"},     {icd10::sex_feh_t_s, "9"}, {icd10::alt_unt_s, "t000"},
               {icd10::alt_ob_s, "j124"}, {icd10::alt_fe_t_s, "M"}, {icd10::exot_s, "N"},
               {icd10::belegt_s, "J"},    {icd10::ifsg_meld_s, "J"}, {icd10::ifsg_lab_s, "N"}};
    for (const auto& f : a01)
        EXPECT_EQ(field_trimmed(dd_icd10, f.field), f.value) << f.field;
    ASSERT_TRUE(read_code("A00"));
    EXPECT_EQ(field_trimmed(dd_icd10, icd10::mort4_c_s), "004");
    EXPECT_EQ(field_trimmed(dd_icd10, icd10::mort_c_s), "005");
    // Empty values leave their fields blank.
    ASSERT_TRUE(read_code("A02"));
    EXPECT_EQ(field_trimmed(dd_icd10, icd10::dreistel_s), "");
    EXPECT_EQ(field_trimmed(dd_icd10, icd10::ifsg_lab_s), "");
}

TEST_F(Icd10, TheFileWithoutAHeaderKeepsItsFirstCodeAndReplacesTheCatalogue)
{
    import(header + cholera + "3;N;X;01;A01;A01.-;A01;A01;Typhus;Typhus;;;P;P;;;;;;9;9;9999;9999;9;J;J;J;J\r\n");
    ASSERT_EQ(catalogue().size(), 2u);
    // Saved by an editor that puts a byte-order mark in front.
    import("\xEF\xBB\xBF" "3;N;X;01;B01;B01.-;B01;B01;Varizellen;Varizellen;;;P;P;;;;;;9;9;9999;9999;9;J;J;J;J\n"
           "3;N;X;01;B02;B02.-;B02;B02;Zoster;Zoster;;;P;P;;;;;;9;9;9999;9999;9;J;J;J;J\n");
    EXPECT_EQ(waited(), std::vector<std::string>{"ICD10 erfolgreich eingelesen für - 2 Sätze!"_cp850});
    EXPECT_EQ(catalogue(), (std::vector<std::string>{"B01 Varizellen", "B02 Zoster"}));
}

TEST_F(Icd10, NeinAMissingFileOrAFaultyLineKeepTheCatalogue)
{
    import(header + cholera);
    const std::string file = dir.file("icd10.txt");
    const struct {
        const char* what;
        std::string bytes;
        bool yes;
        std::string message;
    } cases[] = {
        {"Nein", header, false, "Vorgang wurde abgebrochen!"},
        {"six characters", header + cholera + "4;T;X;01;A00;A00.0;A00.0;A00012;Zu lang\r\n", true,
         "Fehler in Zeile 3 der Datei <" + file + ">: ICD-Code <A00012> muss 1 bis 5 Zeichen haben"
                                                  "\r\nEs wurde nichts eingelesen!"},
        {"no code", header + cholera + "\r\n", true,
         "Fehler in Zeile 3 der Datei <" + file + ">: ICD-Code <> muss 1 bis 5 Zeichen haben"
                                                  "\r\nEs wurde nichts eingelesen!"},
        {"line over 64 KiB", header + "3;N;X;01;A00;A00.-;A00;A00;" + std::string(66000, 'x') + "\r\n", true,
         "Fehler in Zeile 2 der Datei <" + file + ">: Zeile länger als 64 KiB\r\nEs wurde nichts eingelesen!"_cp850},
        {"a line cut after the code", header + cholera + "3;N;X;01;A01;A01.-;A01;A01;Typh\r\n", true,
         "Fehler in Zeile 3 der Datei <" + file + ">: die Zeile endet nach Spalte 9 von 28\r\nEs wurde nichts eingelesen!"},
        {"a header alone", header, true,
         "Die Datei <" + file + "> enthält keine ICD-10-Codezeile!\r\nEs wurde nichts eingelesen, der Katalog bleibt "
                                "unverändert!"_cp850},
        {"comma-separated", "EBENE,ORT,ART\r\n3,N,X,01,A00,A00.-,A00,A00,Cholera\r\n", true,
         "Fehler in Zeile 2 der Datei <" + file + ">: ICD-Code <> muss 1 bis 5 Zeichen haben\r\nEs wurde nichts eingelesen!"},
        {"empty", "", true,
         "Die Datei <" + file + "> enthält keine ICD-10-Codezeile!\r\nEs wurde nichts eingelesen, der Katalog bleibt "
                                "unverändert!"_cp850},
        {"binary", std::string("PK\x03\x04\0\0\x14", 7), true,
         "Fehler in Zeile 1 der Datei <" + file + ">: keine Textdatei (Binärzeichen)\r\nEs wurde nichts eingelesen!"_cp850},
    };
    for (const auto& c : cases) {
        const auto before = data_files();
        import(c.bytes, c.yes);
        EXPECT_EQ(waited(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(data_files(), before) << c.what;
    }
    // A file that is not there.
    const auto before = data_files();
    set_text(M51_PFAD_s, dir.file("fehlt.txt"));
    run_import(true);
    ASSERT_EQ(waited().size(), 1u);
    EXPECT_EQ(waited()[0].rfind("Fehler beim Öffnen der Datei "_cp850 + dir.file("fehlt.txt") + ": " + plat::error_text(ENOENT), 0), 0u);
    EXPECT_EQ(data_files(), before);
    EXPECT_EQ(catalogue(), std::vector<std::string>{"A00 Cholera"});
}

} // namespace
