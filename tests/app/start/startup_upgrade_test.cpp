// The one-time upgrade to version 1.03: only files of the old layout are
// moved aside, they are copied before anything is removed, and a failure
// leaves the data as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/start/startup_upgrade.h"
#include "db/db_file_lookup.h"
#include "db/db_file_ops.h"
#include "runtime/msg_sink.h"
#include "tests/app/startup_fixture.h"

using namespace startup_test;

namespace {

// A dBASE III header of two fields, as a data file of another layout has.
std::string other_layout_dbf()
{
    // The sizes add up from the two fields: 32 bytes of header, two descriptors of 32 and the
    // closing "\r" make 97; a deletion mark of 1 with widths 4 and 10 makes 15. Both are
    // little-endian 16-bit values below 256, so setting the low byte is enough.
    std::string h(32, '\0');
    h[0] = 3;
    h[8] = 97;  // header length 32 * 3 + 1
    h[10] = 15; // record length
    auto field = [](const char* name, char type, int width) {
        std::string d(32, '\0');
        // Replacing as many bytes as the name has keeps the descriptor at 32 bytes, with zeros
        // filling up the name; type and width then go to their fixed offsets 11 and 16.
        d.replace(0, std::string(name).size(), name);
        d[11] = type;
        d[16] = static_cast<char>(width);
        return d;
    };
    return h + field("BEL_KJ", 'N', 4) + field("TEXT", 'C', 10) + "\r";
}

// Works on an otherwise empty data folder. The path in data ends with a slash, so tests append
// file names directly and compare them with the full paths that upgrade_old_files returns.
class StartupUpgrade : public StartupFixture {
protected:
    std::string data;
    void SetUp() override
    {
        StartupFixture::SetUp();
        std::filesystem::create_directories(path("Dateien"));
        data = dir.path() + "/Dateien/";
        // Points the engine at the same folder, so that the sets made by create_current lie where
        // upgrade_old_files(data) looks.
        wolm::__db_set_file_path(1, 999, data.c_str(), wolm::temp_pool.pool_index);
    }
    // Creates the current file set of data file n through the engine.
    void create_current(int n)
    {
        qz4::dd_open_file(n);
        ASSERT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
        // Closed by hand, and open_state reset, so that the engine holds no file when a case
        // deletes the folder, and TearDown does not close it a second time.
        wolm::db_file_ops.close[n](n);
        wolm::db_file[n].open_state = 0;
    }
};

TEST_F(StartupUpgrade, OnlyFilesOfTheOldLayoutAreFound)
{
    // Each row is a folder content and the exact list expected from it. Within a set the data file
    // comes last, after index and definition, and ABRP comes before PREISZ. Files of a current set
    // must not appear in the list.
    const struct {
        const char* name;
        std::vector<std::string> present;  // written with the old layout's bytes
        bool current_abrp;
        bool current_preisz;
        std::vector<std::string> expected;  // in the order they are removed
    } cases[] = {
        {"nothing there", {}, false, false, {}},
        {"current sets", {}, true, true, {}},
        {"old ABRP", {"abrp.dbf", "abrp.i1", "abrp.wlm"}, false, false, {"abrp.i1", "abrp.wlm", "abrp.dbf"}},
        {"old ABRP data only", {"abrp.dbf"}, false, false, {"abrp.dbf"}},
        {"old PREISZ", {"preisz.dbf", "preisz.i1", "preisz.wlm"}, false, false,
         {"preisz.i1", "preisz.wlm", "preisz.dbf"}},
        {"old PREISZ beside the new set", {"preisz.dbf"}, false, true, {"preisz.dbf"}},
        {"both old", {"abrp.dbf", "preisz.dbf"}, false, false, {"abrp.dbf", "preisz.dbf"}},
    };
    for (const auto& c : cases) {
        // Every case starts from an empty folder, otherwise files of the row before would be found
        // again.
        std::filesystem::remove_all(path("Dateien"));
        std::filesystem::create_directories(path("Dateien"));
        if (c.current_abrp)
            create_current(qz4::dd_abrp);
        if (c.current_preisz)
            create_current(qz4::dd_preisz);
        // Only the .dbf files get a real header; index and definition hold plain text, so a set
        // has to be recognised as old by its data file.
        for (const std::string& f : c.present)
            write_file_bytes(data + f, f.ends_with(".dbf") ? other_layout_dbf() : "old index or definition");
        std::vector<std::string> expected;
        for (const std::string& f : c.expected)
            expected.push_back(data + f);
        // Comparing the vectors checks the order as well as the names.
        EXPECT_EQ(qz4::upgrade_old_files(data), expected) << c.name;
    }
}

TEST_F(StartupUpgrade, OldFilesAreCopiedBeforeTheOriginalsGo)
{
    // The three files differ in content, so a copy stored under the wrong name or cut short would
    // show in the comparisons below.
    write_file_bytes(data + "abrp.dbf", other_layout_dbf());
    write_file_bytes(data + "abrp.i1", "index bytes");
    write_file_bytes(data + "preisz.dbf", other_layout_dbf() + "records");
    const std::vector<std::string> files = qz4::upgrade_old_files(data);
    ASSERT_EQ(files.size(), 3u);
    // The folder "Sicherung" does not exist yet; moving the files aside has to create it.
    EXPECT_EQ(qz4::upgrade_move_aside(files, data + "Sicherung"), qz4::upgrade_done);
    for (const std::string& f : files)
        EXPECT_FALSE(std::filesystem::exists(f)) << f;
    EXPECT_EQ(read_file_bytes(data + "Sicherung/abrp.dbf"), other_layout_dbf());
    EXPECT_EQ(read_file_bytes(data + "Sicherung/abrp.i1"), "index bytes");
    EXPECT_EQ(read_file_bytes(data + "Sicherung/preisz.dbf"), other_layout_dbf() + "records");
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupUpgrade, FailedBackupChangesNothing)
{
    write_file_bytes(data + "abrp.dbf", other_layout_dbf());
    write_file_bytes(data + "abrp.wlm", "definition");
    // A regular file under the backup folder's name keeps that folder from being created, so the
    // copying fails before any original may be removed.
    write_file_bytes(data + "Sicherung", "a file where the backup folder belongs");
    const std::vector<std::string> files = qz4::upgrade_old_files(data);
    EXPECT_EQ(qz4::upgrade_move_aside(files, data + "Sicherung"), qz4::upgrade_backup_failed);
    EXPECT_EQ(read_file_bytes(data + "abrp.dbf"), other_layout_dbf());
    EXPECT_EQ(read_file_bytes(data + "abrp.wlm"), "definition");
    // The failure is told once, as a waiting message, and the originals keep their bytes.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, wolm::msg_wait);
    EXPECT_NE(messages[0].second.find("Umstellung auf Version 1.03 nicht durchgef\x81hrt."), std::string::npos);
}

TEST_F(StartupUpgrade, DoneUpgradeAsksNothing)
{
    // The entry is written to qz4.ini in the current directory, which is the test's own folder.
    // With it the old-layout abrp.dbf stays in place, although upgrade_old_files would list it.
    write_file_bytes(path("qz4.ini"), "[Sonstige Parameter]\r\nVersion_1_03=OK\r\n");
    write_file_bytes(data + "abrp.dbf", other_layout_dbf());
    EXPECT_EQ(qz4::app_upgrade_1_03(), 1);
    EXPECT_EQ(read_file_bytes(data + "abrp.dbf"), other_layout_dbf());
    EXPECT_TRUE(messages.empty());
}

} // namespace
