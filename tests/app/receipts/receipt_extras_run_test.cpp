// The receipt's tariff contributions (M28) and additional information (M16)
// through the program's real entry, offscreen, with a driver window's timer
// playing the user.
//
// "Belege": the navigator M37 picks Jörg Weiß and the service type; "Beleg"
// opens M15, where "Beleg-Nummer" shows his stored receipt. F11 offers M28:
// "Beiträge+Leistungen" chooses the tariff, the amount leaves the mask, and
// F13 saves the receipt. Opened again, M28 shows the tariff; then F11 offers
// M16, where a type is marked and one of its entries described and saved.
// Opened again, the type list shows the mark and the entry its description.
// The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_masks.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m16_additional_info.h"
#include "app/receipts/m28_tariff_contributions.h"
#include "app/receipts/receipt_texts.h"
#include "db/db_statement.h"
#include "mask/msg_box.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/status_pair.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;

// All four conditions are needed: no level open above 0, the menu drawn, nothing left to process,
// and mask 1 current. It both starts a walk through the masks and ends the script, so a mask still
// open holds the script back here.
bool on_start_screen() { return current_level == 0 && menu_is_shown(0) && idle() && qz4::current_mask == 1; }

// A failed write is put in the trace, not asserted, because the fixture is written inside the
// child process of EXPECT_EXIT. run_to_the_end() looks for "fixture write" in the trace and fails
// the test there.
void store(int file, std::initializer_list<md_test::value> values)
{
    md_test::fill(file, values);
    __db_write(1, file);
    if (status_pair.code != 0)
        trace << "fixture write " << file << " failed " << status_pair.code << std::endl;
}

// The person with his periods and one stored receipt, a tariff of his
// contract for the receipt's service kind, an information type and one
// entry of it.
void write_fixture()
{
    using namespace qz4;
    // Number 1 with code "000" is the key that ties the records together: the rates, the insurance
    // period, the receipt and the tariff below repeat it.
    store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    // bh_stell 9 is the id of the partner "Beihilfestelle Nord" below, the last name in the M28
    // trace lines.
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                      {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, "BEIHI"}});
    // "SUED1" is the second link: it is the ext_id of partner 3, "Süd Kranken", and comes back in
    // the receipt and in the tariff records. Its rate of 30 is the receipt's pv_satz.
    store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                       {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::erst_satz, 30}});
    store(dd_part, {{part::id, 3}, {part::typ_s, "PKV  "}, {part::ext_id_s, "SUED1"}, {part::name_s, "Süd Kranken"_cp850}});
    store(dd_part, {{part::id, 9}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle Nord"}});
    store(dd_part, {{part::id, 12}, {part::typ_s, "AB   "}, {part::name_s, "Dr. Roth"}});
    // The receipt has no pv_tarif_s, so M28 must open without a tariff the first time. Its dates
    // in February 2025 lie after the start of all periods stored here, 20200101.
    store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::b_vname_s, "Jörg"_cp850}, {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"},
                   {abr::re_dat, 20250210}, {abr::lei_von, 20250203}, {abr::lei_bis, 20250205},
                   {abr::re_nr_s, "R-1"}, {abr::ler, 12}, {abr::abr_faeh_s, "A"}, {abr::re_netto, 100},
                   {abr::waehr_s, "EUR"}, {abr::abr_typ_s, "BEIHI"}, {abr::bh_stell, 9}, {abr::bh_satz, 50},
                   {abr::pv_satz, 30}, {abr::pkv_unr_s, "SUED1"}});
    store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T120"}, {pvtarif::bez_s, "Ambulant"}});
    // The kind "AB" has to equal the receipt's lei_art_s, which makes T120 a tariff for this
    // receipt's service.
    store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T120"}, {pvkvped::kv_pd_s, "AB"}});
    store(dd_pvtarber, {{pvtarber::pkv_nr_s, "SUED1"}, {pvtarber::tarif_s, "T120"}, {pvtarber::bhnr, 1},
                        {pvtarber::ber_s, "000"}, {pvtarber::von, 20200101}, {pvtarber::mo_beit, 120.5}});
    store(dd_typ2, {{typ2::typ1_s, "BHZUB"}, {typ2::typ2_s, "A"}, {typ2::bez_s, "Typ A"}});
    // The entry hangs under "BHZU2" with the type's code "A" as utyp_s, while the type itself is
    // stored under "BHZUB". Both keys are needed for "E1" to belong to "Typ A".
    store(dd_info, {{info::typ_s, "BHZU2"}, {info::utyp_s, "A"}, {info::key_s, "E1"}, {info::wert1_s, "Eintrag eins"},
                    {info::kz_s, "3"}});
}

std::string tariff_shown()
{
    using namespace qz4;
    // Joins the record's tariff code with three texts of the mask, so one line shows whether
    // record and display agree. With no tariff chosen the code and its text are empty and just the
    // blanks remain, as in "m28 opened   | Süd Kranken | ...".
    return field_trimmed(dd_abr, abr::pv_tarif_s) + " " + trimmed(text_of(PKV_TARIF_s)) + " | " +
           trimmed(text_of(PKV_NAME_s)) + " | " + trimmed(text_of(BS_NAM_s));
}


constexpr int key_f11 = wolm::key_f11, key_f13 = key_shift_f1;

// M37 to M15 with the stored receipt chosen.
std::vector<user_step> receipt_shown()
{
    using namespace qz4;
    // Starts from the start screen and ends with F11 pressed in M15, so the caller's next step
    // must answer the "Beleg 1" menu. Return in a list takes the row under the bar, without
    // checking which one it is; further persons or receipts in the fixture could change the
    // choice.
    return {
        {on_start_screen, [] { push({program_driver::menu_item_key({2})}); }},
        at(m37_index, [] { click(m37::main_button); }),
        in_list([] { push({key_return}); }),
        at(m37_index, [] { click(m37::member_button); }),
        in_list([] { push({key_return}); }),
        at(m37_index, [] { click(m37::type_button); }),
        in_list([] { push({key_return}); }),
        at(m37_index, [] { click(m37::receipt_button); }),
        at(m15_index, [] { click(m15::receipt_button); }),
        in_list([] { push({key_return}); }),
        at(m15_index, [] {
            // Taken before F11 is pressed, so the trace tells which routine the key is about to
            // start.
            trace << "m15 shown " << text_of(MODUS_s) << " f11=" << fkey_routine_table[11] << std::endl;
            push({key_f11});
        }),
    };
}

// Leaves M15 first and then M37, the reverse of the way in. receipt_shown() can follow directly,
// as its first step waits for the start screen.
std::vector<user_step> left_to_start()
{
    return {at(qz4::m15_index, [] { push({key_escape}); }), at(qz4::m37_index, [] { push({key_escape}); })};
}

class ReceiptExtrasRun : public MaskRun {
protected:
    // Back from the receipt to the start screen and the program ended; the
    // run's trace.
    std::string run_to_the_end()
    {
        // The way back and the end are appended before the run starts, so a test fills the script
        // completely and calls this once, last.
        const std::vector<user_step> back = left_to_start();
        script.insert(script.end(), back.begin(), back.end());
        script.push_back(ending(on_start_screen));
        // The program ends by exiting, which gtest catches in a child process. Variables changed
        // during the run are lost to the test; what it can check afterwards is the trace and the
        // saved pictures.
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
        const std::string t = trace_text();
        EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
        return t;
    }
};

// The receipt is opened three times in one run, with a return to the start screen between. The
// second and third visits show that tariff, mark and description are found again after the masks
// were left.
TEST_F(ReceiptExtrasRun, TariffAndAdditionalInformationAreReachedFromTheReceiptAndKept)
{
    using namespace qz4;
    // The records are written as the first step of the run, once the start screen waits, and not
    // before the program is started.
    script = {{on_start_screen, [] { write_fixture(); }}};
    auto add = [](const std::vector<user_step>& steps) { script.insert(script.end(), steps.begin(), steps.end()); };
    add(receipt_shown());
    add({
        answer("Beleg 1", {'b'}),
        at(m28_index, [] {
            // Traced before the click, as the state to compare with once the tariff has been
            // chosen.
            trace << "m28 opened " << tariff_shown() << std::endl;
            click(m28::contributions);
        }),
        in_list([] {
            picture("m28_tariffs.png");
            push({key_return});
        }),
        at(m28_index, [] { push({key_tab, key_return}); }),
        to(m15_index, m15::net_amount),
        at(m15_index, [] {
            // Back in M15 the tariff must already be in the receipt's record, before F13 saves it.
            // F11 must still start the same routine as before M28 was opened.
            trace << "m15 back " << tariff_shown() << " f11=" << fkey_routine_table[11] << std::endl;
            push({key_f13});
        }),
        answer("Rechnung bearbeiten", {'r'}),
    });
    // Leaves the saved receipt entirely, so that the next M28 line comes from opening it anew.
    add(left_to_start());
    add(receipt_shown());
    add({
        answer("Beleg 1", {'b'}),
        at(m28_index, [] {
            trace << "m28 again " << tariff_shown() << std::endl;
            picture("m28_reopened.png");
            // One Return is enough here because the cursor stands on the amount. On the first
            // visit it was on the clicked button and had to be moved with Tab first.
            push({key_return});
        }),
        at(m15_index, [] { push({key_f11}); }),
        answer("Beleg 1", {'z'}),
        at(m16_index, [] { click(m16::types); }),
        in_list([] { push({key_return}); }),  // marks "A"
        in_list([] { push({key_escape}); }),
        at(m16_index, [] { click(m16::entries); }),
        in_list([] { push({key_return}); }),  // "E1"
        at(m16_index, [] {
            // The field number is traced because the next line types without a click: choosing an
            // entry must have put the cursor on field 14, the description.
            trace << "m16 entry " << trimmed(text_of(UTYP2_s)) << " " << trimmed(text_of(ZEIT_TYP_TEXT_s)) << " at "
                  << current_field << std::endl;
            type("Kontrolle im Mai\r");
        }),
        at(m16_index, [] { click(m16::save); }),
        at(m16_index, [] { push({key_escape}); }),
    });
    add(left_to_start());
    add(receipt_shown());
    add({
        answer("Beleg 1", {'z'}),
        at(m16_index, [] { click(m16::types); }),
        in_list([] {
            // The mark is a dd_info record of its own, keyed by the type and the receipt's number
            // filled to ten digits: receipt 1 gives "BHZUB|A|0000000001".
            for (const std::string& r : md_test::records(dd_info, {info::typ_s, info::utyp_s, info::key_s}))
                trace << "marked " << r << std::endl;
            picture("m16_types_reopened.png");
            // Return on a marked row asks whether to delete the mark, whereas on an unmarked one
            // it sets it. The answer "n" in the next step keeps the mark for the entries that
            // follow.
            push({key_return});
        }),
        answer("Löschen: Typ A"_cp850, {'n'}),
        in_list([] { push({key_escape}); }),
        at(m16_index, [] { click(m16::entries); }),
        in_list([] { push({key_return}); }),
        at(m16_index, [] {
            // The description is read from the dd_info2 record after choosing "E1" again, so it
            // shows what was saved on the visit before.
            trace << "m16 again " << trimmed(text_of(UTYP_s)) << " " << trimmed(text_of(UTYP2_s)) << " "
                  << field_trimmed(dd_info2, info2::bez_s) << std::endl;
            picture("m16_reopened.png");
            push({key_escape});
        }),
    });
    const std::string t = run_to_the_end();
    EXPECT_NE(t.find("m15 shown Ändern"_cp850), std::string::npos) << t;
    // Satisfied by the first match in the trace; the "m15 back" line below checks the routine a
    // second time, after M28.
    EXPECT_NE(t.find("f11=817"), std::string::npos) << t;
    EXPECT_NE(t.find("m28 opened   | Süd Kranken | Beihilfestelle Nord\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("m15 back T120 Ambulant | Süd Kranken | Beihilfestelle Nord f11=817\n"_cp850), std::string::npos)
        << t;
    // Both lines in one search, so the message must follow the answer directly, with no other
    // question or message between.
    EXPECT_NE(t.find("answer:Rechnung bearbeiten\nmessage:Satz wurde geschrieben\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m28 again T120 Ambulant | Süd Kranken | Beihilfestelle Nord\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("m16 entry E1 Tag von - bis at 14\n"), std::string::npos) << t;
    EXPECT_NE(t.find("marked BHZUB|A|0000000001\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m16 again A E1 Kontrolle im Mai\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    // The pictures are checked for existence alone; what they show is left to the eye.
    for (const char* shot : {"m28_tariffs.png", "m28_reopened.png", "m16_types_reopened.png", "m16_reopened.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

// The rows the running list shows, one line each ("row:" and its text).
void trace_list_rows()
{
    // Rows count from 1 up to those filled. The pointer is tested in the loop's condition, so
    // without a running list nothing is traced and the "row:" checks fail instead of the program
    // crashing.
    for (int i = 1; wolm::lst_db_active != nullptr && i <= wolm::lst_db_active->filled; ++i)
        trace << "row:" << qz4::trimmed(wolm::lst_db_active->row[i].text) << std::endl;
}

// In a code-table mask with the cursor on its code: the code and text
// typed, "Speichern" clicked, the mask pictured and left.
std::vector<user_step> entry_saved(int index, int file, int text_field, const char* code, const char* text, int save,
                                   const char* shot)
{
    // The steps keep the code, text and picture name as bare pointers and run long after this
    // returns, so callers must pass string literals. The middle step waits until the record's
    // field holds the typed text; without it the save button could be clicked while keys are still
    // pending.
    return {
        at(index, [code, text] {
            type(std::string(code) + "\r");
            type(std::string(text) + "\r");
        }),
        {[index, file, text_field, text] { return mask_waits(index) && qz4::field_trimmed(file, text_field) == text; },
         [save] { click(save); }},
        at(index, [shot] {
            picture(shot);
            push({key_escape});
        }),
    };
}

// F7 on M16's type buttons: a type made in M42 is in the type list, an
// entry of it made in M43 is chosen on return and in the entry list; its
// description is saved for the receipt.
TEST_F(ReceiptExtrasRun, TypesAndEntriesAreMaintainedFromTheAdditionalInformation)
{
    using namespace qz4;
    // The function keys' codes follow one another, so F7 is six after F1.
    constexpr int key_f7 = wolm::key_f1 + 6;
    script = {{on_start_screen, [] { write_fixture(); }}};
    auto add = [](const std::vector<user_step>& steps) { script.insert(script.end(), steps.begin(), steps.end()); };
    add(receipt_shown());
    add({
        answer("Beleg 1", {'z'}),
        to(m16_index, m16::types),
        at(m16_index, [] {
            trace << "f7 on types " << fkey_routine_table[7] << std::endl;
            push({key_f7});
        }),
        at(m42_index, [] {
            // M42 must open already set to "BHZUB", the group M16 takes its types from; otherwise
            // the new type would not turn up in M16's list.
            trace << "m42 under " << field_trimmed(dd_typ2, typ2::typ1_s) << " " << trimmed(text_of(ITYP_BEZ_s))
                  << std::endl;
            // Moves the cursor to the code, where entry_saved() expects it.
            push({key_tab});
        }),
    });
    // 7 is the save button's field in M42; in M43 below it is 8.
    add(entry_saved(m42_index, dd_typ2, typ2::bez_s, "T2", "Typ zwei", 7, "m42_from_m16.png"));
    add({
        at(m16_index, [] { click(m16::types); }),
        in_list([] {
            trace_list_rows();
            // Typing moves the bar to the row. The next step waits until the bar's row begins with
            // "T2", because an earlier Return could mark "Typ A"; it tests bar >= 1 before using
            // the bar as an index.
            type("T2");
        }),
        {[] { return list_waits() && lst_db_active->bar >= 1 && lst_db_active->row[lst_db_active->bar].text.starts_with("T2"); },
         [] { push({key_return}); }},  // marks "T2"
        in_list([] { push({key_escape}); }),
        at(m16_index, [] {
            trace << "type " << trimmed(text_of(UTYP_s)) << " " << trimmed(text_of(UTYP_BEZ_s)) << std::endl;
            push({key_f7});  // the cursor is on the entries' button
        }),
        at(m43_index, [] {
            // The type just marked must be passed on as the second key: "BHZU2/T2", so the new
            // entry is stored under T2.
            trace << "m43 " << plat::window_title(levels[current_level].window) << " under "
                  << field_trimmed(dd_typ3, typ3::typ1_s) << "/" << field_trimmed(dd_typ3, typ3::typ2_s) << std::endl;
            push({key_tab});
        }),
    });
    add(entry_saved(m43_index, dd_typ3, typ3::bez_s, "Z1", "Zeile eins", 8, "m43_from_m16.png"));
    add({
        at(m16_index, [] {
            // No list was opened since M43 was left, so "Z1" here shows that the new entry is
            // taken over on return. The header must be back on "BHZUB" after M43 worked under
            // "BHZU2".
            trace << "chosen " << trimmed(text_of(UTYP2_s)) << " " << trimmed(text_of(UTYP2_BEZ_s)) << " at "
                  << current_field << " header " << field_trimmed(dd_typ1, typ1::typ1_s) << std::endl;
            type("Neu beschrieben\r");
        }),
        at(m16_index, [] { click(m16::save); }),
        at(m16_index, [] { click(m16::entries); }),
        in_list([] {
            trace_list_rows();
            push({key_escape});
        }),
        at(m16_index, [] {
            // Traces all the dd_info2 records and not just the expected one, so that a surplus
            // record is noticed.
            for (const std::string& r : md_test::records(dd_info2, {info2::utyp_s, info2::key2_s, info2::bez_s}))
                trace << "described " << r << std::endl;
            push({key_escape});
        }),
    });
    const std::string t = run_to_the_end();
    EXPECT_NE(t.find("f7 on types 594\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m42 under BHZUB Zusatzinformation Beleg\n"), std::string::npos) << t;
    // The search ends after the code, so the rest of the row's text may change without failing the
    // test.
    EXPECT_NE(t.find("row:T2"), std::string::npos) << t;
    EXPECT_NE(t.find("type T2 Typ zwei\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m43 Info-U-Typ under BHZU2/T2\n"), std::string::npos) << t;
    EXPECT_NE(t.find("chosen Z1 Zeile eins at 14 header BHZUB\n"), std::string::npos) << t;
    EXPECT_NE(t.find("row:Z1"), std::string::npos) << t;
    EXPECT_NE(t.find("described T2|Z1|Neu beschrieben\n"), std::string::npos) << t;
    // Searches on from behind the first match, so a second described record fails the test. With
    // no match at all, npos + 1 wraps to 0 and this check passes; the line above catches that
    // case.
    EXPECT_EQ(t.find("described ", t.find("described ") + 1), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

} // namespace
