// The whole save's own parts over real data files: a save inside another
// belongs to it (its failure takes both back), a journal that an ended
// program left is rolled back by the next open (its last entry, cut short
// by the program's end, never was a change), and a damaged journal is said
// and set aside without touching a record. A save whose new journal another
// program looks at in the moment before it is locked waits for it, and
// one whose name another program's journal took meanwhile never replaces
// that journal.
#include "tests/app/masterdata/md_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/save/save_journal.h"
#include "app/save/save_rollback.h"
#include "app/save/whole_save.h"
#include "app/start/app_end.h"
#include "db/db_statement_keys.h"
#include "db/isam_hooks.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "tests/support/file_bytes.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

class WholeSave : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::re_netto, 100}});
        store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}, {abrrec::anz_bel, 1}});
        forget_messages();
    }
    // The receipt's record as the file holds it (what a journal keeps).
    static std::string stored_receipt_text()
    {
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
        char key[wolm::db_key_list_size] = "";
        wolm::db_build_key0(dd_abr, key);
        std::string text;
        EXPECT_EQ(save_read_stored(dd_abr, key, text, false), 0);
        return text;
    }
    static void change(int file, std::initializer_list<value> key, int field, double x)
    {
        fill(file, key);
        ASSERT_TRUE(md_read(file));
        set_field_number(file, field, x);
        ASSERT_TRUE(md_write(file));
    }
    // The receipt's net amount changed in a whole save of its own: whether
    // it was kept.
    static bool receipt_saved(double net)
    {
        whole_save save;
        if (!save.lock(receipt_owner(2024, 1)))
            return false;
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
        if (md_read(dd_abr)) {
            set_field_number(dd_abr, abr::re_netto, net);
            md_write(dd_abr);
        }
        return save.finish();
    }
    void reopen()
    {
        app_end(999);
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
    }
};

TEST_F(WholeSave, ASaveInsideAnotherBelongsToItAndItsFailureTakesBothBack)
{
    {
        whole_save outer;
        ASSERT_TRUE(outer.lock(receipt_owner(2024, 1)));
        change(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}}, abr::re_netto, 120);
        {
            whole_save inner;
            ASSERT_TRUE(inner.lock(billing_owner(2024, 7)));
            change(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 7}}, abrrec::anz_bel, 2);
            inner.fail();
            EXPECT_FALSE(inner.finish());
        }
        EXPECT_FALSE(outer.finish());
    }
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::re_netto}), std::vector<std::string>{"1|100"});
    EXPECT_EQ(records(dd_abrrec, {abrrec::id, abrrec::anz_bel}), std::vector<std::string>{"7|1"});
    EXPECT_EQ(waited(), std::vector<std::string>{
                            "Die Speicherung wurde abgebrochen, alle Änderungen sind zurückgenommen."_cp850});
    EXPECT_TRUE(save_journal_files().empty());
}

TEST_F(WholeSave, AJournalAnEndedProgramLeftIsRolledBackByTheNextOpen)
{
    const std::string before = stored_receipt_text();
    {
        save_journal journal;
        ASSERT_EQ(journal.start({receipt_owner(2024, 1)}), 0);
        change(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}}, abr::re_netto, 120);
        // (journaled before the change in a real save; the same bytes)
        ASSERT_GE(journal.add_change({dd_abr, true, before, false, true, stored_receipt_text()}), 0);
        journal.leave();  // the program ends here
        // An entry cut short by the end: written in part, its change never made.
        const std::string path = save_journal_files().front();
        test_support::write_file_bytes(path, test_support::read_file_bytes(path) + "C 2 E 300 0000");
    }
    reopen();
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::re_netto}), std::vector<std::string>{"1|100"});
    EXPECT_EQ(waited(), std::vector<std::string>{"Eine unterbrochene Speicherung (Beleg <2024-1>) wurde zurückgenommen."_cp850});
    EXPECT_TRUE(save_journal_files().empty());
}

TEST_F(WholeSave, ADamagedJournalIsSaidAndSetAsideAndNoRecordIsTouched)
{
    std::string problem;
    ASSERT_TRUE(save_journal_folder_made(problem));
    const std::string path = save_journal_folder() + "/1-1-1.jnl";
    test_support::write_file_bytes(path, "VESTRANA-SPEICHERPROTOKOLL 1\nO 1 2024 1\nC 2 E 3 0000abcd\nxyz\nC 2 E 1 0\nx\n");
    reopen();
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::re_netto}), std::vector<std::string>{"1|100"});
    const std::vector<std::string> said = waited();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Das Speicherprotokoll " + path + " ist beschädigt: erste Zeile fehlt oder ist verfälscht"_cp850, 0),
              0u)
        << said[0];
    EXPECT_TRUE(save_journal_files().empty());
    EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

TEST_F(WholeSave, ALeftBillingCreationIsNamedByItsBillingAndHowManyReceipts)
{
    std::vector<save_owner> owners{billing_owner(2025, 1)};
    for (double number = 1; number <= 26; ++number)
        owners.push_back(receipt_owner(2025, number));
    {
        save_journal journal;
        ASSERT_EQ(journal.start(owners), 0);
        journal.leave();  // the program ends before its first change
    }
    reopen();
    EXPECT_EQ(waited(), std::vector<std::string>{
                            "Eine unterbrochene Speicherung (Abrechnung <2025-1> mit 26 Belegen) wurde zurückgenommen."_cp850});
}

// Another program that looks at the journals left behind opens this save's
// journal in the moment after its file is made and takes its lock before
// this program does; it finds the file empty and lets go, and the save
// goes on.
int looking = -1;  // the other program's handle while it holds the lock
bool looked = false;

TEST_F(WholeSave, ASaveWaitsForAnotherProgramLookingAtItsNewJournal)
{
    save_journal_made_hook = [](const std::string& path) {
        looking = save_journal_open(path);
        if (looking >= 0 && save_journal_claim(looking, path) != 0)
            looking = -1;
        looked = looking >= 0;
    };
    const wolm::isam_wait_fn kept_wait = wolm::isam_set_wait_hook([](int) {
        if (looking >= 0)
            plat::file_close(looking);
        looking = -1;
    });
    const bool kept = receipt_saved(120);
    save_journal_made_hook = nullptr;
    wolm::isam_set_wait_hook(kept_wait);
    EXPECT_TRUE(looked);
    EXPECT_TRUE(kept);
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::re_netto}), std::vector<std::string>{"1|120"});
    EXPECT_EQ(waited(), std::vector<std::string>{});
    EXPECT_TRUE(save_journal_files().empty());
}

// Another program took the journal's name this save's journal is about to
// be given (its journal made at the same time with the same count, named
// in the moment after this program found the name free): its journal
// stays, and this save's journal goes under another name.
std::string others_journal;
int others_handle = -1;

TEST_F(WholeSave, ASaveNeverTakesTheNameOfAnotherProgramsJournal)
{
    save_journal_made_hook = [](const std::string& path) {
        save_journal_made_hook = nullptr;
        others_journal = path.substr(0, path.size() - 4) + ".jnl";
        test_support::write_file_bytes(others_journal, "VESTRANA-SPEICHERPROTOKOLL 2\nthe other program's\n");
        others_handle = save_journal_open(others_journal);
        if (others_handle >= 0 && save_journal_claim(others_handle, others_journal) != 0)
            others_handle = -1;
    };
    const bool kept = receipt_saved(120);
    save_journal_made_hook = nullptr;
    ASSERT_GE(others_handle, 0);
    EXPECT_TRUE(kept);
    EXPECT_EQ(records(dd_abr, {abr::bel_nr, abr::re_netto}), std::vector<std::string>{"1|120"});
    EXPECT_EQ(save_journal_files(), std::vector<std::string>{others_journal});
    EXPECT_EQ(test_support::read_file_bytes(others_journal), "VESTRANA-SPEICHERPROTOKOLL 2\nthe other program's\n");
    plat::file_close(others_handle);
    plat::remove_file(others_journal);
}

} // namespace
