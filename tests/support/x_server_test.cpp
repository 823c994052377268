// A test's own X server is ended and waited for however SIGTERM meets it.
// A preloaded library hands the server the signal in the instant before it
// waits for clients, as a busy machine did now and then (a server that
// sleeps on in its wait must not keep the test's end waiting for the
// server's next timer, ten minutes on); or keeps the first signal from the
// server's handler, as when Xvfb served on after the end of a test.
#include <gtest/gtest.h>
#include <errno.h>
#include <sys/wait.h>

#include <string>

#include "tests/support/tools.h"
#include "tests/support/x_server.h"

namespace {

struct end_case {
    const char* name;
    const char* library;
};

class XServerEnd : public ::testing::TestWithParam<end_case> {};

TEST_P(XServerEnd, TheServerIsEndedAndReaped)
{
    ASSERT_TRUE(test_support::tool_installed("Xvfb"));
    const test_support::x_server server =
        test_support::start_x_server("640x480x24", {std::string("LD_PRELOAD=") + GetParam().library});
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    // Up and answering a client; after it the server goes back to its wait.
    ASSERT_TRUE(test_support::x_server_answers(server.display));
    test_support::end_x_server(server);
    // Ended and reaped: the test has no child left. (Its display number may
    // already be another test's server's.)
    errno = 0;
    EXPECT_EQ(::waitpid(server.pid, nullptr, WNOHANG), -1) << "the server is still there";
    EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(XServer, XServerEnd,
                         ::testing::Values(end_case{"HandedItsEndJustBeforeItWaits", TERM_BEFORE_WAIT_LIBRARY},
                                           end_case{"ThatLosesItsFirstEnd", TERM_LOST_ONCE_LIBRARY}),
                         [](const ::testing::TestParamInfo<end_case>& info) { return std::string(info.param.name); });

} // namespace
