// The document archive's rules on their own: the title proposed for a file
// name, the archive file name from time stamp and size, archive paths that
// stay inside the folder, a file's facts from its folder's listing, and the
// copy that never replaces an archived file with other bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>

#include <utime.h>

#include "app/documents/doc_archive.h"
#include "runtime/cp850_text.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace qz4;
using namespace wolm::literals;
using test_support::read_file_bytes;
using test_support::write_file_bytes;

// The file's last write set to a local time.
void written_at(const std::string& path, int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    const utimbuf times{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

TEST(DocArchive, TitleProposalAndSuffix)
{
    const struct {
        std::string name, title, suffix;
    } cases[] = {
        {"Befund Röntgen-2.PDF"_cp850, "Befund_Roentgen_2", "PDF"},
        {"LIESMICH", "LIESMICH", "LIESMICH"},
        {"a,b'c  d.pdf", "a_b_c_d", "pdf"},
        {"x___y.txt", "x__y", "txt"},
        {"Übersicht.Ärzte.ÖL.ß.doc"_cp850, "uebersicht_aerzte_oeL_ss", "doc"},
        {"brief.2024.final.odt  ", "brief_2024_final", "odt"},
        {"punkt.", "punkt", ""},
        {"a__.b", "a_", "b"},
    };
    for (const auto& c : cases) {
        const doc_title t = doc_title_proposal(c.name);
        EXPECT_EQ(t.title, c.title) << c.name;
        EXPECT_EQ(t.suffix, c.suffix) << c.name;
    }
}

TEST(DocArchive, ArchiveNameAndPathsInsideTheFolder)
{
    EXPECT_EQ(doc_archive_name(20240315, "09:05:07", 73214, "pdf"), "20240315-090507-0000073214.pdf");
    EXPECT_EQ(doc_archive_name(20241231, "23:59:59", 1, "LIESM"), "20241231-235959-0000000001.LIESM");
    EXPECT_EQ(doc_archive_path("/x/DOK_Archiv", "20240315-090507-0000073214.pdf"),
              "/x/DOK_Archiv\\20240315-090507-0000073214.pdf");
    // A suffix read back from a record that would lead out of the folder.
    for (const char* suffix : {"/../a", "a\\b", "x:y"})
        EXPECT_EQ(doc_archive_path("/x/DOK_Archiv", doc_archive_name(20240315, "09:05:07", 5, suffix)), "") << suffix;
}

TEST(DocArchive, FactsOfAFileFromItsFolder)
{
    test_support::TempDir dir;
    const std::string path = dir.file("Befund.pdf");
    write_file_bytes(path, std::string(73214, 'x'));
    written_at(path, 2024, 3, 15, 9, 5, 7);
    write_file_bytes(dir.file("Befund.pdf.bak"), "other");
    const doc_file_facts f = doc_file_info(dir.path(), "Befund.pdf");
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.size, 73214);
    EXPECT_EQ(f.date, 20240315);
    EXPECT_EQ(f.time, "09:05:07");
    EXPECT_EQ(doc_archive_name(f.date, f.time, static_cast<double>(f.size), "pdf"), "20240315-090507-0000073214.pdf");
    // Only a file of exactly that name, not one a pattern would match.
    write_file_bytes(dir.file("B1.pdf"), "1");
    EXPECT_FALSE(doc_file_info(dir.path(), "B?.pdf").found);
    EXPECT_FALSE(doc_file_info(dir.path(), "befund.pdf").found);
    EXPECT_FALSE(doc_file_info(dir.path(), "").found);
    EXPECT_FALSE(doc_file_info(dir.file("none"), "Befund.pdf").found);
}

TEST(DocArchive, CopyKeepsAnArchivedFileWithOtherBytes)
{
    test_support::TempDir dir;
    std::filesystem::create_directories(dir.file("DOK_Archiv"));
    const std::string first = dir.file("first.pdf"), second = dir.file("second.pdf");
    const std::string target = dir.file("DOK_Archiv") + "\\20240315-090507-0000000005.pdf";
    const std::string stored = dir.file("DOK_Archiv/20240315-090507-0000000005.pdf");
    write_file_bytes(first, "AAAAA");
    write_file_bytes(second, "BBBBB");
    int error = -1;
    EXPECT_EQ(doc_archive_copy(first, target, error), doc_copied);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(read_file_bytes(stored), "AAAAA");
    EXPECT_EQ(doc_archive_copy(first, target, error), doc_same);
    EXPECT_EQ(doc_archive_copy(second, target, error), doc_differs);
    EXPECT_EQ(read_file_bytes(stored), "AAAAA");
    // A source that is gone: nothing copied, the system's error number.
    const std::string other = dir.file("DOK_Archiv") + "\\20240315-090507-0000000006.pdf";
    EXPECT_EQ(doc_archive_copy(dir.file("gone.pdf"), other, error), doc_copy_failed);
    EXPECT_EQ(error, ENOENT);
    // A missing archive folder.
    EXPECT_EQ(doc_archive_copy(first, dir.file("none") + "\\a.pdf", error), doc_copy_failed);
    EXPECT_EQ(error, ENOENT);
    // Nothing but the one copy is left in the folder.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("DOK_Archiv")))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// Links planted in the archive folder, at the copy's working name and at
// the archived name: the copy never writes through them, what they point
// at keeps its bytes, and the archived file is the user's only.
TEST(DocArchive, ACopyNeverWritesThroughAPlantedLink)
{
    test_support::TempDir dir;
    std::filesystem::create_directories(dir.file("DOK_Archiv"));
    const std::string source = dir.file("Befund.pdf"), outside = dir.file("outside.txt");
    write_file_bytes(source, "PDF");
    struct row {
        const char* planted;  // the link's name in the archive folder
        const char* archived;
    };
    const row rows[] = {
        {"20240315-090507-0000000005.pdf.part", "20240315-090507-0000000005.pdf"},
        {"20240315-090507-0000000006.pdf", "20240315-090507-0000000006.pdf"},
    };
    for (const row& r : rows) {
        write_file_bytes(outside, "not the program's");
        std::filesystem::create_symlink(outside, dir.file(std::string("DOK_Archiv/") + r.planted));
        int error = -1;
        const doc_copy_outcome outcome = doc_archive_copy(source, dir.file("DOK_Archiv") + "\\" + r.archived, error);
        EXPECT_EQ(read_file_bytes(outside), "not the program's") << r.planted;
        const std::string stored = dir.file(std::string("DOK_Archiv/") + r.archived);
        if (outcome == doc_copied) {
            EXPECT_FALSE(std::filesystem::is_symlink(stored)) << r.planted;
            EXPECT_EQ(read_file_bytes(stored), "PDF") << r.planted;
            EXPECT_EQ(std::filesystem::status(stored).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << r.planted;
        } else {
            // A link at the archived name is taken for a file there: it is
            // compared, never replaced or written.
            EXPECT_EQ(outcome, doc_differs) << r.planted;
        }
    }
}

} // namespace
