// Every mask of the main menu, and every mask those open, opened on a
// filled household and left without a change, writes nothing: through the
// program's real entry, offscreen, each mask is opened by its menu item (or
// as its opener opens it), left by Escape, and the bytes of every file in
// the data folder are compared with their copy taken on the start screen
// before the mask was opened. The only writes allowed are the bookkeeping
// listed in the table below, each with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "runtime/cp850_text.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/mask_walk.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/main/menu_household.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using mask_steps::trace;
using namespace menu_household;

// The ways out of a mask: Escape, and the close button of its window (a
// mask on the main window has none: Escape).
void escape() { push({key_escape}); }
void close_window()
{
    if (current_level > 0)
        plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
    else
        push({key_escape});
}

class MenuMasksWriteNothing : public mask_steps::MaskRun {
protected:
    // Each target opened from the start screen, left by Escape and the
    // data folder compared; the writes not in the table come back, a line
    // each.
    std::string unlisted_writes(const std::vector<mask_walk::target>& targets, void (*leave)() = escape)
    {
        script.push_back({mask_walk::on_start, [] { write_household(); }});
        for (const mask_walk::target& t : targets) {
            const int index = t.index;
            const int number = qz4::app_mask_number(index);
            script.push_back({mask_walk::on_start, [open = t.open] {
                                  before_open = copy_of_data_folder();
                                  open();
                              }});
            script.push_back({[index] { return mask_walk::mask_waits(index); }, leave});
            script.push_back(mask_walk::gone(index));
            script.push_back({mask_walk::on_start, [number] { compare_with_copy(number); }});
        }
        script.push_back(mask_steps::ending(mask_walk::on_start));
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");

        const std::string t = trace_text();
        EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
        EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
        for (const mask_walk::target& tg : targets) {
            const int number = qz4::app_mask_number(tg.index);
            EXPECT_NE(t.find("M" + std::to_string(number) + " compared\n"), std::string::npos)
                << "M" << number << "\n" << t;
        }
        // What a mask shows when it opens (a stored record, settings, a
        // claim's answers) is nothing typed: it is left without the save
        // question.
        EXPECT_EQ(t.find("ask:A C H T U N G"), std::string::npos) << t;
        return menu_household::unlisted_writes_in(t);
    }
};

TEST_F(MenuMasksWriteNothing, EveryMaskOfTheMenuOpenedAndLeftByEscapeChangesNoDataFile)
{
    // The masks the main menu's items open (the first 18 of the walk).
    std::vector<mask_walk::target> menu_targets = mask_walk::targets();
    menu_targets.resize(18);
    EXPECT_EQ(unlisted_writes(menu_targets), "") << trace_text();
}

TEST_F(MenuMasksWriteNothing, EveryMaskTheMenusMasksOpenLeftByEscapeChangesNoDataFile)
{
    // The masks those open in turn, as their openers open them.
    std::vector<mask_walk::target> opened = mask_walk::targets();
    opened.erase(opened.begin(), opened.begin() + 18);
    EXPECT_EQ(unlisted_writes(opened), "") << trace_text();
}

TEST_F(MenuMasksWriteNothing, EveryMaskLeftByItsWindowsCloseButtonChangesNoDataFile)
{
    EXPECT_EQ(unlisted_writes(mask_walk::targets(), close_window), "") << trace_text();
}

} // namespace
