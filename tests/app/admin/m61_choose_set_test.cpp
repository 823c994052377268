// The choice of the set to restore in a folder that records no backup (a
// new computer), on real windows offscreen: the window is wide enough for
// its title where the screen has room, every column is as wide as its
// widest cell (no date or folder cut), and a folder longer than the screen
// is reached by scrolling the list sideways. The choice leaves no column
// widths behind for the next list.
#include "tests/app/admin/backup_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "app/admin/m61_restore.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "mask/lst_array_draw.h"
#include "mask/lst_array_layout.h"
#include "mask/lst_array_list.h"
#include "mask/lst_array_state.h"
#include "mask/lst_globals.h"
#include "mask/lst_paint.h"
#include "plat/path.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "tests/support/offscreen_screen.h"
#include "win/win_level.h"

namespace {

// A screen with room for a backup folder's path in the temporary folder
// (on one of 800 x 600 the readable cells hold about 60 characters, less
// than that path, and the list scrolls as for the deep folder below).
const bool on_a_large_screen = test_support::whole_program_on_screen("1280x1024");

namespace fs = std::filesystem;
using namespace wolm::literals;

const std::string title = "Keine Sicherung verzeichnet: Sicherung für die Rücksicherung wählen"_cp850;

// What the list showed when it waited for its first key.
struct seen_list {
    std::string title;          // the window's title
    int window_cols = 0;        // its visible columns
    int room = 0;               // the most a list window takes on this screen
    std::vector<std::string> rows;
    std::vector<int> widths, widest;  // per column, from 1
    int total = 0;
    int scrolled_to = -1;       // the columns scrolled out when Right went no further
};

seen_list seen;

// The keys of the list: on the first, what it shows is noted; then Right
// until the list goes no further sideways, then ESC.
int list_key()
{
    const wolm::array_list_state* s = wolm::lst_array_active;
    if (!s)
        return app_test::scripted_key();
    if (seen.window_cols == 0) {
        seen.title = plat::window_title(wolm::levels[s->own_level].window);
        seen.window_cols = wolm::lst_array_window_width(*s);
        seen.room = wolm::lst_array_window_room();
        for (int i = 1; i <= s->count; ++i)
            seen.rows.emplace_back(wolm::lst_text(s->rows[i]));
        seen.widths = s->layout.width;
        seen.widest = wolm::lst_widest_cells(s->layout, s->header, s->rows, s->count, wolm::lst_measure);
        seen.total = s->total_width;
    }
    if (s->h_offset != seen.scrolled_to) {
        seen.scrolled_to = s->h_offset;
        return wolm::key_right;
    }
    return wolm::key_escape;
}

class ChooseSet : public backup_test::BackupFiles {
protected:
    // A set of the date in the backup folder (one CSV file in it).
    static void put_set(const std::string& date)
    {
        const std::string folder = plat::native_path(qz4::text_of(qz4::backup_dir) + date);
        fs::create_directories(folder);
        std::ofstream(folder + "/abr.csv") << "BEL_KJ\r\n";
    }

    // Runs the choice, the list played by list_key.
    static seen_list choose()
    {
        seen = seen_list{};
        wolm::mask_hooks.read_key = list_key;
        EXPECT_EQ(qz4::m61_choose_set_folder(), "");
        EXPECT_EQ(wolm::lst_text(&wolm::list_column_widths), "") << "the widths are the choice's own";
        return seen;
    }
};

// Every column at least as wide as its widest cell (the title row too).
void expect_columns_whole(const seen_list& seen)
{
    ASSERT_EQ(seen.widths.size(), 3u);
    for (std::size_t c = 1; c < seen.widths.size(); ++c)
        EXPECT_GE(seen.widths[c], seen.widest[c]) << "column " << c;
}

TEST_F(ChooseSet, TheWindowShowsItsTitleAndEveryDateAndFolderWhole)
{
    const std::string folder = plat::shown_path(qz4::text_of(qz4::backup_dir));
    const int title_cells = wolm::lst_cell_cells(title, wolm::lst_measure);
    const struct {
        const char* what;
        std::vector<std::string> sets;
        std::vector<std::string> rows;
    } cases[] = {
        // A new computer: no set in the backup folder, only the other folder.
        {"no set", {}, {"Anderer Ordner ...;"}},
        {"two sets, newest first",
         {"20250301", "20250303"},
         {"03.03.2025;" + folder + "20250303", "01.03.2025;" + folder + "20250301", "Anderer Ordner ...;"}},
    };
    for (const auto& c : cases) {
        for (const std::string& date : c.sets)
            put_set(date);
        fs::create_directories(plat::native_path(qz4::text_of(qz4::backup_dir) + "20250302"));  // no CSV: no set
        const seen_list seen = choose();
        EXPECT_EQ(seen.title, title) << c.what;
        EXPECT_EQ(seen.rows, c.rows) << c.what;
        expect_columns_whole(seen);
        // The title with the title bar's buttons, where the screen has room.
        EXPECT_GE(seen.window_cols, std::min(title_cells + 10, seen.room)) << c.what << ": title " << title_cells;
        EXPECT_EQ(seen.total, seen.window_cols) << c.what << ": nothing to scroll to";
    }
}

// A working folder whose backup folder's path is longer than the screen.
class ChooseSetDeep : public ChooseSet {
protected:
    std::string folder() const override { return dir.file(std::string(90, 'a') + "/" + std::string(90, 'b')); }
    void SetUp() override
    {
        fs::create_directories(folder());
        ChooseSet::SetUp();
    }
};

TEST_F(ChooseSetDeep, AFolderLongerThanTheScreenIsReachedSideways)
{
    put_set("20250303");
    const seen_list seen = choose();
    expect_columns_whole(seen);
    EXPECT_GT(seen.total, seen.room) << "the folder is longer than the screen";
    EXPECT_EQ(seen.window_cols, seen.room);
    // Right went as far as the folder's end: the last cells are in sight.
    EXPECT_EQ(seen.scrolled_to + seen.window_cols, seen.total);
}

} // namespace
