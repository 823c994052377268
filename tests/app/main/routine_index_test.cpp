// The index of masks and routines (docs/mask_index.md, written from the
// sources by scripts/gen_mask_index) names exactly the routines the
// program registers: one registered in a shape the script does not read,
// or a number the script reads that the dispatcher refuses, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/main/app_main.h"
#include "app/start/startup_routines.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The routine numbers of the index's table of routines.
std::set<int> routines_in_index()
{
    std::ifstream in(fs::path(test_support::tests_dir()).parent_path() / "docs" / "mask_index.md");
    std::set<int> numbers;
    bool in_routines = false;
    const std::regex row(R"(^\| (\d+) \| )");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0)
            in_routines = line == "## Routines";
        std::smatch m;
        if (in_routines && std::regex_search(line, m, row))
            numbers.insert(std::stoi(m[1]));
    }
    return numbers;
}

TEST(RoutineIndex, NamesEveryRoutineTheProgramRegistersAndNoOther)
{
    const std::set<int> listed = routines_in_index();
    ASSERT_GT(listed.size(), 500u) << "docs/mask_index.md could not be read";

    qz4::app_clear_routines();
    qz4::startup_register_routines();
    qz4::app_register_frame_routines();
    std::set<int> registered;
    for (int n = qz4::routine_first; n <= qz4::routine_last; ++n)
        if (n != 856 && qz4::app_routine_registered(n))  // 856 runs 576's routine
            registered.insert(n);

    for (int n : registered)
        EXPECT_TRUE(listed.count(n)) << "routine " << n << " is registered but not in docs/mask_index.md";
    for (int n : listed)
        EXPECT_TRUE(registered.count(n)) << "routine " << n << " is in docs/mask_index.md but not registered";
}

} // namespace
