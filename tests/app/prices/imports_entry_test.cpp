// The imports through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user; the file
// dialogs answer from the script. The first start runs the general set-up
// (its notices are confirmed); every waiting message is confirmed with
// RETURN as it comes.
//
// "Stammdaten" / "Importe Abrechnungspositionen" / "GOÄ und GOZ" opens
// M62: both files are chosen and imported, the table "GOÄ" is chosen, a
// point value taken from the "Punktwerttabelle" and a new date and value
// typed, the update started and the periods paged. "… / HKP+ZE" opens M65:
// both files are chosen and imported. "Parameter" / "Set-UP" /
// "ICD10-einlesen" opens M51: the file is chosen and imported ("Ja" to the
// question), then "Start Sicherung" backs up every file. Each mask is left
// and opened again and shows what was entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/icd10_mask.h"
#include "app/prices/price_mask_support.h"
#include "db/db_file_ops.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/codepage.h"
#include "plat/menu.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/gr_paint_list.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace wolm::literals;

// The program runs in the child process of a death test, so what the steps see can't come back
// through variables. They write it here, and the test reads trace.txt once the child has ended.
std::ofstream trace;

// Level 0 with the menu shown means no mask window is left open over the start screen. Both the
// first step and the step after a mask has been left wait for this, so a menu choice can't land in
// a mask that is still closing.
bool on_start_screen() { return qz4::current_mask == 1 && current_level == 0 && menu_is_shown(0) && idle(); }

// Chooses the main menu's item at the path. After a command the bar opens
// again at the item chosen last; the user's click on the next item closes
// the open menus, the command key alone does not (a full-screen mask
// would be pictured under them).
void choose_menu_item(const std::vector<int>& path)
{
    plat::close_menus(levels[0].window);
    push({program_driver::menu_item_key(path)});
}
// Either kind of list counts, one over a data file or one over an array. A step that needs the
// data-file list in particular tests lst_db_active itself.
bool list_waits() { return (lst_db_active != nullptr || lst_array_active != nullptr) && idle(); }
bool no_dialog() { return lst_db_active == nullptr && lst_array_active == nullptr && msg_box_open == 0; }

// The mask waits for a key (no list or message over it).
bool mask_waits(int index) { return qz4::current_mask == index && awaiting_input == 1 && idle() && no_dialog(); }
// Narrower than mask_waits: the cursor must also stand on the field. It serves where the cursor's
// arrival shows that the routine before it has finished.
bool mask_at(int index, int field) { return mask_waits(index) && qz4::current_field == field; }

// The question of this title waits for its answer.
bool box_waits(const char* title)
{
    // The title is compared byte for byte with that of the topmost level's window, so a title with
    // umlauts has to be passed in code page 850, as the _cp850 literals do.
    return msg_box_open == 1 && awaiting_input == 1 && idle() &&
           plat::window_title(levels[current_level].window) == title;
}

void click(int field)
{
    // A missing control doesn't stop the run. It leaves a "no control" line in the trace, and each
    // test checks at its end that there is none.
    if (!click_field(field))
        trace << "no control for field " << field << std::endl;
}

// The next file dialog chooses the file (program path of the test folder).
void choose_file(const std::string& path)
{
    // The answer is queued, not given to an open dialog, so this has to be called before the click
    // that opens the dialog. One call answers one dialog.
    plat::test::dialog_answer answer;
    answer.kind = plat::test::dialog_kind::file;
    answer.choose = true;
    answer.paths = {path};
    plat::test::queue_dialog_answer(answer);
}

// The counting function is looked up by file number and then called with that same number, so one
// entry can serve several files.
int records(int file) { return db_file_ops.count[file](file); }
std::string text(const str_obj& v) { return qz4::trimmed(qz4::text_of(v)); }

// What a message shows, for the trace.
std::string level_text()
{
    std::string t;
    // Walks the linked paint list of the topmost level and joins the text items with a blank after
    // each. Text expected in one piece must therefore have been painted as one item, or allow for
    // that blank.
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text)
            t += i->text + " ";
    return t;
}

void tick()
{
    // The script comes first: only when no step was ready is a waiting message dealt with. A step
    // that waits for a question thus gets it before the general confirmation, and a step and a
    // confirmation never share a tick.
    if (run_ready_step())
        trace << "step " << next_step << std::endl;
    else if (msg_box_open == 1 && awaiting_input == 1)
        answer_questions(trace, [](const std::string& title) {
            // True leaves the question open. Confirming it here with RETURN would take the preset
            // answer, while the script's step sends LEFT before RETURN to choose the other one.
            if (title == "Einlesen gesicherte Datensätze>"_cp850)
                return true;  // the script answers it
            // The text is written only while the window differs from the one answered last, so a
            // message still on screen at the next tick isn't logged again. These "shown:" lines
            // are what the tests search for message texts.
            if (answered != levels[current_level].window)
                trace << "shown: " << level_text() << std::endl;
            return false;
        });
}

// Each test writes its input files, fills the script, appends the closing steps and then starts
// run() inside EXPECT_EXIT. The script must be complete by then, as the child process works with
// what was set before.
class ImportsEntry : public ProgramRun {
protected:
    void run()
    {
        // Must be on before the program starts, so that its file dialogs are answered from the
        // queue and don't wait for a user.
        plat::test::script_dialogs(true);
        // The clock is fixed at 3 March 2025, 10:00. The ICD10 test relies on this date: its
        // backup folder is expected to be named 20250303.
        const local_now now{2025, 3, 3, 10, 0, 0};
        dat_set_now(&now);
        program_driver::run(dir.path(), "", trace, tick);
    }
    std::string trace_text() const { return program_driver::read_file_bytes(dir.file("trace.txt")); }
    void write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps the \r\n of the test data as written; text mode on Windows would turn
        // it into \r\r\n. The temporary stream closes at the end of the statement, so the file is
        // complete when the program reads it.
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
    }
    static void end_program()
    {
        // Appends to the script, so it has to follow the assignment of the steps, which would
        // replace it. The "end" line is written before the last menu choice and proves that every
        // step before it ran.
        script.push_back({on_start_screen, [] {
                              trace << "end" << std::endl;
                              push({program_driver::menu_item_key({7})});
                          }});
    }
};

TEST_F(ImportsEntry, GoaAndGozAreImportedTheirPointValueUpdatedAndTheirPeriodsPaged)
{
    // Four data rows, but the third has no section or number, only text. The expected counts after
    // this import are 3 in dd_preis, 3 in dd_preisz and 4 in dd_preist.
    write("goae.csv", "Abschnitt;Ziffer;Nummer;Text;Punkte\r\nB.I;1;1;Beratung;80\r\n;;;auch telefonisch;\r\n"
                      "B.I;3;3;Eingehende Beratung;150\r\nB.II;5;5;Symptombezogene Untersuchung;80\r\n");
    // Here the number stands in the first column and two columns stay empty. The two rows raise
    // both dd_preis and dd_preisz from 3 to 5.
    write("goz.csv", "Nummer;;;Text;Punkte\r\n0010;;;Eingehende Untersuchung;100\r\n0020;;;Befund;12\r\n");
    const std::string goa = dir.file("goae.csv"), goz = dir.file("goz.csv");
    // Each step is a condition and an action. The condition is asked again at each tick until it
    // holds, so a step waits for the visible result of the one before, such as a filled path or a
    // record count, and not for a time.
    script = {
        {on_start_screen, [] { choose_menu_item({1, 8, 1}); }},
        {[] { return mask_waits(qz4::m62_index); },
         [goa] {
             trace << "m62 table " << text(qz4::TYP_s) << std::endl;
             choose_file(goa);
             click(1);
         }},
        {[] { return mask_waits(qz4::m62_index) && !text(qz4::GOA_PFAD_s).empty(); }, [] { click(3); }},
        {[] { return mask_waits(qz4::m62_index) && records(qz4::dd_preis) == 3; },
         [goz] {
             trace << "goa " << records(qz4::dd_preis) << " " << records(qz4::dd_preisz) << " "
                   << records(qz4::dd_preist) << std::endl;
             choose_file(goz);
             click(4);
         }},
        {[] { return mask_waits(qz4::m62_index) && !text(qz4::GOZ_PFAD_s).empty(); }, [] { click(6); }},
        {[] { return mask_waits(qz4::m62_index) && records(qz4::dd_preis) == 5; },
         [] {
             trace << "goz " << records(qz4::dd_preis) << " " << records(qz4::dd_preisz) << std::endl;
             click(qz4::m62::table_button);
         }},
        {list_waits, [] { push({key_return}); }},  // "GOÄ"
        {[] { return mask_at(qz4::m62_index, qz4::m62::dates_button); },
         [] {
             trace << "table " << text(qz4::TYP_s) << std::endl;
             click(qz4::m62::dates_button);
         }},
        {[] { return lst_db_active != nullptr && idle(); },
         [] {
             picture("m62_point_values.png");
             push({key_return});
         }},
        {[] { return mask_at(qz4::m62_index, qz4::m62::update); },
         [] {
             // RETURN took the first entry of the point-value list. The date and value it brought
             // are traced before the next keys overwrite them.
             trace << "chosen " << static_cast<long>(qz4::G_AB) << " " << qz4::M62_PUW << std::endl;
             // Two steps back from the update button lead to the date. The date is typed without
             // RETURN and the value with one, after which the next step expects the cursor on the
             // update button again.
             push({key_shift_tab, key_shift_tab});
             type("01012024");
             type("0,06\r");
         }},
        {[] { return mask_at(qz4::m62_index, qz4::m62::update) && qz4::G_AB == 20240101; },
         [] {
             trace << "typed " << static_cast<long>(qz4::G_AB) << " " << qz4::M62_PUW << std::endl;
             click(qz4::m62::update);
         }},
        {[] { return mask_waits(qz4::m62_index) && records(qz4::dd_preisz) == 8; },
         [] {
             // 5 periods plus 3 new ones make 8: the update adds one for each position of the
             // chosen table "GOÄ" and none for the two of the other file.
             trace << "updated " << records(qz4::dd_preisz) << std::endl;
             click(16);  // the previous period: from the end of the file
         }},
        {[] { return mask_waits(qz4::m62_index) && !text(qz4::H_TEXT_s).empty(); },
         [] {
             trace << "paged " << text(qz4::H_TEXT_s).substr(0, 60) << std::endl;
             picture("m62_imported.png");
             push({key_escape});
         }},
        // Opened again: the paths are shown, the table, and a period's text.
        {on_start_screen, [] { choose_menu_item({1, 8, 1}); }},
        {[] { return mask_waits(qz4::m62_index); },
         [] {
             // The comparison writes 0 when the two paths differ, so neither has overwritten the
             // other. The last 8 characters are just "goae.csv", which keeps the changing test
             // folder out of the trace.
             trace << "reopened " << (text(qz4::GOA_PFAD_s) == text(qz4::GOZ_PFAD_s)) << " "
                   << text(qz4::GOA_PFAD_s).substr(text(qz4::GOA_PFAD_s).size() - 8) << " " << text(qz4::TYP_s)
                   << std::endl;
             click(16);
         }},
        {[] { return mask_waits(qz4::m62_index) && !text(qz4::H_TEXT_s).empty(); },
         [] {
             trace << "shown again " << text(qz4::H_TEXT_s).substr(0, 60) << std::endl;
             picture("m62_reopened.png");
             push({key_escape});
         }},
    };
    end_program();
    // The program has to end by itself with code 0. Checks inside the steps would be lost with the
    // child process, so all results are checked below on the trace.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // The closing newline belongs to the pattern: without it "goa 3 3 4" would also match a last
    // count of 40.
    EXPECT_NE(t.find("goa 3 3 4\n"), std::string::npos) << t;
    EXPECT_NE(t.find("goz 5 5\n"), std::string::npos) << t;
    EXPECT_NE(t.find("table GOÄ\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("chosen 19981118 0.0582873\n"), std::string::npos) << t;
    EXPECT_NE(t.find("typed 20240101 0.06\n"), std::string::npos) << t;
    EXPECT_NE(t.find("updated 8\n"), std::string::npos) << t;
    EXPECT_NE(t.find("reopened 0 goae.csv GOÄ\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("end\n"), std::string::npos) << t;
    // These two must be absent: a message shown with the words "noch nicht", and a click that
    // found no control.
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
}

TEST_F(ImportsEntry, HkpAndZeAreImportedAndTheirPathsShownAgain)
{
    // Only the two rows "4-6" carry a position number, and dd_preis is expected to hold 2 records
    // after this import. The byte \xE4 is "ä" in Windows-1252; the "u" after it is no hex digit,
    // so the escape ends there.
    write("hkp.csv", "St;Code;Nummer;Text\r\n1-2;01;;Gesetzliche Grundlage SGB V\r\n3-3;1;;H\xE4usliche Pflege\r\n"
                     "4-6;;101001;Grundpflege\r\n4-6;;101002;Behandlungspflege\r\n");
    // A head of name and value pairs runs up to "Kopf_Ende"; then come the column names and two
    // positions. The amounts are in German form, with a point for thousands and a comma for
    // decimals.
    write("ze.csv", "VERTR_AB;20240101\r\nLEI_TYP;LEAKV\r\nLEI_ART;ZE\r\nGUELT_AB;20240401\r\nKopf_Ende\r\n"
                    "Nr;Region;BEL;x;Text;x;NR;Land;x;Stadt\r\n1;BW;7;x;Krone;x;;1.234,56;;\r\n"
                    "2;BY;12;x;Inlay;x;;20,00;;\r\n");
    const std::string hkp = dir.file("hkp.csv"), ze = dir.file("ze.csv");
    script = {
        {on_start_screen, [] { choose_menu_item({1, 8, 2}); }},
        {[] { return mask_waits(qz4::m65_index); },
         [hkp] {
             trace << "m65 title " << plat::window_title(levels[current_level].window) << std::endl;
             choose_file(hkp);
             click(1);
         }},
        {[] { return mask_waits(qz4::m65_index) && !text(qz4::M65_PFAD_s).empty(); }, [] { click(3); }},
        {[] { return mask_waits(qz4::m65_index) && records(qz4::dd_preis) == 2; },
         [ze] {
             choose_file(ze);
             click(4);
         }},
        {[] { return mask_waits(qz4::m65_index) && !text(qz4::M65_PFAD_ZE_s).empty(); }, [] { click(6); }},
        {[] { return mask_waits(qz4::m65_index) && records(qz4::dd_preis) == 4; },
         [] {
             // Expected are 4 positions, two from each file, and 2 periods. The third number is
             // traced, but the pattern below ends before it and leaves it open.
             trace << "imported " << records(qz4::dd_preis) << " " << records(qz4::dd_preisz) << " "
                   << records(qz4::dd_typ4) << std::endl;
             // The records are kept in the order the dialogs came. The test looks for both title
             // lines in one piece, so a third dialog between them or a changed order fails it.
             for (const plat::test::dialog_record& d : plat::test::dialog_records())
                 trace << "dialog " << d.title << std::endl;
             picture("m65_imported.png");
             push({key_escape});
         }},
        {on_start_screen, [] { choose_menu_item({1, 8, 2}); }},
        {[] { return mask_waits(qz4::m65_index); },
         [] {
             const std::string a = text(qz4::M65_PFAD_s), b = text(qz4::M65_PFAD_ZE_s);
             trace << "reopened " << a.substr(a.size() - 7) << " " << b.substr(b.size() - 6) << std::endl;
             picture("m65_reopened.png");
             push({key_escape});
         }},
    };
    end_program();
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m65 title Import HKP- + ZE-Positionen\n"), std::string::npos) << t;
    EXPECT_NE(t.find("imported 4 2 "), std::string::npos) << t;
    // Each file dialog says which file it asks for.
    EXPECT_NE(t.find("dialog Auswahl HKP-Datei\ndialog Auswahl ZE-Datei\n"), std::string::npos) << t;
    EXPECT_NE(t.find("reopened hkp.csv ze.csv\n"), std::string::npos) << t;
    EXPECT_NE(t.find("end\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
}

TEST_F(ImportsEntry, Icd10IsImportedAndAllFilesBackedUpFromM51)
{
    // Of the two rows only the second contains "A000", the code without its point. Finding that in
    // the backup file later shows that the second record reached it.
    write("icd10.txt",
          "3;N;X;01;A00;A00.-;A00;A00;Cholera;Cholera;;;P;P;001;002;003;004;005;9;9;9999;9999;9;J;J;J;J\n"
          "4;T;X;01;A00;A00.0;A00.0;A000;Cholera durch Vibrio cholerae über;Cholera;;;P;P;;;;;;9;9;"
          "9999;9999;9;N;J;N;N\n");
    const std::string icd = dir.file("icd10.txt");
    script = {
        {on_start_screen, [] { choose_menu_item({4, 2, 2}); }},
        {[] { return mask_waits(qz4::m51_index); },
         [icd] {
             choose_file(icd);
             click(2);
         }},
        {[] { return mask_waits(qz4::m51_index) && !text(qz4::M51_PFAD_s).empty(); }, [] { click(6); }},
        {[] { return box_waits("Einlesen gesicherte Datensätze>"_cp850); },
         [] { push({key_left, key_return}); }},
        {[] { return mask_waits(qz4::m51_index) && records(qz4::dd_icd10) == 2; },
         [] {
             trace << "icd10 " << records(qz4::dd_icd10) << std::endl;
             click(5);  // "Start Sicherung"
         }},
        {[] { return mask_waits(qz4::m51_index) && qz4::current_field == 5; },
         [] {
             // The backup may show messages, which tick confirms. As mask_waits refuses an open
             // message, this step is reached only when none is left and the cursor is back on the
             // button.
             picture("m51_imported.png");
             push({key_escape});
         }},
        {on_start_screen, [] { choose_menu_item({4, 2, 2}); }},
        {[] { return mask_waits(qz4::m51_index); },
         [] {
             trace << "reopened " << text(qz4::M51_PFAD_s).substr(text(qz4::M51_PFAD_s).size() - 9) << " "
                   << text(qz4::H_MASKE_s) << std::endl;
             picture("m51_reopened.png");
             push({key_escape});
         }},
    };
    end_program();
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("icd10 2\n"), std::string::npos) << t;
    EXPECT_NE(t.find("ICD10 erfolgreich eingelesen für - 2 Sätze!"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("Datensicherung für <31> Datei(en) abgeschlossen!"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("reopened icd10.txt M51\n"), std::string::npos) << t;
    // The folder name is the date set in run(), so the backup is found whatever day the test is
    // run.
    EXPECT_TRUE(std::filesystem::exists(dir.file("Dateien/Dateisicherung/20250303/icd10.csv")));
    EXPECT_NE(program_driver::read_file_bytes(dir.file("Dateien/Dateisicherung/20250303/icd10.csv")).find("A000"),
              std::string::npos);
    EXPECT_NE(t.find("end\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("noch nicht"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
}

} // namespace
