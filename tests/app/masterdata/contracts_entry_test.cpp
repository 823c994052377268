// The PKV contracts through the program's real entry, offscreen, in a
// fresh working folder, with a driver window's timer playing the user.
//
// "Partner": a private insurer "Süd Kranken". "Anspruchsberechtigte": a
// person is saved, the insurer picked, and "PK&V-Zeitsatz" opens M14: a
// period is saved and its premium notice linked; M23 (button 18) makes two
// tariffs, which are assigned to the period; M24 (button 19) gets a
// premium. Everything is left and opened again: the period with its
// monthly total, and through "PKV-Tarife" the insurer pick M8 and its
// tariffs in M23. The screenshots are saved for a look.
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
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m08_insurer_pick.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/masterdata/m24_assignment.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/dialog_script.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/msg_output.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

// Runs the whole program once from a script of steps, each a condition to wait for and an action,
// and then reads the trace file it left. The steps type, click and push keys, and write chosen
// field values to the trace as they pass; the program's messages land in the same trace, so the
// order of both can be checked. The first half enters and saves data, the second opens the masks
// again and shows what was stored. source_file is set before the script is built, and
// choose_file() uses it when its step runs.
std::string source_file;

class ContractsEntry : public ProgramRun {
protected:
    void run()
    {
        // Dialog answers and clock are set before the driver starts, as this call is expected to
        // end in the program's exit and not to return. The fixed day is 3 March 2025, so that
        // nothing depends on the day the test runs.
        plat::test::script_dialogs(true);
        const local_now now{2025, 3, 3, 10, 0, 0};
        dat_set_now(&now);
        program_driver::run(dir.path(), "", trace, tick);
    }
    std::string trace_text() const { return program_driver::read_file_bytes(dir.file("trace.txt")); }
};

void choose_file()
{
    // Queues one answer for a file dialog, so it has to be called before the click that opens the
    // dialog.
    plat::test::dialog_answer answer;
    answer.choose = true;
    answer.paths = {source_file};
    plat::test::queue_dialog_answer(answer);
}

// A tariff typed into M23 and saved.
std::vector<user_step> tariff(const std::string& name, const std::string& designation)
{
    // The lambdas copy name and designation, since they run long after this function has returned.
    return {
        to(qz4::m23_index, qz4::m23::tariff),
        at(qz4::m23_index, [=] { type(name + "\r"); }),
        to(qz4::m23_index, qz4::m23::designation),
        at(qz4::m23_index, [=] {
            type(designation + "\r");
            trace << "m23 tariff " << f(qz4::dd_pvtarif, qz4::pvtarif::tarif_s) << std::endl;
            click(qz4::m23::save);
        }),
    };
}

TEST_F(ContractsEntry, PeriodTariffsAndPremiumsAreSavedAndShownAgain)
{
    using namespace qz4;
    source_file = dir.file("Bescheid 2024.final.pdf");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program copies it.
    std::ofstream(source_file) << "%PDF notice";
    script = concat({
        {{on_start_screen,
          [] {
              // Set before any mask opens, so that the tariff steps below find the setting in
              // force.
              app_write_setting(setting::pkv_tariff_recording, "X");
              push({program_driver::menu_item_key({1, 2})});
          }}},
        partner("PKV", "PKV4711", "Süd Kranken"_cp850, "AG", "50668", "Köln"_cp850),
        {save_partner(), at(m11_index, [] { push({key_escape}); }),
         {on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
         to(m9_index, 7),
         at(m9_index, [] {
             type("A123456789");
             type("Weiß\rJörg\rGroße Gasse 5\r"_cp850);
             type("10115");
             type("Berlin\r");
             type("01011970");
             type("Amtsrat\rBerlin\r030123\rj@example.org\r");
             type("DE89370400440532013000\rCommerzbank\rCOBADEFFXXX\rJörg Weiß\r"_cp850);
         }),
         at(m9_index, [] { click(m9::save); }),
         at(m9_index, [] { click(m9::insurer); }),
         in_list([] { push({key_return}); }),
         at(m9_index, [] { click(m9::pkv_periods); }),
         // M14: a new period.
         to(m14_index, m14::begin),
         at(m14_index, [] { type("01012024"); }),
         to(m14_index, m14::customer),
         at(m14_index, [] { type("K-55\r7\r"); }),
         to(m14_index, m14::rate),
         at(m14_index, [] { type("80\r"); }),
         at(m14_index, [] {
             // The typed 01012024 is held as the number 20240101, year first. The trace takes it
             // before the save, so it shows what was typed and not what was stored.
             trace << "m14 entered " << n(dd_pkvzeit, pkvzeit::von) << " " << f(dd_pkvzeit, pkvzeit::ku_nr_s) << " "
                   << n(dd_pkvzeit, pkvzeit::pers_nr) << " " << n(dd_pkvzeit, pkvzeit::erst_satz) << std::endl;
             click(m14::save);
         }),
         // The buttons of a period wait for its pick.
         at(m14_index, [] { click(m14::pick); }),
         in_list([] { push({key_return}); }),
         at(m14_index, [] {
             // The answer goes into the queue before the click; in the other order the dialog
             // would open with none waiting.
             choose_file();
             click(m14::notice_link);
         }),
         at(m14_index, [] {
             // SuedKr-20240101.pdf is built from the insurer's first six characters, with ü
             // written as ue and the blank left out, the period's begin, and the ending after the
             // last point of "Bescheid 2024.final.pdf".
             trace << "m14 notice " << f(dd_pkvzeit, pkvzeit::vertrag_s) << std::endl;
             click(m14::tariffs);
         }),
         // No tariff yet: the empty pick sets the insurer for a new one.
         at(m23_index, [] { click(m23::pick); })},
        tariff("KV/100", "Ambulant"),
        tariff("ZE50", "Zahnersatz"),
        {at(m23_index, [] {
             picture("md_m23_saved.png");
             push({key_escape});
         }),
         at(m14_index, [] { click(m14::assign); }),
         at(m24_index, [] { click(m24::assign); }),
         in_list([] {
             picture("md_m24_assigned.png");
             push({key_escape});
         }),
         at(m24_index, [] { click(m24::premiums); }),
         in_list([] { push({key_return}); }),
         {[] { return cell_edit_active != 0 && idle(); },
          [] {
              // The comma is the decimal sign here. Down leaves the cell for the next row, and the
              // step after this waits for ZE50 to be current: cell_edit_active alone could still
              // be true on the first row, and the second premium would land there.
              type("123,45");
              push({key_down});
          }},
         {[] { return cell_edit_active != 0 && idle() && qz4::field_trimmed(qz4::dd_pvtarber, qz4::pvtarber::tarif_s) == "ZE50"; },
          [] {
              // Left with Escape instead of an arrow key: this premium is not counted, and the
              // total checked at the end is 123.45, not 133.50.
              type("10,05");
              push({key_escape});
          }},
         in_list([] {
             picture("md_m24_premiums.png");
             push({key_escape});
         }),
         at(m24_index, [] {
             picture("md_m24.png");
             push({key_escape});
         }),
         at(m14_index, [] {
             // Read from the current record after M24 was closed, without picking the period
             // again, so the new total has to reach that record too.
             trace << "m14 total " << n(dd_pkvzeit, pkvzeit::mo_beit) << std::endl;
             push({key_escape});
         }),
         at(m9_index, [] { push({key_escape}); })},
        // Opened again.
        to_m14(),
        {at(m14_index, [] { click(m14::pick); }),
         in_list([] {
             picture("md_m14_period_list.png");
             push({key_return});
         }),
         at(m14_index, [] {
             trace << "m14 shown " << n(dd_pkvzeit, pkvzeit::von) << " " << f(dd_pkvzeit, pkvzeit::ku_nr_s) << " "
                   << n(dd_pkvzeit, pkvzeit::pers_nr) << " " << n(dd_pkvzeit, pkvzeit::erst_satz) << " "
                   << n(dd_pkvzeit, pkvzeit::mo_beit) << " " << f(dd_pkvzeit, pkvzeit::vertrag_s) << std::endl;
             picture("md_m14_reopened.png");
             click(m14::assign);
         }),
         at(m24_index, [] { click(m24::premiums); }),
         in_list([] {
             trace << "m24 shown" << std::endl;
             picture("md_m24_reopened.png");
             push({key_escape});
         }),
         at(m24_index, [] { push({key_escape}); }),
         at(m14_index, [] { push({key_escape}); }),
         at(m9_index, [] { push({key_escape}); }),
         // "PKV-Tarife": M8 and the insurer's tariffs.
         {on_start_screen, [] { push({program_driver::menu_item_key({1, 5})}); }},
         at(m8_index, [] { click(m8::insurer_button); }),
         in_list([] { push({key_return}); }),
         at(m8_index, [] {
             trace << "m8 shown " << f(dd_part, part::name_s) << std::endl;
             picture("md_m08.png");
             click(m8::tariffs);
         }),
         at(m23_index, [] { click(m23::pick); }),
         in_list([] {
             picture("md_m23_list.png");
             // The list shows KV-100 above ZE50, so one step down picks ZE50, the tariff traced
             // next.
             push({key_down, key_return});
         }),
         at(m23_index, [] {
             trace << "m23 shown " << f(dd_pvtarif, pvtarif::tarif_s) << " " << f(dd_pvtarif, pvtarif::bez_s)
                   << std::endl;
             picture("md_m23_reopened.png");
             push({key_escape});
         }),
         at(m8_index, [] { push({key_escape}); }),
         {on_start_screen,
          [] {
              trace << "end" << std::endl;
              push({program_driver::menu_item_key({7})});
          }}},
    });
    // EXPECT_EXIT runs the program in a child process, so its variables are out of reach here and
    // the trace file carries the results.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // Refusals such as "Zeitsatz noch nicht gespeichert" would put these words into the trace, so
    // a click that came too early shows up here.
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
    // One string over two lines: the message has to follow the entered values directly, with
    // nothing traced in between.
    EXPECT_NE(t.find("m14 entered 20240101 K-55 7 80\nmessage:Datensatz wurde gespeichert\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m14 notice SuedKr-20240101.pdf\n"), std::string::npos) << t;
    // The slash in KV/100 sets this off; ZE50 has none.
    EXPECT_NE(t.find("message:</> kommt in Tarif vor und wird ersetzt durch <->!\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m14 total 123.45\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m14 shown 20240101 K-55 7 80 123.45 SuedKr-20240101.pdf\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m8 shown Süd Kranken\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("m23 shown ZE50 Zahnersatz\n"), std::string::npos) << t;
    // Exit code 0 does not say how far the script got; this line, traced in the last step, does.
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"md_m08.png", "md_m14_reopened.png", "md_m23_saved.png", "md_m24_assigned.png",
                             "md_m24_premiums.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace
