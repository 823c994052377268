// The receipt information types kept from the additional information, as a
// user keeps them, through the program's real entry on an X server (Xvfb)
// with a window manager (openbox): Belege › Beleg shows the stored receipt,
// F11 opens M16, F7 on its type button M42. There a type is typed - a new
// code, or the stored one whose text is typed anew - and saved, by keys
// (Return on "Speichern") or by the mouse, the pointer driven on the display
// (xdotool) onto "Speichern" straight from the text just typed. Back in M16
// the type list shows the type with its text, and the TYP2 file, read by an
// independent reader (python3-dbfread) after the program ended, holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/masks_current.h"
#include "app/prices/code_masks.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m16_additional_info.h"
#include "mask/lst_db_state.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"

namespace
{

using namespace wolm;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;

constexpr int key_f5 = key_f1 + 4, key_f7 = key_f1 + 6;
constexpr int m42_code = 5, m42_text = 6, m42_save = 7;

// The household with a stored receipt of Jörg's and the information type
// "A" of receipts.
void write_fixture()
{
    using namespace qz4;
    write_household_with_price_list();
    store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"}, {abr::re_dat, 20250210},
                   {abr::lei_von, 20250203}, {abr::lei_bis, 20250205}, {abr::re_nr_s, "R-1"}, {abr::ler, 12},
                   {abr::abr_faeh_s, "A"}, {abr::re_netto, 100}, {abr::waehr_s, "EUR"}});
    store(dd_typ1, {{typ1::typ1_s, "BHZUB"}, {typ1::bez_s, "Zusatzinformation Beleg"}});
    store(dd_typ2, {{typ2::typ1_s, "BHZUB"}, {typ2::typ2_s, "A"}, {typ2::bez_s, "Typ A"}});
}

// The information types of receipts in the TYP2 file, "code|text" a line,
// read by dbfread.
std::string stored_types(const std::string& folder)
{
    return test_support::dbf_lines(folder, "typ2.dbf", "'%s|%s' % (r['TYP2'].strip(), r['BEZ'].strip())",
                                   "r['TYP1'].strip() == 'BHZUB'");
}

// M42 waits after the program took the click, which is traced with the
// field the caret is in.
bool click_taken_in_m42()
{
    if (!(display_pointer::click_taken() && mask_waits(qz4::m42_index)))
        return false;
    trace << "click taken, caret in field " << qz4::current_field << std::endl;
    return true;
}

struct type_case {
    const char* name;
    const char* code;
    const char* text;
    bool by_mouse;
    const char* stored;  // the TYP2 file's receipt information types afterwards
};

class AdditionalInfoTypesRun : public window_manager_run::WindowManagerRun,
                               public ::testing::WithParamInterface<type_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
};

TEST_P(AdditionalInfoTypesRun, ATypeSavedInM42IsStoredAndShownInM16)
{
    using namespace qz4;
    const type_case c = GetParam();
    std::vector<user_step> s = to_receipt_entry(write_fixture);
    s.push_back(at(m15_index, [] { click(m15::receipt_button); }));
    s.push_back(in_list([] { push({key_return}); }));
    s.push_back(at(m15_index, [] { push({key_f11}); }));
    s.push_back(answer("Beleg 1", {'z'}));
    s.push_back(to(m16_index, m16::types));
    s.push_back(at(m16_index, [] { push({key_f7}); }));
    if (c.by_mouse) {
        // Each field reached by a click on it, nothing left by a key.
        s.push_back({[] { return mask_waits(m42_index) && display_pointer::waiting_window_managed(); },
                     [] { display_pointer::click_on_display(m42_code); }});
        s.push_back({click_taken_in_m42, [code = c.code] { type(code); }});
        s.push_back({[code = c.code] { return mask_waits(m42_index) && field_trimmed(dd_typ2, typ2::typ2_s) == code; },
                     [] { display_pointer::click_on_display(m42_text); }});
        s.push_back({click_taken_in_m42,
                     [text = c.text] {
                         push({key_f5});
                         type(text);
                     }});
        s.push_back({[text = c.text] { return mask_waits(m42_index) && field_trimmed(dd_typ2, typ2::bez_s) == text; },
                     [] { display_pointer::click_on_display(m42_save); }});
        s.push_back({click_taken_in_m42, [] {}});
    } else {
        s.push_back(to(m42_index, m42_code));
        s.push_back(at(m42_index, [code = c.code] { type(std::string(code) + "\r"); }));
        s.push_back({[] { return mask_waits(m42_index) && current_field == m42_text; },
                     [text = c.text] {
                         push({key_f5});
                         type(text);
                         push({key_return, key_return});
                     }});
    }
    s.push_back({[] { return mask_waits(m42_index) && current_field == m42_code; },
                 [] {
                     trace << "saved, caret on the code" << std::endl;
                     picture("m42_saved.png");
                     push({key_escape});
                 }});
    s.push_back(at(m16_index, [] { click(m16::types); }));
    s.push_back(in_list([] {
        for (int i = 1; lst_db_active != nullptr && i <= lst_db_active->filled; ++i)
            trace << "m16 row:" << trimmed(lst_db_active->row[i].text) << std::endl;
        push({key_escape});
    }));
    s.push_back(at(m16_index, [] { push({key_escape}); }));
    s.push_back(at(m15_index, [] { push({key_escape}); }));
    s.push_back(at(m37_index, [] { push({key_escape}); }));
    s.push_back(ending(receipt_run::on_start_screen));
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    if (c.by_mouse) {
        EXPECT_NE(t.find("click on field 5\nclick taken, caret in field 5\nclick on field 6\n"
                         "click taken, caret in field 6\nclick on field 7\nclick taken"),
                  std::string::npos)
            << t;
    }
    EXPECT_NE(t.find("saved, caret on the code\n"), std::string::npos) << t;
    const std::size_t row = t.find("m16 row:" + std::string(c.code) + " ");
    ASSERT_NE(row, std::string::npos) << t;
    EXPECT_NE(t.substr(row, t.find('\n', row) - row).find(c.text), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    EXPECT_EQ(stored_types(dir.path()), c.stored) << t;
}

INSTANTIATE_TEST_SUITE_P(Ways, AdditionalInfoTypesRun,
                         ::testing::Values(type_case{"NewByKeys", "T2", "Typ zwei", false, "A|Typ A\nT2|Typ zwei\n"},
                                           type_case{"NewByMouse", "T2", "Typ zwei", true, "A|Typ A\nT2|Typ zwei\n"},
                                           type_case{"StoredByKeys", "A", "Typ neu", false, "A|Typ neu\n"},
                                           type_case{"StoredByMouse", "A", "Typ neu", true, "A|Typ neu\n"}),
                         [](const ::testing::TestParamInfo<type_case>& info) { return std::string(info.param.name); });

} // namespace
