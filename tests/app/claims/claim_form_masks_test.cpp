// The claim-form answer masks on real windows with the data files open:
// M92's save writes its eleven keys and leaves the other masks' keys; a
// "nein" in M94 clears and disables an item's details while a yes answer
// brings back those last saved; the marital-status list fills letter and
// text; M93's subsidy and statutory-insurance states.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/claims/claim_form_answers.h"
#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_form_vars.h"
#include "app/frame/mask_call.h"
#include "app/frame/prog_vars.h"
#include "mask/display_redisplay.h"
#include "mask/field_desc.h"
#include "runtime/cp850_text.h"
#include "tests/support/field_controls.h"
#include "tests/support/file_bytes.h"
#include "win/win_ctl_node.h"

namespace {

using namespace md_test;
using namespace own_mask_test;
using namespace qz4;
using namespace wolm::literals;
using startup_test::read_file_bytes;

const char* const person = "Anspruchsberechtigter: 7-Muster, Eva";

class ClaimFormMasks : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        set_field_number(dd_abrrec, abrrec::bhnr, 7);
        set_text(NAME_s, "Muster, Eva");
    }
    void TearDown() override
    {
        set_text(NAME_s, "");
        MasterData::TearDown();
    }
    void run_mask(int index)
    {
        forget_messages();
        app_call_mask(index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        EXPECT_EQ(app_test::out_of_keys, 0);
        EXPECT_EQ(steps_left(), 0);
    }
    std::string answers() const { return read_file_bytes(dir.file("Antrag.ini")); }
    static void store_answer(int row, const std::string& value)
    {
        write_setting(claim_form_file, person, claim_form_key(row), value);
    }
    // Field f's enabled flag on the mask shown.
    static char flag(int f) { return cur_mask_tables.desc[f].text[wolm::fd_enabled]; }
    static bool control_on(int f) { return test_support::control_enabled(*control_of(f)); }
};

TEST_F(ClaimFormMasks, SavingItemsOneAndTwoWritesTheirElevenKeysOnly)
{
    store_answer(20, "B;;; ;;0");
    steps = {
        [&] {
            EXPECT_EQ(trimmed(text_of(B_92_WRITE_s)), "Speichern");
            EXPECT_EQ(flag(m92::weekly_hours), 'J');
            set_text(M92_KIND1_s, "Paul Muster");
            M92_GEB_KIND1 = 20150303;
            M92_WOCH_STD = 20;
            M92_VON_2 = 20240101;
            wolm::__msk_redisplay(-1);
            click_field(m92::part_time);
        },
        [&] {
            EXPECT_EQ(text_of(C_92_TYP2_s), "B");
            EXPECT_EQ(current_field, m92::weekly_hours);
            EXPECT_EQ(M92_WOCH_STD, 20);  // part time keeps the hours
            EXPECT_EQ(M92_VON_2, 0);      // the leave line is cleared
            click_field(m92::full_time);
        },
        [&] {
            EXPECT_EQ(M92_WOCH_STD, 0);
            EXPECT_EQ(flag(m92::weekly_hours), 'N');
            EXPECT_EQ(flag(m92::to_1), 'N');
            EXPECT_EQ(current_field, m92::from_1);
            click_field(m92::save);
        },
        [&] { click_field(m92::save); },  // a second save writes the same
        [&] {
            picture("m92_saved.png", wolm::current_level);
            keys({wolm::key_escape});
        },
    };
    run_mask(m92_index);
    EXPECT_EQ(answers(), "[Anspruchsberechtigter: 7-Muster, Eva]\n"
                         "Ziffer 4, anderweitige Beihilfeberechtigung:=B;;; ;;0\n"
                         "Ziffer 1, Zeile 1, Typ:= \n"
                         "Ziffer 1, Zeile 2, Typ:=A\n"
                         "Ziffer 1, Zeile 2, Woch_std:=  0,00\n"
                         "Ziffer 1, Zeile 3, vom-bis:=0;0\n"
                         "Ziffer 1, Zeile 4, Typ:= \n"
                         "Ziffer 1, Zeile 4, vom-bis:=0;0\n"
                         // held as the field shows it
                         "Ziffer 1, Zeile 4, Rechtsgrundlage:=" + std::string(26, ' ') + "\n"
                         "Ziffer 2, Kind 1:=Paul Muster        ;20150303;0;0;0\n"
                         "Ziffer 2, Kind 2:=" + std::string(19, ' ') + ";0;0;0;0\n"
                         "Ziffer 2, Kind 3:=" + std::string(19, ' ') + ";0;0;0;0\n"
                         "Ziffer 2, Kind 4:=" + std::string(19, ' ') + ";0;0;0;0\n");

    // Opened again, the answers are read back and every field is enabled.
    set_text(M92_KIND1_s, "");
    set_text(C_92_TYP2_s, "");
    steps = {
        [&] {
            EXPECT_EQ(trimmed(text_of(M92_KIND1_s)), "Paul Muster");
            EXPECT_EQ(M92_GEB_KIND1, 20150303);
            EXPECT_EQ(text_of(C_92_TYP2_s), "A");
            EXPECT_EQ(flag(m92::weekly_hours), 'J');
            keys({wolm::key_escape});
        },
    };
    run_mask(m92_index);
}

TEST_F(ClaimFormMasks, NeinClearsAndDisablesAndAYesAnswerBringsBackWhatWasSaved)
{
    store_answer(20, "A;;;;;0");
    store_answer(21, "B;Eva Muster;19700101;A;verheiratet;A;A");
    store_answer(22, "C;A;Dienstunfall;B;Haftpflicht AG;AZ 1/2;Hauptstr. 1;VN 99");
    steps = {
        [&] {
            // As stored: item 4 "nein", items 5 and 6 with their details.
            EXPECT_EQ(flag(m94::other_name), 'N');
            EXPECT_FALSE(control_on(m94::as_button));
            EXPECT_EQ(text_of(M94_R_UNFALL_s), "C");
            EXPECT_EQ(trimmed(text_of(M94_SCHAED_NAME_s)), "Haftpflicht AG");
            EXPECT_EQ(flag(m94::bearer), 'J');
            EXPECT_TRUE(control_on(m94::accident_button));
            picture("m94_opened.png", wolm::current_level);
            click_field(m94::accident_no);
        },
        [&] {
            EXPECT_EQ(text_of(M94_R_UNFALL_s), "A");
            for (wolm::str_obj* v : {&M94_UNF_TYP_s, &M94_UNF_TYP_BEZ_s, &M94_R_SCHADEN_ERS_s, &M94_SCHAED_NAME_s,
                                     &M94_UNF_AZ_s, &M94_SCHAED_ANSCHR_s, &M94_UNF_VSNR_s})
                EXPECT_EQ(trimmed(text_of(*v)), "");
            for (int f : {m94::bearer, m94::reference, m94::bearer_address, m94::insurance_number})
                EXPECT_EQ(flag(f), 'N') << f;
            EXPECT_FALSE(control_on(m94::accident_button));
            EXPECT_FALSE(control_on(m94::claim_no));
            click_field(m94::accident_same);
        },
        [&] {
            // The answer just chosen stays; positions 2 on come from the file.
            EXPECT_EQ(text_of(M94_R_UNFALL_s), "B");
            EXPECT_EQ(trimmed(text_of(M94_SCHAED_NAME_s)), "Haftpflicht AG");
            EXPECT_EQ(trimmed(text_of(M94_UNF_VSNR_s)), "VN 99");
            EXPECT_EQ(trimmed(text_of(M94_R_SCHADEN_ERS_s)), "B");
            EXPECT_EQ(flag(m94::bearer), 'J');
            EXPECT_TRUE(control_on(m94::accident_button));
            click_field(m94::status_button);
        },
        [&] {
            // The marital-status list: the second row.
            EXPECT_EQ(trimmed(text_of(M94_5_NV_TYP_s)), "");  // emptied while the list runs
            keys({wolm::key_down, wolm::key_return});
        },
        [&] {
            EXPECT_EQ(text_of(M94_5_NV_TYP_s), "B");
            EXPECT_EQ(text_of(M94_NV_TYP_BEZ_s), "geschieden");
            picture("m94_status_picked.png", wolm::current_level);
            click_field(m94::save);
        },
        [&] { keys({wolm::key_escape}); },
    };
    run_mask(m94_index);
    const std::string file = answers();
    EXPECT_NE(file.find("Ziffer 5, Aufwendungen fuer Ehegatten:=B;Eva Muster;19700101;B;geschieden;A;A\n"),
              std::string::npos) << file;
    EXPECT_NE(file.find("Ziffer 6, Aufwendungen fuer Unfall:=B;A;Dienstunfall;B;Haftpflicht AG;AZ 1/2;Hauptstr. 1;"
                        "VN 99\n"),
              std::string::npos) << file;
    EXPECT_NE(file.find("Ziffer 4, anderweitige Beihilfeberechtigung:=A;; ;;;0\n"), std::string::npos) << file;
}

TEST_F(ClaimFormMasks, SubsidyAndStatutoryInsuranceStates)
{
    store_answer(18, "A");
    store_answer(17, "0; ;20200101;C;X;0");
    steps = {
        [&] {
            // The stored "nein" decides the subsidy's state at the opening.
            for (int f : {m93::subsidy_name, m93::subsidy_from, m93::subsidy_amount})
                EXPECT_EQ(flag(f), 'N') << f;
            EXPECT_EQ(text_of(M93_R_KV_K4_s), "C");
            click_field(m93::subsidy_changed);
        },
        [&] {
            EXPECT_EQ(flag(m93::subsidy_name), 'J');
            EXPECT_EQ(current_field, m93::subsidy_name);
            // Child 4's statutory date is cleared and its field left (its
            // exit routine runs with the field as the current one).
            M93_GKV_AB_K4 = 0;
            const int at = current_field;
            current_field = 8 * 5 + 3;
            app_dispatch(454);
            current_field = at;
            EXPECT_EQ(trimmed(text_of(M93_R_KV_K4_s)), "");
            EXPECT_EQ(trimmed(text_of(M93_ZUS_TARIF_K4_s)), "");
            for (int f = 8 * 5 + 4; f <= 8 * 5 + 7; ++f)
                EXPECT_FALSE(control_on(f)) << f;
            EXPECT_TRUE(control_on(8 * 5 + 2));  // the basis tariff is never switched
            picture("m93_states.png", wolm::current_level);
            keys({wolm::key_escape});
        },
    };
    run_mask(m93_index);
}

} // namespace
