// Transfers through a file's mapping agree with read and write calls, in
// both directions and across handles, reach the file's true end, and a file
// shortened behind the mapping gives -EIO instead of ending the process.
#include "plat/file_map.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "plat/file.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr unsigned rw = plat::open_read | plat::open_write;

std::vector<char> pattern(std::size_t n, char seed)
{
    std::vector<char> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<char>(seed + static_cast<char>(i % 61));
    return v;
}

class FileMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("pages");
        const int h = plat::file_open(path, rw | plat::open_create);
        ASSERT_GE(h, 0);
        const std::vector<char> start = pattern(5 * 1024, 'A');
        ASSERT_EQ(static_cast<int64_t>(start.size()), plat::file_write_at(h, start.data(), start.size(), 0));
        plat::file_close(h);
        mapped = plat::file_open(path, rw);
        ASSERT_GE(mapped, 0);
        // Temporary folders lie on local file systems here.
        ASSERT_EQ(0, plat::file_map(mapped, true));
        other = plat::file_open(path, rw);
        ASSERT_GE(other, 0);
    }
    void TearDown() override
    {
        plat::file_close(mapped);
        plat::file_close(other);
    }

    test_support::TempDir dir;
    std::string path;
    int mapped = -1;
    int other = -1;  // another handle on the file, as another program's
};

TEST_F(FileMap, CopiesAgreeWithReadAndWriteCallsBothWays)
{
    // Written through the mapping, read by a read call on another handle.
    const std::vector<char> one = pattern(1024, 'a');
    ASSERT_EQ(1024, plat::mapped_write_at(mapped, one.data(), one.size(), 2048));
    std::vector<char> got(1024);
    ASSERT_EQ(1024, plat::file_read_at(other, got.data(), got.size(), 2048));
    EXPECT_EQ(one, got);
    // Written by a write call on another handle, read through the mapping.
    const std::vector<char> two = pattern(1024, '0');
    ASSERT_EQ(1024, plat::file_write_at(other, two.data(), two.size(), 3072));
    ASSERT_EQ(1024, plat::mapped_read_at(mapped, got.data(), got.size(), 3072));
    EXPECT_EQ(two, got);
}

TEST_F(FileMap, TransfersBeyondTheSeenEndReachTheTrueEnd)
{
    // Another program lengthens the file: the mapped handle reads the new part.
    const std::vector<char> grown = pattern(1024, 'g');
    ASSERT_EQ(1024, plat::file_write_at(other, grown.data(), grown.size(), 5 * 1024));
    std::vector<char> got(1024);
    ASSERT_EQ(1024, plat::mapped_read_at(mapped, got.data(), got.size(), 5 * 1024));
    EXPECT_EQ(grown, got);
    // A read across the end gives what is there; a read past it nothing.
    EXPECT_EQ(512, plat::mapped_read_at(mapped, got.data(), got.size(), 6 * 1024 - 512));
    EXPECT_EQ(0, plat::mapped_read_at(mapped, got.data(), got.size(), 7 * 1024));
    // A write past the end lengthens the file, far past the first mapping too.
    const std::vector<char> far = pattern(1024, 'f');
    const int64_t at = int64_t{3} << 20;
    ASSERT_EQ(1024, plat::mapped_write_at(mapped, far.data(), far.size(), at));
    EXPECT_EQ(at + 1024, plat::file_size(other));
    ASSERT_EQ(1024, plat::file_read_at(other, got.data(), got.size(), at));
    EXPECT_EQ(far, got);
    // ... and is read back through the mapping, now widened over it.
    std::fill(got.begin(), got.end(), 0);
    ASSERT_EQ(1024, plat::mapped_read_at(mapped, got.data(), got.size(), at));
    EXPECT_EQ(far, got);
}

TEST_F(FileMap, AFileShortenedBehindTheMappingGivesEioNotASignal)
{
    // Make the file several system pages long and seen so by the mapping.
    const std::vector<char> block = pattern(64 * 1024, 'x');
    ASSERT_EQ(static_cast<int64_t>(block.size()), plat::mapped_write_at(mapped, block.data(), block.size(), 0));
    std::vector<char> got(1024);
    ASSERT_EQ(1024, plat::mapped_read_at(mapped, got.data(), got.size(), 40 * 1024));
    // Another program cuts the file to one page.
    ASSERT_EQ(0, plat::file_truncate(other, 1024));
    EXPECT_EQ(-EIO, plat::mapped_read_at(mapped, got.data(), got.size(), 40 * 1024));
    EXPECT_EQ(-EIO, plat::mapped_write_at(mapped, block.data(), 1024, 40 * 1024));
    // The mapping goes on serving what is left.
    ASSERT_EQ(1024, plat::mapped_read_at(mapped, got.data(), got.size(), 0));
    EXPECT_EQ(std::vector<char>(block.begin(), block.begin() + 1024), got);
}

TEST_F(FileMap, ClosingTheHandleEndsItsMapping)
{
    EXPECT_TRUE(plat::file_mapped(mapped));
    const int closed = mapped;
    plat::file_close(mapped);
    EXPECT_FALSE(plat::file_mapped(mapped));
    // A new file that gets the same handle number is read as itself.
    const std::string second = dir.file("second");
    const int h = plat::file_open(second, rw | plat::open_create);
    ASSERT_EQ(closed, h);  // the lowest free number
    ASSERT_EQ(4, plat::file_write_at(h, "abcd", 4, 0));
    char got[4] = {};
    ASSERT_EQ(4, plat::mapped_read_at(h, got, 4, 0));
    EXPECT_EQ(std::string("abcd"), std::string(got, 4));
    mapped = h;
}

TEST_F(FileMap, AReadOnlyMappingLeavesWritesToWriteCalls)
{
    const int reader = plat::file_open(path, plat::open_read);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(0, plat::file_map(reader, false));
    std::vector<char> got(1024);
    ASSERT_EQ(1024, plat::mapped_read_at(reader, got.data(), got.size(), 0));
    EXPECT_EQ(pattern(1024, 'A'), got);
    // Not open for writing: the write call's own refusal.
    EXPECT_EQ(-EBADF, plat::mapped_write_at(reader, got.data(), got.size(), 0));
    plat::file_close(reader);
}

} // namespace
