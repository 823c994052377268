// The documents of a contract period: the premium notice copied under its
// built name into the period's folder (umlauts of the insurer's name kept
// in the folder, replaced in the file name), opened by the desktop's
// opener, unlinked after a question; the benefit contract linked through
// its INFO2 record and taken over, file included, from the period before.
#include "tests/app/masterdata/contracts_fixture.h"

#include <filesystem>

#include "plat/dialog_script.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

class ContractDocuments : public Contracts {
protected:
    // The period's folder on disk ("Süd Kr" are the first six characters
    // of the insurer's name).
    std::string folder(const char* begin) const { return dir.file(std::string("Vertraege/1-000-Süd Kr-") + begin); }
    std::string source(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(dir.file("Scans"));
        const std::string path = dir.file("Scans/" + name);
        startup_test::write_file_bytes(path, text);
        return path;
    }
    static void dialog(bool choose, const std::string& path = "")
    {
        plat::test::dialog_answer answer;
        answer.choose = choose;
        if (choose)
            answer.paths = {path};
        plat::test::queue_dialog_answer(answer);
    }
    // A period saved as M14 saves it, which makes its folder.
    void saved(double from, double to = 0)
    {
        on_mask(from, to);
        run(113);
        ASSERT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gespeichert"});
    }
    static std::vector<std::string> links()
    {
        return records(dd_info2, {info2::typ_s, info2::utyp_s, info2::key_s, info2::key2_s, info2::bez_s});
    }
    static std::vector<std::string> notices() { return records(dd_pkvzeit, {pkvzeit::von, pkvzeit::vertrag_s}); }
};

const char* const copied = "Copy wurde erfolgreich durchgeführt"_cp850;

TEST_F(ContractDocuments, PremiumNoticeIsCopiedUnderItsBuiltNameOpenedAndUnlinked)
{
    const std::string notice = source("Bescheid 2024.final.pdf", "%PDF notice");
    on_mask(20240101);
    run(109);
    EXPECT_EQ(shown(), std::vector<std::string>{"Zeitsatz noch nicht gespeichert. Auswahl daher nicht möglich!"_cp850});
    EXPECT_TRUE(plat::test::dialog_records().empty());

    saved(20240101);
    dialog(true, notice);
    run(109);
    EXPECT_EQ(shown(), std::vector<std::string>{copied});
    EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::vertrag_s), "SuedKr-20240101.pdf");
    EXPECT_EQ(notices(), std::vector<std::string>{"20240101|SuedKr-20240101.pdf"});
    const std::string stored = folder("20240101") + "/SuedKr-20240101.pdf";
    EXPECT_EQ(startup_test::read_file_bytes(stored), "%PDF notice");

    const std::string opened = opened_by([this] { run(110); });
    EXPECT_EQ(opened, "1|" + stored + "\n");

    // Cancelled: asked, "&Nein" first; "&Ja" unlinks and the copy stays.
    dialog(false);
    question({wolm::key_return});
    run(109);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Vertragsverknüpfung"_cp850,
                                                     "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850)});
    EXPECT_EQ(shown(), std::vector<std::string>{"Verknüpfung wird nicht aufgelöst!"_cp850});
    EXPECT_EQ(notices(), std::vector<std::string>{"20240101|SuedKr-20240101.pdf"});
    dialog(false);
    question({'j'});
    run(109);
    EXPECT_EQ(notices(), std::vector<std::string>{"20240101|"});
    EXPECT_TRUE(std::filesystem::exists(stored));

    // Nothing linked: cancelling asks nothing.
    asked.clear();
    dialog(false);
    run(109);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(plat::test::dialog_answers_left(), 0);
}

TEST_F(ContractDocuments, BenefitContractOfThePeriodBeforeIsTakenOverWithItsFile)
{
    saved(20240101);
    saved(20250101);
    // The first period links its contract through the file dialog.
    saved(20230101, 20231231);
    dialog(true, source("Leistungen.docx", "contract text"));
    run(111);
    EXPECT_EQ(shown(), std::vector<std::string>{copied});
    EXPECT_EQ(links(), std::vector<std::string>{"SYVTP|SUED1|1|20230101|SuedKr-Lei_Vertrag-20230101.docx"});
    EXPECT_EQ(startup_test::read_file_bytes(folder("20230101") + "/SuedKr-Lei_Vertrag-20230101.docx"), "contract text");

    // The next period is offered it: taken over, and its file copied into
    // the period's own folder, where it is opened.
    on_mask(20240101);
    question({'j'});
    run(111);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Leistungsvertrag", "Soll der Leistungsvertrag des vorhergehenden;"
                                                                         "Datensatz übernommen werden?"_cp850)});
    EXPECT_EQ(links(), (std::vector<std::string>{"SYVTP|SUED1|1|20230101|SuedKr-Lei_Vertrag-20230101.docx",
                                                 "SYVTP|SUED1|1|20240101|SuedKr-Lei_Vertrag-20230101.docx"}));
    const std::string taken = folder("20240101") + "/SuedKr-Lei_Vertrag-20230101.docx";
    EXPECT_EQ(startup_test::read_file_bytes(taken), "contract text");
    const std::string opened = opened_by([this] { run(112); });
    EXPECT_EQ(opened, "1|" + taken + "\n");

    // "&Nein" first; a cancelled file dialog without a link asks no more.
    asked.clear();
    on_mask(20250101);
    question({wolm::key_return});
    dialog(false);
    run(111);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(links().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder("20250101") + "/SuedKr-Lei_Vertrag-20230101.docx"));
    EXPECT_EQ(plat::test::dialog_answers_left(), 0);
}

} // namespace
