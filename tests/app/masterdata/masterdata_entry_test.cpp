// The master data through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user. The first
// start runs the general set-up, whose catalogues the masks read.
//
// "Partner": an aid office ("BEIHS"), a private insurer ("PKV  ") with its
// external number and a doctor ("AB") with an IBAN are entered and saved
// in M11; the doctor gets a dated extra information in M12. "Anspruchs-
// berechtigte": a main person with bank data, the spouse and a child are
// saved in M9; M10 gets a period with the aid office, and F7 at its office
// button opens M11. Everything is left, opened again through the menu and
// shown; the screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m10_periods.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/m12_partner_times.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/msg_output.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/text_count.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

using test_support::count_of;

// Plays one long user session against the whole program and judges it by what the run leaves
// behind: the exit code, the trace text and the screenshots. The steps first enter partners,
// persons and a period, then leave the masks, open them again and trace the record fields a second
// time. The checks at the end compare those trace lines as exact text, so the wording, field order
// and spacing of a trace statement belong together with its expectation. Later steps build on
// earlier ones: the period needs the aid office saved at the start, and the expected record
// numbers follow from the order of saving.
class MasterDataEntry : public MaskRun {};

TEST_F(MasterDataEntry, PartnersPersonsAndPeriodsAreSavedAndShownAgain)
{
    using namespace qz4;
    // The steps are in time order. `concat` joins vectors of steps, which is why the single step
    // from `save_partner()` stands in braces while `partner(...)`, already a vector, does not. The
    // aid office comes before the persons because M10 later picks it from its office list.
    script = concat({
        // Partners.
        {{on_start_screen, [] { push({program_driver::menu_item_key({1, 2})}); }}},
        partner("BEIHS", "BH-K", "Beihilfestelle Köln"_cp850, "Landesamt", "50667", "Köln"_cp850),
        {save_partner()},
        partner("PKV", "PKV4711", "Gute Kasse", "AG", "50668", "Köln"_cp850),
        {save_partner()},
        partner("AB", "LANR1", "Roth", "Anna", "10115", "Berlin"),
        {
            to(m11_index, 22),
            at(m11_index, [] { type("DE89370400440532013000\rCOBADEFFXXX\r"); }),
            save_partner(),
            // Its extra information.
            at(m11_index, [] { click(m11::extra_info); }),
            at(m12_index, [] { click(m12::type_button); }),
            in_list([] { push({key_return}); }),
            at(m12_index, [] { click(m12::key_button); }),
            in_list([] { type("NW\r"); }),
            to(m12_index, m12::start),
            at(m12_index, [] {
                type("01012024\r");
                // No step types a time, so the 00:00:01 expected here is put in by the program.
                // `std::endl` flushes each trace line, so the lines written so far survive if the
                // run breaks off later.
                trace << "m12 time " << f(dd_pzeit, pzeit::ab_uhrz_s) << std::endl;
            }),
            to(m12_index, m12::valid),
            at(m12_index, [] {
                type("A\r");
                click(16);
            }),
            at(m12_index, [] {
                // This reads the record variables while M12 is still open, so it shows what was
                // entered and not yet that it can be read back; the "m12 shown" line near the end
                // does that after the mask was left.
                trace << "m12 saved " << f(dd_pzeit, pzeit::key_s) << " " << n(dd_pzeit, pzeit::g_ab) << " "
                      << f(dd_pzeit, pzeit::ab_uhrz_s) << " " << f(dd_pzeit, pzeit::guelt_s) << std::endl;
                picture("md_m12_saved.png");
                push({key_escape});
            }),
            at(m11_index, [] {
                picture("md_m11_saved.png");
                push({key_escape});
            }),

            // Persons: the main person, the spouse and a child.
            {on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
            to(m9_index, 7),
            at(m9_index, [] {
                // Typed without a RETURN, like the postcode and the birth date below: the
                // following text has to land in the next field, so a full field must pass the
                // cursor on by itself. An extra RETURN would shift all later entries by one field.
                type("A123456789");
                type("Weiß\rJörg\rGroße Gasse 5\r"_cp850);
                type("10115");
                type("Berlin\r");
                type("01011970");
                type("Amtsrat\rBerlin\r030123\rj@example.org\r");
                type("DE89370400440532013000\rCommerzbank\rCOBADEFFXXX\rJörg Weiß\r"_cp850);
            }),
            at(m9_index, [] {
                // Bank code and account number are never typed in M9; they come out of the IBAN.
                // DE89 37040044 0532013000 gives blz 37040044 and, as a number without its leading
                // zero, kto 532013000.
                trace << "m9 entered blz=" << n(dd_bempf, bempf::blz) << " kto=" << n(dd_bempf, bempf::kto_nr)
                      << std::endl;
                click(m9::save);
            }),
            at(m9_index, [] { click(m9::member_button); }),
            in_list([] { push({key_down, key_return}); }),
            to(m9_index, m9::name),
            at(m9_index, [] {
                // For a family member the entry begins at the name and stops after the street; the
                // other fields stay as the program set them when the member was chosen.
                type("Weiß\rErna\rGroße Gasse 5\r"_cp850);
                click(m9::save);
            }),
            at(m9_index, [] { click(m9::member_button); }),
            in_list([] { push({key_down, key_down, key_return}); }),
            to(m9_index, m9::name),
            at(m9_index, [] {
                type("Weiß\rKurt\rGroße Gasse 5\r"_cp850);
                click(m9::save);
            }),
            at(m9_index, [] { click(m9::member_button); }),
            in_list([] { push({key_return}); }),
            at(m9_index, [] { click(m9::aid_rates); }),
            // A period with the aid office.
            at(m10_index, [] { click(m10::type_button); }),
            in_list([] { type("BEIHI\r"); }),
            at(m10_index, [] { click(m10::office_button); }),
            in_list([] { push({key_return}); }),
            to(m10_index, m10::begin),
            // The begin starts the period afresh: type, rate and state follow.
            at(m10_index, [] { type("01012024"); }),
            to(m10_index, m10::rate),
            at(m10_index, [] { type("50\r"); }),
            at(m10_index, [] { click(m10::state_button); }),
            in_list([] { type("NW\r"); }),
            at(m10_index, [] { click(m10::type_button); }),
            in_list([] { type("BEIHI\r"); }),
            at(m10_index, [] {
                // Must stay directly before the click on save: the check expects the save message
                // on the very next trace line, so a trace or a message in between would fail the
                // test.
                trace << "m10 entered rate=" << n(dd_bhsatz, bhsatz::vh_satz) << std::endl;
                click(m10::save);
            }),
            // F7 at the office button opens the partner mask on the offices.
            to(m10_index, m10::office_button),
            at(m10_index, [] { push({key_f1 + 6}); }),
            at(m11_index, [] {
                // No partner type is chosen after F7, so the type read here is the one M11 was
                // opened with. It is traced untrimmed, and the expected line ends right after
                // BEIHS.
                trace << "m11 from m10 type=" << text_of(PART_TYP_s) << std::endl;
                picture("md_m11_from_m10.png");
                push({key_escape});
            }),
            at(m10_index, [] { push({key_escape}); }),
            at(m9_index, [] { push({key_escape}); }),

            // Opened again: the person, its period, the doctor and the times.
            {on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
            at(m9_index, [] { click(m9::person_button); }),
            in_list([] {
                picture("md_m09_person_list.png");
                push({key_return});
            }),
            at(m9_index, [] {
                trace << "m9 shown " << n(dd_bempf, bempf::bnr) << " " << f(dd_bempf, bempf::ber_s) << " "
                      << f(dd_bempf, bempf::name_s) << " " << f(dd_bempf, bempf::vname_s) << " "
                      << n(dd_bempf, bempf::plz) << " " << n(dd_bempf, bempf::geb_dat) << " "
                      << f(dd_bempf, bempf::iban_s) << " " << n(dd_bempf, bempf::blz) << " "
                      << n(dd_bempf, bempf::kto_nr) << " " << f(dd_bempf, bempf::kto_inh_s) << std::endl;
                picture("md_m09_reopened.png");
                click(m9::member_button);
            }),
            in_list([] {
                // Read while the member list is still open. Entry 2 is the spouse and entry 3 the
                // child, matching the one and two key_down presses that chose them before.
                trace << "m9 family " << qz4::text_of(*text_array_medium[2]) << " / "
                      << qz4::text_of(*text_array_medium[3]) << std::endl;
                // Escape closes the list without a choice, so the main person stays current for
                // the aid rates opened next.
                push({key_escape});
            }),
            at(m9_index, [] { click(m9::aid_rates); }),
            at(m10_index, [] { click(m10::type_button); }),
            in_list([] { type("BEIHI\r"); }),
            at(m10_index, [] { click(m10::office_button); }),
            in_list([] { push({key_return}); }),
            at(m10_index, [] { click(m10::period_button); }),
            in_list([] { push({key_return}); }),
            at(m10_index, [] {
                // The first five values come from the period's record, the last two from the
                // mask's own text variables, which hold the long names for the office and the
                // state; those are trimmed.
                trace << "m10 shown " << n(dd_bhsatz, bhsatz::von) << " " << n(dd_bhsatz, bhsatz::bis) << " "
                      << f(dd_bhsatz, bhsatz::abr_typ_s) << " " << n(dd_bhsatz, bhsatz::vh_satz) << " "
                      << f(dd_bhsatz, bhsatz::bu_land_s) << " " << trimmed(text_of(BH_STELLE_s)) << " "
                      << trimmed(text_of(BU_LAND_s)) << std::endl;
                picture("md_m10_reopened.png");
                push({key_escape});
            }),
            at(m9_index, [] { push({key_escape}); }),
            {on_start_screen, [] { push({program_driver::menu_item_key({1, 2})}); }},
            at(m11_index, [] { click(m11::type_button); }),
            in_list([] { type("AB\r"); }),
            at(m11_index, [] { click(m11::number_button); }),
            in_list([] { push({key_return}); }),
            at(m11_index, [] {
                trace << "m11 shown " << n(dd_part, part::id) << " " << f(dd_part, part::typ_s) << " "
                      << f(dd_part, part::name_s) << " " << n(dd_part, part::plz) << " " << n(dd_part, part::blz)
                      << " " << n(dd_part, part::kto) << std::endl;
                picture("md_m11_reopened.png");
                // M12 is entered from the reopened doctor, so the times listed there are that
                // partner's.
                click(m11::extra_info);
            }),
            at(m12_index, [] { click(m12::type_button); }),
            in_list([] { push({key_return}); }),
            at(m12_index, [] { click(m12::key_button); }),
            in_list([] { type("NW\r"); }),
            at(m12_index, [] { click(8); }),
            in_list([] { push({key_return}); }),
            at(m12_index, [] {
                trace << "m12 shown " << n(dd_pzeit, pzeit::id) << " " << f(dd_pzeit, pzeit::key_s) << " "
                      << n(dd_pzeit, pzeit::g_ab) << " " << f(dd_pzeit, pzeit::ab_uhrz_s) << " "
                      << f(dd_pzeit, pzeit::guelt_s) << std::endl;
                picture("md_m12_reopened.png");
                push({key_escape});
            }),
            at(m11_index, [] { push({key_escape}); }),
            ending(on_start_screen),
        },
    });
    // EXPECT_EXIT runs the program in a child process, so `script` must be complete before this
    // line. Variables changed and assertions failed in the child do not reach this process, which
    // is why the steps write to the trace and all comparing is done below.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // Searches the whole run: no traced text may contain "noch nicht" ("not yet").
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
    EXPECT_NE(t.find("m12 time 00:00:01\n"), std::string::npos) << t;
    // The date typed as 01012024, day first, is held as the number 20240101, year first.
    EXPECT_NE(t.find("m12 saved NW 20240101 00:00:01 A\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m9 entered blz=37040044 kto=532013000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m10 entered rate=50\nmessage:Datensatz wurde gespeichert\n"), std::string::npos) << t;
    // Every save said so; nothing was refused.
    EXPECT_EQ(count_of(t, "message:Neuer Partnerdatensatz wurde gespeichert!"), 3) << t;
    // The script clicks save three times in M9 and once in M10. The partner message does not count
    // here, since "message:" is followed by "Neuer" there.
    EXPECT_EQ(count_of(t, "message:Datensatz wurde gespeichert"), 4) << t;
    // Seven of the nine are the save messages counted above. The fixed total makes any additional
    // message, such as a refusal, fail the test.
    EXPECT_EQ(count_of(t, "message:"), 9) << t;
    EXPECT_NE(t.find("m11 from m10 type=BEIHS\n"), std::string::npos) << t;
    // The text in the trace is CP850, so expectations with umlauts or ß need the `_cp850` literal;
    // plain UTF-8 bytes would not match.
    EXPECT_NE(t.find("m9 shown 1 000 Weiß Jörg 10115 19700101 DE89370400440532013000 37040044 532013000 Jörg Weiß\n"_cp850),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("m9 family E00;Ehegatte;Weiß;Erna;; / K01;Kind 1;Weiß;Kurt;;\n"_cp850), std::string::npos) << t;
    // No step enters an end for the period, so `bis` is 0. The office name is the one typed for
    // BEIHS at the start.
    EXPECT_NE(t.find("m10 shown 20240101 0 BEIHI 50 NW Beihilfestelle Köln Nordrhein-Westfalen\n"_cp850),
              std::string::npos)
        << t;
    // The doctor has number 3 as the third partner saved, after BEIHS and PKV. A further partner
    // entered before it would change this line and the next.
    EXPECT_NE(t.find("m11 shown 3 AB Roth 10115 37040044 532013000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m12 shown 3 NW 20240101 00:00:01 A\n"), std::string::npos) << t;
    // Shows that the script got to its end, which the exit code does not tell by itself. The
    // leading line break keeps the word from matching the tail of another line.
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    // Only the presence of these five pictures is checked, not their content; the other three the
    // script takes are just for viewing.
    for (const char* shot : {"md_m09_reopened.png", "md_m10_reopened.png", "md_m11_reopened.png",
                             "md_m12_reopened.png", "md_m11_from_m10.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
