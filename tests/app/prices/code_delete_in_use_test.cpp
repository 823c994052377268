// Deleting a code that other records still name: the service types and
// kinds, a price list and any code with entries below it are kept, no
// question is asked, and the message says which records use it; once
// nothing names it the delete goes on as before. And M13 starts from a
// cleared kind: a kind another mask read last is never saved over a stored
// one.
#include "code_table_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prices/price_vars.h"
#include "app/prices/service_kind_masks.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"

namespace {

using namespace app_test;
using namespace qz4;
using namespace wolm::literals;

void add(int level, const std::vector<std::string>& codes, const std::string& text)
{
    app_init_record(code_table_file(level));
    code_entry_set(level, codes, text);
    ASSERT_TRUE(write_with_reread(code_table_file(level)));
}

// A record of `file` with the fields given (its key fields among them).
void put(int file, const std::vector<std::pair<int, std::string>>& fields, const std::vector<std::pair<int, double>>& numbers = {})
{
    app_init_record(file);
    for (const auto& [field, text] : fields)
        set_field(file, field, text);
    for (const auto& [field, x] : numbers)
        set_field_number(file, field, x);
    ASSERT_TRUE(write_with_reread(file));
}

int count(int file) { return wolm::db_file_ops.count[file](file); }

struct in_use_case {
    const char* name;
    int level;                       // the code deleted
    std::vector<std::string> codes;
    int mask, routine;               // the mask's delete
    std::function<void()> user;      // writes the record that names the code
    int user_file;
    std::string shown;               // what the message names
};

class CodeInUse : public CodeTableFiles {
protected:
    void SetUp() override
    {
        CodeTableFiles::SetUp();
        add(1, {"SYLEA"}, "Leistungen");
        add(2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung");
        add(3, {"SYLEA", "LEAKV", "AB"}, "Ärztliche Behandlung"_cp850);
        add(3, {"VERTR", "LEAKV", "AB"}, "Verträge");
        add(4, {"VERTR", "LEAKV", "AB", "GOA"}, "Gebührenordnung");
    }
    // Runs the mask's delete on the code as the mask holds it.
    static void delete_code(const in_use_case& c)
    {
        for (int level = 1; level <= c.level; ++level)
            code_entry_set(level, std::vector<std::string>(c.codes.begin(), c.codes.begin() + level), "");
        if (c.mask == m13_index)
            set_text(LEI_TYP_s, c.codes[1]);
        current_mask = c.mask;
        app_dispatch(c.routine);
    }
};

TEST_F(CodeInUse, ACodeNamedByOtherRecordsIsKeptAndTheMessageSaysByWhat)
{
    const std::vector<std::string> kind{"SYLEA", "LEAKV", "AB"};
    const std::vector<in_use_case> cases{
        {"kind in M13, named by a receipt", 3, kind, m13_index, 102,
         [] { put(dd_abr, {{abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"}}, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}}); },
         dd_abr, "Belege 1"},
        {"kind in M45, named by a position", 3, kind, m45_index, 369,
         [] {
             put(dd_abrp, {{abrp::lei_typ_s, "LEAKV"}, {abrp::lei_art_s, "AB"}},
                 {{abrp::bel_kj, 2025}, {abrp::bel_nr, 1}, {abrp::pos, 1}});
         },
         dd_abrp, "Einzelpositionen 1"},
        {"kind in M43, named by a price position", 3, kind, m43_index, 359,
         [] { put(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"}, {preis::pos_s, "1"}}); },
         dd_preis, "Abrechnungspositionen 1"},
        {"kind in M13, named by a provider's contract", 3, kind, m13_index, 102,
         [] { add(4, {"VERTV", "LEAKV", "AB", "0000004711"}, "GOA"); }, dd_typ4, "Vertragszuordnungen 1"},
        {"type in M42, with its kinds", 2, {"SYLEA", "LEAKV"}, m42_index, 353, [] {}, dd_typ3, "Leistungsarten 1"},
        {"price list in M64, named by a receipt's position", 4, {"VERTR", "LEAKV", "AB", "GOA"}, m64_index, 398,
         [] {
             put(dd_abrp, {{abrp::lei_typ_s, "LEAKV"}, {abrp::lei_art_s, "AB"}, {abrp::grundlage_s, "GOA"}},
                 {{abrp::bel_kj, 2025}, {abrp::bel_nr, 2}, {abrp::pos, 1}});
         },
         dd_abrp, "Einzelpositionen 1"},
        {"any code with entries below it, in M43", 3, {"VERTR", "LEAKV", "AB"}, m43_index, 359, [] {}, dd_typ4,
         "Untereinträge 1"_cp850},
        {"service-kind group in M66, given to a position's price period", 5, {"LEAKV", "AB", "LEGRU", "GOA", "G1"},
         m66_index, 409,
         [] {
             add(5, {"LEAKV", "AB", "LEGRU", "GOA", "G1"}, "Gruppe eins");
             put(dd_preisz,
                 {{preisz::lei_typ_s, "LEAKV"}, {preisz::typ_s, "AB"}, {preisz::vertrag_s, "GOA"}, {preisz::pos_s, "1"},
                  {preisz::lei_grup_s, "G1"}},
                 {{preisz::g_ab, 20240101}});
         },
         dd_preisz, "Positionspreise 1"},
    };
    for (const in_use_case& c : cases) {
        SCOPED_TRACE(c.name);
        c.user();
        const int file = code_table_file(c.level);
        const int before = count(file);
        messages.clear();
        keys({'n'});  // "Nein", were the delete to ask
        delete_code(c);
        EXPECT_EQ(wolm::key_queued(), 1) << "a question was asked";
        while (wolm::key_queued() > 0)
            wolm::__key_pop();
        EXPECT_EQ(count(file), before);
        // The users of the cases before stay: each case adds its own.
        ASSERT_EQ(messages.size(), 1u);
        const std::string prefix = "Der Datensatz wird noch verwendet und kann nicht gelöscht werden: "_cp850;
        EXPECT_EQ(messages[0].text.substr(0, prefix.size()), prefix);
        EXPECT_NE(messages[0].text.find(c.shown), std::string::npos) << messages[0].text;
    }
}

TEST_F(CodeInUse, ACodeNobodyNamesIsDeletedAfterTheQuestion)
{
    // A receipt of another kind and a price list of another kind name
    // nothing here.
    put(dd_abr, {{abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "ZA"}}, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}});
    add(3, {"SYLEA", "LEAKV", "KH"}, "Krankenhaus");
    code_entry_set(1, {"SYLEA"}, "");
    code_entry_set(2, {"SYLEA", "LEAKV"}, "");
    code_entry_set(3, {"SYLEA", "LEAKV", "KH"}, "");
    set_text(LEI_TYP_s, "LEAKV");
    const int before = count(dd_typ3);
    current_mask = m13_index;
    keys({'j'});
    app_dispatch(102);
    EXPECT_EQ(count(dd_typ3), before - 1);
    EXPECT_EQ(out_of_keys, 0);
}

TEST_F(CodeInUse, M13StartsFromAClearedKindSoAStaleOneIsNeverSaved)
{
    // What another mask left in the kind's record: the stored kind's key
    // with another text.
    code_entry_set(3, {"SYLEA", "LEAKV", "AB"}, "System-Preis-Liste");
    current_mask = m13_index;
    app_dispatch(98);
    EXPECT_EQ(field_trimmed(dd_typ3, typ3::typ3_s), "");
    EXPECT_EQ(field_trimmed(dd_typ3, typ3::bez_s), "");
    // The type picked, then "Speichern": nothing to save.
    set_text(LEI_TYP_s, "LEAKV");
    messages.clear();
    app_dispatch(101);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Bitte zunächst <Leistungsart> eintragen!"_cp850);
    app_init_record(dd_typ3);
    code_entry_set(3, {"SYLEA", "LEAKV", "AB"}, "");
    ASSERT_TRUE(code_entry_read(3));
    EXPECT_EQ(field_trimmed(dd_typ3, typ3::bez_s), "Ärztliche Behandlung"_cp850);
}

} // namespace
