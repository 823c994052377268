// The service kinds, price lists, contracts, point values and system values
// through the program's real entry, offscreen, in a fresh working folder,
// with a driver window's timer playing the user. The first start runs the
// general set-up (its notice, "Nein" to the price-data question, its
// closing notice), which seeds the service types and kinds; the waiting
// messages of the masks are confirmed with RETURN as they come.
//
// "Stammdaten" / "Leistungsarten" opens M13: a kind is made for a type
// that has none, saved, and picked again after the mask was reopened.
// "Stammdaten" / "Positionen" opens M20: a type is picked, a price kind
// made by F7 in M45, a price list by F7 in M64, a position typed with its
// text and billability and saved; "Bearbeiten Vertrag und Preise" opens
// M31 for a term and a price period; F7 on "Positionen" opens M39 for a
// point value, a group made by F7 in M66 and given to the period, and
// points. Reopened, every part is picked and shown again.
//
// M44 has no opener in the program: the driver opens mask index 39 inside
// the running program, as an opener would.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prices/contract_mask.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "app/prices/service_kind_masks.h"
#include "app/prices/system_values_catalogue.h"
#include "app/prices/system_values_mask.h"
#include "db/db_file_ops.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/str_obj.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/prices/system_values_opener.h"
#include "win/gr_paint_list.h"
#include "win/menu_build.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;

std::ofstream trace;

constexpr int key_f7 = key_f1 + 6;

bool on_start_screen() { return current_level == 0 && menu_is_shown(0) && idle(); }


bool list_waits() { return (lst_db_active != nullptr || lst_array_active != nullptr) && idle(); }

void click(int field)
{
    if (!click_field(field))
        trace << "no control for field " << field << std::endl;
}

int records(int file) { return db_file_ops.count[file](file); }

std::string trimmed_text(const str_obj& v) { return qz4::trimmed(qz4::text_of(v)); }
std::string field(int file, int f) { return qz4::field_trimmed(file, f); }

// A row of the browse list that runs, "" when there is none.
std::string list_row(int n)
{
    return lst_db_active && n <= lst_db_active->filled ? lst_db_active->row[n].text : std::string();
}

// The window titles of the masks the script plays (the openers' titles).
bool played(const std::string& title)
{
    return title == "Leistungs-Typ" || title == "Leistungs-Arten" || title == "Preisliste pflegen" || title == "Preisliste anlegen/bearbeiten" ||
           title == "Leistungsarten-Gruppe anlegen/bearbeiten" || title.rfind("Vertragsdaten", 0) == 0 ||
           title.rfind("Pflegen Positionen", 0) == 0 || title == "Werte der Kilometer-Pauschale";
}

// The mask waits for a key on its own window (no list or message over it).
bool mask_waits(int index)
{
    return qz4::current_mask == index && awaiting_input == 1 && idle() && lst_db_active == nullptr &&
           lst_array_active == nullptr && msg_box_open == 0 && current_level > 0 &&
           played(plat::window_title(levels[current_level].window));
}
bool mask_at(int index, int field) { return mask_waits(index) && qz4::current_field == field; }

// What a message or question shows, for the trace.
std::string level_text()
{
    std::string t;
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text)
            t += i->text + " ";
    return t;
}

void tick()
{
    static int last_at = -1;
    if (awaiting_input == 1 && idle() && qz4::current_mask * 100 + qz4::current_field != last_at) {
        last_at = qz4::current_mask * 100 + qz4::current_field;
        trace << "at " << qz4::current_mask << "/" << qz4::current_field << std::endl;
    }
    if (run_ready_step())
        trace << "step " << next_step << std::endl;
    else if (msg_box_open == 1 && awaiting_input == 1)
        // Only a message or question dialog waiting for its answer is
        // answered here: the masks and their lists are the script's (a
        // list's rows have a window of their own without a title, which may
        // still stand for a moment after its list has ended; and the mask
        // under a dialog is on top again while the dialog closes).
        answer_questions(trace, [](const std::string&) {
            if (answered != levels[current_level].window)
                trace << "shown: " << level_text() << std::endl;
            return false;
        });
}

class PriceListsEntry : public ProgramRun {
protected:
    void run() { start_program(trace, tick); }
    static void end_program()
    {
        script.push_back({on_start_screen, [] {
                              trace << "end" << std::endl;
                              push({program_driver::menu_item_key({7})});
                          }});
    }
};

TEST_F(PriceListsEntry, ServiceKindIsMadeSavedAndPickedAgain)
{
    script = {
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 3})}); }},
        {[] { return mask_waits(qz4::m13_index); }, [] { click(1); }},
        {list_waits, [] { type("LEAPV\r"); }},
        {[] { return mask_at(qz4::m13_index, 4); }, [] { click(4); }},
        // LEAPV has no kinds: the message, then the cursor on "Speichern".
        {[] { return mask_at(qz4::m13_index, 7) && trimmed_text(qz4::LEI_TYP_s) == "LEAPV"; },
         [] {
             push({key_shift_tab, key_shift_tab});
             type("PF\rPflege daheim\r");
         }},
        {[] { return mask_at(qz4::m13_index, 7) && field(qz4::dd_typ3, qz4::typ3::bez_s) == "Pflege daheim"; },
         [] { push({key_return}); }},
        {[] { return mask_at(qz4::m13_index, 1); },
         [] {
             trace << "m13 saved " << qz4::code_children_count(3, {"SYLEA", "LEAPV"}) << std::endl;
             picture("m13_saved.png");
             push({key_escape});
         }},
        // Opened again: the kind is picked from the type's list.
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 3})}); }},
        {[] { return mask_waits(qz4::m13_index); }, [] { click(1); }},
        {list_waits, [] { type("LEAPV\r"); }},
        {[] { return mask_at(qz4::m13_index, 4); }, [] { click(4); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_at(qz4::m13_index, 7); },
         [] {
             trace << "m13 shown " << trimmed_text(qz4::LEI_TYP_s) << "/" << field(qz4::dd_typ3, qz4::typ3::typ3_s)
                   << "/" << field(qz4::dd_typ3, qz4::typ3::bez_s) << std::endl;
             picture("m13_reopened.png");
             push({key_escape});
         }},
    };
    end_program();
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m13 saved 1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m13 shown LEAPV/PF/Pflege daheim\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
}

TEST_F(PriceListsEntry, PositionWithKindListContractPricesPointsAndGroupIsShownAgain)
{
    script = {
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 4})}); }},
        {[] { return mask_waits(qz4::m20_index); }, [] { click(qz4::m20::type_button); }},
        {list_waits, [] { type("LEAKV\r"); }},
        // F7 on the price-kind button: a new kind in M45.
        {[] { return mask_at(qz4::m20_index, qz4::m20::kind_button); }, [] { push({key_f7}); }},
        {[] { return mask_waits(qz4::m45_index); },
         [] {
             push({key_tab});
             type("TK\rTestkind\r");
         }},
        {[] { return mask_at(qz4::m45_index, 7); }, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m45_index) && qz4::current_field != 7; },
         [] {
             trace << "m45 saved " << field(qz4::dd_typ3, qz4::typ3::typ3_s) << std::endl;
             picture("m45_saved.png");
             push({key_escape});
         }},
        // F7 on the price-list button: a new list in M64.
        {[] { return mask_at(qz4::m20_index, qz4::m20::list_button); }, [] { push({key_f7}); }},
        {[] { return mask_waits(qz4::m64_index); },
         [] {
             push({key_tab});
             type("TL1\rTestliste\r");
         }},
        {[] { return mask_at(qz4::m64_index, 10); }, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m64_index) && records(qz4::dd_typ4) == 1; },
         [] {
             picture("m64_saved.png");
             push({key_escape});
         }},
        // The position: number, text, billability, saved.
        {[] { return mask_at(qz4::m20_index, qz4::m20::position_button); },
         [] {
             trace << "list " << trimmed_text(qz4::PREIS_LISTE_s) << "/" << trimmed_text(qz4::PREIS_LISTE_BEZ_s)
                   << std::endl;
             push({key_tab});
             type("0001\r");
         }},
        // The text is typed into its edit control once the caret is there
        // (the field gives its control the focus a moment after it is
        // entered; keys sent before would miss the field).
        {[] {
             const control_node* edit = control_of(qz4::m20::text);
             return mask_at(qz4::m20_index, qz4::m20::text) && edit && plat::focus_window() == edit->window;
         },
         [] {
             if (control_node* edit = control_of(qz4::m20::text))
                 plat::test::type("Testposition", edit->window);
             push({key_tab});
         }},
        {[] { return mask_at(qz4::m20_index, qz4::m20::billability_button); }, [] { push({key_return}); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_at(qz4::m20_index, qz4::m20::write); }, [] { push({key_return}); }},
        {[] { return mask_at(qz4::m20_index, qz4::m20::contract); },
         [] {
             picture("m20_saved.png");
             push({key_return});  // "Bearbeiten Vertrag und Preise"
         }},
        // M31: a term from 01.01.2024, open, and a price period.
        {[] { return mask_waits(qz4::m31_index); }, [] { click(qz4::m31::term_button); }},
        {[] { return mask_at(qz4::m31_index, qz4::m31::term_from); },
         [] {
             type("01012024");
             push({key_return});
         }},
        {[] { return mask_at(qz4::m31_index, qz4::m31::term_write); }, [] { push({key_return}); }},
        {[] { return mask_at(qz4::m31_index, qz4::m31::term_write) && records(qz4::dd_typ5) == 1; },
         [] { click(qz4::m31::period_button); }},
        {[] { return mask_at(qz4::m31_index, qz4::m31::period_button); },
         [] {
             push({key_tab});
             type("01012024\r10,001\r1\r");
         }},
        {[] { return mask_at(qz4::m31_index, qz4::m31::write); }, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m31_index) && !qz4::blank(qz4::field_text(qz4::dd_preisz, qz4::preisz::g_s)); },
         [] {
             picture("m31_saved.png");
             for (int i = 0; i < 7; ++i)
                 push({key_shift_tab});
         }},
        // F7 on "Positionen": M39.
        {[] { return mask_at(qz4::m31_index, qz4::m31::positions); }, [] { push({key_f7}); }},
        {[] { return mask_waits(qz4::m39_index); },
         [] {
             push({key_tab, key_tab, key_tab, key_tab});
             type("0,058287\r");
         }},
        {[] { return mask_at(qz4::m39_index, qz4::m39::write_point_value); }, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m39_index); },
         [] { push({key_shift_tab, key_shift_tab, key_shift_tab, key_shift_tab}); }},
        // F7 on the group button: M66.
        {[] { return mask_at(qz4::m39_index, qz4::m39::group_button); }, [] { push({key_f7}); }},
        {[] { return mask_waits(qz4::m66_index); },
         [] {
             push({key_tab});
             type("G1\rGruppe eins\r");
         }},
        {[] { return mask_at(qz4::m66_index, 8); }, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m66_index) && records(qz4::dd_typ5) == 3; },
         [] {
             picture("m66_saved.png");
             push({key_escape});
         }},
        {[] { return mask_waits(qz4::m39_index) && trimmed_text(qz4::LEI_A_GRUPP_s) == "G1"; },
         [] { click(qz4::m39::assign_group); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return list_waits() && list_row(1).find("G1") != std::string::npos; }, [] { push({key_escape}); }},
        {[] { return mask_waits(qz4::m39_index); }, [] { click(qz4::m39::change_points); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return lst_db_active != nullptr && idle(); },
         [] {
             type("183");
             push({key_return});
         }},
        // RETURN moves on to the next row's points; on the last row the
        // same row's points may open again: they are left with ESC.
        {[] { return lst_db_active != nullptr && idle() && list_row(1).find("183") != std::string::npos; },
         [] {
             picture("m39_points.png");
             if (qz4::current_mask != qz4::m39_index)
                 push({key_escape});
         }},
        {[] { return lst_db_active != nullptr && idle() && qz4::current_mask == qz4::m39_index; },
         [] { push({key_escape}); }},
        {[] { return mask_waits(qz4::m39_index); },
         [] {
             picture("m39_saved.png");
             push({key_escape});
         }},
        {[] { return mask_waits(qz4::m31_index); }, [] { push({key_escape}); }},
        {[] { return mask_waits(qz4::m20_index); }, [] { push({key_escape}); }},
        // Opened again: type, kind, list and position picked.
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 4})}); }},
        {[] { return mask_waits(qz4::m20_index); }, [] { click(qz4::m20::type_button); }},
        {list_waits, [] { type("LEAKV\r"); }},
        {[] { return mask_at(qz4::m20_index, qz4::m20::kind_button); }, [] { click(qz4::m20::kind_button); }},
        {list_waits, [] { type("TK\r"); }},
        {[] { return mask_at(qz4::m20_index, qz4::m20::list_button); }, [] { click(qz4::m20::list_button); }},
        {list_waits, [] { type("TL1\r"); }},
        {[] { return mask_at(qz4::m20_index, qz4::m20::position_button); }, [] { click(qz4::m20::position_button); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_at(qz4::m20_index, qz4::m20::write); },
         [] {
             trace << "m20 shown " << field(qz4::dd_preis, qz4::preis::lei_typ_s) << "/"
                   << field(qz4::dd_preis, qz4::preis::typ_s) << "/" << field(qz4::dd_preis, qz4::preis::vertrag_s)
                   << "/" << field(qz4::dd_preis, qz4::preis::pos_s) << "/" << trimmed_text(qz4::BEZ_s) << "/"
                   << field(qz4::dd_preis, qz4::preis::abr_faeh_s) << std::endl;
             picture("m20_reopened.png");
             click(qz4::m20::contract);
         }},
        {[] { return mask_waits(qz4::m31_index); }, [] { click(qz4::m31::period_button); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_at(qz4::m31_index, qz4::m31::total); },
         [] {
             trace << "m31 shown " << std::llround(qz4::G_AB) << "/" << std::llround(qz4::G_BIS) << " " << std::llround(qz4::G_AB2) << " "
                   << qz4::field_units(qz4::dd_preisz, qz4::preisz::pu) << " "
                   << qz4::field_units(qz4::dd_preisz, qz4::preisz::ges_preis) << " "
                   << field(qz4::dd_preisz, qz4::preisz::lei_grup_s) << std::endl;
             picture("m31_reopened.png");
             push({key_shift_tab, key_shift_tab, key_shift_tab, key_shift_tab});
         }},
        {[] { return mask_at(qz4::m31_index, qz4::m31::positions); }, [] { push({key_f7}); }},
        {[] { return mask_waits(qz4::m39_index); }, [] { click(qz4::m39::group_button); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m39_index) && trimmed_text(qz4::LEI_A_GRUPP_s) == "G1"; },
         [] {
             trace << "m39 shown " << qz4::M39_PUW << " " << trimmed_text(qz4::LEI_A_GRUPP_BEZ_s) << std::endl;
             picture("m39_reopened.png");
             push({key_escape});
         }},
        {[] { return mask_waits(qz4::m31_index); }, [] { push({key_escape}); }},
        {[] { return mask_waits(qz4::m20_index); }, [] { push({key_escape}); }},
    };
    end_program();
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m45 saved TK\n"), std::string::npos) << t;
    EXPECT_NE(t.find("list TL1/Testliste\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m20 shown LEAKV/TK/TL1/0001/Testposition/A\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m31 shown 20240101/0 20240101 183 1067 G1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m39 shown 0.058287 Gruppe eins\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
}

TEST_F(PriceListsEntry, SystemValueOpenedInsideTheProgramIsSavedAndShownAgain)
{
    const std::function<void()> open_m44 = [] {
        program_driver::post_call([] {
            app_test::call_system_values();
            trace << "back from m44" << std::endl;
        });
    };
    script = {
        {on_start_screen, open_m44},
        {[] { return mask_waits(qz4::m44_index); },
         [] {
             push({key_tab});
             type("01012024");
             push({key_return});
             type("0,30");
         }},
        {[] { return mask_at(qz4::m44_index, qz4::m44::write); }, [] { push({key_return}); }},
        {[] { return mask_waits(qz4::m44_index) && db_file_ops.count[qz4::dd_zeit](qz4::dd_zeit) == 1; },
         [] {
             picture("m44_saved.png");
             push({key_escape});
         }},
        {on_start_screen, open_m44},
        {[] { return mask_waits(qz4::m44_index); }, [] { click(qz4::m44::period_button); }},
        {list_waits, [] { push({key_return}); }},
        {[] { return mask_at(qz4::m44_index, qz4::m44::valid_to); },
         [] {
             trace << "m44 shown " << std::llround(qz4::G_AB) << "/" << std::llround(qz4::G_BIS) << " " << qz4::WERT1 << std::endl;
             picture("m44_reopened.png");
             push({key_escape});
         }},
    };
    end_program();
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("m44 shown 20240101/0 0.3\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
}

} // namespace
