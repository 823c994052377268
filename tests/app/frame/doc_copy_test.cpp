// The document archive copy: names made safe for the archive, the report
// of a copy, the target folder made when missing, and a whole link from a
// chosen file to its copy in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/doc_copy.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"
#include "tests/app/startup_fixture.h"

namespace {

using namespace qz4;
using namespace wolm::literals;
namespace fs = std::filesystem;

class DocCopy : public startup_test::StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        doc_copy_register();
    }
    std::string cleaned(const std::string& name)
    {
        set_text(DOK_NAME_s, name);
        app_dispatch(548);
        return text_of(DOK_NAME_s);
    }
    std::string report(int result)
    {
        messages.clear();
        KOPIE_ERGEBNIS = result;
        app_dispatch(549);
        return messages.empty() ? "<none>" : messages[0].second;
    }
};

TEST_F(DocCopy, NamesLoseUmlautsAndBlanksOnly)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"Jörg Weiß-Bäcker, Kurt"_cp850, "JoergWeiss-Baecker,Kurt"},
        {"Große Gasse 5"_cp850, "GrosseGasse5"},
        {"Öl Äpfel Übel"_cp850, "OelAepfelUebel"},
        {"Meier-Kurt_2024.pdf", "Meier-Kurt_2024.pdf"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleaned(c.in), c.out) << c.in;
}

TEST_F(DocCopy, ReportTellsTheKnownResultsInTheMessageLine)
{
    EXPECT_EQ(report(0), "Copy wurde erfolgreich durchgeführt"_cp850);
    EXPECT_EQ(messages[0].first, wolm::msg_plain);
    EXPECT_EQ(report(2), "Ungültige Zieldatei"_cp850);
    EXPECT_EQ(report(8), "Ungültige Komprimierung"_cp850);
    EXPECT_EQ(report(32), "<none>");
    EXPECT_EQ(report(-1), "<none>");
}

TEST_F(DocCopy, FolderIsMadeOnceAndAMissingParentIsReported)
{
    set_text(new_folder, path("Vertraege"));
    app_dispatch(552);
    EXPECT_TRUE(fs::is_directory(path("Vertraege")));
    EXPECT_TRUE(messages.empty());
    app_dispatch(552);  // it exists now: nothing to say
    EXPECT_TRUE(messages.empty());

    set_text(new_folder, path("fehlt/Vertraege"));
    app_dispatch(552);
    EXPECT_FALSE(fs::exists(path("fehlt")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, wolm::msg_wait);
    EXPECT_EQ(messages[0].second.rfind("Fehler 2, 0F-Text = ", 0), 0u) << messages[0].second;
    EXPECT_NE(messages[0].second.find(" beim Anlegen des Verzeichnisses " + path("fehlt/Vertraege")),
              std::string::npos)
        << messages[0].second;
}

TEST(DocStoredName, PlainNameInsideTheFolderWithTheSuffixOfTheFileItself)
{
    const struct {
        std::string base, source, name;
    } cases[] = {
        {"Meier-Anna-20240101", "/home/u/scan/vertrag.pdf", "Meier-Anna-20240101.pdf"},
        // The suffix comes from the file's own name, not from its folders.
        {"X", "/home/u/v1.0/scan", "X"},
        {"X", "C:\\Daten.alt\\vertrag.PDF", "X.PDF"},
        {"X", "/tmp/vertrag.", "X"},
        // Separators in the base name no other folder.
        {"A-../..-B", "/tmp/a.pdf", "A-.._..-B.pdf"},
        {"LE/AK-A\\B-X:Y", "/tmp/a.pdf", "LE_AK-A_B-X_Y.pdf"},
        // Umlauts spelt out and blanks removed as by 548; control
        // characters are no part of a name.
        {"Grüße A"_cp850, "/tmp/a.p\ndf", "GruesseA.p_df"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc_stored_name(c.source, c.base), c.name) << c.source;

    for (const char* name : {"a.pdf", ".hidden", "a..b"})
        EXPECT_TRUE(doc_is_plain_name(name)) << name;
    for (const char* name : {"", ".", "..", "a/b", "..\\a", "C:a", "a\tb"})
        EXPECT_FALSE(doc_is_plain_name(name)) << name;
}

TEST_F(DocCopy, LinkCopiesTheChosenFileUnderTheCleanedName)
{
    fs::create_directories(path("Archiv"));
    startup_test::write_file_bytes(path("scan 1.Vertrag.pdf"), "%PDF-1.4 contract");
    const std::string stored =
        doc_copy_document(path("scan 1.Vertrag.pdf"), "Müller-Anna-Beihilfestelle-20240101"_cp850, path("Archiv"));
    EXPECT_EQ(stored, "Mueller-Anna-Beihilfestelle-20240101.pdf");
    EXPECT_EQ(startup_test::read_file_bytes(path("Archiv/" + stored)), "%PDF-1.4 contract");
    EXPECT_EQ(KOPIE_ERGEBNIS, 0);
    EXPECT_EQ(messages.back().second, "Copy wurde erfolgreich durchgeführt"_cp850);

    // A copy into a folder that is not there fails and says so; the name
    // is what the record keeps all the same.
    EXPECT_EQ(doc_copy_document(path("scan 1.Vertrag.pdf"), "X", path("fehlt")), "X.pdf");
    EXPECT_NE(KOPIE_ERGEBNIS, 0);
}

} // namespace
