// END: the before-end event, closing the data files, and how each mode
// ends.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/dictionary/dd_field_numbers.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "db/db_file_lookup.h"
#include "db/db_file_ops.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "tests/app/startup_fixture.h"

using namespace startup_test;

namespace {

int event_calls = 0;
double event_answer = 1.0;
// Mode the handler passes to a nested END; -1 means no nested call, since 0 is itself a mode.
int end_mode_inside_event = -1;

// Stands in for the program's before-end handler. It sets the answer before any nested END, and
// 0.0 refuses the end.
void before_end(int)
{
    ++event_calls;
    wolm::event_result = event_answer;
    if (end_mode_inside_event >= 0)
        qz4::app_end(end_mode_inside_event);
}

class AppEnd : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        const std::string data = dir.path() + "/";
        wolm::__db_set_file_path(1, 999, data.c_str(), wolm::temp_pool.pool_index);
        event_calls = 0;
        event_answer = 1.0;
        end_mode_inside_event = -1;
        wolm::event_handlers[wolm::event_before_end] = before_end;
        wolm::event_arguments[wolm::event_before_end] = 969;
        // Emptied so that a key popped after an END was put there by that END and not by an
        // earlier test.
        wolm::key_queue.main.count = wolm::key_queue.priority.count = 0;
    }
    void TearDown() override
    {
        // The handler table is global, so the entry must not outlive this test.
        wolm::event_handlers[wolm::event_before_end] = nullptr;
        wolm::event_arguments[wolm::event_before_end] = 0;
        StartupFixture::TearDown();
    }
    int open_count() const
    {
        int n = 0;
        for (int f = 1; f <= 31; ++f)
            n += wolm::db_file[f].open_state == 1 ? 1 : 0;
        return n;
    }
};

TEST_F(AppEnd, OpensAllFilesWithProgressDots)
{
    qz4::app_open_files(1);
    EXPECT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
    EXPECT_EQ(open_count(), 31);
    // One message per file plus a last empty one that clears the line: message i carries i + 1
    // dots, so messages[30] has 31.
    ASSERT_EQ(messages.size(), 32u);
    // \x94 is ö in code page 850. The literal is split after it because the following f would
    // otherwise be read as another hex digit.
    EXPECT_EQ(messages[0], std::make_pair(int(wolm::msg_progress), std::string("Dateien werden ge\x94" "ffnet.")));
    EXPECT_EQ(messages[30].second, "Dateien werden ge\x94" "ffnet" + std::string(31, '.'));
    EXPECT_EQ(messages[31], std::make_pair(int(wolm::msg_progress), std::string()));
}

TEST_F(AppEnd, FileThatCannotBeOpenedStopsTheOpeningWithItsMessage)
{
    write_file_bytes(path("abr.dbf"), std::string(40, 'x'));  // not a dBASE file of ABR's layout
    qz4::app_open_files(999);
    EXPECT_NE(wolm::status_pair.code, 0);
    // Opening stops at the first failure: the file before ABR stays open, and the one after it is
    // never tried.
    EXPECT_EQ(wolm::db_file[qz4::dd_scan].open_state, 1);
    EXPECT_EQ(wolm::db_file[qz4::dd_abr].open_state, 0);
    EXPECT_EQ(wolm::db_file[qz4::dd_bempf].open_state, 0);
    ASSERT_FALSE(messages.empty());
    const std::string& shown = messages.back().second;
    EXPECT_EQ(messages.back().first, wolm::msg_error);
    EXPECT_TRUE(shown.starts_with("Fehler bei Datei-OPEN " + dir.path() + "/ABR ")) << shown;
    EXPECT_NE(shown.find(std::to_string(wolm::status_pair.code) + " " + std::to_string(wolm::status_pair.sub_code)),
              std::string::npos)
        << shown;
}

TEST_F(AppEnd, CloseModesAskTheEventAndCloseEveryOpenFile)
{
    const struct {
        int mode;
        int events;
    } cases[] = {{0, 1}, {999, 0}, {3, 1}};
    // Each round reopens the files because the round before closed them. Mode 999 closes without
    // asking the event and without the closing message.
    for (const auto& c : cases) {
        qz4::app_open_files(999);
        ASSERT_EQ(open_count(), 31);
        event_calls = 0;
        messages.clear();
        EXPECT_EQ(qz4::app_end(c.mode), 1) << c.mode;
        EXPECT_EQ(event_calls, c.events) << c.mode;
        EXPECT_EQ(open_count(), 0) << c.mode;
        const bool told = !messages.empty() && messages[0].second == "Dateien werden geschlossen";
        EXPECT_EQ(told, c.events == 1) << c.mode;
    }
    // A second END finds nothing open and only asks again.
    event_calls = 0;
    EXPECT_EQ(qz4::app_end(0), 1);
    EXPECT_EQ(event_calls, 1);
}

TEST_F(AppEnd, RefusedEndClosesNothing)
{
    qz4::app_open_files(999);
    event_answer = 0.0;
    // A refused END returns 1 just as a completed one does, so the files still open and the queued
    // key are what show the refusal. Unrefused, mode 1 would end the test process here.
    EXPECT_EQ(qz4::app_end(1), 1);
    EXPECT_EQ(open_count(), 31);
    EXPECT_EQ(wolm::__key_pop(), wolm::key_request_refused);
}

TEST_F(AppEnd, EndInsideTheBeforeEndEventDoesNotAskAgain)
{
    qz4::app_open_files(999);
    // The handler calls END again while the outer END is still waiting for its answer. If that
    // inner call asked the event too, the handler would call itself without end. The guard must be
    // back at 0 afterwards, or a later END would not ask.
    end_mode_inside_event = 0;
    EXPECT_EQ(qz4::app_end(0), 1);
    EXPECT_EQ(event_calls, 1);
    EXPECT_EQ(open_count(), 0);
    EXPECT_EQ(qz4::end_guard, 0);
}

TEST_F(AppEnd, ModeOneEndsTheProcessWithExitCodeZero)
{
    qz4::app_open_files(999);
    // The exit happens in a child process, so the test program itself goes on.
    EXPECT_EXIT(qz4::app_end(1), ::testing::ExitedWithCode(0), "");
}

TEST_F(AppEnd, ModeFiveQuitsAndReturnsZero)
{
    qz4::app_open_files(999);
    EXPECT_EXIT(
        {
            const int result = qz4::app_end(5);
            std::exit(result == 0 && open_count() == 0 && event_calls == 1 ? 42 : 43);
        },
        ::testing::ExitedWithCode(42), "");
}

} // namespace
