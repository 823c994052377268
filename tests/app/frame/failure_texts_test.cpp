// The reason a failed output gives after "2.Ausgabefehler": the system's
// text of the write's error number (German), the channel's own meaning for
// a channel code, nothing for a code without one.
#include "app/frame/failure_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/cp850_text.h"
#include "runtime/status_pair.h"

namespace {

using namespace wolm::literals;

TEST(FailureTexts, AFailedOutputSaysWhy)
{
    struct output_case {
        int code;
        std::string shown;
    };
    const output_case cases[] = {
        {28, "2.Ausgabefehler: Auf dem Gerät ist kein Speicherplatz mehr verfügbar"_cp850},
        {5, "2.Ausgabefehler: Eingabe-/Ausgabefehler"},
        {2003, "2.Ausgabefehler: Kanal nicht geöffnet"_cp850},
        {0, "2.Ausgabefehler"},
        {1071, "2.Ausgabefehler"},
    };
    for (const output_case& c : cases) {
        wolm::status_set(c.code, 0);
        EXPECT_EQ(qz4::output_failure_text(), c.shown) << c.code;
    }
    wolm::status_set(0, 0);
}

} // namespace
