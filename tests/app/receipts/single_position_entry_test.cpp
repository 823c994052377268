// One position of a claim's receipt (M36) as a user reaches and keeps it,
// through the program's real entry on an X server (Xvfb) with a window
// manager (openbox): "Abrechnung" / "bearbeiten", the billing 2025/1 on
// M22, "Antrag+Belege bearbeiten", the receipt chosen from M29's receipt
// list opens the refund mask M17, whose "Einzelpositionen bearbeiten" lists
// the receipt's positions. F7 (keys) or the right mouse button driven on
// the display (xdotool) shows the row's position on M36:
//   - the stored position saved with "Speichern", M36 left and shown again;
//   - a new reduction of the position made from "Kürzungsgründe" (M18)
//     with a reason picked from the position reasons and saved, then
//     picked again from M18's stored reductions and shown with its reason;
//   - a reduction amount typed on M18 and left by Esc: the mask asks, and
//     "Nein" stores nothing.
// The receipt, its positions and the reductions are read back from the
// data folder by an independent reader (python3-dbfread) after the program
// ended, and every stored sum agrees with its parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/position_refund_masks.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/tile_menu.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/claims/billing_entry_steps.h"
#include "tests/app/display_pointer.h"
#include "tests/app/money_invariants.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/tools.h"
#include "win/font_classes.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using md_entry::stored;

constexpr int key_f7 = key_f1 + 6;

// The household with its aid office and the receipt 2025/11 of 100,00 in
// the billing 2025/1: eligible 90,00 at 50 %, refund 45,00 and own share
// 5,00, spread over its two positions (60,00 and 40,00) as the refund
// distribution spreads them.
void write_fixture()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850}});
    stored(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                       {bhsatz::bh_stell, 3}, {bhsatz::abr_typ_s, "BEIHI"}});
    stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                    {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, "Jörg"_cp850}, {abr::abr_faeh_s, "A"},
                    {abr::abr_typ_s, "BEIHI"}, {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"},
                    {abr::re_dat, 20250110}, {abr::lei_von, 20250110}, {abr::lei_bis, 20250110},
                    {abr::re_netto, 100.0}, {abr::bhfae_betr, 90.0}, {abr::bh_satz, 50}, {abr::bh_erst, 45.0},
                    {abr::bh_eig, 5.0}, {abr::bh_dif, 5.0}, {abr::su_diff, 55.0}, {abr::re_zah_dat, 20250201},
                    {abr::bh_stell, 3}, {abr::abr_kj, 2025}, {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
    struct position {
        double pos;
        const char* code;
        const char* text;
        double price, factor, gross, refund, difference;
    };
    for (const position& p : {position{1, "1", "Beratung", 13.04, 2.3, 60.0, 27.0, 3.0},
                              position{2, "5", "Untersuchung", 11.11, 1.8, 40.0, 18.0, 2.0}}) {
        stored(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 11}, {abrp::pos, p.pos}, {abrp::lei_typ_s, "LEAKV"},
                         {abrp::lei_art_s, "AB"}, {abrp::grundlage_s, "GOA"}, {abrp::lei_uart_s, p.code},
                         {abrp::lei_dat, 20250110}, {abrp::abr_ezp, p.price}, {abrp::men, 2}, {abrp::faktor, p.factor},
                         {abrp::brutto, p.gross}, {abrp::bh_satz, 50}, {abrp::bh_erst, p.refund},
                         {abrp::bh_dif, p.difference}, {abrp::bh_stat_s, "A"}, {abrp::su_dif, p.difference}});
        stored(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"},
                          {preis::pos_s, p.code}, {preis::bez_s, p.text}});
    }
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::anz_bel, 1}, {abrrec::su_bel, 100.0}});
    // The refund mask offers the single positions (Parameter ›
    // Maskensteuerung).
    qz4::app_write_setting(qz4::setting::single_positions, "X");
}

// A mask waits over the running position list, in its window that the
// window manager has framed and made the active one.
user_step on(int index, std::function<void()> act)
{
    return {[index] {
                return qz4::current_mask == index && awaiting_input == 1 && msg_box_open == 0 && idle() &&
                       plat::frame_margins(levels[current_level].window).top > 0 &&
                       display_pointer::waiting_window_managed();
            },
            std::move(act)};
}
// The mask waits again once the program has taken the last click.
user_step on_after_click(int index, std::function<void()> act)
{
    user_step s = on(index, std::move(act));
    s.ready = [shown = s.ready] { return display_pointer::click_taken() && shown(); };
    return s;
}

// A browse list of the file waits (a list of the masks beneath may still
// run under the mask that opened it).
user_step in_browse(int file, std::function<void()> act)
{
    return {[file] { return list_waits() && lst_db_active != nullptr && lst_db_active->file == file; },
            std::move(act)};
}

// M17's list of the receipt's positions waits in its window, framed and
// made the active one by the window manager. A mask closed over it has the
// window manager hand the focus back to M17; a mask the script's key opened
// before that was done was seen left inactive behind M17's window (under
// load), so the walk goes on once the list is active, as a user sees it.
user_step in_positions(std::function<void()> act)
{
    user_step s = in_browse(qz4::dd_abrp, std::move(act));
    s.ready = [listed = s.ready] {
        return qz4::current_mask == qz4::m17_index && listed() && display_pointer::waiting_window_managed();
    };
    return s;
}

// The right mouse button driven on the display onto row n (from 1) of the
// running list's rows.
void right_click_row(int n)
{
    const browse_state* l = lst_db_active;
    const int grid_row = n - 1 + (l->header_level == l->rows_level ? 1 : 0);
    int x = 40, y = grid_row * (base_cell_height + 1) + base_cell_height / 2;
    plat::client_to_screen(levels[l->rows_level].window, x, y);
    trace << "right click on row " << n << std::endl;
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3"});
}

// What M36 shows of its position.
std::string position_shown()
{
    using namespace qz4;
    return "m36 shows pos " + md_entry::n(dd_abrp, abrp::pos) + " " + md_entry::f(dd_abrp, abrp::lei_uart_s) + " " +
           md_entry::f(dd_preis, preis::bez_s) + " price " + md_entry::n(dd_abrp, abrp::abr_ezp) + " x " +
           md_entry::n(dd_abrp, abrp::men) + " factor " + md_entry::n(dd_abrp, abrp::faktor) + " side " +
           trimmed(text_of(TYP_s));
}

std::string reduction_shown()
{
    using namespace qz4;
    return "m18 shows " + md_entry::n(dd_kueg, kueg::lfd) + " " + md_entry::f(dd_kueg, kueg::utyp_s) + " " +
           md_entry::f(dd_kueg, kueg::bez_s) + " " + md_entry::n(dd_kueg, kueg::su);
}

// From the start screen to the position list of the receipt in M17.
std::vector<user_step> to_positions()
{
    using namespace qz4;
    std::vector<user_step> s = billing_entry::billing_chosen(write_fixture, billing_entry::open_claim);
    s.insert(s.end(), {
                          {[] { return billing_entry::claim_page_waits(m29_index); },
                           [] { click(m29::edit_receipts); }},
                          in_list([] { push({key_return}); }),
                          on(m17_index, [] { click(m17::positions); }),
                      });
    return s;
}

// From the position list back to the start screen: the list, M17 (its
// first Esc goes to its first field), M29's receipt list (its next Return
// ends it), M29 and M22 left.
std::vector<user_step> back_to_start()
{
    using namespace qz4;
    return {
        in_positions([] { push({key_escape}); }),
        on(m17_index, [] { push({key_escape}); }),
        on(m17_index, [] { push({key_escape}); }),
        {[] { return list_waits() && current_mask == m29_index; }, [] { push({key_return}); }},
        {[] { return mask_waits(m29_index); }, [] { push({key_escape}); }},
        {[] { return mask_waits(m22_index) && tile_live_controls() == 0; },
         [] {
             trace << "money: [" << money_invariants::stored_faults() << "]" << std::endl;
             push({key_escape});
         }},
        ending(billing_entry::on_start_screen),
    };
}

std::vector<user_step> position_saved_by_keys()
{
    using namespace qz4;
    return {
        in_positions([] { push({key_f7}); }),
        on(m36_index,
           [] {
               trace << position_shown() << " cursor " << current_field << std::endl;
               trace << "m36 title '" << plat::window_title(levels[current_level].window) << "'" << std::endl;
               push({key_return});  // "Speichern"
           }),
        in_positions([] { push({key_f7}); }),
        on(m36_index,
           [] {
               trace << "again " << position_shown() << " entered " << md_entry::n(dd_abrp, abrp::erf_date)
                     << std::endl;
               push({key_escape});
           }),
    };
}

std::vector<user_step> reduction_new_by_pointer()
{
    using namespace qz4;
    return {
        in_positions([] { right_click_row(2); }),
        on(m36_index,
           [] {
               trace << position_shown() << std::endl;
               display_pointer::click_on_display(m36::reductions);
           }),
        on(m18_index, [] { display_pointer::click_on_display(m18::reason_button); }),
        // The reasons for a position's reduction on the aid side, the second
        // taken (or M18 back without a list); the cursor waits on "Speichern".
        {[listed = in_browse(dd_typ2, {}).ready, back = on_after_click(m18_index, {}).ready] {
             return listed() || back();
         },
         [] {
             if (lst_db_active == nullptr || lst_db_active->file != dd_typ2) {
                 trace << "no reasons listed" << std::endl;
                 return;
             }
             trace << "reasons '" << lst_db_active->title << "'" << std::endl;
             push({key_down, key_return});
         }},
        on(m18_index,
           [] {
               trace << "m18 new " << reduction_shown() << " cursor "
                     << (current_field == m18::save ? "on save" : "elsewhere") << std::endl;
               display_pointer::click_on_display(m18::save);
           }),
        on(m36_index, [] { push({key_escape}); }),
        in_positions([] { right_click_row(2); }),
        on(m36_index, [] { display_pointer::click_on_display(m36::reductions); }),
        on(m18_index, [] { display_pointer::click_on_display(m18::stored); }),
        in_browse(dd_kueg, [] { push({key_return}); }),
        on(m18_index,
           [] {
               trace << "again " << reduction_shown() << std::endl;
               push({key_escape});
           }),
        on(m36_index, [] { push({key_escape}); }),
    };
}

std::vector<user_step> reduction_typed_and_left()
{
    using namespace qz4;
    return {
        in_positions([] { push({key_down, key_f7}); }),
        on(m36_index,
           [] {
               trace << position_shown() << std::endl;
               push({key_tab, key_return});  // "Kürzungsgründe"
           }),
        on(m18_index,
           [] {
               if (current_field != m18::amount) {
                   push({key_tab});
                   --next_step;
                   return;
               }
               type("3,00");
           }),
        on(m18_index,
           [] {
               trace << "typed, in field " << current_field << std::endl;
               push({key_escape});
           }),
        answer("A C H T U N G", {'n'}),
        on(m36_index, [] { push({key_escape}); }),
    };
}

// The receipt's aid amounts and stamp, its positions' and the reductions,
// read by dbfread: "receipt refund|difference|own share|rest",
// "position pos|price x quantity x factor|refund|difference|rest|entered", "reduction year|receipt|
// side|pos|number|amount|reason|reason text".
std::string stored_data(const std::string& folder)
{
    return test_support::dbf_read(
        folder,
        "for r in table('abr.dbf'):\n"
        "    print('receipt %.2f|%.2f|%.2f|%.2f' % (r['BH_ERST'], r['BH_DIF'], r['BH_EIG'], r['SU_DIFF']))\n"
        "for r in table('abrp.dbf'):\n"
        "    print('position %d|%g x %g x %g|%.2f|%.2f|%.2f|%s' % (r['POS'], r['ABR_EZP'], r['MEN'], r['FAKTOR'],\n"
        "          r['BH_ERST'], r['BH_DIF'], r['SU_DIF'], day(r['ERF_DATE'])))\n"
        "for r in table('kueg.dbf'):\n"
        "    print('reduction %d|%d|%s|%d|%d|%.2f|%s|%s' % (r['KJ'], r['BNR'], r['TYP'].strip(), r['POS'], r['LFD'],\n"
        "          r['SU'], r['UTYP'].strip(), r['BEZ'].strip()))\n");
}

struct walk_case {
    const char* name;
    std::vector<user_step> (*steps)();
    std::vector<const char*> shown;  // lines of the trace
    const char* stored;              // what the data folder holds afterwards
};

class SinglePositionRun : public window_manager_run::WindowManagerRun,
                          public ::testing::WithParamInterface<walk_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
};

TEST_P(SinglePositionRun, WalkedOnTheDisplayAndReadBack)
{
    const walk_case c = GetParam();
    const billing_entry::no_printer_queue no_printer{dir.path()};
    std::vector<user_step> s = to_positions();
    for (const std::vector<user_step>& part : {c.steps(), back_to_start()})
        s.insert(s.end(), part.begin(), part.end());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    for (const char* line : c.shown)
        EXPECT_NE(t.find("\n" + std::string(line) + "\n"), std::string::npos) << line << "\n" << t;
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
    EXPECT_NE(t.find("\nmoney: []\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    EXPECT_EQ(stored_data(dir.path()), c.stored) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SinglePositionRun,
    ::testing::Values(
        walk_case{"StoredPositionSavedByKeys", position_saved_by_keys,
                  {"m36 shows pos 1 1 Beratung price 13.04 x 2 factor 2.3 side BH cursor 16",
                   "again m36 shows pos 1 1 Beratung price 13.04 x 2 factor 2.3 side BH entered 20250303",
                   "m36 title 'Position bearbeiten f\x81r Beleg: <11>, Pos <1>, Leistungsart <1-Beratung>'"},
                  "receipt 45.00|5.00|5.00|55.00\n"
                  "position 1|13.04 x 2 x 2.3|27.00|3.00|3.00|20250303\n"
                  "position 2|11.11 x 2 x 1.8|18.00|2.00|2.00|0\n"},
        walk_case{"NewReductionByPointer", reduction_new_by_pointer,
                  {"m36 shows pos 2 5 Untersuchung price 11.11 x 2 factor 1.8 side BH",
                   "reasons 'Auswahl K\x81rzungsgrund: <BH>, K\x81rzungsgrund = <KURBB>'",
                   "m18 new m18 shows 0 00002 K\x81rzung - Keine Leistung der gestzl. Krankenversicehrung 5 cursor on save",
                   "again m18 shows 1 00002 K\x81rzung - Keine Leistung der gestzl. Krankenversicehrung 5"},
                  "receipt 45.00|5.00|5.00|55.00\n"
                  "position 1|13.04 x 2 x 2.3|27.00|3.00|3.00|0\n"
                  "position 2|11.11 x 2 x 1.8|18.00|2.00|2.00|0\n"
                  "reduction 2025|11|BH|2|1|5.00|00002|Kürzung - Keine Leistung der gestzl. Krankenversicehrung\n"},
        walk_case{"ReductionTypedThenEscAsks", reduction_typed_and_left,
                  {"m36 shows pos 2 5 Untersuchung price 11.11 x 2 factor 1.8 side BH", "answer:A C H T U N G"},
                  "receipt 45.00|5.00|5.00|55.00\n"
                  "position 1|13.04 x 2 x 2.3|27.00|3.00|3.00|0\n"
                  "position 2|11.11 x 2 x 1.8|18.00|2.00|2.00|0\n"}),
    [](const ::testing::TestParamInfo<walk_case>& info) { return std::string(info.param.name); });

} // namespace
