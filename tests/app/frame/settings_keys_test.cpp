// The settings keys: each key in the file its table row names, switches by
// their rule, read lengths, the stored forms (empty suffix, line breaks of
// the e-mail text) and the removal of a key by an empty value. Real files
// in a temporary current directory; the per-user folder beneath it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace qz4;
using namespace wolm::literals;
namespace fs = std::filesystem;

using startup_test::read_file_bytes;

// Fixture that gives each test its own temporary directory as the current one, with the global
// file directly in it and the per-user file under Dateien/tester. The folder variables are globals
// of the program, so SetUp points them at this tree and TearDown must undo it.
class SettingsKeys : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // Taken while the fixture is constructed, before SetUp changes the directory. TearDown goes
    // back to it before the members are destroyed, so the process no longer stands in the
    // temporary directory when dir goes.
    fs::path saved_cwd = fs::current_path();
    std::string global_file, user_file;

    void SetUp() override
    {
        fs::current_path(dir.path());
        fs::create_directories(dir.file("Dateien/tester"));
        wolm::str_pool_init();
        // The data folder is set with a closing backslash, the user folder below without one. Both
        // use backslashes although the directories were created with forward slashes.
        set_text(data_dir, dir.path() + "\\Dateien\\");
        set_text(user_dir, dir.path() + "\\Dateien\\tester");
        global_file = dir.file("qz4.ini");
        user_file = dir.file("Dateien/tester/qz4.ini");
    }
    void TearDown() override
    {
        set_text(data_dir, "");
        set_text(user_dir, "");
        fs::current_path(saved_cwd);
    }
};

TEST(SettingsTable, EveryKeyOnceWithItsFileAndSection)
{
    std::set<std::string> keys;
    // Rows placed in the data folder's file enter neither user nor global. The email count goes by
    // section, so it overlaps the counts by place.
    int user = 0, global = 0, email = 0;
    for (int i = 0; i < static_cast<int>(setting::count); ++i) {
        const setting_row& r = app_setting_row(static_cast<setting>(i));
        // The set compares key names alone, so the same key under two different sections would
        // fail here too.
        EXPECT_TRUE(keys.insert(r.key).second) << r.key;
        user += r.place == settings_place::user;
        global += r.place == settings_place::global;
        email += std::string(r.section) == "Beihilfe-Email";
    }
    // These totals are fixed numbers: adding, removing or moving a setting means adjusting them.
    EXPECT_EQ(global, 17);
    EXPECT_EQ(user, 36);  // with the PDF file printed into without a printer
    EXPECT_EQ(email, 3);
    // The table holds its keys in code page 850, so the literal with the umlaut has to be
    // converted before the bytes can match.
    EXPECT_STREQ(app_setting_row(setting::premium_refund_check).key, "Beitragsrückerstattung aktiviert"_cp850);
    EXPECT_EQ(app_setting_row(setting::print_font).place, settings_place::user);
    EXPECT_EQ(app_setting_row(setting::overview_member).place, settings_place::user);
    EXPECT_EQ(app_setting_row(setting::single_position_entry).place, settings_place::data);
}

TEST_F(SettingsKeys, SwitchesFollowTheirRule)
{
    struct Case {
        setting key;
        const char* stored;
        bool on;
    };
    // The rule differs by key. The payment date lock accepts "X" and "J" but not the lower-case
    // letters, while the invoice number lock is on even for "N". The contract folder holds a path,
    // so "X" does not turn it on.
    const Case cases[] = {
        {setting::payment_date_lock, "X", true},     {setting::payment_date_lock, "J", true},
        {setting::payment_date_lock, "j", false},    {setting::payment_date_lock, "x", false},
        {setting::claim_by_email, "J", true},        {setting::claim_by_email, "N", false},
        {setting::invoice_number_lock, "N", true},   {setting::invoice_number_lock, "j", true},
        {setting::pkv_tariff_recording, "X", true},  {setting::pkv_tariff_recording, "j", false},
        {setting::contract_doc_folder, "X", false},
    };
    for (const Case& c : cases) {
        // Each case overwrites the value of the one before: the payment date lock goes through X,
        // J, j and x in turn.
        ASSERT_EQ(app_write_setting(c.key, c.stored), 1);
        EXPECT_EQ(app_setting_on(c.key), c.on) << app_setting_row(c.key).key << "=" << c.stored;
    }
    // Missing keys are off; an unchecked box written as one blank too.
    EXPECT_FALSE(app_setting_on(setting::provider_lock));
    app_write_setting(setting::provider_lock, " ");
    EXPECT_FALSE(app_setting_on(setting::provider_lock));
    EXPECT_FALSE(app_setting_on(setting::premium_refund_check));
}

TEST_F(SettingsKeys, ReadsReturnAtMostTheReadLength)
{
    // The limit applies on reading, not on writing: of 60 characters 49 come back, while the file
    // keeps all 60.
    const std::string font(60, 'F');
    ASSERT_EQ(app_write_setting(setting::print_font, font), 1);
    EXPECT_EQ(app_read_setting(setting::print_font), std::string(49, 'F'));
    EXPECT_NE(read_file_bytes(user_file).find("Schriftart=" + font), std::string::npos);

    // The read length belongs to the key: three characters here, two for the invoice number lock
    // below.
    app_write_setting(setting::overview_member, "ABCDEF");
    EXPECT_EQ(app_read_setting(setting::overview_member), "ABC");
    app_write_setting(setting::invoice_number_lock, "XYZ");
    EXPECT_EQ(app_read_setting(setting::invoice_number_lock), "XY");
    // Never read: written only.
    app_write_setting(setting::pkv_tariff_assignment, "X");
    EXPECT_EQ(app_read_setting(setting::pkv_tariff_assignment), "");
    // Shows that the value did reach the file, so the empty read above is not the result of a
    // failed write.
    EXPECT_NE(read_file_bytes(global_file).find("PKV-Tarifzuordnung aktiviert=X"), std::string::npos);
}

TEST_F(SettingsKeys, KeysLandInTheirOwnFileOnly)
{
    app_write_setting(setting::overview_member, "001");
    app_write_setting(setting::contract_doc_folder, "/daten/vertraege\\");
    app_write_setting(setting::email_signer, "Erika Muster");
    // Both files are read after all three writes, so the searches for a key in the wrong file
    // cover every one of them.
    const std::string global = read_file_bytes(global_file), user = read_file_bytes(user_file);
    EXPECT_EQ(global.find("M37_Berechtigter"), std::string::npos) << global;
    EXPECT_NE(user.find("M37_Berechtigter=001"), std::string::npos) << user;
    EXPECT_NE(global.find("Vertrag-Dokumentenpfad=/daten/vertraege\\"), std::string::npos) << global;
    EXPECT_EQ(user.find("Vertrag-Dokumentenpfad"), std::string::npos) << user;
    // A file first created by these writes has bare line feeds, whereas the e-mail test starts
    // from a file with CRLF and finds CRLF after its rewritten line.
    EXPECT_NE(user.find("[Beihilfe-Email]\nUnterzeichner=Erika Muster"), std::string::npos) << user;
    EXPECT_EQ(app_read_setting(setting::contract_doc_folder), "/daten/vertraege\\");

    // The data folder's file is read from where the data lives.
    std::ofstream(dir.file("Dateien/.ini")) << "[Sonstige Parameter]\r\nEinzelpositionserfassung=X\r\n";
    // The unnamed stream above closes at the end of its statement, so its content is on disk
    // before this read.
    EXPECT_TRUE(app_setting_on(setting::single_position_entry));
}

TEST_F(SettingsKeys, EmptyValueRemovesTheKeyAndAnEmptySuffixIsAStar)
{
    app_write_setting(setting::invoice_number_lock, "X");
    app_write_setting(setting::payment_date_lock, "X");
    // Without this check the search after the removal would also pass if the key had never been
    // written.
    ASSERT_NE(read_file_bytes(global_file).find("Beleg-Rechnungsnummer-sperren=X"), std::string::npos);
    EXPECT_EQ(app_write_setting(setting::invoice_number_lock, ""), 1);
    EXPECT_EQ(read_file_bytes(global_file).find("Beleg-Rechnungsnummer-sperren"), std::string::npos);
    // The neighbouring key must survive, so the removal takes out one line and not the section.
    EXPECT_NE(read_file_bytes(global_file).find("Beleg-Rechnungszahldatum-sperren=X"), std::string::npos);

    // The suffix is the exception to removal by an empty value: it reads back as "*" and not as an
    // empty text.
    EXPECT_EQ(app_write_setting(setting::scan_suffix, ""), 1);
    EXPECT_EQ(app_read_setting(setting::scan_suffix), "*");
    app_write_setting(setting::scan_suffix, "jpg");
    EXPECT_EQ(app_read_setting(setting::scan_suffix), "jpg");
}

TEST_F(SettingsKeys, PerUserKeysNeedTheUserFolder)
{
    // Without a user folder there is no file name, the write reports 0 and the read is empty. The
    // last check makes sure the value did not end up in the global file instead.
    set_text(user_dir, "");
    EXPECT_EQ(app_setting_file(setting::print_font), "");
    EXPECT_EQ(app_write_setting(setting::print_font, "Arial"), 0);
    EXPECT_EQ(app_read_setting(setting::print_font), "");
    EXPECT_FALSE(fs::exists(dir.file("qz4.ini")));
}

TEST_F(SettingsKeys, EmailTextKeepsItsStoredFormAndRefusesTheMark)
{
    // A file written before: "^" stands for a line break.
    fs::create_directories(dir.file("Dateien/tester"));
    std::ofstream(user_file) << "[Beihilfe-Email]\r\nEmail-Text=Sehr geehrte Damen und Herren,^^anbei\r\n";
    // The two marks in "^^" give two line breaks, hence one blank line before "anbei".
    EXPECT_EQ(app_read_email_text(), "Sehr geehrte Damen und Herren,\r\n\r\nanbei");

    // CRLF, a lone LF and a lone CR each become a single "^". CRLF has to count as one break, or
    // the text would gain a blank line. Reading gives CRLF for all three, so the original kind of
    // break is not kept.
    ASSERT_EQ(app_write_email_text("Zeile 1\r\nZeile 2\nZeile 3\rEnde"), 1);
    EXPECT_NE(read_file_bytes(user_file).find("Email-Text=Zeile 1^Zeile 2^Zeile 3^Ende\r\n"), std::string::npos);
    EXPECT_EQ(app_read_email_text(), "Zeile 1\r\nZeile 2\r\nZeile 3\r\nEnde");

    // A typed "^" would come back as a line break: refused, nothing written.
    EXPECT_FALSE(app_email_text_storable("2^3"));
    EXPECT_TRUE(app_email_text_storable("2 hoch 3"));
    EXPECT_EQ(app_write_email_text("2^3"), 0);
    // The text from the earlier write is still there, so a refused write does not clear the key
    // either.
    EXPECT_EQ(app_read_email_text(), "Zeile 1\r\nZeile 2\r\nZeile 3\r\nEnde");
}

} // namespace
