// The fatal out-of-memory stop and the allocating functions that lead to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "runtime/msg_sink.h"
#include "runtime/sys_fatal.h"

namespace wolm {
namespace {

// Death tests match the child's stderr, so writing each hook's call there makes the order of beep,
// message and end routine checkable.
void beep_to_stderr()
{
    std::fputs("<beep>", stderr);
}

void sink_to_stderr(int kind, const char* text)
{
    std::fprintf(stderr, "<%d:%s>", kind, text);
}

int app_end_to_stderr(int mode)
{
    std::fprintf(stderr, "<app_end %d>", mode);
    return 1;  // an end routine that returns: the stop must still end the process
}

// Runs inside the child process of EXPECT_EXIT, so the hooks set here never reach the other tests.
// A null end routine stands for the time before one is installed.
void run_out_of_memory(bool with_app_end)
{
    msg_set_beep(beep_to_stderr);
    msg_set_sink(sink_to_stderr);
    sys_set_app_end(with_app_end ? app_end_to_stderr : nullptr);
    __sys_out_of_memory();
}

TEST(SysFatal, OutOfMemoryBeepsShowsTheErrorAndEndsThroughAppEnd)
{
    // The expected text is a regular expression: the dot in "gen.gend" accepts any one character
    // in that place, and the parentheses are escaped to be taken literally.
    EXPECT_EXIT(run_out_of_memory(true), ::testing::ExitedWithCode(1),
                "<beep><9:Nicht gen.gend Hauptspeicher \\(RAM\\) vorhanden. Programm wird abgebrochen.><app_end 1>");
}

TEST(SysFatal, OutOfMemoryDuringStartUpEndsWithExitCodeOne)
{
    EXPECT_EXIT(run_out_of_memory(false), ::testing::ExitedWithCode(1), "Hauptspeicher");
}

void end_fatally(bool with_app_end)
{
    sys_set_app_end(with_app_end ? app_end_to_stderr : nullptr);
    sys_end_fatally();
}

TEST(SysFatal, AFatalEndGoesThroughAppEndAndEndsWithExitCodeOne)
{
    // Also when the end routine returns, and before one is installed.
    EXPECT_EXIT(end_fatally(true), ::testing::ExitedWithCode(1), "<app_end 1>");
    // An empty pattern matches whatever was printed, so only the exit code counts here.
    EXPECT_EXIT(end_fatally(false), ::testing::ExitedWithCode(1), "");
}

// Half the range of size_t is more than an allocation can get. If the call came back, the body
// would return and EXPECT_EXIT would report that as a failure.
void allocate_too_much()
{
    msg_set_sink(sink_to_stderr);
    void* block = __sys_xmalloc(std::numeric_limits<std::size_t>::max() / 2);
    std::fprintf(stderr, "returned %p", block);
}

// The small block is obtained first, so that the failure happens while resizing a live block.
void reallocate_too_much()
{
    msg_set_sink(sink_to_stderr);
    void* block = __sys_xmalloc(16);
    block = sys_xrealloc(block, std::numeric_limits<std::size_t>::max() / 2);
    std::fprintf(stderr, "returned %p", block);
}

TEST(SysFatal, FailedAllocationsNeverReturn)
{
    EXPECT_EXIT(allocate_too_much(), ::testing::ExitedWithCode(1), "Hauptspeicher");
    EXPECT_EXIT(reallocate_too_much(), ::testing::ExitedWithCode(1), "Hauptspeicher");
}

TEST(SysFatal, AllocationsThatSucceedAreUsable)
{
    char* block = static_cast<char*>(__sys_xmalloc(0));  // a zero size still gives a block
    ASSERT_NE(block, nullptr);
    block = static_cast<char*>(sys_xrealloc(block, 4096));
    block[4095] = 'x';
    // Index 4095 is the last byte of the resized block.
    EXPECT_EQ(block[4095], 'x');
    std::free(block);
}

} // namespace
} // namespace wolm
