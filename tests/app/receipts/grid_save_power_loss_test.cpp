// The position grid's save under a power loss at each of its steps (every
// write, cut, name change and sync of the data folder), with the unsynced
// writes dropped or written out of order with the last one torn: the next
// start leaves the receipt whole, the old one or the new one, with its
// count and sum those of its positions; it says it rolled a save back only
// when the old receipt stands, and a save that had ended stays saved.
#include "tests/app/receipts/grid_save_processes.h"

#include <algorithm>

#include "app/save/save_journal.h"
#include "runtime/cp850_text.h"
#include "tests/app/power_cuts.h"

namespace {

using namespace grid_processes;
using namespace wolm::literals;

class GridSavePowerLoss : public GridSaveProcesses {
protected:
    // The grid's save of the rows, in this process, as the grid makes it.
    void save(const row_set& rows)
    {
        ASSERT_NO_FATAL_FAILURE(load_into_grid(rows));
        forget_messages();
        app_dispatch(935);
        EXPECT_EQ(POS_FEHLER, 0) << (waited().empty() ? "" : waited().front());
        POS_AKTIV = 0;
    }

    // Every cut of the save of new_rows over old_rows; the cuts made.
    int every_cut(const row_set& old_rows, const row_set& new_rows)
    {
        store_receipt(old_rows);
        const int steps = power_cuts::recorded(dir.path(), [&] { save(new_rows); });
        return power_cuts::every_cut(steps, [&](const power_cuts::cut& c) {
            forget_messages();
            app_open_files(999);
            ASSERT_EQ(wolm::status_pair.code, 0) << c.when();
            const stored_receipt s = stored();
            expect_whole(s, {old_rows, new_rows}, c.when());
            const bool old = s.positions == positions_of(old_rows);
            power_cuts::expect_said_truly(waited(), old, c);
            if (c.after_save()) {
                EXPECT_EQ(s.positions, positions_of(new_rows)) << c.when() << ": the save had ended";
            }
            EXPECT_EQ(power_cuts::journals_left(), "") << c.when();
        });
    }
};

TEST_F(GridSavePowerLoss, MorePositions)
{
    const int cuts = every_cut({2, 100, "ALT"}, {3, 200, "NEU"});
    RecordProperty("cuts", cuts);
    EXPECT_GT(cuts, 40);
}

TEST_F(GridSavePowerLoss, FewerPositions)
{
    const int cuts = every_cut({3, 100, "ALT"}, {2, 200, "NEU"});
    RecordProperty("cuts", cuts);
    EXPECT_GT(cuts, 40);
}

} // namespace
