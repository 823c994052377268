// Damaged sets, made deterministically from one sound set: bytes flipped,
// files cut short, whole pages zeroed, in the index, the data file and the
// definition file. Each is opened shared or for single use and driven
// through every key both ways, an insert and a delete. No case may crash
// or hang, and no walk along a key may hand out more entries than the file
// could hold; what the engine makes of the damage is its status. The same
// cases run in the sanitizer build, where any read or write outside a
// buffer ends the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <string>

#include "db/isam_state.h"
#include "tests/db/isam_set_exercise.h"
#include "tests/support/temp_dir.h"
#include "tests/support/watchdog.h"

using namespace isam_test;

namespace {

constexpr int fno = 46;
constexpr int cases = 2400;

enum mutation { flip, cut, zero_page, mutation_kinds };

// One damaged copy of the sound set.
set_bytes mutate(const set_bytes& sound, std::mt19937& gen, std::string* what)
{
    set_bytes m = sound;
    // Mostly the index, where the structure is; the data file and the
    // definition file less often.
    const unsigned pick = gen() % 10;
    std::string* file = pick < 7 ? &m.index : pick < 9 ? &m.data : &m.definition;
    const char* file_name = pick < 7 ? "index" : pick < 9 ? "data" : "definition";
    const auto kind = static_cast<mutation>(gen() % mutation_kinds);
    if (file->empty())
        return m;
    switch (kind) {
    case flip: {
        const unsigned flips = 1 + gen() % 4;
        for (unsigned k = 0; k < flips; ++k) {
            const std::size_t at = gen() % file->size();
            (*file)[at] = static_cast<char>((*file)[at] ^ static_cast<char>(1 + gen() % 255));
        }
        *what = std::string(file_name) + ": " + std::to_string(flips) + " bytes flipped";
        break;
    }
    case cut: {
        const std::size_t to = gen() % file->size();
        file->resize(to);
        *what = std::string(file_name) + ": cut to " + std::to_string(to) + " bytes";
        break;
    }
    default: {
        const std::size_t pages = (file->size() + exercise_page - 1) / exercise_page;
        const std::size_t p = gen() % pages;
        const std::size_t end = std::min(file->size(), (p + 1) * exercise_page);
        std::fill(file->begin() + static_cast<std::ptrdiff_t>(p * exercise_page),
                  file->begin() + static_cast<std::ptrdiff_t>(end), '\0');
        *what = std::string(file_name) + ": page " + std::to_string(p + 1) + " zeroed";
        break;
    }
    }
    return m;
}

TEST(isam_mutation, damaged_sets_end_every_command_with_a_status)
{
    test_support::TempDir dir;
    const std::string name = dir.file("MUT");
    const std::string base = dir.file("mut");
    make_exercise_set(fno, name, 240);
    const set_bytes sound = read_set(base);
    ASSERT_FALSE(sound.index.empty());
    // The sound set itself: opened, walked, changed.
    write_set(base, sound);
    exercise_result r = exercise_set(fno, name, 1, false, 10000);
    ASSERT_TRUE(r.opened);
    ASSERT_FALSE(r.endless);
    ASSERT_TRUE(r.wrong.empty()) << r.wrong.front();

    std::mt19937 gen(20261215);
    int opened = 0;
    for (int c = 0; c < cases; ++c) {
        std::string what;
        const set_bytes damaged = mutate(sound, gen, &what);
        write_set(base, damaged);
        // A walk can hand out at most every entry of every page of the file,
        // or of the sound file when the damage was repaired.
        const std::size_t pages = std::max(damaged.index.size(), sound.index.size()) / exercise_page + 1;
        const std::size_t most = pages * 56;
        const int sharing = c % 2;
        const bool repair = c % 7 == 0;
        test_support::arm_watchdog();  // a case that hangs ends the test program
        r = exercise_set(fno, name, sharing, repair, most, damaged.data == sound.data &&
                                                            damaged.definition == sound.definition);
        test_support::disarm_watchdog();
        EXPECT_FALSE(r.endless) << "case " << c << " (" << what << "): a walk went round in circles";
        for (const std::string& w : r.wrong)
            ADD_FAILURE() << "case " << c << " (" << what << ", sharing " << sharing << "): " << w;
        opened += r.opened;
        ASSERT_EQ('\0', wolm::isam_files[fno].name[0]) << "case " << c << ": the set was closed";
    }
    EXPECT_GT(opened, cases / 4) << "most damage must be met by commands, not only by the open";
}

} // namespace
