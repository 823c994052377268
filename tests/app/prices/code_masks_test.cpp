// The routines of the code-table masks on real data files and real
// windows (pick lists and questions answered by keys): the deletion guards
// of M41 and M42, the cancelled pick, the federal-state picture, M43 on the
// entry chosen in M42, M64 and M66 deleting without a question, and M66's
// list over every level-4 code under the same three.
#include "code_table_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/status_pair.h"
#include "tests/support/temp_dir.h"
#include "win/gr_paint_list.h"
#include "win/picture_items.h"

namespace {

namespace fs = std::filesystem;
using namespace app_test;
using namespace qz4;
using namespace wolm::literals;

// Each test writes its records with add, puts the chosen entry into the level's record variables
// with code_entry_set, sets current_mask and then calls one routine by its number through
// app_dispatch. Keys are queued before that call, because the routine's lists, questions and masks
// take them while it runs. The result is read back from the record counts, the collected messages
// and the record fields; out_of_keys still at 0 means that nothing waited for a key beyond those
// queued.
class CodeMasks : public CodeTableFiles {
protected:
    // Leaves the written entry in the level's record variables, so a test sets the entry it wants
    // to work on again before it dispatches. A failed write ends only this helper, as ASSERT_TRUE
    // returns from the function it stands in; the test itself runs on.
    static void add(int level, const std::vector<std::string>& codes, const std::string& text)
    {
        // code_entry_set fills only the codes and the text; without this the remaining fields,
        // such as the stamp, would carry over from the record before.
        app_init_record(code_table_file(level));
        code_entry_set(level, codes, text);
        ASSERT_TRUE(write_with_reread(code_table_file(level)));
    }
    static void add_info(const std::string& type, const std::string& subtype, const std::string& key)
    {
        app_init_record(dd_info);
        set_field(dd_info, info::typ_s, type);
        set_field(dd_info, info::utyp_s, subtype);
        set_field(dd_info, info::key_s, key);
        ASSERT_TRUE(write_with_reread(dd_info));
    }
    // Counts the level's whole file, whatever the parent codes are.
    static int count(int level) { return wolm::db_file_ops.count[code_table_file(level)](code_table_file(level)); }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> t;
        for (const shown_message& m : messages)
            t.push_back(m.text);
        return t;
    }
    // Reads the paint list of the current window level, so it tells what the window holds now, not
    // what was loaded at some time.
    static std::vector<std::string> pictures()
    {
        std::vector<std::string> names;
        for (const wolm::paint_item* i = wolm::gr_paint_first(wolm::current_level); i; i = i->next)
            if (i->kind == wolm::paint_picture)
                names.push_back(i->text);
        return names;
    }
};

TEST_F(CodeMasks, CatalogueWithEntriesIsKeptUntilTheyAreDeletedInM42)
{
    add(1, {"KAT"}, "Katalog");
    for (const char* e : {"E1", "E2", "E3"})
        add(2, {"KAT", e}, std::string("Eintrag ") + e);
    // "KATZE" begins with "KAT": a guard comparing only the beginning of the code would count 4
    // entries here instead of 3.
    add(2, {"KATZE", "E1"}, "anderer Katalog");

    code_entry_set(1, {"KAT"}, "Katalog");
    current_mask = m41_index;
    app_dispatch(347);
    EXPECT_EQ(shown(), std::vector<std::string>{"Es sind <3> Untertypensätze vorhanden.Löschung daher nicht möglich!"_cp850});
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(out_of_keys, 0);  // no question was asked

    current_mask = m42_index;
    for (const char* e : {"E1", "E2", "E3"}) {
        code_entry_set(2, {"KAT", e}, "");
        // One answer for each pass, since every deletion in M42 asks its own question.
        keys({'j'});
        app_dispatch(353);
    }
    // Four entries less the three deleted: the one under "KATZE" stays.
    EXPECT_EQ(count(2), 1);
    // Drops the refusal from above, so that the check for no messages speaks of the second attempt
    // alone.
    messages.clear();
    code_entry_set(1, {"KAT"}, "Katalog");
    current_mask = m41_index;
    keys({'j'});
    app_dispatch(347);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(out_of_keys, 0);
}

TEST_F(CodeMasks, EntryWithInfoRecordsIsNotDeletedAndANoKeepsIt)
{
    add(1, {"KAT"}, "Katalog");
    add(2, {"KAT", "E1"}, "Eintrag");
    add_info("KAT", "E1", "1");
    add_info("KAT", "E1", "2");
    // "E10" begins with "E1" and must not be counted, or the message would say 3 instead of 2.
    add_info("KAT", "E10", "1");  // another entry's
    code_entry_set(1, {"KAT"}, "Katalog");
    code_entry_set(2, {"KAT", "E1"}, "Eintrag");
    current_mask = m42_index;
    app_dispatch(353);
    EXPECT_EQ(shown(), std::vector<std::string>{"<2 Info-Datensätze vorhanden, Löschung nicht möglich!"_cp850});
    EXPECT_EQ(count(2), 1);

    // Without info records: "Nein" (the focus) keeps the entry.
    add(2, {"KAT", "E2"}, "zweiter");
    code_entry_set(2, {"KAT", "E2"}, "zweiter");
    keys({wolm::key_return});
    app_dispatch(353);
    // "E1" was refused and "E2" was answered with no, so both are still there.
    EXPECT_EQ(count(2), 2);
    EXPECT_EQ(out_of_keys, 0);
}

TEST_F(CodeMasks, CancelledPickEmptiesTheEntryAndKeepsTheCatalogue)
{
    add(2, {"KAT", "E1"}, "Eintrag");
    code_entry_set(1, {"KAT"}, "Katalog");
    // "E9" is not in the file; its code and text are there so that emptied fields can be told from
    // untouched ones.
    code_entry_set(2, {"KAT", "E9"}, "alt");
    current_mask = m42_index;
    keys({wolm::key_escape});
    app_dispatch(351);
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::typ1_s), "KAT");
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::typ2_s), "");
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::bez_s), "");
    EXPECT_EQ(out_of_keys, 0);
}

TEST_F(CodeMasks, FederalStateShowsItsPictureAndAnotherPickRemovesIt)
{
    // The picture layer's side: every picture loads.
    static std::vector<std::string> loaded;
    // The list is static so that the hook, a lambda without captures, can reach it; it therefore
    // outlives the test and has to be emptied when the test is repeated in one process.
    loaded.clear();
    // The hooks are global to the process, so they are put back at the end for the tests that
    // follow.
    const wolm::picture_layer_hooks saved = wolm::picture_hooks;
    wolm::picture_hooks.show = [](plat::Window, int, const char* name, double, double, int, double, double, int,
                                  int, int, int, int, int) {
        loaded.push_back(name);
        return 0;
    };
    add(2, {"SGERL", "BW"}, "Baden-Württemberg"_cp850);
    add(2, {"KAT", "E1"}, "Eintrag");
    current_mask = m42_index;
    code_entry_set(1, {"SGERL"}, "Germany-Bundesländer"_cp850);
    keys({wolm::key_return});
    app_dispatch(351);
    // The file name starts with the code of the picked entry, "BW".
    EXPECT_EQ(loaded, std::vector<std::string>{"BW-ICO.bmp"});
    EXPECT_EQ(pictures(), std::vector<std::string>{"BW-ICO.bmp"});
    code_entry_set(1, {"KAT"}, "Katalog");
    keys({wolm::key_return});
    app_dispatch(351);
    EXPECT_TRUE(pictures().empty());
    // Still the one load from the first pick: "E1" asked for no picture.
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(field_trimmed(dd_typ2, typ2::typ2_s), "E1");
    wolm::picture_hooks = saved;
}

TEST_F(CodeMasks, M43OpenedFromM42WorksOnTheEntryChosenThere)
{
    add(1, {"KAT"}, "Katalog");
    add(2, {"KAT", "E1"}, "Eintrag");
    // Leftover level-3 values under other parents. If M43 kept them, the new entry would be
    // written below X/Y, which the two counts after the call would show.
    code_entry_set(3, {"X", "Y", "Z"}, "anderes");
    code_entry_set(1, {"KAT"}, "Katalog");
    code_entry_set(2, {"KAT", "E1"}, "Eintrag");
    current_mask = m42_index;
    // In M43: to the code, a code and a text, "Speichern" by Return, out.
    keys({wolm::key_tab, 'S', '3', wolm::key_return, 'D', 'r', 'e', 'i', wolm::key_return, wolm::key_return,
          wolm::key_escape});
    app_dispatch(354);
    EXPECT_EQ(out_of_keys, 0);
    EXPECT_EQ(code_children(3, {"KAT", "E1"}).size(), 1u);
    EXPECT_EQ(code_children(3, {"X", "Y"}).size(), 0u);
    // The untrimmed field: two letters and three blanks fill its width of five.
    EXPECT_EQ(text(UTYP_s), "E1   ");
    EXPECT_EQ(text(M43_TITEL_s), "Info-Datensätze berarbeiten"_cp850);
}

TEST_F(CodeMasks, M64AndM66DeleteWithoutAQuestion)
{
    add(4, {"A", "B", "C", "L1"}, "Liste");
    add(5, {"A", "B", "C", "L1", "G1"}, "Gruppe");
    // The entry below first: an entry with entries below it is kept.
    code_entry_set(5, {"A", "B", "C", "L1", "G1"}, "Gruppe");
    current_mask = m66_index;
    app_dispatch(409);
    code_entry_set(4, {"A", "B", "C", "L1"}, "Liste");
    current_mask = m64_index;
    app_dispatch(398);
    EXPECT_EQ(count(4), 0);
    EXPECT_EQ(count(5), 0);
    // One notice from each of the two routines, in the order of the calls.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Satz gelöscht"_cp850, "Satz gelöscht"_cp850}));
    EXPECT_EQ(out_of_keys, 0);
}

TEST_F(CodeMasks, M66ListsTheEntriesOfEveryLevelFourCodeUnderTheSameThree)
{
    add(5, {"A", "B", "C", "L1", "G1"}, "eigene Liste");
    add(5, {"A", "B", "C", "L2", "G2"}, "andere Liste");
    add(5, {"A", "B", "D", "L1", "G3"}, "andere Art");
    code_entry_set(5, {"A", "B", "C", "L1", "G1"}, "eigene Liste");
    current_mask = m66_index;
    // Down moves from L1/G1 to the second row, L2/G2. In a list kept to L1 there would be no such
    // row to pick.
    keys({wolm::key_down, wolm::key_return});
    app_dispatch(407);
    EXPECT_EQ(out_of_keys, 0);
    // The pick replaces the level-4 code as well, from "L1" to "L2", not just the entry's own
    // code.
    EXPECT_EQ(field_trimmed(dd_typ5, typ5::typ4_s), "L2");
    EXPECT_EQ(field_trimmed(dd_typ5, typ5::typ5_s), "G2");
}

} // namespace
