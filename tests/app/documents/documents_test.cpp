// The document mask M77: a picked file's proposed title and facts, the
// save refused with the suffix in the title and done with the proposal (the copy
// named by time stamp, size and suffix), the reference's list and the
// opener handed exactly the archive path, a second reference to the same
// file, deletion of one reference and of the last; the default source
// folder kept and cleared. A file of the same stamp with other bytes, a
// copy that fails and a long suffix; a reference whose document record is
// missing deletes nothing.
#include "tests/app/documents/documents_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/frame/settings_keys.h"

namespace {

using namespace qz4;
using namespace documents_test;
using namespace wolm::literals;
using test_support::read_file_bytes;

const char* const copied = "Copy wurde erfolgreich durchgeführt"_cp850;
const std::string first_reference = "BH-Empf-00000001-000-ALLGE-0-000000";

class DocumentMask : public Documents {
protected:
    void SetUp() override
    {
        Documents::SetUp();
        person(1, "000", "Weiß"_cp850, "Jörg"_cp850);
        current_person(1, "000");
        opened(first_reference, 2024, "ALLGE");
    }
    // M77 opened for a reference, year and kind.
    void opened(const std::string& reference, double year, const char* kind)
    {
        set_text(REF_KEY_s, reference);
        set_field_number(dd_vodocr, vodocr::kj, year);
        set_field(dd_vodocr, vodocr::typ_s, kind);
        set_field(dd_vodocr, vodocr::utyp_s, "");
        run(m77_index, 0, 413);
    }
    void pick(const std::string& path)
    {
        dialog(path);
        run(m77_index, m77::source_button, 415);
    }
    void save(const std::string& title)
    {
        set_field(dd_vodoc, vodoc::titel_s, title);
        run(m77_index, m77::save, 418);
    }
    static std::vector<std::string> documents()
    {
        return stored(dd_vodoc, {vodoc::dok_datum, vodoc::dok_uhrz_s, vodoc::dok_size, vodoc::titel_s,
                                           vodoc::suf_s, vodoc::erf_dat});
    }
    static std::vector<std::string> links()
    {
        return stored(dd_vodocr, {vodocr::dok_size, vodocr::bempf, vodocr::ber_s, vodocr::kj,
                                            vodocr::typ_s, vodocr::ref_s});
    }
};

TEST_F(DocumentMask, SavedListedOpenedAndDeletedWithItsLastReference)
{
    EXPECT_EQ(text_of(B_77_DOK_QUELLE_s), "DOK-Quelle");
    const std::string scan = source("Befund Röntgen-2.PDF", std::string(73214, 'r'));
    pick(scan);
    // The proposal is a title the save takes as it stands.
    const std::string proposal = field_trimmed(dd_vodoc, vodoc::titel_s);
    ASSERT_EQ(proposal, "Befund_Roentgen_2");
    EXPECT_EQ(text_of(doc_suffix), "PDF");
    EXPECT_EQ(text_of(M77_DOK_QUELLE_s), dir.file("Quelle/") + "Befund Röntgen-2.PDF"_cp850);
    EXPECT_EQ(text_of(DATEI_INFO_s), "Dok-Datum=15.03.2024, Uhrz=09:05:07, Größe=73214"_cp850);

    save("Befund_Roentgen_2.PDF");
    EXPECT_EQ(shown(), std::vector<std::string>{"Dateinamen ohne Suffix (Erweiterung) eingeben!"});
    EXPECT_EQ(current_field, m77::title);
    EXPECT_TRUE(archived().empty());
    EXPECT_TRUE(documents().empty());

    save(proposal);
    EXPECT_EQ(shown(), (std::vector<std::string>{copied, "Dokumentensatz gespeichert"}));
    const std::string name = "20240315-090507-0000073214.PDF";
    EXPECT_EQ(archived(), std::vector<std::string>{name});
    EXPECT_TRUE(read_file_bytes(archive + "/" + name) == std::string(73214, 'r'));
    EXPECT_EQ(documents(), std::vector<std::string>{"20240315|09:05:07|73214|Befund_Roentgen_2|PDF|20250303"});
    EXPECT_EQ(links(), std::vector<std::string>{"73214|1|000|2024|ALLGE|" + first_reference});

    // The list of the reference: the chosen row's document goes to the
    // opener, its archive path the one argument.
    app_init_record(dd_vodoc);
    in_list({wolm::key_return});
    const std::string opened_path = opened_by([this] { run(m77_index, m77::list_button, 420); });
    EXPECT_EQ(opened_path, "1|" + archive + "/" + name + "\n");
    EXPECT_EQ(field_trimmed(dd_vodoc, vodoc::titel_s), "Befund_Roentgen_2");
    EXPECT_EQ(text_of(DATEI_INFO_s), "Dok-Datum=15.03.2024, Uhrz=09:05:07, Größe=73214"_cp850);

    // The same file under a second reference: one document, two links.
    const std::string second_reference = "PKV-Empf-00000001-000-ABR-2024-000007";
    opened(second_reference, 2024, "ABREC");
    pick(scan);
    save("Befund");
    EXPECT_EQ(documents(), std::vector<std::string>{"20240315|09:05:07|73214|Befund|PDF|20250303"});
    EXPECT_EQ(links(), (std::vector<std::string>{"73214|1|000|2024|ALLGE|" + first_reference,
                                                 "73214|1|000|2024|ABREC|" + second_reference}));

    // Deleting the second keeps the file and the document.
    run(m77_index, m77::remove, 419);
    EXPECT_EQ(shown(), std::vector<std::string>{"Satz gelöscht"_cp850});
    EXPECT_EQ(archived(), std::vector<std::string>{name});
    EXPECT_EQ(documents().size(), 1u);
    EXPECT_EQ(links(), std::vector<std::string>{"73214|1|000|2024|ALLGE|" + first_reference});
    // The second reference lists nothing now.
    run(m77_index, m77::list_button, 420);
    EXPECT_EQ(shown(), std::vector<std::string>{"Kein Dokumenten-Datensatz gefunden!"});

    // The first, chosen from its list, is the last: file and records go.
    opened(first_reference, 2024, "ALLGE");
    in_list({wolm::key_return});
    opened_by([this] { run(m77_index, m77::list_button, 420); });
    run(m77_index, m77::remove, 419);
    EXPECT_EQ(shown(), std::vector<std::string>{"Satz gelöscht"_cp850});
    EXPECT_TRUE(archived().empty());
    EXPECT_TRUE(documents().empty());
    EXPECT_TRUE(links().empty());
}

TEST_F(DocumentMask, SaveNeedsAPickedFileAndAReference)
{
    save("Titel");
    EXPECT_EQ(shown(), std::vector<std::string>{"Speichern/Übernahme nicht möglich da: \r\nDOK-Datum = 00.00.0000\r\n"
                                                "DOK-Uhrzeit =         \r\nDOK-Größe = 0"_cp850});
    pick(source("a.txt", "abc"));
    set_text(REF_KEY_s, "");
    save("a");
    EXPECT_EQ(shown(), std::vector<std::string>{"<Pfad fehlt>!"});
    set_text(REF_KEY_s, first_reference);
    save("");
    EXPECT_EQ(shown(), std::vector<std::string>{"<Neu Name> fehlt!"});
    EXPECT_EQ(current_field, m77::title);
    EXPECT_TRUE(archived().empty());
    EXPECT_TRUE(links().empty());
}

TEST_F(DocumentMask, CheckBoxKeepsAndClearsTheDefaultSourceFolder)
{
    const std::string folder = dir.file("Quelle");
    pick(source("a.txt", "abc"));
    run(m77_index, m77::keep_folder, 417);
    EXPECT_EQ(app_read_setting(setting::default_doc_folder), folder);
    // Opened again: the dialog starts there and the box is ticked.
    opened(first_reference, 2024, "ALLGE");
    EXPECT_EQ(text_of(doc_start_folder), folder);
    EXPECT_EQ(text_of(DOK_QUELL_PFAD_s), "X");
    EXPECT_EQ(shown(), std::vector<std::string>{"DOK-Quelle: " + folder});
    pick("");
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte ein Dokument holen!"});
    EXPECT_EQ(plat::test::dialog_records().back().initial_dir, folder);
    // The cancelled pick left no folder: leaving the box clears the key.
    run(m77_index, m77::keep_folder, 417);
    EXPECT_EQ(app_read_setting(setting::default_doc_folder), "");
    EXPECT_EQ(read_file_bytes(user_file).find("Default-Dok-Quellpfad"), std::string::npos);
}

TEST_F(DocumentMask, SameStampWithOtherBytesFailedCopyAndLongSuffix)
{
    pick(source("a.pdf", "AAAAA"));
    save("a");
    const std::string name = "20240315-090507-0000000005.pdf";
    // Another file of the same date, time and size: refused, the first kept.
    pick(source("b.pdf", "BBBBB"));
    save("b");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].find("anderem Inhalt"), std::string::npos) << shown()[0];
    EXPECT_EQ(read_file_bytes(archive + "/" + name), "AAAAA");
    EXPECT_EQ(documents(), std::vector<std::string>{"20240315|09:05:07|5|a|pdf|20250303"});
    EXPECT_EQ(links().size(), 1u);

    // The source is gone when saved: no copy, no records.
    const std::string gone = source("c.pdf", "CCCCCC", 10);
    pick(gone);
    std::filesystem::remove(gone);
    save("c");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].rfind("Fehler 2, 0 bei copy <", 0), 0u) << shown()[1];
    EXPECT_EQ(documents().size(), 1u);
    EXPECT_EQ(links().size(), 1u);

    // A suffix of more than five characters: the copy is named with the
    // stored five, and deleting finds it.
    pick(source("notes.markdown", "# n", 11));
    save("notes");
    EXPECT_EQ(documents().back(), "20240315|11:05:07|3|notes|markd|20250303");
    const std::string long_name = "20240315-110507-0000000003.markd";
    EXPECT_TRUE(std::filesystem::exists(archive + "/" + long_name));
    run(m77_index, m77::remove, 419);
    EXPECT_EQ(shown(), std::vector<std::string>{"Satz gelöscht"_cp850});
    EXPECT_FALSE(std::filesystem::exists(archive + "/" + long_name));
    EXPECT_EQ(archived(), std::vector<std::string>{name});
}

TEST_F(DocumentMask, ReferenceWithoutItsDocumentRecordDeletesNothing)
{
    md_test::store(dd_vodocr, {{vodocr::dok_datum, 20240315}, {vodocr::dok_uhrz_s, "09:05:07"}, {vodocr::dok_size, 5},
                               {vodocr::bempf, 1}, {vodocr::ber_s, "000"}, {vodocr::ref_s, first_reference}});
    // A file that a name built without the record would hit.
    test_support::write_file_bytes(archive + "/20240315-090507-0000000005.", "keep");
    run(m77_index, m77::remove, 419);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].rfind("Fehler ", 0), 0u);
    EXPECT_NE(shown()[0].find(" bei read <vodoc>!"), std::string::npos);
    EXPECT_EQ(shown()[1], "Satz noch nicht gespeichert. Löschen nicht möglich!"_cp850);
    EXPECT_EQ(links().size(), 1u);
    EXPECT_EQ(archived(), std::vector<std::string>{"20240315-090507-0000000005."});
}

} // namespace
