// M7, the e-mail letter settings, on real windows with the data files open:
// the refused saves (no signer, no text, a "^" in the letter) write nothing;
// a letter of three lines is stored on one line with two "^" and shown
// again as three lines; the default letter with and without the entitled
// person's bank lines; opened for the claim e-mail it closes after a
// successful save only.
#include "tests/app/masterdata/md_fixture.h"

#include <algorithm>
#include <string>

#include "app/claims/m07_mask.h"
#include "app/claims/m22_billing.h"
#include "app/frame/mask_call.h"
#include "app/frame/prog_vars.h"
#include "mask/display_redisplay.h"
#include "mask/lst_db_state.h"
#include "plat/control.h"
#include "runtime/cp850_text.h"
#include "tests/support/field_controls.h"
#include "win/win_ctl_node.h"

namespace {

using namespace md_test;
using namespace own_mask_test;
using namespace qz4;
using namespace wolm::literals;
using startup_test::read_file_bytes;

// Two "\r\n" breaks, so the stored line has to hold exactly two "^". The same constant is compared
// again when the letter is read back.
const std::string three_lines = "Guten Tag,\r\nanbei die Belege.\r\nErika Muster";

// Each test fills steps with lambdas and then calls run_m7(), which opens the mask and checks
// afterwards that every step ran. Results in the settings file are read through user_ini() once
// the mask is closed.
class EmailLetterMask : public MasterData {
protected:
    // The caller's mask number decides what a successful save does: with 5 the mask stays open and
    // a step has to leave it with escape, with 29 it closes by itself. Messages are forgotten
    // first, so that waited() holds those of this run only. Steps left over would mean that the
    // mask closed too early.
    void run_m7(int caller = 5)
    {
        caller_mask_number = caller;
        forget_messages();
        app_call_mask(m7_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        EXPECT_EQ(app_test::out_of_keys, 0);
        EXPECT_EQ(steps_left(), 0);
    }
    std::string user_ini() const { return read_file_bytes(user_file); }
    // Signer and letter as if typed, shown in their controls.
    static void enter(const std::string& signer, const std::string& letter)
    {
        // These assign the mask's variables, not its controls, so the redisplay has to come after
        // both.
        set_text(UNTERZ_s, signer);
        set_text(M7_TEXT_s, letter);
        wolm::__msk_redisplay(-1);
    }
    // Looks for the whole message, not a part of it, anywhere among those waited for. Further
    // messages do not make it fail.
    static bool waited_for(const std::string& text)
    {
        const std::vector<std::string> w = waited();
        return std::find(w.begin(), w.end(), text) != w.end();
    }
};

TEST_F(EmailLetterMask, RefusedSavesGoToTheirFieldAndWriteNothing)
{
    // The field is where the cursor has to stand after the refusal. The message also labels the
    // failing case.
    struct refused {
        std::string signer, letter, message;
        int field;
    };
    // Each case breaks one rule and keeps the other entry filled, so the message can only come
    // from that rule. Blanks alone count as missing, for the signer and for the letter.
    const refused cases[] = {
        {"", three_lines, "<Unterzeichnter> fehlt!", m7::signer},
        {"   ", three_lines, "<Unterzeichnter> fehlt!", m7::signer},
        {"Erika Muster", "  ", "Email-Text> fehlt!", m7::letter},
        // "^" marks a line break in the file: it would come back as one.
        {"Erika Muster", "Summe 2^3", "Das Zeichen \"^\" ist im Email-Text nicht zulässig!"_cp850, m7::letter},
    };
    for (const refused& c : cases) {
        // The lambdas hold c by reference. That works because run_m7() uses them up within the
        // same round of the loop.
        steps = {
            [&] {
                enter(c.signer, c.letter);
                click_field(m7::save_button);
            },
            [&] {
                EXPECT_TRUE(waited_for(c.message)) << c.message;
                EXPECT_EQ(current_field, c.field) << c.message;
                EXPECT_EQ(current_mask, m7_index);
                EXPECT_EQ(text_of(M7_TEXT_s), c.letter);  // the letter stays as entered
                keys({wolm::key_escape});
            },
        };
        run_m7();
        // The section name itself must be absent: a refused letter must not leave the signer
        // stored on its own.
        EXPECT_EQ(user_ini().find("Beihilfe-Email"), std::string::npos) << c.message;
    }
}

TEST_F(EmailLetterMask, ThreeLinesAreStoredWithTwoMarksAndShownAgain)
{
    // Ticking the box and saving are separate steps, so the tick has been handled before the save
    // reads it.
    steps = {
        [&] {
            EXPECT_EQ(trimmed(text_of(BUT_M7_WRITE_s)), "Speichern");
            EXPECT_EQ(trimmed(text_of(M7_TEXT_s)), "");
            enter("Erika Muster", three_lines);
            click_field(m7::bank_box);
        },
        [&] { click_field(m7::save_button); },
        [&] {
            EXPECT_TRUE(waited().empty());
            EXPECT_EQ(current_mask, m7_index);  // opened from M5 it stays open
            keys({wolm::key_escape});
        },
    };
    run_m7();
    const std::string ini = user_ini();
    // Compared as one piece, which fixes the order of the three keys with nothing between them.
    // Each "\r\n" of the letter becomes a single "^", so "Guten Tag,\r\nanbei" is stored as "Guten
    // Tag,^anbei".
    EXPECT_NE(ini.find("[Beihilfe-Email]\nUnterzeichner=Erika Muster\nBankkonto-Anspruchstraeger=X\n"
                       "Email-Text=Guten Tag,^anbei die Belege.^Erika Muster\n"),
              std::string::npos)
        << testing::PrintToString(ini);

    // Without emptying these two, the values left from the first run would pass the checks below
    // even if nothing were loaded from the file.
    set_text(UNTERZ_s, "");
    set_text(M7_TEXT_s, "");
    steps = {
        [&] {
            EXPECT_EQ(trimmed(text_of(UNTERZ_s)), "Erika Muster");
            EXPECT_EQ(trimmed(text_of(C_M7_BANK_s)), "X");
            EXPECT_EQ(text_of(M7_TEXT_s), three_lines);
            EXPECT_TRUE(test_support::control_checked(*control_of(m7::bank_box)));
            std::string shown = plat::control_text(control_of(m7::letter)->window);
            // Carriage returns are dropped so that the comparison does not depend on how the
            // control ends its lines.
            shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
            EXPECT_EQ(shown, "Guten Tag,\nanbei die Belege.\nErika Muster");
            picture("m07_letter_reopened.png", wolm::current_level);
            keys({wolm::key_escape});
        },
    };
    run_m7();
}

TEST_F(EmailLetterMask, DefaultLetterNamesTheEntitledPersonsBankOnlyWhenTicked)
{
    // Both records share number 7; "000" is the entitled person and "001" a family member. The
    // different bank names show which record the letter was composed from.
    store(dd_bempf, {{bempf::bnr, 7}, {bempf::ber_s, "000"}, {bempf::name_s, "Muster"}, {bempf::vname_s, "Max"},
                     {bempf::bank_s, "Sparkasse Dresden"}, {bempf::iban_s, "DE02120300000000202051"},
                     {bempf::bic_s, "BYLADEM1001"}});
    store(dd_bempf, {{bempf::bnr, 7}, {bempf::ber_s, "001"}, {bempf::name_s, "Muster"}, {bempf::vname_s, "Eva"},
                     {bempf::bank_s, "Andere Bank"}});
    const std::string body_start = "Guten Tag,\r\n\r\nanbei erhalten sie Rechnungen";
    const std::string tail = "\r\n\r\nVielen Dank.\r\n\r\nMit freundlichen Grüßen\r\n\r\nErika Muster\r\n\r\nAnlagen:"_cp850;
    // The values appear at full field width: "Sparkasse Dresden" has 17 characters and is followed
    // by 8 blanks, which makes 25. The IBAN fills its 22 and the BIC its 11, so neither gets any
    // padding.
    const std::string ticked = "Bank: Sparkasse Dresden        \r\nIBAN: DE02120300000000202051\r\nBIC: BYLADEM1001";
    // Unticked, the three labels stay but nothing follows them, not even the padding.
    const std::string unticked = "Bank: \r\nIBAN: \r\nBIC: ";
    // -1 means that no list was open, which keeps that case apart from an open but empty list with
    // 0 entries.
    int offered = -1;
    steps = {
        [&] {
            set_text(UNTERZ_s, "Erika Muster");
            click_field(m7::person_button);
        },
        // Only the entitled person is offered.
        [&] {
            // Has to be read before the return key, while the list is still open.
            offered = wolm::lst_db_active ? wolm::lst_db_active->filled : -1;
            keys({wolm::key_return});
        },
        [&] {
            EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 7);
            // The family member's record is current: composing reads the
            // entitled person's by its number.
            set_field(dd_bempf, bempf::ber_s, "001");
            set_field(dd_bempf, bempf::bank_s, "Andere Bank");
            click_field(m7::default_text_button);
        },
        [&] {
            // rfind with position 0 tests only the beginning, so this means "starts with".
            EXPECT_EQ(text_of(M7_TEXT_s).rfind(body_start, 0), 0u);
            EXPECT_NE(text_of(M7_TEXT_s).find("folgendes Konto:\r\n\r\n" + unticked + tail), std::string::npos)
                << text_of(M7_TEXT_s);
            EXPECT_EQ(current_field, m7::save_button);
            click_field(m7::bank_box);
        },
        [&] { click_field(m7::default_text_button); },
        [&] {
            // The box was ticked after the first letter was composed, so the values get in only
            // through the second click on the default text button.
            EXPECT_NE(text_of(M7_TEXT_s).find("folgendes Konto:\r\n\r\n" + ticked + tail), std::string::npos)
                << text_of(M7_TEXT_s);
            picture("m07_default_letter.png", wolm::current_level);
            keys({wolm::key_escape});
        },
    };
    run_m7();
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(user_ini().find("Beihilfe-Email"), std::string::npos);  // composing stores nothing
}

TEST_F(EmailLetterMask, WithoutTheEntitledPersonsRecordTheBankLinesHoldBlanks)
{
    steps = {
        [&] {
            // "X" is the ticked state, so the lines are composed from the record's fields instead
            // of being left bare.
            set_text(C_M7_BANK_s, "X");
            // No record with number 99 is stored in this test, so the read for the entitled person
            // finds nothing.
            set_field_number(dd_bempf, bempf::bnr, 99);
            click_field(m7::default_text_button);
        },
        [&] {
            // The same widths as for a filled record, 25, 22 and 11, here all blanks. The unticked
            // letter has nothing after its labels.
            const std::string blanks = "Bank: " + std::string(25, ' ') + "\r\nIBAN: " + std::string(22, ' ') +
                                       "\r\nBIC: " + std::string(11, ' ') + "\r\n\r\nVielen Dank.";
            EXPECT_NE(text_of(M7_TEXT_s).find(blanks), std::string::npos) << text_of(M7_TEXT_s);
            keys({wolm::key_escape});
        },
    };
    run_m7();
}

TEST_F(EmailLetterMask, OpenedForTheClaimMailItClosesAfterASuccessfulSaveOnly)
{
    steps = {
        [&] { click_field(m7::save_button); },
        [&] {
            EXPECT_TRUE(waited_for("<Unterzeichnter> fehlt!"));
            // The refused save must not close the mask, although it was opened for the claim
            // e-mail.
            EXPECT_EQ(current_mask, m7_index);
            // The cursor is on the signer: typed there.
            EXPECT_EQ(current_field, m7::signer);
            for (char c : std::string("Erika Muster"))
                keys({c});
        },
        [&] {
            set_text(M7_TEXT_s, "Anbei die Belege.");
            // No escape follows: the successful save itself has to end the mask.
            click_field(m7::save_button);
        },
    };
    run_m7(29);
    // The whole list is compared, so the second save must not have shown a message of its own.
    EXPECT_EQ(waited(), std::vector<std::string>{"<Unterzeichnter> fehlt!"});
    EXPECT_NE(user_ini().find("Email-Text=Anbei die Belege.\n"), std::string::npos) << user_ini();
}

} // namespace
