// The answers file of the claim-form questionnaire: every answer row
// written with its positions in their encodings and read back into its
// variables; the section of the billing's person; text answers with ";" or
// line breaks; empty texts, missing sections and values cut at their read
// limit.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/claims/claim_form_answers.h"
#include "app/claims/claim_form_vars.h"
#include "app/frame/prog_vars.h"
#include "runtime/cp850_text.h"
#include "tests/support/file_bytes.h"

namespace {

using namespace qz4;
using namespace wolm::literals;
using startup_test::read_file_bytes;

// Drives claim_form_save, claim_form_load and claim_form_reload_details through the program-wide
// answer variables and checks both ends: the raw bytes of Antrag.ini after a save and the
// variables after a load. The fixture puts the person's number into dd_abrrec and the name into
// NAME_s; together they pick the section, so both must be in place before a save or load. Between
// a save and a load the variables are cleared or given other values, because a load that did
// nothing would otherwise pass. Rows count from 1 in the order of the written lines: 7 is the
// legal basis, 24 is item 8.
const std::string section = "[Anspruchsberechtigter: 42-Muster, Max]";

// Every answer variable emptied or zeroed.
void clear_answers()
{
    // A variable missing from these lists could carry its value into the next test, or hide a load
    // that fails to set it, so a new answer variable has to be added here too.
    for (wolm::str_obj* t :
         {&C_92_TYP_s, &C_92_TYP2_s, &C_92_TYP3_s, &M92_RECHTSGRUNDL_s, &M93_R_ZUSCH_s, &M93_ZUSCH_NAME_s,
          &M94_R_ANDERE_BEIH_s, &M94_ANDER_BEIH_NAME_s, &M94_ANDW_BEIH_s, &M94_ANDW_BEIH_ART_s, &M94_ANDW_GEGENUEB_s,
          &M94_R_NICHT_B_EHEG_s, &M94_NICHT_BE_NAME_s, &M94_5_NV_TYP_s, &M94_NV_TYP_BEZ_s, &M94_R_EINKUENFTE_s,
          &M94_R_EINK_LFD_KJ_s, &M94_R_UNFALL_s, &M94_UNF_TYP_s, &M94_UNF_TYP_BEZ_s, &M94_R_SCHADEN_ERS_s,
          &M94_SCHAED_NAME_s, &M94_UNF_AZ_s, &M94_SCHAED_ANSCHR_s, &M94_UNF_VSNR_s, &M95_R_HAEUSL_PFL_s,
          &M95_PFL_GRAD_AUSP_s, &M95_RV_ALV_AUSP_s, &M95_RV_ALV_TEXT_s, &M95_PFL_BED_PERSON_s, &M95_PFL_PERSON_s,
          &M95_UNT_GRUND_s, &M95_R_AUSSCHL_LEI_s})
        set_text(*t, "");
    for (double* n : {&M92_WOCH_STD, &M92_VON_1, &M92_BIS_1, &M92_VON_2, &M92_BIS_2, &M93_ZUSCH_AB,
                      &M93_ZUSCH_MONATLICH, &M94_ANDW_BEIH_AB, &M94_NICHT_BE_GEB, &M95_PFL_VON, &M95_PFL_BIS,
                      &M95_PFL_UNT_VON, &M95_PFL_UNT_BIS, &M95_AUSSCHL_RE_DAT, &M95_AUSSCHL_RE_BETR})
        *n = 0;
    // Both tables hold pointers to the answer variables: writing through them empties the
    // variables and leaves the tables unchanged.
    for (const claim_form_child& c : claim_form_children) {
        set_text(*c.name, "");
        *c.born = *c.considered_from = *c.allowance_dropped = *c.allowance_resumed = 0;
    }
    for (const claim_form_cover& c : claim_form_covers) {
        *c.private_from = *c.statutory_from = *c.none_from = 0;
        set_text(*c.basis_tariff, "");
        set_text(*c.kind, "");
        set_text(*c.supplementary, "");
    }
}

class ClaimFormAnswers : public md_test::MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        clear_answers();
        set_field_number(dd_abrrec, abrrec::bhnr, 42);
        // The trailing blanks do not reach the file: the section ends in "Max]". A later test sets
        // the name without blanks and still finds the same section.
        set_text(NAME_s, "Muster, Max   ");
    }
    void TearDown() override
    {
        // The answers live outside the fixture object, so its destruction would not reset them.
        clear_answers();
        set_text(NAME_s, "");
        MasterData::TearDown();
    }
    // The bytes are taken unparsed, so a comparison also covers blanks, line ends and the order of
    // the keys.
    std::string answers() const { return read_file_bytes(dir.file("Antrag.ini")); }
};

// One answer per variable kind and row.
void fill_answers()
{
    set_text(C_92_TYP_s, "B");
    set_text(C_92_TYP2_s, "B");
    // Written with a decimal comma in six characters, " 38,50", and read back as 38.5.
    M92_WOCH_STD = 38.5;
    M92_VON_1 = 20200101;
    set_text(C_92_TYP3_s, " ");
    // The ";" separates the positions of a row, so one inside a text is written as a comma. The
    // text comes back as "BBG, Abs. 2", not as it was entered.
    set_text(M92_RECHTSGRUNDL_s, "BBG; Abs. 2");
    // A child's name is written with its trailing blanks, here 11 characters and 8 blanks, while
    // the name in M94_ANDER_BEIH_NAME_s below loses its blanks on the way to the file.
    set_text(M92_KIND1_s, "Anna Muster        ");
    M92_GEB_KIND1 = 20100505;
    M92_KIND1_AB = 20100505;
    M92_KIND4_WIEDER_AB = 20240801;
    M93_PKV_AB_B = 20000101;
    set_text(M92_BASIS_B_s, "X");
    set_text(M93_R_KV_B_s, " ");
    set_text(M93_ZUS_TARIF_B_s, " ");
    // Child 4 has no private date, so its row reads "0;X;20230101;C; ;0". The unset supplementary
    // text becomes a single blank there, whereas an unset child name in item 2 is written with
    // nothing before its ";".
    M93_GKV_AB_K4 = 20230101;
    set_text(M93_R_KV_K4_s, "C");
    set_text(M92_BASIS_K4_s, "X");
    set_text(M93_R_ZUSCH_s, "C");
    set_text(M93_ZUSCH_NAME_s, "Rentenkasse");
    M93_ZUSCH_AB = 20240101;
    // Fills ten characters with a thousands point, "  1.234,50"; the load has to undo both the
    // point and the comma to get 1234.5 again.
    M93_ZUSCH_MONATLICH = 1234.5;
    set_text(M94_R_ANDERE_BEIH_s, "C");
    set_text(M94_ANDER_BEIH_NAME_s, "Erika Muster   ");
    set_text(M94_ANDW_BEIH_s, "A");
    set_text(M94_ANDW_BEIH_ART_s, "Beamter/in");
    set_text(M94_ANDW_GEGENUEB_s, "Land Sachsen");
    M94_ANDW_BEIH_AB = 20230101;
    set_text(M94_R_NICHT_B_EHEG_s, "B");
    set_text(M94_NICHT_BE_NAME_s, "Eva Muster");
    M94_NICHT_BE_GEB = 19700101;
    set_text(M94_5_NV_TYP_s, "B");
    set_text(M94_NV_TYP_BEZ_s, "geschieden");
    set_text(M94_R_EINKUENFTE_s, "A");
    set_text(M94_R_EINK_LFD_KJ_s, "B");
    set_text(M94_R_UNFALL_s, "C");
    set_text(M94_UNF_TYP_s, "A");
    set_text(M94_UNF_TYP_BEZ_s, "Dienstunfall");
    set_text(M94_R_SCHADEN_ERS_s, "B");
    set_text(M94_SCHAED_NAME_s, "Haftpflicht AG");
    set_text(M94_UNF_AZ_s, "AZ 1/2");
    set_text(M94_SCHAED_ANSCHR_s, "Hauptstr. 1, 01067 Dresden");
    set_text(M94_UNF_VSNR_s, "VN 99");
    set_text(M95_R_HAEUSL_PFL_s, "B");
    set_text(M95_PFL_GRAD_AUSP_s, "3");
    set_text(M95_RV_ALV_AUSP_s, "A");
    set_text(M95_RV_ALV_TEXT_s, "ja");
    set_text(M95_PFL_BED_PERSON_s, "Oma Muster");
    set_text(M95_PFL_PERSON_s, "Max Muster");
    M95_PFL_VON = 20240101;
    M95_PFL_BIS = 20241231;
    M95_PFL_UNT_VON = 20240301;
    M95_PFL_UNT_BIS = 20240315;
    // Covers three replacements at once: "\r\n" becomes one blank, ";" becomes a comma and a bare
    // "\n" becomes a blank, giving "Kur mit Reha, Teil 2" on a single line. An unreplaced line
    // break would split the entry in the file.
    set_text(M95_UNT_GRUND_s, "Kur\r\nmit Reha;\nTeil 2");
    set_text(M95_R_AUSSCHL_LEI_s, "B");
    M95_AUSSCHL_RE_DAT = 20240202;
}

TEST_F(ClaimFormAnswers, EveryRowIsWrittenInItsEncodingsAndReadBack)
{
    fill_answers();
    claim_form_save(1, claim_form_rows);
    // The entry at index n - 1 is row n, so the order matters as much as the text. The amount of
    // item 8 is not set by fill_answers and shows how zero is written: "      0,00", again ten
    // characters.
    const std::vector<std::string> expected = {
        "Ziffer 1, Zeile 1, Typ:=B",
        "Ziffer 1, Zeile 2, Typ:=B",
        "Ziffer 1, Zeile 2, Woch_std:= 38,50",
        "Ziffer 1, Zeile 3, vom-bis:=20200101;0",
        "Ziffer 1, Zeile 4, Typ:= ",
        "Ziffer 1, Zeile 4, vom-bis:=0;0",
        "Ziffer 1, Zeile 4, Rechtsgrundlage:=BBG, Abs. 2",
        "Ziffer 2, Kind 1:=Anna Muster        ;20100505;20100505;0;0",
        "Ziffer 2, Kind 2:=;0;0;0;0",
        "Ziffer 2, Kind 3:=;0;0;0;0",
        "Ziffer 2, Kind 4:=;0;0;0;20240801",
        "Ziffer 3, Beih-Berechtigter:=20000101;X;0; ; ;0",
        "Ziffer 3, Ehegatte:=0; ;0; ; ;0",
        "Ziffer 3, Kind 1:=0; ;0; ; ;0",
        "Ziffer 3, Kind 2:=0; ;0; ; ;0",
        "Ziffer 3, Kind 3:=0; ;0; ; ;0",
        "Ziffer 3, Kind 4:=0;X;20230101;C; ;0",
        "Ziffer 4, Beitragszuschuss:=C",
        "Ziffer 4, Beitragszuschuss-Name:=Rentenkasse;20240101;  1.234,50",
        "Ziffer 4, anderweitige Beihilfeberechtigung:=C;Erika Muster;A;Beamter/in;Land Sachsen;20230101",
        "Ziffer 5, Aufwendungen fuer Ehegatten:=B;Eva Muster;19700101;B;geschieden;A;B",
        "Ziffer 6, Aufwendungen fuer Unfall:=C;A;Dienstunfall;B;Haftpflicht AG;AZ 1/2;Hauptstr. 1, 01067 Dresden;VN 99",
        "Ziffer 7, Aufwendungen fuer Pflege:=B;3;A;ja;Oma Muster;Max Muster;20240101;20241231;20240301;20240315;"
        "Kur mit Reha, Teil 2",
        "Ziffer 8, Aufwendungen fuer ausgeschlossene Leistungen:=B;20240202;      0,00",
    };
    std::string file = section + "\n";
    for (const std::string& line : expected)
        file += line + "\n";
    EXPECT_EQ(answers(), file);

    clear_answers();
    claim_form_load(1, claim_form_rows);
    // The pairs hold copies of the values, so the list has to be built after the load.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {text_of(C_92_TYP_s), "B"},
        {text_of(C_92_TYP3_s), ""},  // a lone blank reads back empty
        {text_of(M92_RECHTSGRUNDL_s), "BBG, Abs. 2"},
        {text_of(M92_KIND1_s), "Anna Muster        "},
        {text_of(M92_KIND2_s), ""},
        {text_of(M92_BASIS_K4_s), "X"},
        {text_of(M93_R_KV_K4_s), "C"},
        {text_of(M93_ZUSCH_NAME_s), "Rentenkasse"},
        {text_of(M94_ANDER_BEIH_NAME_s), "Erika Muster"},
        {text_of(M94_NV_TYP_BEZ_s), "geschieden"},
        {text_of(M94_R_EINK_LFD_KJ_s), "B"},
        {text_of(M94_SCHAED_ANSCHR_s), "Hauptstr. 1, 01067 Dresden"},
        {text_of(M94_UNF_VSNR_s), "VN 99"},
        {text_of(M95_PFL_GRAD_AUSP_s), "3"},
        {text_of(M95_UNT_GRUND_s), "Kur mit Reha, Teil 2"},
        {text_of(M95_R_AUSSCHL_LEI_s), "B"},
    };
    for (const auto& [got, want] : texts)
        EXPECT_EQ(got, want);
    const std::vector<std::pair<double, double>> numbers = {
        {M92_WOCH_STD, 38.5},        {M92_VON_1, 20200101},      {M92_BIS_1, 0},
        {M92_GEB_KIND1, 20100505},   {M92_KIND4_WIEDER_AB, 20240801}, {M93_PKV_AB_B, 20000101},
        {M93_GKV_AB_K4, 20230101},   {M93_ZUSCH_MONATLICH, 1234.5}, {M94_ANDW_BEIH_AB, 20230101},
        {M95_PFL_UNT_BIS, 20240315}, {M95_AUSSCHL_RE_DAT, 20240202}, {M95_AUSSCHL_RE_BETR, 0},
    };
    for (const auto& [got, want] : numbers)
        EXPECT_DOUBLE_EQ(got, want);
}

TEST_F(ClaimFormAnswers, AnotherPersonOrNameFindsNothingAndAnEmptyTextRemovesItsKey)
{
    fill_answers();
    claim_form_save(1, claim_form_rows);
    clear_answers();

    // The name is part of the section: under another name nothing is found.
    set_text(NAME_s, "Muster, Maximilian");
    // Values that differ from empty and zero show that a load which finds no section resets the
    // variables instead of leaving them alone.
    set_text(C_92_TYP_s, "Z");
    M93_ZUSCH_MONATLICH = 7;
    claim_form_load(1, claim_form_rows);
    EXPECT_EQ(text_of(C_92_TYP_s), "");
    EXPECT_EQ(M93_ZUSCH_MONATLICH, 0);
    EXPECT_EQ(text_of(M95_UNT_GRUND_s), "");

    // Back to the person: an empty legal basis removes its key, and the
    // next read gives the empty text again.
    set_text(NAME_s, "Muster, Max");
    // The legal basis is empty by now, and only row 7 is saved. The other keys keep their lines
    // although their variables are empty too.
    claim_form_save(7, 7);
    const std::string file = answers();
    EXPECT_EQ(file.find("Rechtsgrundlage"), std::string::npos) << file;
    // The neighbours of row 7 now follow each other directly, so the whole line is gone and no
    // blank line or bare key is left in its place.
    EXPECT_NE(file.find("Ziffer 1, Zeile 4, vom-bis:=0;0\nZiffer 2, Kind 1:="), std::string::npos) << file;
    set_text(M92_RECHTSGRUNDL_s, "alt");
    claim_form_load(7, 7);
    EXPECT_EQ(text_of(M92_RECHTSGRUNDL_s), "");
}

TEST_F(ClaimFormAnswers, AValueLongerThanItsLimitIsCutAndLosesItsLastPositions)
{
    // Item 8 reads 34 characters: the amount begins at the 35th.
    write_setting(claim_form_file, "Anspruchsberechtigter: 42-Muster, Max",
                  "Ziffer 8, Aufwendungen fuer ausgeschlossene Leistungen:", "B;20240202;" + std::string(23, ' ') + "99,50");
    // A value other than 0 proves that the load sets the amount: the 34 characters read end in
    // blanks, which give 0, and the 99,50 behind them is never seen.
    M95_AUSSCHL_RE_BETR = 5;
    claim_form_load(24, 24);
    EXPECT_EQ(text_of(M95_R_AUSSCHL_LEI_s), "B");
    EXPECT_EQ(M95_AUSSCHL_RE_DAT, 20240202);
    EXPECT_EQ(M95_AUSSCHL_RE_BETR, 0);

    // Re-reading the details leaves the answer just chosen.
    set_text(M95_R_AUSSCHL_LEI_s, "A");
    // The file still holds "B;20240202;", so the date can only return from there, while the "A"
    // has to survive because the reload skips the first position.
    M95_AUSSCHL_RE_DAT = 0;
    claim_form_reload_details(24);
    EXPECT_EQ(text_of(M95_R_AUSSCHL_LEI_s), "A");
    EXPECT_EQ(M95_AUSSCHL_RE_DAT, 20240202);
}

} // namespace
