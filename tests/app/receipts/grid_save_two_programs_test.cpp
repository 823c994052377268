// Two programs save the position grid of the same receipt: each is a child
// process on this test's data folder with rows of its own. Started at the
// same moment, round after round, one save is whole and the other is
// refused with its message, never a mixture of both; one that saves while
// the other is in the middle of its save is told that the receipt is being
// edited elsewhere; one whose rows were loaded before the other's save is
// asked whether to load the stored receipt, and nothing of its own is
// written.
#include "tests/app/receipts/grid_save_processes.h"

#include "app/save/save_journal.h"

namespace {

using namespace grid_processes;

class GridSaveTwoPrograms : public GridSaveProcesses {
protected:
    void SetUp() override
    {
        GridSaveProcesses::SetUp();
        ::signal(SIGPIPE, SIG_IGN);
        first.make(dir.file("first"));
        second.make(dir.file("second"));
        ASSERT_NO_FATAL_FAILURE(store_receipt(old_rows));
        app_end(999);
        keep_folder();
    }

    // Both children started and ready, the receipt loaded.
    void start_both(const std::string& first_mode, int second_lock_wait_ms = 5000)
    {
        first_pid = start_child(dir.file("first"), first_rows, first_mode);
        second_pid = start_child(dir.file("second"), second_rows, "r", second_lock_wait_ms);
        first.open_as_parent();
        second.open_as_parent();
        EXPECT_EQ(first.next(), 'r');
        EXPECT_EQ(second.next(), 'r');
    }
    void end_both()
    {
        end_of(first_pid);
        end_of(second_pid);
        first.close();
        second.close();
    }
    // The receipt as the next start finds it.
    stored_receipt stored_after_start()
    {
        app_open_files(999);
        EXPECT_EQ(wolm::status_pair.code, 0);
        const stored_receipt s = stored();
        EXPECT_TRUE(save_journal_files().empty());
        app_end(999);
        return s;
    }

    const row_set old_rows{20, 100, "ALT"}, first_rows{150, 200, "EINS"}, second_rows{100, 300, "ZWEI"};
    app_test::step_channel first, second;
    int first_pid = 0, second_pid = 0;
};

TEST_F(GridSaveTwoPrograms, AtTheSameMomentOneSaveIsWholeAndTheOtherRefused)
{
    for (int round = 0; round < 12 && !HasFailure(); ++round) {
        const std::string when = "round " + std::to_string(round);
        // Every round from the old receipt, so the save made first changes
        // what the other one loaded.
        restore_folder();
        start_both("r");
        // Both let go at once, the first or the second one a moment ahead.
        (round % 2 == 0 ? first : second).proceed();
        (round % 2 == 0 ? second : first).proceed();
        const char a = first.next(), b = second.next();
        end_both();
        EXPECT_TRUE((a == 'S') != (b == 'S')) << when << ": " << a << " " << b;
        EXPECT_TRUE(a == 'S' || a == 'L' || a == 'Q') << when << ": " << a;
        EXPECT_TRUE(b == 'S' || b == 'L' || b == 'Q') << when << ": " << b;
        const stored_receipt s = stored_after_start();
        expect_whole(s, {a == 'S' ? first_rows : second_rows}, when);
    }
}

TEST_F(GridSaveTwoPrograms, DuringAnotherSaveTheReceiptIsEditedElsewhereAndNothingIsWritten)
{
    // The first holds still in the middle of its save (the second's lock
    // wait made short, the first waits all the same).
    start_both("rs", 50);
    first.proceed();
    int steps = 0;
    while (steps < 100 && first.next() == 's') {
        ++steps;
        if (steps < 100)
            first.proceed();
    }
    second.proceed();
    EXPECT_EQ(second.next(), 'L');
    first.proceed();
    char c = 0;
    while ((c = first.next()) == 's')
        first.proceed();
    EXPECT_EQ(c, 'S');
    end_both();
    const stored_receipt s = stored_after_start();
    EXPECT_EQ(s.positions, positions_of(first_rows));
    expect_whole(s, {first_rows}, "after both");
}

TEST_F(GridSaveTwoPrograms, ACopyLoadedBeforeAnotherSaveAsksAndLoadsTheStoredOne)
{
    start_both("r");
    first.proceed();
    EXPECT_EQ(first.next(), 'S');
    second.proceed();
    EXPECT_EQ(second.next(), 'Q');  // asked, and the grid shows the first one's rows
    end_both();
    const stored_receipt s = stored_after_start();
    EXPECT_EQ(s.positions, positions_of(first_rows));
    expect_whole(s, {first_rows}, "after both");
}

} // namespace
