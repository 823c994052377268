// Entry of every test program: selects Qt's offscreen platform before any
// window can exist, so GUI tests run with real widgets and no display.
//
// A test program that ends in the middle of its cases (code under test
// calling exit(), as the program's end routine does after a fatal message)
// would leave exit code 0 and pass unseen; such an end fails the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

pid_t test_process = 0;
bool cases_done = false;

void refuse_end_before_the_cases_are_done()
{
    // Children forked by a case (the program run apart, death tests) end as
    // they please; only the test program itself is held to this.
    if (getpid() != test_process || cases_done)
        return;
    std::fputs("\nThe test program ended in the middle of a case (exit() called by the code under test); "
               "the run counts as failed.\n",
               stderr);
    std::_Exit(1);
}

bool is_death_test_child(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strstr(argv[i], "internal_run_death_test") != nullptr)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen; a screen of its own that the test program chose before
    // (whole_program_on_screen) is kept.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::strncmp(platform, "offscreen:", 10) != 0)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!is_death_test_child(argc, argv)) {
        test_process = getpid();
        std::atexit(refuse_end_before_the_cases_are_done);
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    cases_done = true;
    return result;
}
