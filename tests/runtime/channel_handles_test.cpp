// The handle layer: modes, sharing, device names, the line reader and text
// output with its column.
#include "runtime/channel_handles.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "plat/file.h"
#include "runtime/channel_ports.h"
#include "runtime/channel_printer.h"
#include "runtime/print_settings.h"
#include "runtime/status_pair.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;
using test_support::read_file_bytes;
using test_support::write_file_bytes;

class ChannelHandleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (int h : opened)
            if (ch_mode_of(h) != ' ')
                __ch_close_fd(h);
        print_settings.print_via_windows = 1;
        ch_set_port_names(nullptr, 0);
    }
    int open(const std::string& name, char mode, int sharing = 0, int write_access = 1, int device = 0)
    {
        int h = __ch_open_file(device, name.c_str(), mode, sharing, write_access);
        if (h >= 0)
            opened.push_back(h);
        return h;
    }

    test_support::TempDir dir;
    std::vector<int> opened;
};

TEST_F(ChannelHandleTest, ModesWriteTextOrBinary)
{
    struct Case {
        char mode;
        const char* before;  // file content before the open, null = missing
        const char* after;   // after writing "a\nb"
    } cases[] = {
        {'o', "old", "a\r\nb"},     {'g', "old", "a\nb"},      {'a', "old", "olda\r\nb"},
        {'b', "old", "olda\nb"},    {'a', nullptr, "a\r\nb"},  {'r', nullptr, "a\nb"},
        {'x', nullptr, "a\r\nb"},
    };
    for (const Case& c : cases) {
        std::string path = dir.file(std::string("m_") + c.mode + (c.before ? "1" : "0"));
        if (c.before)
            write_file_bytes(path, c.before);
        int h = open(path + "  ", c.mode);
        ASSERT_GE(h, 0) << c.mode;
        EXPECT_EQ(ch_mode_of(h), c.mode);
        EXPECT_EQ(__ch_write_text(h, "a\nb", 3), 0);
        EXPECT_EQ(__ch_close_fd(h), 0);
        EXPECT_EQ(ch_mode_of(h), ' ');
        EXPECT_EQ(read_file_bytes(path), c.after) << c.mode;
    }
}

TEST_F(ChannelHandleTest, OpenFailuresSetTheSystemErrorNumber)
{
    EXPECT_EQ(open(dir.file("f"), 'q'), -1);
    last_errno = 0;
    EXPECT_EQ(open(dir.file("missing"), 'i'), -1);
    EXPECT_EQ(last_errno, ENOENT);
    EXPECT_EQ(open(dir.file("missing"), 'r', 0, 0), -1);  // read-only: not created
    EXPECT_EQ(last_errno, ENOENT);
    EXPECT_EQ(open(dir.file("missing"), 'x', 0, 0), -1);

    EXPECT_EQ(__ch_close_fd(-1), 0);
    EXPECT_EQ(__ch_close_fd(1007), 0);
    EXPECT_EQ(__ch_close_fd(ch_max_handle), -1);  // not open in this layer: left alone
    EXPECT_EQ(last_errno, EBADF);
}

TEST_F(ChannelHandleTest, ReadLineEndsAtLfOrCr)
{
    std::string path = dir.file("lines");
    write_file_bytes(path, "one\r\n\ntwo\rthree\n" + std::string(40, 'L') + "\nlast");
    int h = open(path, 'i');
    ASSERT_GE(h, 0);
    char buffer[16];
    std::vector<std::pair<int, std::string>> got;
    for (int r; (r = __ch_read_line(h, buffer, sizeof buffer)) > 0;)
        got.emplace_back(r, buffer);
    std::vector<std::pair<int, std::string>> expected{
        {3, "one"}, {1, ""}, {3, "two"}, {5, "three"}, {15, std::string(15, 'L')}, {4, "last"}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(__ch_read_line(h, buffer, sizeof buffer), 0);
    EXPECT_EQ(__ch_at_eof(h), 1);

    int out = open(dir.file("out"), 'o');
    EXPECT_EQ(__ch_read_line(out, buffer, sizeof buffer), -1);
    EXPECT_EQ(__ch_at_eof(out), 0);
}

TEST_F(ChannelHandleTest, OutputColumnFollowsTheText)
{
    int h = open(dir.file("col"), 'o');
    ASSERT_GE(h, 0);
    EXPECT_EQ(ch_output_column(h), 1);
    __ch_write_text(h, "abc", 3);
    EXPECT_EQ(ch_output_column(h), 4);
    __ch_write_text(h, "", 0);
    EXPECT_EQ(ch_output_column(h), 4);
    __ch_write_text(h, "\n", 1);
    EXPECT_EQ(ch_output_column(h), 1);
    __ch_write_text(h, "x\n", 2);  // only a text of exactly one LF resets the column
    EXPECT_EQ(ch_output_column(h), 3);
    EXPECT_EQ(__ch_write_string(h, "tail"), 4);
    EXPECT_EQ(__ch_close_fd(h), 0);
    EXPECT_EQ(read_file_bytes(dir.file("col")), "abc\r\nx\r\ntail");
}

// Text files are written through a buffer: the lines reach the file in
// order across buffer refills and texts longer than the buffer, and a
// reader that opens the file by name meanwhile finds every line written.
TEST_F(ChannelHandleTest, BufferedTextReachesTheFileInOrder)
{
    const std::string path = dir.file("export.csv");
    int h = open(path, 'o');
    ASSERT_GE(h, 0);
    std::string expected;
    auto put = [&](const std::string& text) {
        EXPECT_EQ(__ch_write_text(h, text.data(), static_cast<int32_t>(text.size())), 0);
        for (char c : text)
            expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    };
    for (int i = 0; i < 3000; ++i) {
        put("line " + std::to_string(i) + ";" + std::string(i % 50, 'x'));
        put("\n");
    }
    put(std::string(ch_write_buffer_size + 100, 'L') + "\n");  // longer than the buffer
    put("after the long one\n");

    int reader = open(path, 'i');
    ASSERT_GE(reader, 0);
    std::string seen;
    char line[256];
    for (int r; (r = __ch_read_line(reader, line, sizeof line)) > 0;)
        seen = line;
    EXPECT_EQ(seen, "after the long one");
    EXPECT_EQ(__ch_close_fd(reader), 0);

    put("last line");
    EXPECT_EQ(__ch_close_fd(h), 0);
    EXPECT_EQ(read_file_bytes(path), expected);
}

// A write that fails when the buffer goes to the file is reported: by the
// write that filled the buffer, or, when the buffer went at a key wait or
// at the close, by the close; never is a lost line answered with success.
TEST_F(ChannelHandleTest, AFailedBufferWriteIsReportedByTheNextWriteOrTheClose)
{
    int h = open("/dev/full", 'o');
    ASSERT_GE(h, 0);
    EXPECT_EQ(__ch_write_text(h, "one line\n", 9), 0);
    ch_flush_all();  // as before a key wait: the failure is kept
    last_errno = 0;
    EXPECT_EQ(__ch_close_fd(h), -1);
    EXPECT_EQ(last_errno, ENOSPC);

    h = open("/dev/full", 'a');
    ASSERT_GE(h, 0);
    const std::string line(1000, 'x');
    int result = 0;
    for (int i = 0; i < 200 && result == 0; ++i)
        result = __ch_write_text(h, line.data(), static_cast<int32_t>(line.size()));
    EXPECT_EQ(result, ENOSPC);
    EXPECT_EQ(__ch_close_fd(h), 0);  // reported once, by the write

    h = open("/dev/full", 'o');
    ASSERT_GE(h, 0);
    EXPECT_EQ(__ch_write_text(h, "one line\n", 9), 0);
    last_errno = 0;
    EXPECT_EQ(__ch_close_fd(h), -1);
    EXPECT_EQ(last_errno, ENOSPC);
    EXPECT_EQ(ch_mode_of(h), ' ');
}

// A file written by name (a report's print file, the print recorder's
// file) is never written through a link planted at its name: the open is
// refused with ELOOP and what the link points at keeps its bytes. Reading
// through a link stays possible.
TEST_F(ChannelHandleTest, NoFileIsWrittenThroughAPlantedLink)
{
    const std::string outside = dir.file("outside.txt"), planted = dir.file("Druckdatei.txt");
    write_file_bytes(outside, "not the program's");
    ASSERT_EQ(::symlink(outside.c_str(), planted.c_str()), 0);
    for (char mode : {'o', 'a', 'b', 'g'}) {
        last_errno = 0;
        EXPECT_EQ(open(planted, mode), -1) << mode;
        EXPECT_EQ(last_errno, ELOOP) << mode;
    }
    EXPECT_EQ(read_file_bytes(outside), "not the program's");
    const int h = open(planted, 'i');
    EXPECT_GE(h, 0);
    __ch_close_fd(h);
}

TEST_F(ChannelHandleTest, DenyReadWriteSharingExcludesOtherSharingOpens)
{
    std::string path = dir.file("shared.dat");
    write_file_bytes(path, "keep");
    int exclusive = open(path, 'r', 2);
    ASSERT_GE(exclusive, 0);
    EXPECT_EQ(open(path, 'r', 1), -1);
    EXPECT_EQ(last_errno, EACCES);
    EXPECT_EQ(open(path, 'r', 2, 0), -1);
    EXPECT_EQ(__ch_open_file(0, path.c_str(), 'g', 2, 1), -1);  // refused before truncating
    EXPECT_EQ(read_file_bytes(path), "keep");
    int plain = open(path, 'r', 0);  // no sharing request: not checked
    EXPECT_GE(plain, 0);
    ASSERT_EQ(__ch_close_fd(exclusive), 0);

    int reader1 = open(path, 'r', 1, 0);
    int reader2 = open(path, 'r', 1);
    EXPECT_GE(reader1, 0);
    EXPECT_GE(reader2, 0);
    EXPECT_EQ(open(path, 'r', 2), -1);
    EXPECT_EQ(last_errno, EACCES);
}

struct JobRecorder {
    static inline std::vector<std::string> calls;
    static inline std::string spool;
    static int open(const char* document, const char* printer, const char*)
    {
        calls.push_back(std::string(document) + "|" + printer);
        return plat::file_open(spool, plat::open_write | plat::open_create);
    }
    static int out(int, const char* bytes, int length)
    {
        calls.push_back(std::string(bytes, static_cast<std::size_t>(length)));
        return 1;
    }
    static int end(int handle)
    {
        calls.push_back("end");
        return plat::file_close(handle);
    }
};

TEST_F(ChannelHandleTest, DeviceNamesBecomePrintJobs)
{
    static const ch_printer_ops ops{JobRecorder::open, JobRecorder::out, JobRecorder::end};
    const ch_printer_ops* previous = ch_set_printer(&ops);
    JobRecorder::spool = dir.file("spool");
    const char* ports[] = {"FILE:", "USB001"};
    ch_set_port_names(ports, 2);

    struct Case {
        int windows_mode;
        int device_flag;
        const char* name;
        char mode;
        const char* job;  // printer name given to the job (letter case kept), null = a file
    } cases[] = {
        {0, 1, "", 'a', "prn"},          {0, 1, "PRN  ", 'o', "PRN"},   {0, 1, "LPT2:", 'o', "LPT2:"},
        {0, 1, "usb001:", 'a', "usb001:"}, {0, 1, "list.txt", 'o', nullptr}, {1, 1, "list.txt", 'o', "list.txt"},
        {1, 0, "list.txt", 'o', nullptr}, {1, 1, "list.txt", 'g', nullptr}, {0, 1, "lpt4", 'o', nullptr},
    };
    for (const Case& c : cases) {
        print_settings.print_via_windows = c.windows_mode;
        JobRecorder::calls.clear();
        std::string name = c.name;
        if (!c.job && !name.empty())
            name = dir.file(name);
        int h = open(name, c.mode, 0, 1, c.device_flag);
        ASSERT_GE(h, 0) << c.name;
        __ch_write_text(h, "x", 1);
        ASSERT_EQ(__ch_close_fd(h), 0);
        std::vector<std::string> expected;
        if (c.job)
            expected = {std::string("WOLM|") + c.job, "x", "end"};
        EXPECT_EQ(JobRecorder::calls, expected) << c.name;
    }
    ch_set_printer(previous);

    print_settings.print_via_windows = 0;
    EXPECT_EQ(open("lpt1", 'o', 0, 1, 1), -1);  // no printing layer: refused
}

TEST(ChannelPorts, PortNamesCompareWithoutCaseAndColon)
{
    struct Case {
        const char* a;
        const char* b;
        int equal;
    } cases[] = {
        {"LPT1:", "lpt1", 1}, {"lpt1", "LPT1:", 1}, {"lpt1:", "lpt1:", 1}, {"lpt1", "lpt2", 0},
        {"lpt1::", "lpt1", 0}, {"", ":", 1},       {"COM1", "com10", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__ch_port_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

} // namespace
