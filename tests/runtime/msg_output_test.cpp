/*
 * Checks what the user gets to see and hear from the message calls, and which keys they consume.
 * Replaced hooks for status text, dialog and beep write into one list, so the tests compare the
 * exact sequence. Calls that wait read the runtime's key queue, so a test must queue a RETURN (13)
 * for each wait on the message line before it makes the call. The box setting and the installed
 * hooks decide whether a waiting message goes to the dialog, to the message line or nowhere.
 */
#include "runtime/cp850_text.h"
#include "runtime/msg_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/con_screen.h"
#include "runtime/key_queue.h"
#include "runtime/msg_error_box.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"

namespace {

using namespace wolm::literals;

using namespace wolm;

// What the user saw, in order: status texts as "S:text", dialogs as "B:text",
// beeps as "beep".
std::vector<std::string> seen;

int record_status(const char* text, int length)
{
    // Uses the length passed in rather than looking for a terminating zero, so a wrong length
    // would show up in the comparison.
    seen.push_back("S:" + std::string(text, static_cast<size_t>(length)));
    return 1;
}

int record_box(const char* text)
{
    seen.push_back("B:" + std::string(text));
    return 1;
}

void record_beep()
{
    seen.push_back("beep");
}

class MsgOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen.clear();
        msg_hooks = msg_hook_table{};
        msg_hooks.status_text = record_status;
        // Zero sends waiting messages to the message line; tests of the dialog switch it on, and
        // TearDown leaves it at 1.
        msg_box_setting = 0;
        msg_shown = 0;
        previous_beep_ = msg_set_beep(record_beep);
        // Setting the counts to zero empties both queues, so keys left by one test cannot end a
        // wait in the next.
        key_queue.main.count = 0;
        key_queue.priority.count = 0;
        status_pair = {};
        last_errno = 0;
    }
    void TearDown() override
    {
        msg_hooks = msg_hook_table{};
        msg_box_setting = 1;
        msg_set_beep(previous_beep_);
        key_queue.main.count = 0;
        key_queue.priority.count = 0;
    }
    static void queue_keys(std::initializer_list<int> codes)
    {
        for (int code : codes)
            key_push_code(code);
    }
    beep_fn previous_beep_ = nullptr;
};

TEST_F(MsgOutput, NonWaitingKindsSetTheStatusTextAndTheShownFlag)
{
    // A position other than 1,1, so that a cursor moved by the notice can be told from one left
    // alone.
    con_row = 7;
    con_col = 9;
    EXPECT_EQ(__msg_show("eins"), 0);
    EXPECT_EQ(msg_shown, 1);
    EXPECT_EQ(con_row, 7);  // only the notice moves the cursor
    EXPECT_EQ(__msg_notice("zwei"), 0);
    EXPECT_EQ(con_row, 1);
    EXPECT_EQ(con_col, 1);
    EXPECT_EQ(__msg_progress("Dateien werden ge\x94" "ffnet"), 0);
    // An empty text still reaches the status line, and it takes the shown flag back to 0.
    EXPECT_EQ(__msg_line(""), 0);
    EXPECT_EQ(msg_shown, 0);
    EXPECT_EQ(__msg_progress_text("drei"), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"S:eins", "S:zwei", "S:Dateien werden ge\x94" "ffnet", "S:",
                                              "S:drei"}));
    EXPECT_TRUE(key_queue.main.count == 0);
}

TEST_F(MsgOutput, WaitTakesKeysUntilReturnBeepingForOthersThenClears)
{
    // The letter and 1059 are taken and answered with a beep each, 13 ends the wait, and 'z' must
    // survive it.
    queue_keys({'a', 1059, 13, 'z'});
    EXPECT_EQ(__msg_wait("Bitte RETURN"), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"S:Bitte RETURN", "beep", "beep", "S:"}));
    EXPECT_EQ(msg_shown, 0);
    EXPECT_EQ(key_queued(), 1);  // the key after RETURN stays queued
}

TEST_F(MsgOutput, WaitingKindsUseTheDialogWhenTheBoxSettingIsOn)
{
    msg_box_setting = 1;
    msg_hooks.error_box = record_box;
    // At 100 characters with a blank in the middle, this text would be split in two on the message
    // line.
    std::string long_text(100, 'x');
    long_text[50] = ' ';
    EXPECT_EQ(__msg_wait("warten"), 0);
    EXPECT_EQ(__msg_error(long_text.c_str()), 0);  // the dialog shows it whole
    EXPECT_EQ(seen, (std::vector<std::string>{"B:warten", "B:" + long_text}));

    // Without the dialog installed the message line takes its place.
    seen.clear();
    // The box setting is still on here; only the hook is missing. The message line then waits for
    // a key again, hence the queued RETURN.
    msg_hooks.error_box = nullptr;
    queue_keys({13});
    __msg_wait("ohne Dialog");
    EXPECT_EQ(seen, (std::vector<std::string>{"S:ohne Dialog", "S:"}));
}

TEST_F(MsgOutput, LongErrorTextsSplitAtTheLastBlankAmongCharacters3To79)
{
    struct split_case {
        std::string text;
        int result;
        std::vector<std::string> parts;
    };
    std::string hundred(100, 'a');
    hundred[40] = ' ';
    // Index 78 is character 79. The cut falls there and the blank itself is dropped, so the parts
    // are characters 1 to 78 and the text from index 79, which starts with a blank.
    hundred[78] = ' ';  // the last blank the split may use
    hundred[79] = ' ';  // beyond character 79: not considered
    std::string low(90, 'b');
    // Index 2 is character 3, the earliest place for a cut, which leaves "bb" as the first part.
    low[2] = ' ';
    std::string none(90, 'c');
    // Character 2 lies before the permitted range, so the 90 characters are shown in one piece
    // with result 0.
    none[1] = ' ';
    // 78 characters are shown whole although there is a blank to cut at.
    std::string exact(78, 'd');
    exact[10] = ' ';
    const split_case cases[] = {
        {hundred, 1, {hundred.substr(0, 78), hundred.substr(79)}},
        {low, 1, {"bb", low.substr(3)}},
        {none, 0, {none}},
        {exact, 0, {exact}},
    };
    for (const split_case& c : cases) {
        seen.clear();
        key_queue.main.count = 0;
        // Each part waits on its own, so a split text needs two RETURN keys.
        for (size_t i = 0; i < c.parts.size(); ++i)
            queue_keys({13});
        std::string before = c.text;
        EXPECT_EQ(__msg_error(c.text.c_str()), c.result) << c.text;
        std::vector<std::string> expected;
        for (const std::string& part : c.parts) {
            expected.push_back("S:" + part);
            expected.push_back("S:");
        }
        EXPECT_EQ(seen, expected) << c.text;
        // The split must not write into the caller's text.
        EXPECT_EQ(c.text, before);
    }
    queue_keys({13});
    // Returns 1 for a short text, where __msg_error returns 0 when nothing is split.
    EXPECT_EQ(__msg_error_text("kurz"), 1);
}

TEST_F(MsgOutput, TheSinkRoutesEveryKindToItsStatement)
{
    // One key is enough: the error waits and clears the line, while the plain message just stays.
    queue_keys({13});
    msg_emit(msg_error, "Fehler");
    msg_emit(msg_plain, "Hinweis");
    EXPECT_EQ(seen, (std::vector<std::string>{"S:Fehler", "S:", "S:Hinweis"}));
}

TEST_F(MsgOutput, RuntimeErrorBoxTexts)
{
    struct box_case {
        int32_t code, sub_code;
        const char* expected;
    };
    // With both codes zero the text stays as it is, trailing blanks included. Otherwise the blanks
    // are cut and both numbers follow, then a period and an explanation if there is one; 1071 912
    // has none. For 2002 the sub code decides: 0 gives the text of the code itself, 2 that of the
    // system error.
    const box_case cases[] = {
        {0, 0, "Fehler beim Lesen   "},
        {1071, 912, "Fehler beim Lesen 1071 912"},
        {1031, 2, "Fehler beim Lesen 1031 2.Datei oder Verzeichnis nicht gefunden"},
        {2002, 0, "Fehler beim Lesen 2002 0.Kanal bereits ge\x94" "ffnet"},
        {2002, 2, "Fehler beim Lesen 2002 2.Datei oder Verzeichnis nicht gefunden"},  // the engine's I/O failure
        {2028, 28, "Fehler beim Lesen 2028 28.Auf dem Gerät ist kein Speicherplatz mehr verfügbar"_cp850},
        {2013, 13, "Fehler beim Lesen 2013 13.Keine Berechtigung"},
    };
    for (const box_case& c : cases) {
        seen.clear();
        key_queue.main.count = 0;
        queue_keys({13});
        status_set(c.code, c.sub_code);
        EXPECT_EQ(__msg_runtime_error("Fehler beim Lesen   "), 1);
        EXPECT_EQ(seen, (std::vector<std::string>{"beep", std::string("S:") + c.expected, "S:"})) << c.code;
    }
}

TEST_F(MsgOutput, FileErrorBoxJoinsTheSystemErrorWithoutBlanks)
{
    // The number comes from last_errno, not from the status pair, and is joined to its text by a
    // period alone.
    last_errno = 2;
    queue_keys({13});
    EXPECT_EQ(__msg_file_error("Fehler bei OPEN "), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"beep", "S:Fehler bei OPEN 2.Datei oder Verzeichnis nicht gefunden", "S:"}));
}

TEST_F(MsgOutput, WithoutWindowsNothingWaits)
{
    // No key is queued either, so the call has to return without waiting for one.
    msg_hooks.status_text = nullptr;
    EXPECT_EQ(__msg_wait("nur auf stderr"), 0);
    EXPECT_TRUE(seen.empty());
}

} // namespace
