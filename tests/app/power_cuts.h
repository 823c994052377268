#pragma once
// A save under the simulated power loss (plat/power_cut.h): the save is
// run once with its file changes recorded, in this process, over the data
// files as the fixture opened them; then, for every step of it and for
// each kind of loss (the unsynced writes dropped; written out of order
// with the last one torn; or the unsynced changes of names lost and the
// writes kept, the last one torn), the data folder is set to what the disk held had
// the power gone just before that step, and the next start runs on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/save/save_journal.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "db/isam_hooks.h"
#include "plat/power_cut.h"
#include "runtime/cp850_text.h"
#include "runtime/status_pair.h"

namespace power_cuts {

struct cut {
    int step = 0;
    int steps = 0;
    plat::test::power_loss how = plat::test::power_loss::dropped;
    bool after_save() const { return step == steps; }
    std::string when() const
    {
        const char* kind = how == plat::test::power_loss::dropped ? "unsynced writes dropped"
                           : how == plat::test::power_loss::torn  ? "names kept, last write torn"
                                                                  : "names lost, last write torn";
        return std::string(kind) +
               ", power lost before step " + std::to_string(step) + " of " + std::to_string(steps);
    }
};

// The journals a start left in the folder ("" when none), but for a
// temporary one left empty: the power went before its first bytes were
// written, and it holds nothing to roll back.
inline std::string journals_left()
{
    std::string left;
    for (const std::string& path : qz4::save_journal_files())
        if (!qz4::save_journal_temporary(path) || std::filesystem::file_size(path) > 0)
            left += path + " ";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(qz4::save_journal_folder(), ec))
        if (e.path().extension() == ".bad")
            left += e.path().string() + " ";
    return left;
}

// The engine's report of a rebuild that found a record twice (the old
// copy whose deletion the power loss took back beside the new one) and
// kept one of them: true, and what the journal puts back afterwards.
inline bool rebuild_report(const std::string& text)
{
    using namespace wolm::literals;
    return text.rfind("Doppelter Primärkey in Datei: "_cp850, 0) == 0;
}

// Every record of the files, as stored, in key order.
inline std::vector<std::string> records_of(std::initializer_list<int> files)
{
    std::vector<std::string> out;
    for (int file : files) {
        qz4::app_init_record(file);
        for (bool ok = qz4::md_start(file); ok; ok = qz4::md_next(file))
            out.push_back(std::to_string(file) + ":" + qz4::md_record_text(file));
    }
    return out;
}

// What a start said after a power loss is true: that it rolled a save
// back only where the old records stand (old), else nothing but the
// engine's report of a rebuild.
inline void expect_said_truly(const std::vector<std::string>& said, bool old, const cut& c)
{
    using namespace wolm::literals;
    const std::string rolled_back = ") wurde zurückgenommen."_cp850;
    for (const std::string& text : said) {
        const bool roll_back = text.rfind("Eine unterbrochene Speicherung (", 0) == 0 &&
                               text.size() > rolled_back.size() &&
                               text.compare(text.size() - rolled_back.size(), rolled_back.size(), rolled_back) == 0;
        EXPECT_TRUE((roll_back && old) || rebuild_report(text)) << c.when() << ": " << text;
    }
}

// The start after cut c: every record of the files is as before the save
// or as after it, what it said is true, a save that had ended stays, and
// no journal is left. `said` gives the messages the start waited with.
inline void expect_old_or_new(std::initializer_list<int> files, const std::vector<std::string>& before,
                              const std::vector<std::string>& after,
                              const std::function<std::vector<std::string>()>& said, const cut& c)
{
    qz4::app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0) << c.when();
    const std::vector<std::string> now = records_of(files);
    EXPECT_TRUE(now == before || now == after) << c.when();
    expect_said_truly(said(), now == before, c);
    if (c.after_save()) {
        EXPECT_EQ(now, after) << c.when() << ": the save had ended";
    }
    EXPECT_EQ(journals_left(), "") << c.when();
}

// The save run with the folder's file changes recorded, the files opened
// again first so that nothing of the fixture is left unwritten, and closed
// after it (the program's end); its steps.
inline int recorded(const std::string& folder, const std::function<void()>& save)
{
    qz4::app_end(999);
    qz4::app_open_files(999);
    plat::test::power_record(folder);
    save();
    qz4::app_end(999);
    plat::test::power_record_end();
    return plat::test::power_steps();
}

// For every step (and after the last) and each kind of loss: the folder
// as the disk held it, and `start` (the start, and the checks of what it
// left and said), with the engine's question whether to rebuild a file
// that was being changed answered yes. Stops at the first cut that failed.
// The cuts made.
inline int every_cut(int steps, const std::function<void(const cut&)>& start)
{
    wolm::isam_set_ask_hook([](const char*, const char*) { return static_cast<int>('J'); });
    int made = 0;
    for (int step = 0; step <= steps && !::testing::Test::HasFailure(); ++step)
        for (plat::test::power_loss how :
             {plat::test::power_loss::dropped, plat::test::power_loss::torn, plat::test::power_loss::names_lost}) {
            const cut c{step, steps, how};
            EXPECT_EQ(plat::test::power_lost_before(step, how), 0) << c.when();
            start(c);
            qz4::app_end(999);
            ++made;
            if (::testing::Test::HasFailure())
                break;
        }
    wolm::isam_set_ask_hook(nullptr);
    plat::test::power_syncs_made();
    return made;
}

} // namespace power_cuts
