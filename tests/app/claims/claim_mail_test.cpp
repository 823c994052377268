// The claim e-mail of M29 (253 answered "&Ja": 670 with 859-863): the claim
// data file "Abrechnung_temp.csv" byte for byte, and the mail as the mail
// client's double receives it, with the control sheet that follows only a
// mail the client took.
#include "tests/app/claims/claim_printing_fixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/claims/m07_mask.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/claims/m29_mail.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "plat/clock_wait.h"
#include "plat/mail.h"
#include "plat/process.h"
#include "plat/test_seam.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/mail_send.h"
#include "runtime/msg_sink.h"
#include "runtime/print_settings.h"
#include "tests/support/fake_xdg_email.h"
#include "tests/support/message_log.h"
#include "tests/support/wait_until.h"

namespace claim_layout_test {
namespace {

namespace fs = std::filesystem;
using namespace qz4;
using namespace test_support;
using words = std::vector<std::string>;

// The mail client of the tests: keeps the mails it is given and answers
// with a chosen result.
class recording_mail_client final : public plat::mail_service {
public:
    int compose(const plat::mail_message& mail) override
    {
        mails.push_back(mail);
        return answer;
    }
    std::vector<plat::mail_message> mails;
    int answer = plat::mail_handed_over;
};

class ClaimMail : public ClaimPrinting {
protected:
    void SetUp() override
    {
        ClaimPrinting::SetUp();
        wolm::print_settings.print_via_windows = 1;
        previous_service = plat::set_mail_service(&client);
        set_text(user_dir, dir.path());
        set_text(fixed_temp_dir, dir.file("Export"));
        set_text(scan_dir, dir.file("SCAN"));
        set_text(notices_dir, dir.file("Bescheide"));
        set_text(claim_folder, dir.file("Akte") + "/");
        for (const char* folder : {"Export", "SCAN", "Bescheide", "Akte"})
            fs::create_directories(dir.file(folder));
        recording = dir.file("Druck-Antrag.dat");
        data_file = dir.file("Export/Abrechnung_temp.csv");
        person_with_address();
        set_field(dd_bempf, bempf::iban_s, "DE0212030000");
        set_field(dd_bempf, bempf::bic_s, "BYLADEM1");
        set_field(dd_bempf, bempf::email_s, "joerg@example.de");
        ASSERT_TRUE(md_rewrite(dd_bempf));
        fill(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850},
                       {part::stras_s, "Amtsplatz 2"}, {part::plz, 1099}, {part::ort_s, "Dresden"},
                       {part::email_s, "beihilfe@amt.example"}});
        ASSERT_TRUE(md_rewrite(dd_part));
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        md_read(dd_abrrec);
        set_text(M29_EINZEL_POS_s, "");
        set_text(M29_EXT_FORMULAR_s, "");
        set_text(claim_attachment_name, "");
        app_init_record(dd_bhsatz);
        app_write_email_text("Guten Tag,\r\n\r\nanbei die Rechnungen.");
        mail_logon_new_session = 3;
    }
    void TearDown() override
    {
        plat::set_mail_service(previous_service);
        set_text(claim_folder, "");
        ClaimPrinting::TearDown();
    }

    // Three receipts for the aid office (one of the child, one transport)
    // and, between them, one for the PKV alone. Receipt 1 ends in 2024
    // (main rate 50), 3 in 2025 (70), 4 without a last day (no rate).
    void three_receipts()
    {
        store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20250101}, {bhsatz::vh_satz, 70},
                          {bhsatz::bh_stell, 3}});
        claim({.number = 1, .kind = "A", .amount = 1234.5, .aid = 50});
        claim({.number = 2, .kind = "P", .amount = 80});
        claim({.number = 3, .kind = "B", .amount = 36, .service = "BF"});
        claim({.number = 4, .kind = "C", .amount = 40});
        edit_receipt(1, [] { set_field_number(dd_abr, abr::lei_bis, 20241231); });
        edit_receipt(3, [] {
            set_field_number(dd_abr, abr::lei_bis, 20250110);
            set_field(dd_abr, abr::bhe_ber_s, "E01");
        });
    }
    template <class F>
    static void edit_receipt(double number, F change)
    {
        fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, number}});
        ASSERT_TRUE(md_read(dd_abr));
        change();
        ASSERT_TRUE(md_rewrite(dd_abr));
    }

    // The claim run answered "&Ja", the preview (when it comes) left.
    void mail_claim()
    {
        wolm::printer_name = dir.file("Drucker.pdf");  // a preview sets the default again
        question({'j', wolm::key_escape});
        forget_messages();
        qz4::current_field = 0;
        qz4::app_dispatch(253);
        keys_left();
        steps_left();
    }

    // Per document of the recording, the form marks "R5n" it prints.
    std::string documents() const
    {
        if (!fs::exists(recording))
            return "none";
        const std::string text = read_file_bytes(recording);
        std::string out;
        for (std::size_t at = text.find("@S"); at != std::string::npos;) {
            const std::size_t next = text.find("@S", at + 2);
            const std::string doc = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
            std::smatch m;
            out += (out.empty() ? "" : " ") + (std::regex_search(doc, m, std::regex("R5[0-9]")) ? m.str() : "?");
            at = next;
        }
        return out;
    }
    const plat::mail_message& the_mail() const { return client.mails.at(0); }
    std::vector<std::string> attached() const
    {
        std::vector<std::string> out;
        for (const plat::mail_attachment& a : the_mail().attachments)
            out.push_back(a.path);
        return out;
    }

    recording_mail_client client;
    plat::mail_service* previous_service = nullptr;
    std::string recording, data_file;
};

TEST_F(ClaimMail, TheDataFileHoldsEveryReceiptGroupUnderItsName)
{
    three_receipts();
    mail_claim();
    const std::string bytes = read_file_bytes(data_file);
    const std::size_t end = bytes.find("\r\n");
    ASSERT_NE(end, std::string::npos) << bytes;
    const std::string header = bytes.substr(0, end), data = bytes.substr(end + 2, bytes.size() - end - 4);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(std::count(header.begin(), header.end(), ';'), 167);
    EXPECT_EQ(std::count(data.begin(), data.end(), ';'), 167);
    EXPECT_EQ(header.substr(0, 60), "BHS-Name;BHS-Vname;BHS-Strasse;BHS-Plz;BHS-Ort;BHE-Name;BHE-");
    EXPECT_EQ(header.substr(header.size() - 48), "25-Nr;25-Re-Dat;25-BHE;25-LeiA;25-Betrag;25-BH-S");
    // Windows code page: "ü" 0xFC, "ö" 0xF6, "ß" 0xDF; the IBAN and BIC in
    // their full field width; the postcodes without their leading zero.
    const std::string person = "Landesamt f\xFCr Besoldung;;Amtsplatz 2;1099;Dresden;Wei\xDF;J\xF6rg;01.04.1970;Elbweg 3;"
                               "1067;Dresden;;DE0212030000          ;BYLADEM1   ;DKB;;;;";
    const std::string groups = "1;15.01.2025;A  ;AB   ;    1.234,50;50;"
                               "2;15.01.2025;E01;BF(*1;       36,00;50/70;"
                               "3;15.01.2025;A  ;AB   ;       40,00;50/0";
    std::string empty;
    for (int i = 0; i < 22; ++i)
        empty += ";;;;;;";
    EXPECT_EQ(data, person + groups + empty);
    // Only the owner may read it, in the export folder of the settings.
    struct stat st {};
    ASSERT_EQ(::stat(data_file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The receipts themselves are unchanged.
    fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 3}});
    md_read(dd_abr);
    EXPECT_EQ(field_trimmed(dd_abr, abr::lei_art_s), "BF");
}

TEST_F(ClaimMail, ReceiptsBeyondTwentyFiveGroupsAreNamed)
{
    for (int n = 1; n <= 27; ++n)
        claim({.number = static_cast<double>(n), .kind = "A", .amount = 10});
    mail_claim();
    const std::string bytes = read_file_bytes(data_file);
    const std::string data = bytes.substr(bytes.find("\r\n") + 2);
    EXPECT_EQ(std::count(data.begin(), data.end(), ';'), 167);
    EXPECT_NE(data.find(";25;15.01.2025;A  ;AB   ;"), std::string::npos);
    const std::vector<std::string> told = waited();
    EXPECT_NE(std::find(told.begin(), told.end(), "Mehr als 25 Belege - nicht in die Antragsdatei aufgenommen: 2025/26, 2025/27"),
              told.end());
}

TEST_F(ClaimMail, TheMailCarriesLetterImagesAndDataFileThenTheSheetFollows)
{
    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50});
    claim({.number = 2, .kind = "A", .amount = 40, .aid = 20});
    // Image names from the scans may hold the list separators.
    edit_receipt(1, [] { set_field(dd_abr, abr::rec_img_s, "Beleg;1,a.jpg"); });
    edit_receipt(2, [] { set_field(dd_abr, abr::rec_img_s, "Beleg 2.jpg"); });
    set_field(dd_bhsatz, bhsatz::rec_einzel_s, "X");
    // A form of an earlier run is none of this claim's.
    set_text(claim_attachment_name, "Antrag-Nachbar.pdf");
    mail_claim();
    ASSERT_EQ(client.mails.size(), 1u);
    const plat::mail_message& mail = the_mail();
    EXPECT_EQ(asked, words{asking("Email erstellen", "Soll ein Email erstellt werden ?")});
    EXPECT_EQ(mail.to, words{"beihilfe@amt.example"});
    EXPECT_TRUE(mail.cc.empty());
    EXPECT_EQ(mail.subject, "Antrag auf Erstattung von Leistungsausgaben");
    EXPECT_EQ(mail.text, "Guten Tag,\r\n\r\nanbei die Rechnungen.\r\nRechnungsunterlagen für Jörg WeißID = SUED1");
    EXPECT_EQ(mail.sender, "joerg@example.de");
    EXPECT_EQ(attached(), (words{dir.file("SCAN/Beleg;1,a.jpg"), dir.file("SCAN/Beleg 2.jpg"), data_file}));
    EXPECT_TRUE(waited().empty()) << waited().front();
    EXPECT_EQ(documents(), "R55");
    EXPECT_TRUE(fs::is_empty(dir.file("Akte")));
}

TEST_F(ClaimMail, WithoutTheSwitchTheMergedDocumentOrItsAbsenceIsTold)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    edit_receipt(1, [] { set_field(dd_abr, abr::rec_img_s, "b1.jpg"); });
    set_field(dd_bhsatz, bhsatz::rec_einzel_s, "");
    mail_claim();
    EXPECT_EQ(waited(), words{"Fusionierte Rechnungsunterlagen fehlen!"});
    // A claim without its receipts is not mailed with the data file alone.
    EXPECT_TRUE(client.mails.empty());

    set_field(dd_abrrec, abrrec::bh_antrag_s, "BHA-Weiss.pdf");
    set_field(dd_part, part::email_s, "");
    ASSERT_TRUE(md_rewrite(dd_part));
    client.mails.clear();
    mail_claim();
    EXPECT_EQ(waited(), words{"Beihilfestelle hat keine Email-Adresse!"});
    EXPECT_TRUE(the_mail().to.empty());
    EXPECT_EQ(attached(), (words{dir.file("Bescheide/BHA-Weiss.pdf"), data_file}));
}

// Records typed in or restored from someone else's backup set, through the
// real mail path with a recording xdg-email first on PATH: an aid office's
// address that is more than one plain address, or a receipt's image named
// outside the scan folder, stops the mail with a message naming the record,
// and the mail client never runs. The sound record reaches it with the
// office's address alone, attachments inside the data folder only, the
// text's lines ending in LF and the letter signed.
TEST_F(ClaimMail, CraftedRecordsReachNoMailClient)
{
    const test_support::fake_xdg_email client_on_path(dir.path());
    plat::set_mail_service(nullptr);

    claim({.number = 1, .kind = "A", .amount = 100, .aid = 50});
    set_field(dd_bhsatz, bhsatz::rec_einzel_s, "X");
    write_file_bytes(dir.file("SCAN/b1.jpg"), "jpg");
    const std::string office = "der Beihilfestelle Landesamt für Besoldung (Partner 3) ist keine einzelne gültige "
                               "Adresse. Die Email wurde nicht erstellt."_cp850;
    struct row {
        std::string address, image, told;
    };
    const std::vector<row> rows{
        {"mailto:k@x.de?attach=/etc/passwd&bcc=s@x.de", "b1.jpg",
         "Die Email-Adresse \"mailto:k@x.de?attach=/etc/passwd&bcc=s@x.de\" " + office},
        {"k@x.de?attach=/etc/passwd", "b1.jpg", "Die Email-Adresse \"k@x.de?attach=/etc/passwd\" " + office},
        {"k@x.de&bcc=s@x.de", "b1.jpg", "Die Email-Adresse \"k@x.de&bcc=s@x.de\" " + office},
        {"--attach=/etc/passwd", "b1.jpg", "Die Email-Adresse \"--attach=/etc/passwd\" " + office},
        {"-k@x.de", "b1.jpg", "Die Email-Adresse \"-k@x.de\" " + office},
        {"beihilfe@amt.example;s@x.de", "b1.jpg", "Die Email-Adresse \"beihilfe@amt.example;s@x.de\" " + office},
        {"beihilfe@amt.example", "Dateien\\SCAN\\..\\..\\..\\..\\..\\etc\\passwd",
         "Beleg 2025/1: das Rechnungs-Image \"Dateien\\SCAN\\..\\..\\..\\..\\..\\etc\\passwd\" ist kein "
         "Dateiname im SCAN-Ordner und wird nicht verwendet."},
        {"beihilfe@amt.example", "../../etc/passwd",
         "Beleg 2025/1: das Rechnungs-Image \"../../etc/passwd\" ist kein Dateiname im SCAN-Ordner und wird nicht "
         "verwendet."},
        {"beihilfe@amt.example", "..", "Beleg 2025/1: das Rechnungs-Image \"..\" ist kein Dateiname im SCAN-Ordner "
                                       "und wird nicht verwendet."},
    };
    for (const row& r : rows) {
        set_field(dd_part, part::email_s, r.address);
        ASSERT_TRUE(md_rewrite(dd_part));
        edit_receipt(1, [&r] { set_field(dd_abr, abr::rec_img_s, r.image); });
        client_on_path.forget();
        fs::remove(recording);
        mail_claim();
        EXPECT_EQ(waited(), words{r.told}) << r.address << " " << r.image;
        EXPECT_FALSE(client_on_path.ran()) << r.address << " " << r.image;
        EXPECT_EQ(documents(), "none") << r.address << " " << r.image;
    }

    set_field(dd_part, part::email_s, "beihilfe@amt.example");
    ASSERT_TRUE(md_rewrite(dd_part));
    edit_receipt(1, [] { set_field(dd_abr, abr::rec_img_s, "b1.jpg"); });
    app_write_setting(setting::email_signer, "J. Weiß"_cp850);
    mail_claim();
    EXPECT_TRUE(waited().empty()) << waited().front();
    const words args = client_on_path.args();
    EXPECT_EQ(args, (words{"--utf8", "--subject", "Antrag auf Erstattung von Leistungsausgaben", "--body",
                           "Guten Tag,\n\nanbei die Rechnungen.\n\nJ. Weiß\nRechnungsunterlagen für Jörg WeißID = SUED1",
                           "--attach", dir.file("SCAN/b1.jpg"), "--attach", data_file, "mailto:beihilfe@amt.example"}));
    EXPECT_EQ(documents(), "R55");
}

// A letter that already carries the signer is not signed twice.
TEST_F(ClaimMail, ALetterWithItsSignerIsSignedOnce)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    set_field(dd_bhsatz, bhsatz::rec_einzel_s, "X");
    app_write_setting(setting::email_signer, "J. Weiß"_cp850);
    app_write_email_text("Guten Tag,\r\n\r\nMit freundlichen Grüßen\r\n\r\nJ. Weiß\r\n\r\nAnlagen:"_cp850);
    mail_claim();
    ASSERT_EQ(client.mails.size(), 1u);
    EXPECT_EQ(the_mail().text, "Guten Tag,\r\n\r\nMit freundlichen Grüßen\r\n\r\nJ. Weiß\r\n\r\nAnlagen:\r\n"
                               "Rechnungsunterlagen für Jörg WeißID = SUED1");
}

// A mail the client did not take says why, and no control sheet follows.
TEST_F(ClaimMail, AMailNotHandedOverNamesTheCauseAndPrintsNothing)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    set_field(dd_bhsatz, bhsatz::rec_einzel_s, "X");
    struct row {
        int answer;
        words told;
    };
    const std::vector<row> rows{
        {plat::mail_attachment_missing, {"Fehler: 11 - eine Anlage der Email ist nicht vorhanden. Die Email wurde nicht erstellt."}},
        {plat::mail_failed, {"Fehler: 2 - das Email-Programm hat die Email nicht übernommen. Die Email wurde nicht erstellt."_cp850}},
        {plat::mail_client_missing, {}},
    };
    for (const row& r : rows) {
        client.answer = r.answer;
        fs::remove(recording);
        mail_claim();
        EXPECT_EQ(waited(), r.told) << r.answer;
        EXPECT_EQ(documents(), "none") << r.answer;
    }
    // The missing mail client is told by the mail layer itself.
    EXPECT_EQ(shown().back(), wolm::mail_client_missing_text);
}

// Without a letter M7 opens from the mail step; left without one, the run
// ends and nothing is sent.
TEST_F(ClaimMail, LeavingTheLetterSettingsWithoutALetterSendsNothing)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    app_write_email_text("");
    question({'j'});
    then({wolm::key_escape}, [] { EXPECT_EQ(current_mask, m7_index); });
    run(253);
    EXPECT_TRUE(client.mails.empty());
    EXPECT_EQ(waited(), (words{"Email-Text noch nicht erfasst.\r\nEs wird in die Erfassung des Email-Textes verzweigt!",
                               "Email-Text immer noch nicht erfasst!"}));
    EXPECT_EQ(documents(), "none");
    EXPECT_EQ(current_mask, 0);
}

// The letter typed into M7 opened from the mail step: saved, M7 closes
// and the mail goes with it.
TEST_F(ClaimMail, ALetterSavedInTheLetterSettingsGoesWithTheMail)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    set_field(dd_bhsatz, bhsatz::rec_einzel_s, "X");
    app_write_email_text("");
    question({'j'});
    then({}, [] {
        ASSERT_EQ(current_mask, m7_index);
        set_text(UNTERZ_s, "J. Weiß"_cp850);
        set_text(M7_TEXT_s, "Hallo,\r\nbitte erstatten.");
        md_redisplay();
        own_mask_test::click_field(m7::save_button);
        // The click is taken first, then the preview of the control sheet
        // is left.
        plat::test::pump_until_idle();
        wolm::key_push_code(wolm::key_escape);
    });
    run(253);
    ASSERT_EQ(client.mails.size(), 1u);
    // The letter is signed by the signer typed there.
    EXPECT_EQ(the_mail().text, "Hallo,\r\nbitte erstatten.\r\n\r\nJ. Weiß\r\nRechnungsunterlagen für Jörg WeißID = SUED1");
    EXPECT_EQ(app_read_setting(setting::email_signer), "J. Weiß"_cp850);
    EXPECT_EQ(documents(), "R55");
}

// The user at the form's message: RETURN once the form's program has saved
// its PDF.
wolm::msg_sink_fn recorder = nullptr;
std::string awaited_pdf;
void user_at_form(int kind, const char* text)
{
    if (std::string(text).find("Antragsformular") != std::string::npos)
        test_support::wait_until([] { return fs::exists(awaited_pdf); });
    recorder(kind, text);
}

// The claim run with the external form `form` of the export folder (a name
// ending in ".doc" or ".docx") switched on: the desktop's opener is the form's program, which
// saves the PDF beside the form.
template <class F>
void with_form(const std::string& folder, const std::string& form, const std::string& pdf, F claim_run)
{
    set_text(M29_EXT_FORMULAR_s, "X");
    set_field(dd_bhsatz, bhsatz::ant_vordr_s, form);
    write_file_bytes(folder + "/" + form, "form");
    const std::string opener = folder + "/opener.sh";
    write_file_bytes(opener, "#!/bin/sh\nprintf pdf > \"${1%.doc*}.pdf\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    const std::string previous_opener = plat::document_opener();
    plat::set_document_opener(opener);
    awaited_pdf = folder + "/" + pdf;
    recorder = wolm::msg_set_sink(user_at_form);
    claim_run();
    wolm::msg_set_sink(recorder);
    plat::set_document_opener(previous_opener);
    set_text(M29_EXT_FORMULAR_s, "");
}

// With the external form: it is opened, and the PDF the user saved from it
// while the program waited is attached and filed in the billing's folder.
TEST_F(ClaimMail, TheFormsPdfSavedMeanwhileIsAttachedAndFiled)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    set_field(dd_bhsatz, bhsatz::rec_einzel_s, "X");  // the receipt has no image: the form alone
    write_file_bytes(dir.file("Export/Antrag BH.pdf"), "old");
    with_form(dir.file("Export"), "Antrag BH.docx", "Antrag BH.pdf", [this] { mail_claim(); });
    EXPECT_EQ(attached(), words{dir.file("Export/Antrag BH.pdf")});
    EXPECT_EQ(read_file_bytes(dir.file("Akte/Antrag BH.pdf")), "pdf");
}

// The paper claim with the external form: the form is filled in before
// the letter, and its PDF is filed in the billing's folder after the
// preview; the next run without the form files nothing of it again.
TEST_F(ClaimMail, OnPaperTheFormsPdfIsFiledToo)
{
    claim({.number = 1, .kind = "A", .amount = 100});
    with_form(dir.file("Export"), "Antrag.doc", "Antrag.pdf", [this] {
        question({'n', wolm::key_escape});
        run(253);
    });
    EXPECT_EQ(read_file_bytes(dir.file("Akte/Antrag.pdf")), "pdf");
    EXPECT_TRUE(client.mails.empty());

    fs::remove(dir.file("Akte/Antrag.pdf"));
    wolm::printer_name = dir.file("Drucker.pdf");  // the preview set the default again
    question({'n', wolm::key_escape});
    run(253);
    EXPECT_EQ(documents(), "? R52 R55");
    EXPECT_FALSE(fs::exists(dir.file("Akte/Antrag.pdf")));
}

} // namespace
} // namespace claim_layout_test
