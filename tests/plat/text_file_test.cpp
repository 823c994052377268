// Text-mode reading and writing: CR LF, lone CR, Ctrl-Z, block boundaries.
#include "plat/text_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "plat/file.h"
#include "tests/support/temp_dir.h"

namespace {

// The whole text read in blocks of the given size.
std::string read_text(const std::string& path, std::size_t block)
{
    int h = plat::file_open(path, plat::open_read);
    EXPECT_GE(h, 0);
    // One state serves the whole file, because a CR at the end of one block can only be judged by
    // the byte that follows it.
    plat::text_read_state state;
    std::string all;
    std::string buffer(block, '\0');
    // A result of 0 ends the loop. With blocks of one byte a read that meets CR LF must therefore
    // still deliver a character, or the text would stop short.
    for (int64_t got; (got = plat::text_read(h, buffer.data(), block, state)) > 0;)
        all.append(buffer.data(), static_cast<std::size_t>(got));
    plat::file_close(h);
    return all;
}

TEST(TextFile, ReadTranslatesLineEndsAndStopsAtCtrlZ)
{
    test_support::TempDir dir;
    // In "a\r\r\nb" only the second CR belongs to a line end; the first stays as text. The literal
    // with Ctrl-Z is split because "c" is a hex digit and would be taken into the escape.
    struct Case {
        std::string raw;
        std::string text;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},   {"a\rb\r", "a\rb\r"},   {"a\r\r\nb", "a\r\nb"},
        {"ab\x1a" "cd", "ab"},      {"\x1a", ""},           {"a\nb", "a\nb"},
        {"\r\n\r\n\r\n", "\n\n\n"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before it is read.
        std::ofstream(dir.file("t"), std::ios::binary) << c.raw;
        for (std::size_t block : {1u, 2u, 3u, 512u})
            EXPECT_EQ(read_text(dir.file("t"), block), c.text) << "block " << block << " raw " << c.raw;
    }
}

TEST(TextFile, WriteTurnsLfIntoCrLf)
{
    test_support::TempDir dir;
    int h = plat::file_open(dir.file("w"), plat::open_write | plat::open_create);
    ASSERT_GE(h, 0);
    // The result counts the bytes handed in, 6, although 9 reach the file. A CR already in front
    // of an LF is not recognised as half of a line end, so it is doubled.
    EXPECT_EQ(plat::text_write(h, "a\nb\r\n\n", 6), 6);
    EXPECT_EQ(plat::text_write(-1, "x", 1), -EBADF);
    plat::file_close(h);
    std::stringstream all;
    all << std::ifstream(dir.file("w"), std::ios::binary).rdbuf();
    EXPECT_EQ(all.str(), "a\r\nb\r\r\n\r\n");
}

} // namespace
