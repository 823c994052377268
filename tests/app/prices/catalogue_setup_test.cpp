// The general set-up on real data files and real windows (the import's
// question is a real question box, answered by keys): the catalogues and
// their counts, the texts that must stay byte for byte, a second run, the
// system values' catalogue, and the price-data import declined, accepted
// with shipped sets, with an incomplete set and with nothing shipped.
#include "code_table_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/code_table.h"
#include "app/prices/nationality_table.h"
#include "app/prices/system_values_catalogue.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"
#include "runtime/status_pair.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "win/gobj_ops.h"

namespace {

namespace fs = std::filesystem;
using namespace app_test;
using namespace qz4;
using namespace wolm::literals;

const std::string success = "Set-Up-Allgemein erfolgreich durchgeführt."_cp850;

class CatalogueSetup : public CodeTableFiles {
protected:
    void SetUp() override
    {
        CodeTableFiles::SetUp();
        set_text(Z_TYP_s, "");
        set_text(Z_UTYP_s, "");
    }

    // Runs the whole set-up; the import question is answered with the keys.
    void run_setup(std::initializer_list<int> answer)
    {
        keys(answer);
        nav_request = 0;
        app_dispatch(507);
    }
    std::vector<std::string> texts_of(int kind) const
    {
        std::vector<std::string> t;
        for (const shown_message& m : messages)
            if (m.kind == kind)
                t.push_back(m.text);
        return t;
    }
    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> data_files() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.file("Dateien")))
            if (e.is_regular_file()) {
                files[e.path().filename().string()] = test_support::read_file_bytes(e.path().string());
            }
        return files;
    }
    static std::string entry_text(int level, const std::vector<std::string>& codes)
    {
        app_init_record(code_table_file(level));
        code_entry_set(level, codes, "");
        return code_entry_read(level) ? field_trimmed(code_table_file(level), level + 1) : "<missing>";
    }
    static int typ1_count() { return wolm::db_file_ops.count[dd_typ1](dd_typ1); }
};

TEST_F(CatalogueSetup, EmptyTablesWithTheImportDeclinedGetTheStandardCatalogues)
{
    run_setup({wolm::key_return});  // "&Nein" has the focus
    EXPECT_EQ(out_of_keys, 0);
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{success});

    const std::map<std::vector<std::string>, int> children = {
        {{"SYNAT"}, 190}, {{"SGERL"}, 17}, {{"SYVBH"}, 17}, {{"SYPZU"}, 1},  {{"SYPTY"}, 14},
        {{"SYLEA"}, 2},   {{"VERTR"}, 2},  {{"VERTV"}, 2},  {{"BHTYP"}, 2},  {{"KURBH"}, 5},
        {{"KURPV"}, 5},   {{"SYVTP"}, 0},  {{"SYAPB"}, 1},  {{"SYLEA", "LEAKV"}, 13},
        {{"SYLEA", "LEAPV"}, 0},           {{"SYAPB", "KVHKP"}, 8},
    };
    for (const auto& [parents, count] : children)
        EXPECT_EQ(code_children_count(static_cast<int>(parents.size()) + 1, parents), count) << parents[0];
    EXPECT_EQ(typ1_count(), 13);  // no catalogue with a blank code

    const std::vector<code_entry> kurbh = code_children(2, {"KURBH"});
    std::vector<std::string> codes;
    for (const code_entry& e : kurbh)
        codes.push_back(e.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"00001", "2,3fa", "3,5fa", "PRGEB", "SONST"}));
    EXPECT_EQ(kurbh[3].text, std::string("Praxisgebühr 10 "_cp850) + '\x80' + " pro Quartal");  // the euro sign
    EXPECT_EQ(kurbh[4].text, "");
    EXPECT_EQ(entry_text(2, {"KURPV", "00001"}), "Keine Leistung des PKV-Unternehmens");
    EXPECT_EQ(entry_text(2, {"SYPTY", "BF"}), "Beförderer/Transporteur"_cp850);

    // The info record of a federal state.
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "SYPZU");
    set_field(dd_info, info::utyp_s, "SYVBH");
    set_field(dd_info, info::key_s, "BW");
    wolm::__db_read(1, dd_info, 0);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(field_trimmed(dd_info, info::wert1_s), "Baden-Württemberg"_cp850);
    EXPECT_EQ(wolm::__num_field_to_double(dd_record_vars(dd_info)[info::wert3]->data, 0), 0.0);
    EXPECT_EQ(wolm::__num_field_to_double(dd_record_vars(dd_info)[info::wert4]->data, 0), 0.0);
    set_field(dd_info, info::key_s, "");
    EXPECT_EQ(records_under_prefix(dd_info, 10), 17);

    // The progress line counts 1 to 189; the federal states show none.
    const std::vector<std::string> progress = texts_of(wolm::msg_line);
    ASSERT_EQ(progress.size(), 189u);
    EXPECT_EQ(progress.front(), "Schreiben Ländersatz Nummer: 1"_cp850);
    EXPECT_EQ(progress.back(), "Schreiben Ländersatz Nummer: 189"_cp850);

    // Written in the table's order, "ET" first and "CY" last; the telling
    // rows as the program has them.
    EXPECT_STREQ(nationalities[0].code, "ET");
    EXPECT_STREQ(nationalities[nationality_count - 1].code, "CY");
    EXPECT_EQ(entry_text(2, {"SYNAT", "ET"}), "Ägypten"_cp850);
    EXPECT_EQ(entry_text(2, {"SYNAT", "A"}), "Östereich"_cp850);
    EXPECT_EQ(entry_text(2, {"SYNAT", "GBG"}), "Guersney");
    EXPECT_EQ(entry_text(2, {"SYNAT", "USA"}), "Vereinigte Staaten von äAmerika"_cp850);
    EXPECT_EQ(entry_text(2, {"SYNAT", "LAEKZ"}), "Länderkennzeichen"_cp850);
    EXPECT_EQ(entry_text(2, {"SYNAT", "F"}), "Frankreich");
    EXPECT_EQ(entry_text(2, {"SGERL", "TH"}), "Thüringen"_cp850);

    // Stamps: the set-up's own writes "Set-Up", the stamping writers the user.
    entry_text(2, {"SGERL", "BW"});
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::erf_sb_s), "Set-Up");
    entry_text(2, {"VERTR", "LEAKV"});
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::erf_sb_s), "Pruefer");
    EXPECT_EQ(field_text(dd_typ2, typ2::erf_dat), "20250303");

    // Every federal state written has the picture the code mask shows for
    // it, from the program's own pictures (this folder holds no files).
    const std::vector<code_entry> states = code_children(2, {"SGERL"});
    ASSERT_EQ(states.size(), 17u);
    for (const code_entry& e : states) {
        int w = 0, h = 0;
        EXPECT_EQ(wolm::__gobj_picture_size(e.code + "-ICO.bmp", &w, &h), 0) << e.code;
        EXPECT_GT(w * h, 0) << e.code;
    }
}

TEST_F(CatalogueSetup, SecondRunPutsSeededTextsBackAndKeepsTheUsersEntries)
{
    run_setup({wolm::key_return});
    const int catalogues = typ1_count();
    const int partner_types = code_children_count(2, {"SYPTY"});
    code_entry_set(2, {"SYPTY", "AB"}, "Hausarzt");
    app_dispatch(925);
    code_entry_set(2, {"SYPTY", "EIGEN"}, "Eigener Typ");
    app_dispatch(925);
    messages.clear();

    run_setup({wolm::key_return});
    EXPECT_EQ(texts_of(wolm::msg_wait), std::vector<std::string>{success});
    EXPECT_EQ(entry_text(2, {"SYPTY", "AB"}), "Arzt");
    EXPECT_EQ(entry_text(2, {"SYPTY", "EIGEN"}), "Eigener Typ");
    EXPECT_EQ(code_children_count(2, {"SYPTY"}), partner_types + 1);
    EXPECT_EQ(typ1_count(), catalogues);
    EXPECT_EQ(code_children_count(2, {"SYNAT"}), 190);
}

TEST_F(CatalogueSetup, SystemValuesCatalogueIsWrittenOnlyForAKeyAndOnlyWhenItDiffers)
{
    app_dispatch(727);
    EXPECT_EQ(typ1_count(), 0);
    EXPECT_EQ(wolm::db_file_ops.count[dd_typ2](dd_typ2), 0);

    set_text(Z_TYP_s, "SYBHP");
    set_text(Z_UTYP_s, "PARAM");
    app_dispatch(727);
    EXPECT_EQ(entry_text(1, {"SYBHP"}), "System-Beihilfe");
    EXPECT_EQ(entry_text(2, {"SYBHP", "PARAM"}), "System-Beihilfe-Parameter");
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::erf_sb_s), "Pruefer");

    // Another day: an entry with the standard text is left alone, one with
    // another text is written again with the new stamp.
    const wolm::local_now later{2025, 4, 1, 9, 0, 0};
    wolm::dat_set_now(&later);
    code_entry_set(2, {"SYBHP", "PARAM"}, "geändert"_cp850);
    app_dispatch(925);
    app_dispatch(727);
    entry_text(1, {"SYBHP"});
    EXPECT_EQ(field_text(dd_typ1, typ1::erf_dat), "20250303");
    EXPECT_EQ(entry_text(2, {"SYBHP", "PARAM"}), "System-Beihilfe-Parameter");
    EXPECT_EQ(field_text(dd_typ2, typ2::erf_dat), "20250401");
    EXPECT_TRUE(texts_of(wolm::msg_wait).empty());
}

TEST_F(CatalogueSetup, DeclinedOrEmptyImportChangesNoDataFile)
{
    std::ofstream(dir.file("unrelated.dbf")) << "not a price set";
    for (int answer : {wolm::key_return, int('j')}) {
        const std::map<std::string, std::string> before = data_files();
        keys({answer});
        app_dispatch(894);
        EXPECT_EQ(out_of_keys, 0);
        EXPECT_EQ(data_files(), before) << answer;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CatalogueSetup, AcceptedImportTakesOverWholeSetsAndTheLaterStepsStillWrite)
{
    // The shipped sets: a code table 1 holding one catalogue, and the files
    // of a price set in upper case as another system may have named them.
    code_entry_set(1, {"SHIPD"}, "ausgeliefert");
    app_dispatch(929);
    app_end(999);
    for (const char* ext : {".dbf", ".i1", ".wlm"})
        fs::copy_file(dir.file("Dateien/typ1") + ext, dir.file("typ1") + ext);
    for (const char* ext : {".dbf", ".i1", ".wlm"})
        fs::copy_file(dir.file("Dateien/preis") + ext, dir.file(std::string("PREIS") + ext));
    fs::copy_file(dir.file("Dateien/typ2.dbf"), dir.file("typ2.dbf"));  // no index, no definition
    std::ofstream(dir.file("Antr-Vordruck-Bund.doc")) << "Vordruck";
    app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0);
    app_init_record(dd_typ1);
    code_entry_set(1, {"SHIPD"}, "");
    wolm::__db_read(1, dd_typ1, 0);
    wolm::__db_delete(1, dd_typ1);
    code_entry_set(1, {"LOKAL"}, "vom Benutzer");
    app_dispatch(929);
    // The user's price, which the shipped PREIS set without records must
    // not take away.
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, "LEAKV");
    set_field(dd_preis, preis::pos_s, "1");
    set_field(dd_preis, preis::bez_s, "Beratung");
    wolm::__db_write(1, dd_preis);
    ASSERT_EQ(wolm::status_pair.code, 0);
    const std::string typ2_before = data_files().at("typ2.i1");
    messages.clear();

    run_setup({int('j')});
    EXPECT_EQ(out_of_keys, 0);
    EXPECT_EQ(entry_text(1, {"SHIPD"}), "ausgeliefert");
    EXPECT_EQ(entry_text(1, {"LOKAL"}), "<missing>");  // the shipped set replaced the user's
    EXPECT_EQ(code_children_count(2, {"SYPTY"}), 14);  // written into the copied files
    EXPECT_EQ(entry_text(1, {"KURPV"}), "PV-Kürzungsgrund"_cp850);
    EXPECT_NE(data_files().at("typ2.i1"), typ2_before);  // written by the set-up, not replaced
    EXPECT_FALSE(fs::exists(dir.file("Dateien/typ1.dbf.neu")));
    std::ifstream form(dir.file("Dateien/Antragsvordrucke/Antr-Vordruck-Bund.doc"));
    std::string form_text;
    form >> form_text;
    EXPECT_EQ(form_text, "Vordruck");
    const std::vector<std::string> shown = texts_of(wolm::msg_wait);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Set-Up-Allgemein mit Fehlern beendet: nicht übernommen: preis (ohne Datensätze), typ2 (unvollständig)."_cp850);
    EXPECT_EQ(wolm::db_file_ops.count[dd_preis](dd_preis), 1) << "the user's prices are kept";
}

TEST_F(CatalogueSetup, FailedWritesAreCountedInsteadOfReportingSuccess)
{
    wolm::db_file[dd_typ1].access_mode = 0;
    run_setup({wolm::key_return});
    wolm::db_file[dd_typ1].access_mode = 1;
    const std::vector<std::string> shown = texts_of(wolm::msg_wait);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Set-Up-Allgemein mit Fehlern beendet: 13 Schreibfehler.");
    EXPECT_EQ(shown.front(), "Fehler 1063, 0 bei write TYP1!");
    EXPECT_EQ(code_children_count(2, {"SYPTY"}), 14);  // the set-up went on
}

} // namespace
