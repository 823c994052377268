// The channel statements OPEN, CLOSE, EOF and LINE INPUT on real files.
#include "runtime/channel_table.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "plat/file.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_printer.h"
#include "runtime/status_pair.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;
using test_support::read_file_bytes;
using test_support::write_file_bytes;

// The channel table belongs to the runtime, not to the fixture, so what one test leaves open would
// still be open in the next. Each test therefore starts with a fresh string pool and ends with
// every channel closed.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
    void TearDown() override
    {
        // CLOSE returns 0 for a channel that is not open, so the loop need not know which ones a
        // test used. Without it a later OPEN on a number left open would give 2002.
        for (int32_t n = 1; n <= ch_channel_count; ++n)
            __ch_close(n);
    }

    // Every line of the file through a LINE INPUT loop guarded by EOF.
    std::vector<std::string> read_lines(const std::string& bytes)
    {
        std::string path = dir.file("in.txt");
        write_file_bytes(path, bytes);
        EXPECT_EQ(__ch_open(3, path.c_str(), "i", 0, 0), 0);
        std::vector<std::string> lines;
        // The limit of 100 lines ends the loop if EOF never turns to 1; a broken reader then fails
        // the comparison instead of hanging.
        while (__ch_eof(3) == 0 && lines.size() < 100) {
            str_obj* line = __ch_line_input(3);
            EXPECT_EQ(status_pair.code, 0);
            lines.emplace_back(line->data, static_cast<std::size_t>(line->len));
        }
        EXPECT_EQ(__ch_eof(3), 1);  // and it stays at the end
        EXPECT_EQ(__ch_close(3), 0);
        return lines;
    }

    // Destroyed only after TearDown has run, so the channels are closed before the directory
    // object goes.
    test_support::TempDir dir;
};

TEST_F(ChannelTest, OpenRefusesBadChannelsModesAndLengths)
{
    std::string path = dir.file("a.txt");
    // OPEN's last argument is the pool index to put back. With 7 in the pool and 2 passed, a 2
    // afterwards proves that even the refusal of channel 0 restores it.
    temp_pool.pool_index = 7;
    EXPECT_EQ(__ch_open(0, path.c_str(), "o", 0, 2), 2001);
    EXPECT_EQ(temp_pool.pool_index, 2);  // the saved pool index comes back in every case
    EXPECT_EQ(__ch_open(257, path.c_str(), "o", 0, 0), 2001);
    // The record length of a random channel must lie in 1..65534, so 0 and 65535 are the nearest
    // wrong values on either side.
    EXPECT_EQ(__ch_open(1, path.c_str(), "r", 0, 0), 2004);
    EXPECT_EQ(__ch_open(1, path.c_str(), "r", 65535, 0), 2004);
    // An unknown mode gives -1, whereas a missing input file gives the system's own error number,
    // here 2.
    EXPECT_EQ(__ch_open(1, path.c_str(), "x", 0, 0), -1);
    EXPECT_EQ(__ch_open(1, dir.file("missing.txt").c_str(), "i", 0, 0), 2);
    // A refused OPEN must not occupy the channel, or the valid OPEN that follows would give 2002.
    EXPECT_EQ(ch_handle_of(1), -1);

    EXPECT_EQ(__ch_open(1, (path + "   ").c_str(), "output", 0, 0), 0);  // trailing blanks dropped
    int32_t first = ch_handle_of(1);
    EXPECT_EQ(__ch_open(1, dir.file("b.txt").c_str(), "o", 0, 0), 2002);
    EXPECT_EQ(ch_handle_of(1), first);  // the first file stays open
    EXPECT_EQ(__ch_write_text(first, "x\n", 2), 0);

    EXPECT_EQ(__ch_close(1), 0);
    EXPECT_EQ(__ch_close(1), 0);  // closing a closed channel is no error
    EXPECT_EQ(__ch_close(0), 2001);
    EXPECT_EQ(__ch_close(257), 2001);
    EXPECT_EQ(read_file_bytes(path), "x\r\n");  // text mode writes CR LF
}

TEST_F(ChannelTest, OpenModesCreateTruncateAndAppend)
{
    std::string path = dir.file("log.txt");
    write_file_bytes(path, "old\r\n");
    // Append keeps the five old bytes, and the five written ones become six because the line feed
    // is stored as CR LF.
    ASSERT_EQ(__ch_open(2, path.c_str(), "a", 0, 0), 0);
    __ch_write_text(ch_handle_of(2), "more\n", 5);
    ASSERT_EQ(__ch_close(2), 0);
    EXPECT_EQ(read_file_bytes(path), "old\r\nmore\r\n");

    // Opening for output empties the file by itself: nothing is written before the close.
    ASSERT_EQ(__ch_open(2, path.c_str(), "o", 0, 0), 0);
    ASSERT_EQ(__ch_close(2), 0);
    EXPECT_EQ(read_file_bytes(path), "");

    std::string fresh = dir.file("random.dat");
    ASSERT_EQ(__ch_open(2, fresh.c_str(), "r", 10, 0), 0);  // created when missing
    EXPECT_EQ(__ch_eof(2), 1);                              // empty file
    ASSERT_EQ(__ch_close(2), 0);
}

TEST_F(ChannelTest, LineInputSplitsLinesOnceEach)
{
    // In the last case the 511 letters fill offsets 0 to 510, so CR is the final byte of the first
    // block and LF the first byte of the next. A reader that looks for the pair only inside one
    // block would leave the CR on the line. In the Ctrl-Z case the "c" behind the mark must never
    // appear.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file", "", {}},
        {"LF ends", "a\nb\n", {"a", "b"}},
        {"no final newline", "a\nb", {"a", "b"}},
        {"CR LF ends", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR stays", "a\rb\n", {"a\rb"}},
        {"empty lines", "\n\nc\n", {"", "", "c"}},
        {"Ctrl-Z ends the text", "a\nb\n\x1a" "c\n", {"a", "b"}},
        {"CR LF across the 512-byte block", std::string(511, 'x') + "\r\ny\r\n",
         {std::string(511, 'x'), "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_lines(c.bytes), c.lines) << c.what;
}

TEST_F(ChannelTest, LineInputReadsLongLinesWhole)
{
    std::string long_line;
    for (int i = 0; i < 1000; ++i)
        long_line += static_cast<char>('a' + i % 26);
    // The short line between two long ones shows that nothing of a line longer than a block is
    // carried over into its successor.
    std::vector<std::string> expected{long_line, "short", std::string(3000, 'z')};
    EXPECT_EQ(read_lines(long_line + "\r\nshort\r\n" + std::string(3000, 'z')), expected);
}

TEST_F(ChannelTest, LineInputRefusesOtherChannels)
{
    // A refused LINE INPUT returns the shared empty string itself, never null, and puts the reason
    // into status_pair: 2001 for a number out of range, 2006 for a channel that is closed or open
    // for output.
    EXPECT_EQ(__ch_line_input(0), &empty_str);
    EXPECT_EQ(status_pair.code, 2001);
    EXPECT_EQ(__ch_line_input(5), &empty_str);  // not open
    EXPECT_EQ(status_pair.code, 2006);
    ASSERT_EQ(__ch_open(5, dir.file("out.txt").c_str(), "o", 0, 0), 0);
    EXPECT_EQ(__ch_line_input(5), &empty_str);  // output channel
    EXPECT_EQ(status_pair.code, 2006);
    // EOF answers 0 for an output channel, a bad number and a closed channel alike, so 0 alone
    // does not mean that there is something to read.
    EXPECT_EQ(__ch_eof(5), 0);
    EXPECT_EQ(__ch_eof(0), 0);
    EXPECT_EQ(__ch_eof(6), 0);
}

// The system releases a handle even when its close fails, so the channel
// must not stay open: a second CLOSE could hit a file opened since.
TEST_F(ChannelTest, FailedCloseReportsTheErrorAndFreesTheChannel)
{
    std::string path = dir.file("c.txt");
    ASSERT_EQ(__ch_open(7, path.c_str(), "o", 0, 0), 0);
    ASSERT_EQ(plat::file_close(ch_handle_of(7)), 0);  // closed behind the channel's back
    // The handle is already gone, so the system's close fails, and CLOSE hands on that error
    // number as its result.
    EXPECT_EQ(__ch_close(7), EBADF);
    EXPECT_EQ(ch_handle_of(7), -1);
    EXPECT_EQ(__ch_open(7, path.c_str(), "i", 0, 0), 0);
}

TEST_F(ChannelTest, EofOfRandomChannelFollowsThePosition)
{
    std::string path = dir.file("r.dat");
    write_file_bytes(path, "0123456789");
    // The file has ten bytes. EOF is 0 at positions 0 and 5, and 1 once the last five bytes are
    // read and the position equals the size.
    ASSERT_EQ(__ch_open(4, path.c_str(), "r", 5, 0), 0);
    EXPECT_EQ(__ch_eof(4), 0);
    char buffer[6] = {};
    int32_t handle = ch_handle_of(4);
    ASSERT_EQ(plat::file_seek(handle, 5, plat::seek_set), 5);
    EXPECT_EQ(__ch_eof(4), 0);
    ASSERT_EQ(plat::file_read(handle, buffer, 5), 5);
    EXPECT_EQ(__ch_eof(4), 1);
    // A seek by 0 only reports the position. If EOF moved it, the next record would be read from
    // or written to the wrong place.
    EXPECT_EQ(plat::file_seek(handle, 0, plat::seek_current), 10);  // position kept
}

// A printing layer that records what the channels ask of it.
struct FakePrinter {
    // The printing layer is a table of plain function pointers without an object, so the record
    // has to be static. The test resets it before use.
    static inline std::vector<std::string> calls;
    static inline std::string spool;
    static inline bool refuse = false;

    static int open(const char* document, const char* printer, const char*)
    {
        calls.push_back(std::string("open ") + document + " " + printer);
        // The handle is that of a real file, which lets the end call close it like any other; -1
        // is the refusal.
        return refuse ? -1 : plat::file_open(spool, plat::open_write | plat::open_create);
    }
    static int out(int handle, const char* bytes, int length)
    {
        calls.push_back("out " + std::string(bytes, static_cast<std::size_t>(length)));
        (void)handle;
        return length;
    }
    static int end(int handle)
    {
        calls.push_back("end");
        return plat::file_close(handle);
    }
};

TEST_F(ChannelTest, PrinterNamesOpenThePrintList)
{
    // Without a printing layer a printer name is refused, never taken as a file.
    EXPECT_EQ(__ch_open(1, "LPT1 ", "o", 0, 0), -1);
    EXPECT_EQ(ch_handle_of(1), -1);

    // Static, so that the installed table stays valid even when a failed ASSERT leaves the test
    // early.
    static const ch_printer_ops ops{FakePrinter::open, FakePrinter::out, FakePrinter::end};
    const ch_printer_ops* previous = ch_set_printer(&ops);
    FakePrinter::calls.clear();
    FakePrinter::spool = dir.file("spool");
    FakePrinter::refuse = false;

    ASSERT_EQ(__ch_open(1, "LPT1 ", "o", 0, 0), 0);
    int32_t handle = ch_handle_of(1);
    EXPECT_EQ(__ch_write_text(handle, "Zeile", 5), 0);
    EXPECT_EQ(__ch_close(1), 0);
    EXPECT_EQ(FakePrinter::calls, (std::vector<std::string>{"open WOLM-LISTE lpt1", "out Zeile", "end"}));

    FakePrinter::refuse = true;
    EXPECT_EQ(__ch_open(2, "prn", "o", 0, 0), -1);
    EXPECT_EQ(ch_handle_of(2), -1);
    ch_set_printer(previous);
}

} // namespace
