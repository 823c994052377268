// The diagnoses: the full-text search over the catalogue and its list
// bound, the save (a code and begin replace, another begin adds; the
// single-case begin from the receipt), the certificate's name given to
// every diagnosis of its day, and a delete that leaves the file.
#include "tests/app/masterdata/md_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame/prog_vars.h"
#include "app/receipts/m25_diagnoses.h"
#include "plat/dialog_script.h"
#include "runtime/key_code.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;
namespace fs = std::filesystem;

// Provides the certificate folder, one person and a current receipt, from which a saved diagnosis
// takes its receipt number, its ler value and, where needed, its begin.
class Diagnoses : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        fs::create_directories(dir.file("AU"));
        set_text(sick_note_dir, dir.path() + "/AU/");
        // The sharp s and the umlaut are there for the certificate's file name, which must spell
        // them as Weiss and Joerg.
        store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "E00"}, {bempf::name_s, "Weiß"_cp850},
                         {bempf::vname_s, "Jörg"_cp850}});
        // Only fills the current record and stores nothing. Its 5 and 4 return in each stored line
        // as "|5|4|".
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 5}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"},
                      {abr::ler, 4}, {abr::lei_von, 20240304}});
    }
    // Puts a diagnosis into the fields as if entered in the mask: type D is a permanent one, E a
    // single case, and a begin of 0 means none was given.
    static void chosen(const char* code, const char* text, const char* type, double from)
    {
        set_field(dd_icd10, icd10::icd_s, code);
        set_field(dd_icd10, icd10::bez_s, text);
        set_text(R_M25_DIA_TYP_s, type);
        set_field_number(dd_dia, dia::von, from);
    }
    // The type is stored as a number, 1 for D and 0 for E, and a line ending in a bar has no
    // certificate.
    static std::vector<std::string> stored()
    {
        return records(dd_dia, {dia::part_id, dia::ber_s, dia::icd10_s, dia::von, dia::typ, dia::bel_nr,
                                dia::ler_id, dia::pfad_img_s});
    }
};

TEST_F(Diagnoses, SearchReportsEveryHitAndListsTheFirstThousand)
{
    for (int i = 0; i < 1200; ++i) {
        char code[8];
        // Leading zeros make the codes sort in number order, so J0000 is the first entry expected.
        std::snprintf(code, sizeof code, "J%04d", i);
        store(dd_icd10, {{icd10::icd_s, code}, {icd10::bez_s, "Grippe Nummer " + std::to_string(i)}});
    }
    store(dd_icd10, {{icd10::icd_s, "A00"}, {icd10::bez_s, "Cholera"}});
    std::vector<std::string> entries;
    // The lower-case word must find "Grippe". The result counts all 1200 hits although the list
    // stops at 1000, so the two numbers may differ.
    EXPECT_EQ(diagnosis_search("grippe", entries), 1200);
    ASSERT_EQ(entries.size(), 1000u);
    EXPECT_EQ(entries[0], "J0000;Grippe Nummer 0");
    // The same vector is passed again: a search replaces the old entries and does not append to
    // them.
    EXPECT_EQ(diagnosis_search("Cholera", entries), 1);
    EXPECT_EQ(entries, std::vector<std::string>{"A00;Cholera"});

    // No hit: the number 0 and no list (a list would wait for a key).
    set_text(SUCH_s, "Pest");
    forget_messages();
    app_dispatch(225);
    EXPECT_EQ(last_shown(), " 0 Datensätze gefunden"_cp850);
    EXPECT_EQ(app_test::out_of_keys, 0);
}

TEST_F(Diagnoses, SameCodeAndBeginReplaceAnotherBeginAdds)
{
    chosen("J10", "Grippe", "D", 20240301);
    app_dispatch(229);
    EXPECT_EQ(last_shown(), "Datensatz gespeichert");
    set_field_number(dd_dia, dia::bis, 20240310);
    // Same code and begin as the first save but type E, so the replacement shows as the type
    // turning from 1 to 0 in a single March record.
    chosen("J10", "Grippe", "E", 20240301);
    app_dispatch(229);
    chosen("J10", "Grippe", "D", 20240401);
    app_dispatch(229);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1|E00|J10|20240301|0|5|4|", "1|E00|J10|20240401|1|5|4|"}));

    // A single-case diagnosis without a begin begins on the first day of
    // service of the receipt.
    chosen("A00", "Cholera", "E", 0);
    app_dispatch(229);
    // Saved last yet expected first, as the records do not come back in the order of saving. Its
    // begin 20240304 is the receipt's lei_von.
    EXPECT_EQ(stored().front(), "1|E00|A00|20240304|0|5|4|");

    // A permanent one needs its begin; no code, no save.
    forget_messages();
    chosen("B00", "Herpes", "D", 0);
    app_dispatch(229);
    EXPECT_EQ(shown(), std::vector<std::string>{"Arbeitsunfähigkeits-Beginn fehlt!"_cp850});
    chosen("", "", "D", 20240501);
    app_dispatch(229);
    EXPECT_EQ(last_shown(), "<ICD10-Code> fehlt!");
    // The two J10 records and A00; neither refused save added one.
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(Diagnoses, TheCertificateReachesEveryDiagnosisOfItsDayAndADeleteLeavesTheFile)
{
    chosen("J10", "Grippe", "D", 20240301);
    app_dispatch(229);
    chosen("R50", "Fieber", "D", 20240301);
    app_dispatch(229);
    chosen("J10", "Grippe", "D", 20240401);
    app_dispatch(229);
    startup_test::write_file_bytes(dir.file("au schein.pdf"), "%PDF");
    chosen("R50", "Fieber", "D", 20240301);
    // Makes the R50 diagnosis of 1 March the current one by its key fields, as the certificate is
    // attached to the current diagnosis.
    set_field_number(dd_dia, dia::part_id, 1);
    set_field(dd_dia, dia::ber_s, "E00");
    set_field(dd_dia, dia::icd10_s, "R50");
    plat::test::dialog_answer answer;
    answer.kind = plat::test::dialog_kind::file;
    answer.choose = true;
    answer.paths = {dir.file("au schein.pdf")};
    // The answer has to be queued before routine 231 opens the file dialog.
    plat::test::queue_dialog_answer(answer);
    app_dispatch(231);
    // Built from person number, ber_s and code, begin, surname and first name; the chosen file's
    // own name is dropped.
    const std::string name = "AU-1-E00R50-20240301-Weiss-Joerg.pdf";
    EXPECT_EQ(field_trimmed(dd_dia, dia::pfad_img_s), name);
    EXPECT_TRUE(fs::exists(dir.file("AU/" + name)));
    // J10 of 1 March shares the day and gets the same name, with R50 in it; J10 of 1 April stays
    // without one.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1|E00|J10|20240301|1|5|4|" + name, "1|E00|J10|20240401|1|5|4|",
                                                  "1|E00|R50|20240301|1|5|4|" + name}));
    EXPECT_EQ(field_trimmed(dd_dia, dia::icd10_s), "R50");  // the current diagnosis stays

    EXPECT_EQ(opened_by([] { app_dispatch(232); }), "1|" + dir.path() + "/AU/" + name + "\n");

    app_dispatch(230);
    EXPECT_EQ(last_shown(), "Datensatz gelöscht"_cp850);
    EXPECT_EQ(stored().size(), 2u);
    // The file must outlive the deleted R50, since J10 of the same day still names it.
    EXPECT_TRUE(fs::exists(dir.file("AU/" + name)));
}

} // namespace
