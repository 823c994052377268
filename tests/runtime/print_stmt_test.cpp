// PRINT and PRINT USING to channels, the printer and the screen, through a
// recording target.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/print_stmt.h"
#include "runtime/print_target.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"

namespace wolm {
namespace {

// Runs the print statements against a recording target instead of real devices. The rec_ functions
// and recording_write_text are collected in recording_ops, which SetUp connects; they keep bytes,
// columns and call counts in the global rec. A test prints through print() or the __ch_print_using
// functions, then compares rec and status_pair with what it expects. SetUp must clear rec and the
// pool before each test, since both are shared.
constexpr int32_t channel1_handle = 5;
constexpr int32_t printer_handle = 7;

struct Recorder {
    std::map<int32_t, std::string> written;   // by handle
    std::map<int32_t, int32_t> column;        // by handle
    std::string screen;
    int32_t screen_col = 1;
    bool printer_available = true;
    // 0 lets writes succeed.
    int32_t fail_with = 0;          // error number of every write from now on
    int takes = 0;
    int resets = 0;
};

Recorder rec;

// Only channel 1 is open; -1 reports any other channel as not open.
int32_t rec_channel_handle(int32_t channel)
{
    return channel == 1 ? channel1_handle : -1;
}

int32_t rec_printer_handle()
{
    return rec.printer_available ? printer_handle : -1;
}

int32_t recording_write_text(int32_t handle, const char* bytes, int32_t n)
{
    // A failing write returns before anything is recorded, so the text and the column stay as they
    // were.
    if (rec.fail_with != 0)
        return rec.fail_with;
    rec.written[handle].append(bytes, static_cast<std::size_t>(n));
    // A handle seen for the first time starts in column 1; a known one keeps its column.
    int32_t& col = rec.column.try_emplace(handle, 1).first->second;
    // A line end is recognised only when written alone. Inside a longer piece it would count as
    // one column.
    if (n == 1 && bytes[0] == '\n')
        col = 1;
    else
        col += n;
    return 0;
}

int32_t rec_handle_column(int32_t handle)
{
    return rec.column.try_emplace(handle, 1).first->second;
}

void rec_screen_print(const char* bytes, int32_t n)
{
    rec.screen.append(bytes, static_cast<std::size_t>(n));
    rec.screen_col += n;
}

int32_t rec_screen_column()
{
    return rec.screen_col;
}

void rec_screen_line_end()
{
    // The marker tells a line end call apart from a 0x0A byte printed as a character.
    rec.screen += "<NL>";
    rec.screen_col = 1;
}

void rec_take()
{
    ++rec.takes;
}

void rec_reset()
{
    ++rec.resets;
}

// The entries are matched by position, so their order must follow the members of print_target_ops.
const print_target_ops recording_ops{rec_channel_handle, rec_printer_handle, recording_write_text,
                                     rec_handle_column,  rec_screen_print,   rec_screen_column,
                                     rec_screen_line_end, rec_take,          rec_reset};

class PrintStmt : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        rec = Recorder{};
        print_set_target(&recording_ops);
        status_pair = status_pair_t{};
        con_code_translate = 1;
    }
    // Disconnects the recorder, so nothing printed after the test reaches rec.
    void TearDown() override { print_set_target(nullptr); }

    static void print(int32_t target, const char* item, const char* sep, const char* picture = "", int32_t n = 1)
    {
        __ch_print_item(target, picture, n, __str_temp(item), sep);
    }
    // Reading creates an empty entry when there is none, so a test that expects written to be
    // empty must not call this first.
    static const std::string& channel1() { return rec.written[channel1_handle]; }
};

TEST_F(PrintStmt, SeparatorsEndLinesOrContinueThem)
{
    // A blank as separator ends the line and a semicolon continues it, so "de" and "f" share one
    // line.
    print(1, "abc", " ");
    print(1, "de", ";");
    print(1, "f", " ");
    EXPECT_EQ(channel1(), "abc\ndef\n");
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(temp_pool.pool_index, 0);  // the pool is reset after each item
}

TEST_F(PrintStmt, TabWritesBlanksOrALineEndFirst)
{
    print(1, "12345678901", ";");                 // column 12
    __ch_print_item(1, "", 10, &empty_str, "T");  // beyond 10: line end, nine blanks
    print(1, "x", ";");
    EXPECT_EQ(channel1(), "12345678901\n" + std::string(9, ' ') + "x");
    // Only the text is cleared. The column is still 11 after nine blanks and the x, so reaching 75
    // takes 64 blanks.
    rec.written.clear();
    __ch_print_item(1, "", 75, &empty_str, "T");  // pieces of 30 make up the 64
    EXPECT_EQ(channel1(), std::string(64, ' '));
    EXPECT_EQ(rec_handle_column(channel1_handle), 75);
}

TEST_F(PrintStmt, CommaMovesToTheNextZone)
{
    print(1, "abcd", ",");  // column 5 -> 15
    EXPECT_EQ(channel1(), "abcd" + std::string(10, ' '));
    print(1, "12345678901234", ",");  // column 15 + 14 = 29, a zone start
    EXPECT_EQ(channel1(), "abcd" + std::string(10, ' ') + "12345678901234");
    // On the screen the last zone of the line is filled to column 80.
    rec.screen_col = 60;
    // "ab" ends at column 62. Going on to the next zone start, 71, would take 9 blanks; 18 are
    // written.
    print(-1, "ab", ",");
    EXPECT_EQ(rec.screen, "ab" + std::string(18, ' '));
}

TEST_F(PrintStmt, TextPicturesTakePartsOfTheItem)
{
    // The two backslashes and the blanks between them count as places, here four. & takes the
    // whole item and ! its first character, or a blank if it is empty. For texts, # and < are
    // plain characters, and _ makes the ! after it plain.
    print(1, "Hamburg", " ", "\\  \\");
    print(1, "Hamburg", " ", "&");
    print(1, "Hamburg", " ", "Ort: ! <");
    print(1, "", " ", "[!]");
    print(1, "ab", " ", "Name #: \\    \\ (x_!)");
    EXPECT_EQ(channel1(), "Hamb\nHamburg\nOrt: H <\n[ ]\nName #: ab     (x!)\n");
}

TEST_F(PrintStmt, TwoFieldsServeThreeItems)
{
    const char* picture = "<\\ \\> und [!]";
    // Item 1 writes up to the second field, item 2 fills that field and finishes the picture, and
    // item 3 starts over. The line end comes straight after the text that precedes the unused
    // field.
    print(1, "abc", ";", picture, 1);
    print(1, "xyz", ";", picture, 2);
    print(1, "def", " ", picture, 3);
    EXPECT_EQ(channel1(), "<abc> und [x]<def> und [\n");
}

TEST_F(PrintStmt, PrintUsingWritesNumbersToItsTarget)
{
    __ch_print_using_num(1, "###.##", 1, 12.345, ";");
    __ch_print_using_num(1, "", 1, 0.0, " ");
    __ch_print_using_str(1, "####", 1, 42, " ");
    // "-3 " leaves the column at 4, so the comma adds 11 blanks to reach the zone at 15.
    __ch_print_using_num(1, "", 1, -3.0, ",");
    EXPECT_EQ(channel1(), " 12.34 0 \n  42\n-3 " + std::string(11, ' '));
    EXPECT_EQ(temp_pool.pool_index, 0);
}

TEST_F(PrintStmt, BadTargetsAndClosedChannelsPrintNothing)
{
    print(0, "x", " ");
    EXPECT_EQ(status_pair.code, print_status_bad_target);
    print(257, "x", " ");
    EXPECT_EQ(status_pair.code, print_status_bad_target);
    // 2 is a valid channel number without a handle, so it gets another status than 0 and 257,
    // which are out of range.
    print(2, "x", " ");
    EXPECT_EQ(status_pair.code, print_status_not_open);
    __ch_print_using_num(-3, "", 1, 1.0, " ");
    EXPECT_EQ(status_pair.code, print_status_bad_target);
    EXPECT_TRUE(rec.written.empty());
    EXPECT_TRUE(rec.screen.empty());
    // Attributes are taken over and reset also when the statement fails.
    EXPECT_EQ(rec.takes, 4);
    EXPECT_EQ(rec.resets, 4);
}

TEST_F(PrintStmt, PrinterIsATargetWhenItCanBeOpened)
{
    print(-2, "Liste", " ");
    EXPECT_EQ(rec.written[printer_handle], "Liste\n");
    rec.printer_available = false;
    // An arbitrary value, there to show that a printer that cannot be opened leaves the status
    // alone.
    status_pair.code = 77;
    print(-2, "mehr", " ");
    EXPECT_EQ(rec.written[printer_handle], "Liste\n");
    EXPECT_EQ(status_pair.code, 77);
}

TEST_F(PrintStmt, AFailedWriteStopsTheStatementWithItsErrorNumber)
{
    rec.fail_with = 28;
    print(1, "abc", " ");
    EXPECT_EQ(status_pair.code, 28);
    EXPECT_TRUE(channel1().empty());
    rec.fail_with = 0;
    // The next successful statement sets the status back to 0.
    print(1, "abc", " ");
    EXPECT_EQ(status_pair.code, 0);
}

TEST_F(PrintStmt, ScreenShowsControlBytesAsTheirCharacters)
{
    // 0x01, 0x07 and 0x1E are replaced, while 0x0A and 0x1A pass unchanged and cause no line end.
    print(-1, "a\x01\x07\x0A\x1A\x1E", " ");
    EXPECT_EQ(rec.screen, "a\x8E\xB3\x0A\x1A\xE1<NL>");
    EXPECT_EQ(status_pair.code, 0);  // the screen leaves the status alone
    rec.screen.clear();
    // With the translation off, the screen gets the bytes as they are too.
    con_code_translate = 0;
    print(-1, "a\x01", ";");
    EXPECT_EQ(rec.screen, "a\x01");
    // Channels always get the bytes as they are.
    con_code_translate = 1;
    print(1, "\x01", ";");
    EXPECT_EQ(channel1(), "\x01");
}

TEST_F(PrintStmt, UnconnectedTargetsCountAsClosed)
{
    print_set_target(nullptr);
    print(1, "x", " ");
    EXPECT_EQ(status_pair.code, print_status_not_open);
}

} // namespace
} // namespace wolm
