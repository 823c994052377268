// A journal left behind by a save that had made all its changes, then
// damaged: cut at each entry boundary and inside entries, one bit flipped
// in each byte of the entries' heads and in their records, a change length
// that wraps around, and a journal over files that were replaced since.
// The start never writes a record into a file its entry does not name and
// never says "zurückgenommen" over a half receipt: either the records are
// all put back and that is said, or nothing is written and the journal is
// set aside as ".bad" with the receipt to check named.
#include "tests/app/masterdata/md_fixture.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/save/save_journal.h"
#include "app/save/save_rollback.h"
#include "app/start/app_end.h"
#include "db/db_statement_keys.h"
#include "runtime/cp850_text.h"
#include "tests/support/file_bytes.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// The data folder's files kept under `kept`, and put back from it with no
// journal beside them.
void keep_files(const std::string& data, const std::string& kept)
{
    std::filesystem::create_directories(kept);
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.is_regular_file())
            std::filesystem::copy_file(e.path(), kept / e.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}
void put_files_back(const std::string& data, const std::string& kept)
{
    std::filesystem::remove_all(data + "/Journal");
    for (const auto& e : std::filesystem::directory_iterator(kept))
        std::filesystem::copy_file(e.path(), data / e.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

// Every record of every data file, in key order, as stored.
std::vector<std::string> every_record()
{
    std::vector<std::string> out;
    for (int file = 1; file <= dd_file_count; ++file) {
        app_init_record(file);
        for (bool ok = md_start(file); ok; ok = md_next(file))
            out.push_back(std::to_string(file) + ":" + md_record_text(file));
    }
    return out;
}

std::string stored_text(int file)
{
    char key[wolm::db_key_list_size] = "";
    wolm::db_build_key0(file, key);
    std::string text;
    EXPECT_EQ(save_read_stored(file, key, text, false), 0);
    return text;
}

class SaveJournalDamage : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::re_netto, 100}, {abr::anz_upos, 2},
                       {abr::ezp_su, 30}});
        for (int pos : {1, 2})
            store(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 1}, {abrp::pos, pos}, {abrp::lei_uart_s, "ALT"},
                            {abrp::brutto, pos * 10}});
        before = every_record();
        app_end(999);
        keep_files(dir.path(), dir.file("before"));
        app_open_files(999);
    }

    // A save killed after its last change: the receipt rewritten, position
    // 2 deleted, position 3 inserted, each journaled first. The journal's
    // bytes.
    std::string killed_save(bool journal_receipt = true)
    {
        save_journal journal;
        EXPECT_EQ(journal.start({receipt_owner(2024, 1)}), 0);
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
        EXPECT_TRUE(md_read(dd_abr));
        const std::string receipt = stored_text(dd_abr);
        set_field_number(dd_abr, abr::re_netto, 120);
        set_field_number(dd_abr, abr::anz_upos, 2);
        set_field_number(dd_abr, abr::ezp_su, 40);
        EXPECT_TRUE(md_write(dd_abr));
        // (journaled before the write in a real save; the same bytes)
        if (journal_receipt) {
            EXPECT_GE(journal.add_change({dd_abr, true, receipt, false, true, stored_text(dd_abr)}), 0);
        }

        fill(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 1}, {abrp::pos, 2}});
        EXPECT_TRUE(md_read(dd_abrp));
        EXPECT_GE(journal.add_change({dd_abrp, true, stored_text(dd_abrp), false, false, ""}), 0);
        EXPECT_TRUE(md_delete(dd_abrp));

        fill(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 1}, {abrp::pos, 3}, {abrp::lei_uart_s, "NEU"},
                       {abrp::brutto, 30}});
        wolm::__db_write(1, dd_abrp);
        EXPECT_EQ(wolm::status_pair.code, 0);
        EXPECT_GE(journal.add_change({dd_abrp, false, stored_text(dd_abrp), false, false, ""}), 0);
        const std::string path = journal.path();
        journal.leave();
        const std::string bytes = test_support::read_file_bytes(path);
        std::filesystem::remove(path);
        return bytes;
    }

    // The data folder as `state` left it, the journal `bytes` beside it,
    // and the next start.
    void start_with(const std::string& state, const std::string& bytes)
    {
        app_end(999);
        put_files_back(dir.path(), dir.file(state));
        std::filesystem::create_directories(dir.file("Journal"));
        test_support::write_file_bytes(dir.file("Journal/1-1-1.jnl"), bytes);
        forget_messages();
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
    }

    // Either every record put back and that said, or nothing written, the
    // journal set aside and the receipt to check named.
    void expect_back_or_aside(const std::vector<std::string>& state_records, bool back, const std::string& when)
    {
        const std::vector<std::string> now = every_record();
        const std::vector<std::string> said = waited();
        ASSERT_EQ(said.size(), 1u) << when;
        if (back) {
            EXPECT_EQ(now, before) << when;
            EXPECT_EQ(said[0], "Eine unterbrochene Speicherung (Beleg <2024-1>) wurde zurückgenommen."_cp850) << when;
            EXPECT_TRUE(save_journal_files().empty()) << when;
            return;
        }
        EXPECT_EQ(now, state_records) << when << ": " << said[0];
        EXPECT_EQ(said[0].find("wurde zurückgenommen"_cp850), std::string::npos) << when << ": " << said[0];
        EXPECT_NE(said[0].find("1-1-1.jnl.bad vor."), std::string::npos) << when << ": " << said[0];
        EXPECT_TRUE(std::filesystem::exists(dir.file("Journal/1-1-1.jnl.bad"))) << when;
        EXPECT_TRUE(save_journal_files().empty()) << when;
    }

    std::vector<std::string> before;
};

TEST_F(SaveJournalDamage, ADamagedJournalIsNeverAppliedAndAWholeOneIsApplied)
{
    const std::string journal = killed_save();
    const std::vector<std::string> killed = every_record();
    app_end(999);
    keep_files(dir.path(), dir.file("killed"));
    app_open_files(999);

    // Where each entry begins: the owner, then the three changes.
    std::vector<std::size_t> starts;
    for (std::size_t at = journal.find("\nO ") + 1; at != std::string::npos;) {
        starts.push_back(at);
        const std::size_t head_end = journal.find('\n', at);
        std::size_t end = head_end + 1;
        if (journal.compare(at, 2, "C ") == 0) {
            unsigned long long length = 0, after = 0;
            std::sscanf(journal.c_str() + at, "C %*d %*c %llu %llu", &length, &after);
            end += length + after + 1;
        }
        at = end < journal.size() ? end : std::string::npos;
    }
    ASSERT_EQ(starts.size(), 4u);

    struct damage_case {
        std::string what;
        std::string bytes;
        bool back;
    };
    std::vector<damage_case> cases;
    cases.push_back({"whole", journal, true});
    cases.push_back({"an entry past the count, cut short", journal + "C 22 E 300 0 0000", true});
    for (std::size_t i = 0; i < starts.size(); ++i) {
        cases.push_back({"cut before entry " + std::to_string(i + 1), journal.substr(0, starts[i]), false});
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : journal.size();
        for (std::size_t cut : {starts[i] + 3, (starts[i] + end) / 2, end - 1})
            cases.push_back({"cut at byte " + std::to_string(cut), journal.substr(0, cut), false});
        // One bit flipped in every byte of the entry's head line.
        const std::size_t head_end = journal.find('\n', starts[i]);
        for (std::size_t at = starts[i]; at <= head_end; ++at) {
            std::string flipped = journal;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 7)));
            cases.push_back({"bit flipped in head byte " + std::to_string(at), flipped, false});
        }
        // And in its record: the first, a middle and the last byte.
        for (std::size_t at : {head_end + 1, (head_end + end) / 2, end - 2}) {
            if (at <= head_end || at >= end - 1)
                continue;
            std::string flipped = journal;
            flipped[at] = static_cast<char>(flipped[at] ^ 4);
            cases.push_back({"bit flipped in record byte " + std::to_string(at), flipped, false});
        }
    }
    for (std::size_t at : {std::size_t{0}, std::size_t{30}, std::size_t{35}}) {
        std::string flipped = journal;
        flipped[at] = static_cast<char>(flipped[at] ^ 2);
        cases.push_back({"bit flipped in the first lines, byte " + std::to_string(at), flipped, false});
    }
    {
        // A change length of 2^64-1 with a check that holds, the journal's
        // last entry: "length + 1" would wrap around to 0 and an empty
        // record be taken for it.
        const std::string head = "C 22 E 18446744073709551615 0";
        char check[16];
        std::snprintf(check, sizeof check, " %08x\n", save_journal_check(head + "\n"));
        std::string wrap = journal.substr(0, starts[1]);
        wrap.replace(29, 22, [] {
            char line[32];
            std::snprintf(line, sizeof line, "N %010u %08x\n", 2u, save_journal_check("N 0000000002"));
            return std::string(line);
        }());
        // The last entry, so that nothing follows it to fail its check.
        wrap += head + check;
        cases.push_back({"change length 2^64-1", wrap, false});
    }

    for (const damage_case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(start_with("killed", c.bytes));
        expect_back_or_aside(killed, c.back, c.what);
        if (HasFailure())
            break;
    }
}

TEST_F(SaveJournalDamage, AJournalOverFilesReplacedSinceIsSetAsideAndNotApplied)
{
    const std::string journal = killed_save();
    // The files put back from a copy made after a later save: another
    // receipt amount, position 2 changed, no position 3.
    app_end(999);
    put_files_back(dir.path(), dir.file("before"));
    app_open_files(999);
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
    ASSERT_TRUE(md_read(dd_abr));
    set_field_number(dd_abr, abr::re_netto, 150);
    ASSERT_TRUE(md_write(dd_abr));
    fill(dd_abrp, {{abrp::bel_kj, 2024}, {abrp::bel_nr, 1}, {abrp::pos, 2}});
    ASSERT_TRUE(md_read(dd_abrp));
    set_field_number(dd_abrp, abrp::brutto, 25);
    ASSERT_TRUE(md_write(dd_abrp));
    const std::vector<std::string> later = every_record();
    app_end(999);
    keep_files(dir.path(), dir.file("later"));
    app_open_files(999);

    ASSERT_NO_FATAL_FAILURE(start_with("later", journal));
    expect_back_or_aside(later, false, "a journal over a later copy");
    EXPECT_NE(waited()[0].find("gehört nicht zum Stand der Dateien"_cp850), std::string::npos) << waited()[0];
    EXPECT_NE(waited()[0].find("Bitte prüfen Sie Beleg <2024-1>"_cp850), std::string::npos) << waited()[0];
}

TEST_F(SaveJournalDamage, ARollBackThatLeavesTheReceiptUnlikeItsPositionsSaysSo)
{
    // The receipt's header was written without a journal entry: the roll-back
    // puts the positions back, and the count and sum then differ.
    const std::string journal = killed_save(false);
    app_end(999);
    keep_files(dir.path(), dir.file("killed"));
    app_open_files(999);
    ASSERT_NO_FATAL_FAILURE(start_with("killed", journal));
    const std::vector<std::string> said = waited();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Eine unterbrochene Speicherung (Beleg <2024-1>) wurde zurückgenommen.\r\n"
                            "Beleg <2024-1>: gespeichert sind 2 Positionen über 40,00, vorhanden sind 2 Positionen "
                            "über 30,00."_cp850,
                            0),
              0u)
        << said[0];
}

TEST_F(SaveJournalDamage, ARollBackThatLeavesTheBillingUnlikeItsReceiptsSaysSo)
{
    // The receipt in billing 2024/1 of household 1, whose sums are its own.
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
    ASSERT_TRUE(md_read(dd_abr));
    set_field_number(dd_abr, abr::qz4_nr, 1);
    set_field_number(dd_abr, abr::abr_kj, 2024);
    set_field_number(dd_abr, abr::nr, 1);
    ASSERT_TRUE(md_write(dd_abr));
    store(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::anz_bel, 1},
                      {abrrec::su_bel, 100}, {abrrec::su_offen, 100}});
    // A refund save killed after its changes: the receipt's aid refund
    // journaled and written, the billing's sums written without an entry.
    save_journal journal;
    ASSERT_EQ(journal.start({billing_owner(2024, 1), receipt_owner(2024, 1)}), 0);
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}});
    ASSERT_TRUE(md_read(dd_abr));
    const std::string receipt = stored_text(dd_abr);
    set_field_number(dd_abr, abr::bh_erst, 40);
    set_field_number(dd_abr, abr::su_diff, 60);
    ASSERT_TRUE(md_write(dd_abr));
    ASSERT_GE(journal.add_change({dd_abr, true, receipt, false, true, stored_text(dd_abr)}), 0);
    fill(dd_abrrec, {{abrrec::kj, 2024}, {abrrec::id, 1}});
    ASSERT_TRUE(md_read(dd_abrrec));
    set_field_number(dd_abrrec, abrrec::su_bh_erst, 40);
    set_field_number(dd_abrrec, abrrec::su_offen, 60);
    ASSERT_TRUE(md_write(dd_abrrec));
    const std::string path = journal.path();
    journal.leave();
    const std::string bytes = test_support::read_file_bytes(path);
    std::filesystem::remove(path);
    app_end(999);
    keep_files(dir.path(), dir.file("killed"));
    app_open_files(999);

    ASSERT_NO_FATAL_FAILURE(start_with("killed", bytes));
    const std::vector<std::string> said = waited();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "Eine unterbrochene Speicherung (Abrechnung <2024-1>, Beleg <2024-1>) wurde zurückgenommen.\r\n"
                       "Abrechnung <2024-1>: Erstattung Beihilfe gespeichert 40,00, aus den Belegen 0,00; offen "
                       "gespeichert 60,00, aus den Belegen 100,00.\r\nBitte prüfen Sie Abrechnung <2024-1>, Beleg "
                       "<2024-1> (Positionen, Anzahl und Summen) und speichern Sie nötigenfalls neu, oder sichern Sie "
                       "die Daten zurück."_cp850);
}

} // namespace
