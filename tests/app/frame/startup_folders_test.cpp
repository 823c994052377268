// The data folders and the claim export header made by the start-up
// (routines 503 to 506), and app_path_exists which they rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/frame/app_path_exists.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "db/db_file_ops.h"
#include "runtime/msg_sink.h"
#include "runtime/sys_info.h"
#include "tests/app/startup_fixture.h"

using namespace startup_test;
using qz4::text_of;

namespace {

using StartupFolders = StartupFixture;

// The user name without its trailing blanks, as it appears in the name of the user's own folder.
// The test for empty comes first because back() on an empty string is undefined, so a name of
// blanks only ends as "".
std::string login()
{
    std::string user = text_of(*wolm::__sys_user_name());
    while (!user.empty() && user.back() == ' ')
        user.pop_back();
    return user;
}

// Cuts the text at each CR LF: "a\r\nb\r\n" gives "a" and "b" and leaves `from` at 6, the size. A
// rest without a line end fails the check and is not among the lines returned, but the test goes
// on.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "text after the last line end";
    return lines;
}

TEST_F(StartupFolders, PathExistsForMissingEmptyAndFilledFolders)
{
    std::filesystem::create_directory(path("empty"));
    std::filesystem::create_directory(path("filled"));
    write_file_bytes(path("filled/a.txt"), "x");
    write_file_bytes(path("plain.txt"), "x");
    // Either slash separates, and a trailing slash or trailing blanks make no difference. A plain
    // file is no folder and gives 0, a relative name is looked up in the working folder, and an
    // empty name counts as existing.
    const struct {
        std::string folder;
        int exists;
    } cases[] = {
        {dir.path() + "/missing", 0},
        {dir.path() + "/empty", 1},
        {dir.path() + "/empty\\", 1},
        {dir.path() + "/empty/", 1},
        {dir.path() + "/empty   ", 1},
        {dir.path() + "/filled", 1},
        {dir.path() + "\\filled\\", 1},
        {dir.path() + "/plain.txt", 0},
        {"empty", 1},
        {"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qz4::app_path_exists(c.folder.c_str()), c.exists) << "'" << c.folder << "'";
    // Ten calls later the temporary pool must be at depth 0 again; a call that left its level open
    // would show here.
    EXPECT_EQ(wolm::temp_pool.user_depth, 0);
}

TEST_F(StartupFolders, FirstStartMakesEveryFolderAndPointsTheFilesAtTheDataFolder)
{
    qz4::app_dispatch(503);
    // Ends in a backslash, so the names below are appended directly.
    const std::string data = dir.path() + "\\Dateien\\";
    // The text is compared to the letter: some variables end in a backslash and others do not, and
    // work_temp_dir holds a doubled one before Temp. The third column is the same folder as it is
    // found on disk.
    const struct {
        const wolm::str_obj& variable;
        std::string text;
        std::string folder;
    } rows[] = {
        {qz4::data_dir, data, "Dateien"},
        {qz4::fixed_temp_dir, data + "Export", "Dateien/Export"},
        {qz4::scan_inbox_dir, data + "SCAN_Eingang\\", "Dateien/SCAN_Eingang"},
        {qz4::work_temp_dir, data + "\\Temp\\", "Dateien/Temp"},
        {qz4::scan_dir, data + "SCAN", "Dateien/SCAN"},
        {qz4::contracts_dir, data + "SCAN\\Vertraege", "Dateien/SCAN/Vertraege"},
        {qz4::notices_dir, data + "SCAN\\Bescheide", "Dateien/SCAN/Bescheide"},
        {qz4::user_dir, data + login(), "Dateien/" + login()},
        {qz4::sick_note_dir, data + "SCAN\\AU-Images\\", "Dateien/SCAN/AU-Images"},
        {qz4::backup_dir, data + "Dateisicherung\\", "Dateien/Dateisicherung"},
        {qz4::doc_archive_dir, data + "DOK_Archiv", "Dateien/DOK_Archiv"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(text_of(r.variable), r.text);
        EXPECT_TRUE(is_dir(path(r.folder))) << r.folder;
    }
    // The export folder holds personal data: the user's only.
    EXPECT_EQ(mode_of(path("Dateien/Export")), 0700u);
    // A sample of the file table, both ends of a wide range of numbers included.
    for (int n : {1, 31, 250})
        EXPECT_EQ(wolm::db_file[n].directory, data) << n;
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupFolders, ClaimExportHeaderHasTwoLinesOf168ColumnsAndIsPrivate)
{
    // A file of an earlier start, readable by everybody.
    std::filesystem::create_directories(path("Dateien/Export"));
    // Three lines, so that the two lines expected below prove that the old content was replaced,
    // neither kept nor appended to.
    write_file_bytes(path("Dateien/Export/Abrechnung_temp.csv"), "old;data\r\nold;line\r\nthird\r\n");
    ::chmod(path("Dateien/Export/Abrechnung_temp.csv").c_str(), 0644);

    qz4::app_dispatch(503);
    const std::string file = path("Dateien/Export/Abrechnung_temp.csv");
    EXPECT_EQ(mode_of(file), 0600u);
    const std::vector<std::string> lines = lines_of(read_file_bytes(file));
    // Stops the test here on a wrong count, since lines[0] and lines[1] are read below.
    ASSERT_EQ(lines.size(), 2u);
    // 168 columns have 167 separators between them and none at the end: 25 groups of six columns
    // make 150, after 18 leading ones.
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 167);
    EXPECT_TRUE(lines[0].starts_with("BHS-Name;BHS-Vname;BHS-Strasse;"));
    // The piece runs from the last leading columns through group 1 into group 2, so it pins both
    // joins.
    EXPECT_NE(lines[0].find(";Amtsbezeichnung;Dienstsitz;1-Nr;1-Re-Dat;1-BHE;1-LeiA;1-Betrag;1-BH-S;2-Nr;"),
              std::string::npos);
    EXPECT_TRUE(lines[0].ends_with(";25-Betrag;25-BH-S"));
    EXPECT_TRUE(lines[1].starts_with("zB-BS-N;zB-BS-V;"));
    EXPECT_NE(lines[1].find(";zB-Dienstsitz;1zB-Nr;1zB-Re-Dat;1zB-BHE;1zB-LeiA;1zB-Betrag;1zB-BH-S;2zB-Nr;"),
              std::string::npos);
    EXPECT_TRUE(lines[1].ends_with(";25zB-Betrag;25zB-BH-S"));
}

TEST_F(StartupFolders, ExportFolderComesFromTheSettings)
{
    std::filesystem::create_directory(path("elsewhere"));
    // The path is set with a trailing backslash; fixed_temp_dir must come out without it.
    write_file_bytes(path("qz4.ini"), "[Sonstige Parameter]\r\nAbrechnungs-Exportpfad=" + dir.path() + "/elsewhere\\\r\n");
    qz4::app_dispatch(503);
    EXPECT_EQ(text_of(qz4::fixed_temp_dir), dir.path() + "/elsewhere");
    EXPECT_EQ(mode_of(path("elsewhere/Abrechnung_temp.csv")), 0600u);
    // The default export folder is not made as well when the settings name another.
    EXPECT_FALSE(std::filesystem::exists(path("Dateien/Export")));
}

TEST_F(StartupFolders, FolderThatCannotBeMadeIsShownAndTheStartGoesOn)
{
    std::filesystem::create_directories(path("Dateien"));
    // app_path_exists gives 0 for a plain file, so the start tries to make the folder and fails
    // with error 17, EEXIST.
    write_file_bytes(path("Dateien/SCAN"), "a file where the folder belongs");
    qz4::app_dispatch(503);
    const std::string expected = "Fehler 17, 0F-Text = Die Datei existiert bereits beim Anlegen des Verzeichnisses " +
                                 dir.path() + "\\Dateien\\SCAN";
    // Only the first message is compared, because the folders beneath SCAN cannot be made either.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], std::make_pair(int(wolm::msg_wait), expected));
    // The folders after it are made all the same.
    EXPECT_TRUE(is_dir(path("Dateien/Dateisicherung")));
    EXPECT_TRUE(is_dir(path("Dateien/DOK_Archiv")));
}

TEST_F(StartupFolders, ExportFileThatCannotBeCreatedIsShown)
{
    // A folder under the file's own name makes opening it for writing fail.
    std::filesystem::create_directories(path("Dateien/Export/Abrechnung_temp.csv"));
    qz4::app_dispatch(503);
    // One message waits; the folders made here by hand are made the user's
    // only, and the status line says so.
    ASSERT_EQ(messages.size(), 2u);
    // In the text below the literal is split after \x94, because a hex escape takes in every hex
    // digit that follows, here the two f of "ffnet".
    EXPECT_EQ(messages[1].first, int(wolm::msg_plain));
    // The message names the file.
    EXPECT_EQ(messages[0], std::make_pair(int(wolm::msg_wait), dir.path() + "\\Dateien\\Export\\Abrechnung_temp.csv" +
                                                                   "-Datei kann nicht ge\x94" "ffnet werden!\r\n"));
    EXPECT_TRUE(is_dir(path("Dateien/DOK_Archiv")));
}

} // namespace

// A data folder made with umask 022 by an earlier version or by hand,
// folders 755 and files 644: the start makes every folder and file of it and
// the settings file the user's only, says so once, and leaves what a link
// planted in it points at alone.
TEST_F(StartupFolders, AStartMakesTheDataFolderAndItsFilesTheUsersOnly)
{
    const std::string user = login();
    const mode_t kept = ::umask(022);
    // Parents stand before their children, so each pass makes one level and no folder is left
    // without an explicit mode.
    const std::vector<std::string> folders{"Dateien", "Dateien/SCAN", "Dateien/SCAN/Vertraege", "Dateien/" + user,
                                           "Dateien/Dateisicherung", "Dateien/Dateisicherung/2025-01-02"};
    const std::vector<std::string> files{"qz4.ini", "Dateien/" + user + "/qz4.ini", "Dateien/ABR.DAT", "Dateien/ABR.IDX",
                                         "Dateien/SCAN/b1.jpg", "Dateien/Dateisicherung/2025-01-02/ABR.csv"};
    for (const std::string& f : folders) {
        std::filesystem::create_directories(path(f));
        ::chmod(path(f).c_str(), 0755);
    }
    for (const std::string& f : files) {
        write_file_bytes(path(f), "x");
        ::chmod(path(f).c_str(), 0644);
    }
    // chmod follows links: a start that changed link.jpg by its path would turn this file's 0644
    // into 0600.
    write_file_bytes(path("elsewhere.txt"), "not the program's");
    ::chmod(path("elsewhere.txt").c_str(), 0644);
    std::filesystem::create_symlink(path("elsewhere.txt"), path("Dateien/SCAN/link.jpg"));
    ::umask(kept);
    // Taken before the start, which narrows qz4.ini in this folder but must leave the folder's own
    // mode alone.
    const unsigned working_folder = mode_of(dir.path());

    qz4::app_dispatch(503);
    for (const std::string& f : folders)
        EXPECT_EQ(mode_of(path(f)), 0700u) << f;
    for (const std::string& f : files)
        EXPECT_EQ(mode_of(path(f)), 0600u) << f;
    EXPECT_EQ(mode_of(path("elsewhere.txt")), 0644u);
    EXPECT_EQ(mode_of(dir.path()), working_folder);
    // Counts afresh at each call, so it serves for both starts.
    const auto told = [this] {
        return std::count_if(messages.begin(), messages.end(), [](const auto& m) {
            return m.second.starts_with("Datenordner, Einstellungen und Dateien sind jetzt nur noch");
        });
    };
    EXPECT_EQ(told(), 1);

    // Without this the first start's message would be counted again. The second start finds 0700
    // and 0600 everywhere and has nothing to tell.
    messages.clear();
    qz4::app_dispatch(503);
    EXPECT_EQ(told(), 0);
}
