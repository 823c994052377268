// The Parameters mask M5 on real windows, opened as the main menu opens
// it: the field hints, the switches written to their files when their
// fields are left or activated, the e-mail button that follows its switch,
// the folder and font chosen in scripted dialogs, and the e-mail letter
// mask opened nested.
#include "tests/app/own_mask_fixture.h"

#include <algorithm>

#include "app/claims/m07_mask.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/help_texts.h"
#include "app/frame/m05_mask.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_field_names.h"
#include "plat/control.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace {

using namespace app_test;
using namespace own_mask_test;
using namespace qz4;
using namespace wolm::literals;
namespace fs = std::filesystem;
using startup_test::read_file_bytes;

// Runs M5 through scripted steps, each of which checks what the previous input left behind and
// then sends the next key or click. A test first writes the settings file it needs, then fills
// steps, and only then calls run_m5, since the mask shows values from those files. The files are
// read back while the mask is still open, which proves that a change is stored at once and not on
// closing. The last step has to send ESC to end M5.
class ParametersMask : public OwnMask {
protected:
    void run_m5()
    {
        caller_mask_number = 5;
        app_call_mask(m5_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        EXPECT_EQ(out_of_keys, 0);
        // A mask that ended early would skip the remaining steps and their expectations unnoticed;
        // this comparison turns that into a failure.
        EXPECT_EQ(next_step, steps.size());
    }
    std::string last_hint() const
    {
        // Searches from the newest message back and passes over other kinds, so a field that sends
        // no hint still yields the text of the field before it.
        for (auto m = app_test::messages.rbegin(); m != app_test::messages.rend(); ++m)
            if (m->kind == wolm::msg_line)
                return m->text;
        return "";
    }
    // The control is dereferenced directly, so this is for use inside a step, while the mask and
    // its controls exist.
    static bool checked(int field) { return test_support::control_checked(*control_of(field)); }
    static bool enabled(int field) { return test_support::control_enabled(*control_of(field)); }
};

TEST(ParametersMaskNames, FieldsNameTheirVariables)
{
    // This test runs without the fixture and so sets up the string pool itself before it reads any
    // strings.
    wolm::str_pool_init();
    EXPECT_EQ(text(*app_field_variable(5, 1)), "H_MASKE$");
    EXPECT_EQ(text(*app_field_variable(5, 7)), "C_M5_PKV_TARIF$");
    EXPECT_EQ(text(*app_field_variable(5, 16)), "SCHRIFT_ART$");
    // One past the last field gives an empty text, not an error.
    EXPECT_EQ(text(*app_field_variable(5, 17)), "");
    // A button can have a literal in place of a variable; the quotation marks are part of the
    // returned text.
    EXPECT_EQ(text(*app_field_variable(100, 5)), "\"&OK\"");
}

TEST_F(ParametersMask, HintFollowsTheCursorAndAFieldWithoutOneLeavesTheLine)
{
    const int m5 = m5_index;
    steps = {
        [&] {
            EXPECT_EQ(last_hint(), app_help_text_of_field(m5, 2));
            // The cursor starts on field 2, so five tabs bring it to field 7.
            keys({wolm::key_tab, wolm::key_tab, wolm::key_tab, wolm::key_tab, wolm::key_tab});
        },
        [&] {
            EXPECT_EQ(current_field, 7);
            EXPECT_EQ(last_hint(), "Tarifspezifikationen können erfasst werden. Hierauf wird geprüft"_cp850);
            keys({wolm::key_tab, wolm::key_tab, wolm::key_tab});
        },
        [&] {
            EXPECT_EQ(current_field, 10);
            EXPECT_EQ(last_hint(), app_help_text_of_field(m5, 9));  // field 10 has none
            keys({wolm::key_escape});
        },
    };
    run_m5();
    picture("m05_parameters.png", 0);
}

TEST_F(ParametersMask, UncheckingTheInvoiceLockRemovesItsKey)
{
    // Two keys are written so that removing one can be told apart from clearing the whole section.
    startup_test::write_file_bytes(global_file, "[Sonstige Parameter]\r\nBeleg-Rechnungsnummer-sperren=X\r\n"
                                               "Beleg-Leistungserbringer-sperren=X\r\n");
    steps = {
        [&] {
            EXPECT_EQ(text(C_M5_RE_NR_s), "X");
            EXPECT_TRUE(checked(2));
            EXPECT_TRUE(checked(4));
            // The cursor is still on field 2, so the space bar toggles that check box.
            keys({' '});
        },
        [&] {
            EXPECT_FALSE(checked(2));
            const std::string global = read_file_bytes(global_file);
            // Switching off deletes the key itself; it does not leave one with an empty value.
            EXPECT_EQ(global.find("Beleg-Rechnungsnummer-sperren"), std::string::npos) << global;
            EXPECT_NE(global.find("Beleg-Leistungserbringer-sperren=X"), std::string::npos) << global;
            keys({wolm::key_escape});
        },
    };
    run_m5();
}

TEST_F(ParametersMask, PkvTariffSwitchChecksTheEntitlementBoxAndStoresWhatItShows)
{
    steps = {
        [&] { click_field(7); },
        [&] {
            EXPECT_TRUE(checked(7));
            EXPECT_TRUE(checked(8));
            EXPECT_EQ(text(C_M5_ANSPR_ZEIT_s), "X");
            // A check box runs its exit routine only when it is activated,
            // never when it is left: the box checked on its behalf is
            // stored at once.
            const std::string user = read_file_bytes(user_file);
            EXPECT_NE(user.find("PKV-Tarifspezifikation=X"), std::string::npos) << user;
            EXPECT_NE(user.find("Anspruchszeit pruefen ein=X"), std::string::npos) << user;
            // The global file may not exist at all, so its existence is tested before it is read.
            EXPECT_FALSE(fs::exists(global_file) && read_file_bytes(global_file).find("PKV-Tarifspezifikation") !=
                                                         std::string::npos);
            // The coupling works one way: ticking field 7 also ticks field 8, but clearing field 7
            // leaves field 8 alone.
            click_field(7);
        },
        [&] {
            // Switched off again: the entitlement check stays as it is.
            EXPECT_FALSE(checked(7));
            EXPECT_TRUE(checked(8));
            const std::string user = read_file_bytes(user_file);
            EXPECT_EQ(user.find("PKV-Tarifspezifikation=X"), std::string::npos) << user;
            EXPECT_NE(user.find("Anspruchszeit pruefen ein=X"), std::string::npos) << user;
            keys({wolm::key_escape});
        },
    };
    run_m5();
}

TEST_F(ParametersMask, EmailTextButtonOnlyWhileClaimsGoByEmail)
{
    startup_test::write_file_bytes(global_file, "[Sonstige Parameter]\r\nBeihilfeantrag_per_Email=J\r\n");
    steps = {
        [&] {
            EXPECT_TRUE(enabled(12));
            EXPECT_FALSE(checked(11));  // "J" counts as on, but only "X" shows as a tick
            // The box shows no tick, so this click sets it and the stored "J" becomes "X"; the
            // next click removes the key and disables the button.
            click_field(11);
        },
        [&] {
            EXPECT_TRUE(checked(11));
            EXPECT_TRUE(enabled(12));
            EXPECT_NE(read_file_bytes(global_file).find("Beihilfeantrag_per_Email=X"), std::string::npos);
            click_field(11);
        },
        [&] {
            EXPECT_FALSE(enabled(12));
            EXPECT_EQ(read_file_bytes(global_file).find("Beihilfeantrag_per_Email"), std::string::npos);
            keys({wolm::key_escape});
        },
    };
    run_m5();
}

TEST_F(ParametersMask, EmailTextButtonOpensItsMaskNested)
{
    // The switch has to be on beforehand, because the button in field 12 is disabled without it.
    startup_test::write_file_bytes(global_file, "[Sonstige Parameter]\r\nBeihilfeantrag_per_Email=X\r\n");
    steps = {
        [&] { click_field(12); },
        [&] {
            EXPECT_EQ(current_mask, m7_index);
            EXPECT_EQ(wolm::current_level, 1);
            EXPECT_EQ(plat::window_title(wolm::levels[1].window), "Email-Text");
            // This ESC ends only the nested letter mask; M5 needs another one of its own in the
            // next step.
            keys({wolm::key_escape});
        },
        [&] {
            // The letter's window is closed, M5 waits again.
            EXPECT_EQ(wolm::current_level, 0);
            EXPECT_EQ(current_mask, m5_index);
            keys({wolm::key_escape});
        },
    };
    run_m5();
}

TEST_F(ParametersMask, ChosenFolderIsShownWithItsSeparatorAndStoredUnchanged)
{
    // Underscores and umlauts of a path reach the browser and the file as
    // they are.
    const std::string start = dir.path() + "/Beih_Ablage";
    const std::string chosen = dir.path() + "/Beih_Ablage/Verträge_2024";
    // Creates the start folder as well, since it is the parent of the chosen one.
    fs::create_directories(chosen);
    startup_test::write_file_bytes(global_file, "[Sonstige Parameter]\r\nVertrag-Dokumentenpfad=" + start + "\\\r\n");
    // The field and the file hold the path in code page 850, where ä is the byte 0x84, while the
    // dialog works with the UTF-8 form. The escape ends before the "g", which is not a hex digit.
    const std::string chosen_cp850 = dir.path() + "/Beih_Ablage/Vertr\x84ge_2024\\";
    steps = {
        [&] {
            EXPECT_EQ(trimmed(text(VERTRAG_DOK_PFAD_s)), start + "\\");
            // One answer is scripted for two clicks, so the second dialog finds none and counts as
            // cancelled.
            program_script::choose_folder(chosen);
            click_field(13);
        },
        [&] {
            EXPECT_EQ(trimmed(text(VERTRAG_DOK_PFAD_s)), chosen_cp850);
            EXPECT_NE(read_file_bytes(global_file).find("Vertrag-Dokumentenpfad=" + chosen_cp850 + "\r\n"),
                      std::string::npos);
            click_field(13);  // cancelled: nothing changes
        },
        [&] {
            EXPECT_EQ(trimmed(text(VERTRAG_DOK_PFAD_s)), chosen_cp850);
            EXPECT_NE(read_file_bytes(global_file).find("Vertrag-Dokumentenpfad=" + chosen_cp850 + "\r\n"),
                      std::string::npos);
            keys({wolm::key_escape});
        },
    };
    run_m5();
    const auto& records = plat::test::dialog_records();
    // The cancelled dialog is recorded too. The assertion stops the test here if a record is
    // missing, before the lines below index past the end.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title, "Quellverzeichnis auswählen");
    // The stored trailing backslash reaches the dialog as a slash.
    EXPECT_EQ(records[0].initial_dir, start + "/");
    // The second dialog starts in the folder chosen in the first, so the stored path was converted
    // back from code page 850 with its umlaut intact.
    EXPECT_EQ(records[1].initial_dir, chosen + "/");
}

TEST_F(ParametersMask, ChosenFontGoesToTheUserFileAndCancellingKeepsIt)
{
    startup_test::write_file_bytes(user_file, "[Sonstige Parameter]\r\nSchriftart=Liberation Serif\r\n");
    steps = {
        [&] {
            EXPECT_EQ(trimmed(text(SCHRIFT_ART_s)), "Liberation Serif");
            // Only the first click gets a scripted font; the second must leave both the field and
            // the file as they are.
            program_script::choose_font("Liberation Mono");
            click_field(15);
        },
        [&] {
            EXPECT_EQ(trimmed(text(SCHRIFT_ART_s)), "Liberation Mono");
            EXPECT_NE(read_file_bytes(user_file).find("Schriftart=Liberation Mono"), std::string::npos);
            click_field(15);  // cancelled
        },
        [&] {
            EXPECT_EQ(trimmed(text(SCHRIFT_ART_s)), "Liberation Mono");
            EXPECT_NE(read_file_bytes(user_file).find("Schriftart=Liberation Mono"), std::string::npos);
            keys({wolm::key_escape});
        },
    };
    run_m5();
    // The font belongs to the user's settings alone, so the global file must either be absent or
    // lack the key.
    EXPECT_FALSE(fs::exists(global_file) && read_file_bytes(global_file).find("Schriftart") != std::string::npos);
}

} // namespace
