// The documents of a billing on M22: the claim folder with the notices and
// the receipts' images (635), and the merged application linked (204).
#include "tests/app/claims/billing_fixture.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/frame/doc_copy.h"
#include "app/frame/startup_folders.h"
#include "plat/dialog_script.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

// Sets up billing 2025/4 of person 1 with its own scan, notice, application and filing folders
// below the test directory. Tests put source files there with file(), run a routine and look at
// the resulting copies.
class BillingDocuments : public Billing {
protected:
    void SetUp() override
    {
        // The base comes first; the folders, settings and records below build on what it prepares.
        Billing::SetUp();
        fs::create_directories(dir.file("SCAN"));
        fs::create_directories(dir.file("Bescheide"));
        fs::create_directories(dir.file("Antraege"));
        fs::create_directories(dir.file("Ablage"));  // the filing folder, made at start-up
        set_text(scan_dir, dir.path() + "/SCAN");
        set_text(notices_dir, dir.path() + "/Bescheide");
        // Ends with a backslash because the claim folder's path goes on directly after it, as in
        // "/Ablage\2025\ABR\".
        set_text(year_filing_dir, dir.path() + "/Ablage\\");
        set_text(application_doc_dir, dir.path() + "/Antraege");
        // The name is longer than the 15 characters that a copied image's name takes from it:
        // "Gemeinschaftspr".
        store(dd_part, {{part::id, 7}, {part::typ_s, "LER  "}, {part::name_s, "Gemeinschaftspraxis Nord"}});
        ABRREC_KJ = 2025;
        ABRREC_ID = 4;
        // The key fields are filled first and md_read then makes person 1 the current record,
        // whose number and name go into the claim folder.
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        md_read(dd_bempf);
    }
    void file(const std::string& path, const std::string& bytes = "x")
    {
        startup_test::write_file_bytes(dir.file(path), bytes);
    }
    // A folder that was never made gives an empty set; directory_iterator would throw on it. As a
    // set, the result does not depend on the order of the directory.
    std::set<std::string> folder_files() const
    {
        std::set<std::string> names;
        // Year, person number with ten digits and three letters of the first name, then the
        // billing number with six digits.
        const std::string folder = dir.file("Ablage/2025/ABR/0000000001_Jör/000004");
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder))
                names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(BillingDocuments, TheClaimFolderHoldsTheNoticesAndTheImagesUnderNamesThatNeverCollide)
{
    // Each source has different bytes, so a copy can be traced to its image.
    file("SCAN/IMG_0001.jpg", "one");
    file("SCAN/scan.2025.png", "two");
    file("SCAN/c.png", "three");
    file("Bescheide/BH-1.pdf", "notice");
    fs::create_directories(dir.file("secret"));
    // This file really exists beside SCAN and Bescheide, so its absence from the claim folder
    // comes from the "../" in the path and not from a missing source.
    file("secret/evil.jpg", "evil");
    // Receipt 11 has no provider and is named after its image. Receipts 12 and 13 share provider,
    // date and extension and would both become "REC_Gemeinschaftspr_20250115.png", so the second
    // gets its receipt number "_13" added.
    receipt({.number = 11, .amount = 1, .image = "IMG_0001.jpg", .billing_number = 4});
    receipt({.number = 12, .amount = 2, .provider = 7, .image = "scan.2025.png", .billing_number = 4});
    receipt({.number = 13, .amount = 3, .provider = 7, .image = "c.png", .billing_number = 4});
    receipt({.number = 14, .amount = 4, .image = "../secret/evil.jpg", .billing_number = 4});
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 4}, {abrrec::bhnr, 1}, {abrrec::bh_besch_s, "BH-1.pdf"},
                     {abrrec::pv_besch_s, "../secret/evil.jpg"}});
    run(635);
    // The variable holds the ö as the CP850 byte \x94, while the folder on disk is looked up with
    // the ö as written in this source.
    EXPECT_EQ(text_of(claim_folder), dir.path() + "/Ablage\\2025\\ABR\\0000000001_J\x94r\\000004\\");
    EXPECT_EQ(folder_files(), (std::set<std::string>{"BH-1.pdf", "REC_IMG_0001.jpg.jpg",
                                                      "REC_Gemeinschaftspr_20250115.png",
                                                      "REC_Gemeinschaftspr_20250115_13.png"}));
    const std::string folder = dir.file("Ablage/2025/ABR/0000000001_Jör/000004/");
    // The content shows that the numbered name belongs to c.png and that neither image replaced
    // the other.
    EXPECT_EQ(test_support::read_file_bytes(folder + "REC_Gemeinschaftspr_20250115_13.png"), "three");
    EXPECT_EQ(test_support::read_file_bytes(folder + "BH-1.pdf"), "notice");
}

// Adds the stored billing record that takes the link, and the aid office it refers to by number 4.
class ApplicationLink : public BillingDocuments {
protected:
    void SetUp() override
    {
        BillingDocuments::SetUp();
        store(dd_part, {{part::id, 4}, {part::typ_s, "BHST "}, {part::name_s, "Amt Süd Mitte"_cp850}});
        store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 4}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 4}});
        set_text(NAME_s, "Weiß, Jörg Anton"_cp850);
    }
    // An empty path stands for a cancelled dialog. The answer is queued, so this has to be called
    // before run().
    static void choose(const std::string& path)
    {
        plat::test::dialog_answer answer;
        answer.choose = !path.empty();
        answer.paths = {path};
        plat::test::queue_dialog_answer(answer);
    }
    // Reads the billing from the data file again by its key, so a link that was set only in the
    // record buffer does not count.
    static std::string link()
    {
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 4}});
        md_read(dd_abrrec);
        return field_trimmed(dd_abrrec, abrrec::bh_antrag_s);
    }
};

TEST_F(ApplicationLink, TheNameSpellsOutUmlautsDropsBlanksAndCutsTheOffice)
{
    file("Antraege/antrag.scan.PDF", "pdf");
    choose(dir.file("Antraege/antrag.scan.PDF"));
    run(204);
    // "Weiß" becomes "Weiss", "Jörg Anton" becomes "JoergAnton", and "Amt Süd Mitte" becomes
    // "AmtSuedMitte", cut to the 9 characters "AmtSuedMi". Year and billing number follow. The
    // extension is what comes after the last dot, in its own case.
    EXPECT_EQ(link(), "BHA-Weiss-JoergAnton-AmtSuedMi-2025-4.PDF");
    EXPECT_EQ(test_support::read_file_bytes(dir.file("Bescheide/BHA-Weiss-JoergAnton-AmtSuedMi-2025-4.PDF")), "pdf");
}

TEST_F(ApplicationLink, AFailedCopyLinksNothingAndOnlyYesUnlinks)
{
    choose(dir.file("Antraege/missing.pdf"));
    run(204);

    EXPECT_EQ(link(), "");
    file("Antraege/a.pdf");
    choose(dir.file("Antraege/a.pdf"));
    run(204);
    // Asserted, because the unlinking below proves nothing without a link to start from.
    ASSERT_EQ(link(), "BHA-Weiss-JoergAnton-AmtSuedMi-2025-4.pdf");
    choose("");
    // Cancelling the dialog while a link exists leads to the question; "n" keeps the link and "j"
    // removes it.
    question({'n'});
    run(204);
    EXPECT_EQ(link(), "BHA-Weiss-JoergAnton-AmtSuedMi-2025-4.pdf");
    choose("");
    question({'j'});
    run(204);
    EXPECT_EQ(link(), "");
    EXPECT_EQ(asked.back(), asking("Beihilfeantragsverknüpfung"_cp850,
                                   "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850));
}

} // namespace
