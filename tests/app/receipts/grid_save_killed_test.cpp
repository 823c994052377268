// The position grid's save killed: a child process saves 150 rows over a
// receipt of 120 positions and is killed at one step of its save after
// another (each change of a record, before and after it, the journal's
// start and its removal); after every kill the next start leaves the
// receipt whole, the old one, with its count and sum those of its
// positions, says that it rolled the save back, and leaves no journal
// (the engine's own repair of a file killed while it changed it is agreed
// to first). A roll-back killed in its turn is finished by the start after
// it.
#include "tests/app/receipts/grid_save_processes.h"

#include <algorithm>

#include "app/save/save_journal.h"
#include "runtime/cp850_text.h"

namespace {

using namespace grid_processes;
using namespace wolm::literals;

class GridSaveKilled : public GridSaveProcesses {
protected:
    void SetUp() override
    {
        GridSaveProcesses::SetUp();
        ::signal(SIGPIPE, SIG_IGN);
        channel.make(dir.file("channel"));
        // The engine's question whether to rebuild a file a killed program
        // was changing: the user agrees.
        wolm::isam_set_ask_hook([](const char*, const char*) { return static_cast<int>('J'); });
    }
    void TearDown() override
    {
        wolm::isam_set_ask_hook(nullptr);
        GridSaveProcesses::TearDown();
    }

    // A child saving the new rows (or, with mode "o", only opening the
    // files), let go step by step; killed when it reports step `kill_at`
    // (0: never). The steps it reported, and its last report.
    int run(const row_set& rows, int kill_at, char* last, const char* mode = "s")
    {
        const int pid = start_child(dir.file("channel"), rows, mode);
        channel.open_as_parent();
        int seen = 0;
        char c = 0;
        while ((c = channel.next()) == 's') {
            if (++seen == kill_at) {
                ::kill(pid, SIGKILL);
                break;
            }
            channel.proceed();
        }
        *last = c;
        end_of(pid);
        channel.close();
        return seen;
    }

    bool rolled_back_said() const
    {
        const std::string said =
            "Eine unterbrochene Speicherung (Beleg <2024-7>) wurde zurückgenommen."_cp850;
        const std::vector<std::string> texts = waited();
        return std::find(texts.begin(), texts.end(), said) != texts.end();
    }

    // The receipt with these positions stored and kept for the rounds.
    void prepare(const row_set& old_rows)
    {
        ASSERT_NO_FATAL_FAILURE(store_receipt(old_rows));
        app_end(999);
        keep_folder();
    }
    // The next start finds the old receipt, whole, says that it rolled the
    // save back, and leaves no journal.
    void expect_rolled_back(const row_set& old_rows, const std::string& when)
    {
        forget_messages();
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0) << when;
        const stored_receipt s = stored();
        expect_whole(s, {old_rows}, when);
        EXPECT_EQ(s.positions, positions_of(old_rows)) << when << ": the unfinished save is rolled back";
        EXPECT_TRUE(rolled_back_said()) << when;
        EXPECT_TRUE(save_journal_files().empty()) << when;
        app_end(999);
    }

    app_test::step_channel channel;
};

TEST_F(GridSaveKilled, EveryKillLeavesTheOldReceiptWholeAndTheStartSaysSo)
{
    const row_set old_rows{120, 100, "ALT"}, new_rows{150, 200, "NEU"};
    ASSERT_NO_FATAL_FAILURE(prepare(old_rows));

    // One save to its end: how many steps it takes, and what it leaves.
    char last = 0;
    const int steps = run(new_rows, 0, &last);
    EXPECT_EQ(last, 'S');
    ASSERT_GT(steps, 2 * (old_rows.count + new_rows.count));
    app_open_files(999);
    const stored_receipt s = stored();
    EXPECT_EQ(s.positions, positions_of(new_rows));
    expect_whole(s, {new_rows}, "the whole save");
    app_end(999);

    // Killed at the first steps, at the last ones and at every 27th step
    // in between: in the old positions' deletion, the new ones' writing,
    // the receipt's rewrite and the journal's removal. (Every step of a
    // smaller save is cut by the power-loss tests; each kill here runs a
    // save of hundreds of synced steps up to its point.)
    std::vector<int> points = {1, 2, 3, 4, steps - 3, steps - 2, steps - 1, steps};
    for (int k = 5; k < steps - 3; k += 27)
        points.push_back(k);
    for (int k : points) {
        const std::string when = "killed at step " + std::to_string(k) + " of " + std::to_string(steps);
        restore_folder();
        ASSERT_EQ(run(new_rows, k, &last), k) << when;
        expect_rolled_back(old_rows, when);
        if (HasFailure())
            break;
    }
}

TEST_F(GridSaveKilled, ARollBackKilledIsFinishedByTheNextStart)
{
    const row_set old_rows{40, 100, "ALT"}, new_rows{60, 200, "NEU"};
    ASSERT_NO_FATAL_FAILURE(prepare(old_rows));
    char last = 0;
    // Killed among the new positions' writes; the roll-back of the next
    // start killed after its first, a middle and its last record.
    const int save_step = 2 * old_rows.count + new_rows.count;
    restore_folder();
    ASSERT_EQ(run(new_rows, save_step, &last), save_step);
    const int restores = run(new_rows, 0, &last, "o");
    EXPECT_EQ(last, 'O');
    ASSERT_GT(restores, old_rows.count);
    for (int k : {1, restores / 2, restores}) {
        const std::string when = "roll-back killed at step " + std::to_string(k) + " of " + std::to_string(restores);
        restore_folder();
        ASSERT_EQ(run(new_rows, save_step, &last), save_step) << when;
        ASSERT_EQ(run(new_rows, k, &last, "o"), k) << when;
        expect_rolled_back(old_rows, when);
    }
}

} // namespace
