// Saves refused message after message, under a real X server with openbox
// at 1280x1024 and at 800x600, every field reached and every button
// pressed by the pointer driven on the display (xdotool), once by keys:
//   - M9, a person: the birth date clicked and left by a click on
//     "Dienstsitz", then "Speichern" with the email and the bank data
//     missing ("<Email> fehlt!", "Bitte zunächst <Bankleitzahl> eintragen!"),
//     the IBAN and the bank clicked and typed, "Speichern" again ("<Email>
//     fehlt!", "Bitte <Kontoinhaber> eintragen!"), the holder typed and
//     "Speichern" once more; a NEW person and a stored one without bank data;
//   - M31, a position's price period (Positionen › "Bearbeiten Vertrag und
//     Preise"): "Speichern + Übernahme" with the from-date, the count, the
//     total and the factor missing, one after the other, each typed where
//     the message sent the cursor; a NEW period and a stored one without
//     prices picked from the period list; a NEW period whose factor is typed
//     and "Speichern + Übernahme" clicked at once: the unit price is worked
//     out from it as RETURN works it out;
//   - M22, a billing: "Abrechnung abschließen" with the refund dates and
//     notices missing (four messages and the questions), by the pointer,
//     and by keys at 800x600, where the button lies below the part of the
//     scrolled window that is shown until the cursor comes to it;
//   - M5 › M7, the claim e-mail letter: "Speichern" with the signer and the
//     letter missing; none stored yet, and a stored letter without signer.
// Wherever the cursor stands after a message, the field is in sight,
// exactly one field shows the highlight and the text cursor stands in that
// field (none on a button); while each message waits, the mask under it
// shows one highlight. At 800x600 the main window showed the top of M22's
// grid while the cursor stood on "Abrechnung abschließen" below it: the
// highlighted button was out of sight. A
// message closed before the window manager gave it the keyboard (a busy
// machine) left M9, which kept the keyboard, without its text cursor. The
// persons and billings are read back from the data folder by dbfread, the
// price periods by the program's engine from its file, the letter from the
// user's settings file. The screens are saved as
// build/test-output/chain_<case>_<field>.png.
// Shards: 2 (the suite runs the cases as two tests: on a busy machine all of them
// in one program would come near the timeout)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/claims/m07_mask.h"
#include "app/claims/m22_billing.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/m05_mask.h"
#include "app/frame/settings_keys.h"
#include "app/masterdata/m09_persons.h"
#include "app/prices/code_table.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_mask_support.h"
#include "mask/field_desc.h"
#include "plat/caret.h"
#include "tests/app/display_pointer.h"
#include "tests/app/field_highlights.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "win/draw_convert.h"
#include "win/status_window.h"
#include "win/vscreen_scroll.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;
using namespace wolm::literals;

constexpr int office = 15, telephone = 16;

// Where the text cursor stands: "in the field" the cursor is in, "hidden",
// or the place it is drawn at elsewhere.
std::string caret_place()
{
    // A field with an edit box of its own (a letter) shows its cursor in
    // the box that has the keyboard.
    const control_node* box = control_of(qz4::current_field);
    if (box && box->kind == 'E' && box->window != plat::no_window)
        return plat::focus_window() == box->window ? "in the field" : "in a box without the keyboard";
    const plat::caret_state c = plat::caret_current();
    if (!c.shown)
        return "hidden";
    const int l = current_level;
    const field_desc& d = qz4::cur_mask_tables.desc[qz4::current_field];
    if (c.owner != levels[l].window)
        return "in another window";
    const double row = fld_desc_num(d, fd_row, 2), column = fld_desc_num(d, fd_column, 3);
    // The field's cells: its width, or its picture's where that is longer
    // (a number shown with its separators).
    field_info info;
    fld_desc_read(d, info);
    const double width = std::max<double>(info.width, std::strlen(info.picture));
    const bool inside = c.x >= __win_col_to_x(column, l) && c.x <= __win_col_to_x(column + width, l) &&
                        c.y >= __win_row_to_y(row, l) && c.y < __win_row_to_y(row + 1, l);
    return inside ? "in the field" : "at " + std::to_string(c.x) + "," + std::to_string(c.y);
}

// The fields of the current level showing the highlight: an edit box of
// its own (a letter) shows it by having the keyboard.
int highlights()
{
    const control_node* box = control_of(qz4::current_field);
    const bool box_has_keyboard = box && box->kind == 'E' && box->window != plat::no_window &&
                                  plat::focus_window() == box->window;
    return field_highlights::highlights_shown() + (box_has_keyboard ? 1 : 0);
}

// The screen of the case, "800x600".
std::string screen_of_case;

// The middle of the current field (a drawn control of a full-screen mask
// whole) lies in the part of its window the screen shows: for a full-screen
// mask, in the part of the main window's grid shown above the status line;
// else on the screen.
bool field_in_sight()
{
    const int l = current_level;
    plat::Window w = levels[l].window;
    int x = 0, y = 0;
    const control_node* n = control_of(qz4::current_field);
    if (n == nullptr || n->window != plat::no_window || !test_support::click_place(*n, w, x, y)) {
        const field_desc& d = qz4::cur_mask_tables.desc[qz4::current_field];
        x = __win_col_to_x(fld_desc_num(d, fd_column, 3) + 0.5, l);
        y = __win_row_to_y(fld_desc_num(d, fd_row, 2) + 0.5, l);
        if (l == 0) {
            x -= scroll_offset_x;
            y -= scroll_offset_y;
        }
    }
    if (l == 0) {
        // A drawn control whole, as drawn.
        int top = y, bottom = y;
        if (const gr_object* o = n ? test_support::drawn_object(*n) : nullptr) {
            top = o->painted[1] - scroll_offset_y;
            bottom = top + o->painted[3] - 1;
        }
        return x >= 0 && x < win_main_visible_width() && top >= 0 &&
               bottom < win_main_visible_height() - win_status_area_height();
    }
    plat::client_to_screen(w, x, y);
    int width = 0, height = 0;
    std::sscanf(screen_of_case.c_str(), "%dx%d", &width, &height);
    return x >= 0 && x < width && y >= 0 && y < height;
}

// Where the text cursor belongs: in a field typed into, nowhere on a button
// or a check box.
std::string caret_wanted()
{
    const char kind = fld_desc_char(qz4::cur_mask_tables.desc[qz4::current_field], fd_kind);
    return kind == 'B' || kind == 'C' ? "hidden" : "in the field";
}

enum class walk { m9, m31, m22, m5 };

struct chain_case {
    const char* name;
    const char* screen;
    walk mask;
    bool stored;
    bool by_keys = false;
    // M31: the factor typed and "Speichern + Übernahme" clicked at once,
    // the cursor still in the factor.
    bool factor_clicked = false;
};

class MessageChain : public window_manager_run::WindowManagerRun,
                     public ::testing::WithParamInterface<chain_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
    std::string screen_size() const override { return std::string(GetParam().screen) + "x24"; }
};

std::string case_name;

// The last click and the last key given on the display (if any) have been
// taken by the program.
bool clicks_given = false, keys_given = false;
bool input_taken()
{
    return (!clicks_given || display_pointer::click_taken()) && (!keys_given || display_pointer::key_taken());
}
void click_at(int field)
{
    clicks_given = true;
    display_pointer::click_on_display(field);
}
void key(const std::string& name)
{
    keys_given = true;
    display_pointer::key_on_display(name);
}

// The mask waits, framed and active, with the cursor on the field.
bool waits_in(int mask, int field)
{
    return mask_waits(mask) && qz4::current_field == field && display_pointer::waiting_window_managed();
}

// The screen saved as build/test-output/chain_<case>_<name>.png.
void screen(const std::string& name)
{
    if (access("/usr/bin/import", X_OK) == 0)
        test_support::run_tool({"/usr/bin/import", "-window", "root",
                                test_support::output_dir() + "/chain_" + case_name + "_" + name + ".png"});
}

// What a step still waits for, written under its "waits for step" in the
// run's step log whenever it changes: a run that never goes on leaves its
// folder with the last of them.
std::size_t waits_noted_step = 0;
std::string waits_noted;
bool waits_because(const std::string& what)
{
    if (program_script::step_log.is_open() && (program_script::next_step != waits_noted_step || what != waits_noted)) {
        waits_noted_step = program_script::next_step;
        waits_noted = what;
        program_script::step_log << "  waits: " << what << std::endl;
    }
    return false;
}

// The program's state where the mask is not yet waiting for the user.
std::string mask_state()
{
    return "mask " + std::to_string(qz4::current_mask) + " level " + std::to_string(current_level) + " input " +
           std::to_string(awaiting_input) + " message " + std::to_string(msg_box_open) +
           (no_list() ? "" : " list") + (app_active == 1 ? "" : " application inactive") +
           (program_script::idle() ? "" : " busy");
}

// The waiting window, the window manager's active one and the program's
// (X ids), and a closed window still framed.
std::string window_state()
{
    std::string active = test_support::run_tool({"/usr/bin/xdotool", "getactivewindow"});
    active.erase(std::remove(active.begin(), active.end(), '\n'), active.end());
    return "window " + std::to_string(plat::test::native_top_id(levels[current_level].window)) +
           " window manager's active " + (active.empty() ? "none" : active) + " program's active " +
           std::to_string(plat::test::native_top_id(plat::active_window())) +
           (display_pointer::no_closed_window_framed() ? "" : ", a closed window framed");
}

// The cursor on the field of the mask after the last click (or, with `left`
// given, on any field but those left): the field, the highlights and the
// text cursor traced as "<what> on <field> highlights <n> caret <place>
// wanted <place>", the screen pictured, then the act.
user_step looked_at(int mask, int field, const std::string& what, std::function<void()> act,
                    std::vector<int> left = {})
{
    return {[mask, field, left] {
                if (!input_taken())
                    return waits_because("the last click or key taken");
                if (!mask_waits(mask))
                    return waits_because(mask_state());
                const int at = qz4::current_field;
                if (left.empty() ? at != field : std::find(left.begin(), left.end(), at) != left.end())
                    return waits_because("field " + std::to_string(at));
                if (!display_pointer::waiting_window_managed())
                    return waits_because(window_state());
                return true;
            },
            [what, act] {
                const int field = qz4::current_field;
                trace << what << " on " << field << (field_in_sight() ? " in sight" : " out of sight")
                      << " highlights " << highlights() << " caret " << caret_place() << " wanted " << caret_wanted()
                      << std::endl;
                screen(std::to_string(field));
                act();
            }};
}

// Each message's window the user meets (the start-up's come before the
// first step), once its text waits for a key, and the highlights of the mask
// under it, as "under message highlights <n>".
plat::Window message_looked_at = plat::no_window;
void tick()
{
    if (next_step > 0 && msg_box_open == 1 && awaiting_input == 1 && idle() && current_level > 0 &&
        levels[current_level].window != message_looked_at) {
        message_looked_at = levels[current_level].window;
        trace << "under message highlights " << field_highlights::highlights_shown(current_level - 1) << std::endl;
    }
    mask_steps::tick();
}

// M9: the entitled person as the household's first entry, without email,
// bank data and holder.
std::vector<user_step> m9_walk(bool stored)
{
    using namespace qz4;
    std::vector<user_step> s;
    if (stored)
        s.push_back({on_start_screen, [] { stored_entitled_person({{bempf::diensts_s, "Berlin"}}); }});
    s.push_back({on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }});
    if (stored) {
        s.push_back(at(m9_index, [] { click(m9::person_button); }));
        s.push_back(in_list([] { push({key_return}); }));
        s.push_back({[] { return waits_in(m9_index, qz4::current_field); },
                     [] {
                         trace << "stored person loaded, cursor on " << current_field << std::endl;
                         click_at(m9::birth);
                     }});
    } else {
        s.push_back(to(m9_index, m9::name));
        s.push_back(at(m9_index, [] {
            type("Neumann\rAnna\rAm Markt 1\r");
            type("10117");
            type("Berlin\r");
        }));
        s.push_back({[] { return waits_in(m9_index, m9::birth); },
                     [] { click_at(m9::birth); }});
    }
    // The birth date typed over from its first place, then left by a click.
    s.push_back(looked_at(m9_index, m9::birth, "birth", [] { type("02021980"); }));
    s.push_back({[] { return mask_waits(m9_index) && current_field != m9::birth; },
                 [] { click_at(office); }});
    s.push_back(looked_at(m9_index, office, "office", [] {
        type("Bonn\r");
        click_at(m9::save);
    }));
    s.push_back(looked_at(m9_index, 0, "first save", [] { click_at(m9::iban); },
                          {office, telephone}));
    s.push_back(looked_at(m9_index, m9::iban, "iban", [] {
        type("DE89370400440532013000\r");
        click_at(m9::bank);
    }));
    s.push_back(looked_at(m9_index, m9::bank, "bank", [] {
        type("Commerzbank");
        click_at(m9::save);
    }));
    s.push_back(looked_at(m9_index, 0, "second save", [] {
        type("Anna Weiss");
        click_at(m9::save);
    }, {m9::bank}));
    s.push_back({[] { return input_taken() && mask_waits(m9_index) && current_field != m9::holder; },
                 [] {
                     trace << "saved highlights " << field_highlights::highlights_shown() << std::endl;
                     push({key_escape});
                 }});
    return s;
}

// Every stored person as "number|name|birth|IBAN|bank code|account|holder",
// read by dbfread.
std::string stored_persons(const std::string& folder)
{
    return test_support::dbf_lines(
        folder, "bempf.dbf",
        "'%d|%s|%s|%s|%d|%d|%s' % (r['BNR'], r['NAME'].strip(), r['GEB_DAT'].strftime('%Y%m%d') if r['GEB_DAT'] "
        "else '0', r['IBAN'].strip(), r['BLZ'], r['KTO_NR'], r['KTO_INH'].strip())");
}

// M31: the price kind "TK", the list "TL1" and its position "0001" of the
// type "LEAKV", the list's open term from 01.01.2024, and (stored) the
// position's period from that day without prices. Chosen in M20 as a user
// chooses them, then "Bearbeiten Vertrag und Preise".
void write_price_position(bool with_period)
{
    using namespace qz4;
    const auto code = [](int level, const std::vector<std::string>& codes, const std::string& text) {
        app_init_record(code_table_file(level));
        code_entry_set(level, codes, text);
        wolm::__db_write(1, code_table_file(level));
        if (wolm::status_pair.code != 0)
            trace << "fixture write level " << level << " failed " << wolm::status_pair.code << std::endl;
    };
    code(3, {"SYLEA", "LEAKV", "TK"}, "Testkind");
    code(4, {"VERTR", "LEAKV", "TK", "TL1"}, "Testliste");
    code(5, {"LEAKV", "TK", "LGAB", "TL1", "20240101"}, "0;0");
    stored(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "TK"}, {preis::vertrag_s, "TL1"},
                      {preis::pos_s, "0001"}, {preis::bez_s, "Testposition"}, {preis::abr_faeh_s, "A"}});
    if (with_period)
        stored(dd_preisz, {{preisz::lei_typ_s, "LEAKV"}, {preisz::typ_s, "TK"}, {preisz::vertrag_s, "TL1"},
                           {preisz::pos_s, "0001"}, {preisz::g_ab, 20240101}, {preisz::g_s, "A"}});
}

// Every price period as the file holds it, read by the program's own
// engine from the start of the file: "period position|from|to|state|count|
// factor|total|unit price", the amounts in their smallest units.
void trace_stored_periods()
{
    using namespace qz4;
    app_init_record(dd_preisz);
    for (wolm::__db_start(0, dd_preisz, 0); wolm::status_pair.code == 0; wolm::__db_read_next(0, dd_preisz, 0))
        trace << "period " << field_trimmed(dd_preisz, preisz::pos_s) << "|" << field_date(dd_preisz, preisz::g_ab)
              << "|" << field_date(dd_preisz, preisz::g_bis) << "|" << field_trimmed(dd_preisz, preisz::g_s) << "|"
              << field_units(dd_preisz, preisz::anzahl) << "|" << field_units(dd_preisz, preisz::faktor) << "|"
              << field_units(dd_preisz, preisz::ges_preis) << "|" << field_units(dd_preisz, preisz::ezp)
              << std::endl;
}

std::vector<user_step> m31_walk(bool stored, bool factor_clicked)
{
    using namespace qz4;
    std::vector<user_step> s = {
        {on_start_screen,
         [stored] {
             write_price_position(stored);
             push({program_driver::menu_item_key({1, 4})});
         }},
        at(m20_index, [] { click(m20::type_button); }),
        in_list([] { type("LEAKV\r"); }),
        at(m20_index, [] { click(m20::kind_button); }),
        in_list([] { type("TK\r"); }),
        at(m20_index, [] { click(m20::list_button); }),
        in_list([] { push({key_return}); }),
        at(m20_index, [] { click(m20::position_button); }),
        in_list([] { push({key_return}); }),
        {[] { return mask_waits(m20_index) && field_trimmed(dd_preis, preis::pos_s) == "0001"; },
         [] { click(m20::contract); }},
    };
    if (stored) {
        s.push_back({[] { return waits_in(m31_index, m31::period_button); },
                     [] { click_at(m31::period_button); }});
        s.push_back(in_list([] { push({key_return}); }));
        s.push_back(looked_at(m31_index, m31::total, "picked",
                              [] { click_at(m31::write); }));
    } else {
        s.push_back({[] { return waits_in(m31_index, m31::period_button); },
                     [] { click_at(m31::write); }});
        s.push_back(looked_at(m31_index, m31::period_from, "from", [] {
            type("01022024");
            click_at(m31::write);
        }));
    }
    s.push_back(looked_at(m31_index, m31::count, "count", [] {
        type("1");
        click_at(m31::write);
    }));
    s.push_back(looked_at(m31_index, m31::total, "total", [] {
        type("10,00");
        click_at(m31::write);
    }));
    s.push_back(looked_at(m31_index, m31::factor, "factor", [factor_clicked] {
        type(factor_clicked ? "2,5" : "1\r");
        click_at(m31::write);
    }));
    // Saved; or, the factor clicked away from, refused: the test then
    // reads what was stored.
    s.push_back({[factor_clicked] {
                     return input_taken() && mask_waits(m31_index) &&
                            (!qz4::field_trimmed(dd_preisz, preisz::g_s).empty() || factor_clicked) &&
                            current_field != m31::factor;
                 },
                 [] {
                     trace << "saved highlights " << field_highlights::highlights_shown() << std::endl;
                     trace_stored_periods();
                     push({key_escape});
                 }});
    return s;
}

// M22: the billing 2025/1 of the entitled person, one receipt paid, the
// refunds not booked and no notice linked.
void write_billing()
{
    using namespace qz4;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiss"}, {bempf::vname_s, "Joerg"}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt"}});
    stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                    {abr::abr_typ_s, "BEIHI"}, {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"},
                    {abr::re_dat, 20250110}, {abr::re_netto, 100.0}, {abr::bhfae_betr, 100.0}, {abr::bh_satz, 50},
                    {abr::bh_erst, 50.0}, {abr::re_zah_dat, 20250201}, {abr::bh_stell, 3}, {abr::abr_kj, 2025},
                    {abr::nr, 1}, {abr::kz_s, "*"}, {abr::bearb_stat, 1}});
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::anz_bel, 1}, {abrrec::su_bel, 100.0}, {abrrec::su_bh_erst, 50.0},
                       {abrrec::su_pv_erst, 20.0}});
}

std::vector<user_step> m22_walk(bool by_keys)
{
    using namespace qz4;
    std::vector<user_step> s = {
        {on_start_screen,
         [] {
             write_billing();
             push({program_driver::menu_item_key({3, 2})});
         }},
        at(m22_index, [] { click(m22::year_button); }),
        in_list([] { push({key_return}); }),
        at(m22_index, [] { click(m22::number_button); }),
        in_list([] { push({key_return}); }),
    };
    if (by_keys) {
        // Tab from the field the choice left the cursor on to the button.
        s.push_back({[] { return input_taken() && waits_in(m22_index, qz4::current_field) && ABRREC_ID == 1; },
                     [] {
                         key(current_field == m22::close ? "Return" : "Tab");
                         if (current_field != m22::close)
                             --next_step;
                     }});
    } else {
        s.push_back({[] { return waits_in(m22_index, qz4::current_field) && ABRREC_ID == 1; },
                     [] {
                         screen("chosen");
                         click_at(m22::close);
                     }});
    }
    s.push_back(looked_at(m22_index, m22::close, "closing", [] { push({key_escape}); }));
    return s;
}

// Every billing as "year|number|closed", read by dbfread.
std::string stored_billings(const std::string& folder)
{
    return test_support::dbf_lines(folder, "abrrec.dbf", "'%d|%d|%s' % (r['KJ'], r['ID'], r['ERL'])");
}

// M5 › M7: claims by e-mail switched on, the letter's mask opened from its
// button, "Speichern" without the signer and (none stored) without the
// letter.
std::vector<user_step> m5_walk(bool stored)
{
    using namespace qz4;
    std::vector<user_step> s = {
        {on_start_screen,
         [stored] {
             if (stored)
                 app_write_email_text("Guten Tag, anbei die Belege.");
             push({program_driver::menu_item_key({4, 1})});
         }},
        {[] { return waits_in(m5_index, qz4::current_field); }, [] { click_at(11); }},
        looked_at(m5_index, 11, "email box", [] { click_at(12); }),
        {[] { return waits_in(m7_index, qz4::current_field); },
         [] { click_at(m7::save_button); }},
        looked_at(m7_index, m7::signer, "signer", [] {
            type("Erika Muster");
            click_at(m7::save_button);
        }),
    };
    if (!stored)
        s.push_back(looked_at(m7_index, m7::letter, "letter", [] {
            click_at(m7::letter);
        }));
    if (!stored)
        s.push_back({[] {
                         const control_node* edit = control_of(m7::letter);
                         return input_taken() && mask_waits(m7_index) &&
                                current_field == m7::letter && edit && plat::focus_window() == edit->window;
                     },
                     [] {
                         plat::test::type("Guten Tag, anbei die Belege.", control_of(m7::letter)->window);
                         click_at(m7::save_button);
                     }});
    s.push_back({[] {
                     return input_taken() && mask_waits(m7_index) &&
                            app_read_setting(setting::email_signer) == "Erika Muster";
                 },
                 [] {
                     trace << "user folder " << text_of(user_dir) << std::endl;
                     push({key_escape});
                 }});
    s.push_back(looked_at(m5_index, 12, "back in m5", [] { push({key_escape}); }));
    return s;
}

TEST_P(MessageChain, EveryMessageLeavesOneFieldHighlightedAndTheCursorInIt)
{
    const chain_case c = GetParam();
    case_name = c.name;
    screen_of_case = c.screen;
    clicks_given = keys_given = false;
    std::vector<user_step> s;
    std::vector<const char*> looks;
    switch (c.mask) {
    case walk::m9:
        s = m9_walk(c.stored);
        looks = {"birth", "office", "first save", "iban", "bank", "second save"};
        break;
    case walk::m31:
        s = m31_walk(c.stored, c.factor_clicked);
        looks = {"count", "total", "factor"};
        looks.push_back(c.stored ? "picked" : "from");
        break;
    case walk::m22:
        s = m22_walk(c.by_keys);
        looks = {"closing"};
        break;
    case walk::m5:
        s = m5_walk(c.stored);
        looks = {"email box", "signer", "back in m5"};
        if (!c.stored)
            looks.push_back("letter");
        break;
    }
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(
        {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            msg_box_observer = mask_steps::traced_box;
            start_program(trace, tick);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const auto has = [&t](const std::string& line) { return t.find("\n" + line + "\n") != std::string::npos; };
    // Each look, "<what> on <field> in sight highlights <n> caret <place>
    // wanted <place>".
    for (const char* what : looks) {
        const std::size_t at = t.find("\n" + std::string(what) + " on ");
        const std::string line = at == std::string::npos ? "" : t.substr(at + 1, t.find('\n', at + 1) - at - 1);
        const std::size_t caret = line.find(" caret ");
        const std::size_t wanted = line.find(" wanted ");
        EXPECT_TRUE(caret != std::string::npos && wanted != std::string::npos &&
                    line.substr(caret + 7, wanted - caret - 7) == line.substr(wanted + 8) &&
                    line.find(" in sight highlights 1 caret ") != std::string::npos)
            << what << ": " << line << "\n" << t;
    }
    EXPECT_EQ(t.find("under message highlights 0"), std::string::npos) << t;
    for (std::size_t at = t.find("under message highlights "); at != std::string::npos;
         at = t.find("under message highlights ", at + 1))
        EXPECT_EQ(t.substr(at, t.find('\n', at) - at), "under message highlights 1") << t;
    EXPECT_TRUE(has("end")) << t;
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    switch (c.mask) {
    case walk::m9: {
        EXPECT_TRUE(t.find("\nsecond save on " + std::to_string(qz4::m9::holder) + " ") != std::string::npos) << t;
        EXPECT_TRUE(has("message:Bitte zun\x84" "chst <Bankleitzahl> eintragen!")) << t;
        EXPECT_TRUE(has("message:Bitte <Kontoinhaber> eintragen!")) << t;
        EXPECT_TRUE(has("message:Datensatz wurde gespeichert")) << t;
        const std::string bank = "|DE89370400440532013000|37040044|532013000|Anna Weiss\n";
        EXPECT_EQ(stored_persons(dir.path()), "1|" + std::string(c.stored ? "Weiss" : "Neumann") + "|19800202" + bank)
            << t;
        break;
    }
    case walk::m31:
        for (const char* m : {"<Anzahl> fehlt!", "<Abrechnungspreis> fehlt!", "<Faktor> fehlt!",
                              "Preis-Zeitsatz gespeichert!"})
            EXPECT_TRUE(has(std::string("message:") + m)) << m << "\n" << t;
        EXPECT_EQ(has("message:<Preiszeitraum ab> fehlt!"), !c.stored) << t;
        // The unit price is worked out from the total, the count and the
        // factor as the factor is left, by RETURN or by the click.
        EXPECT_FALSE(has("message:<Einzel-Preis> fehlt!")) << t;
        EXPECT_TRUE(has(std::string(c.stored ? "period 0001|20240101" : "period 0001|20240201") +
                        (c.factor_clicked ? "|0|A|1|2500000|1000|4000000" : "|0|A|1|1000000|1000|10000000")))
            << t;
        EXPECT_EQ(t.find("\nperiod ", t.find("\nperiod ") + 1), std::string::npos) << t;
        break;
    case walk::m22:
        for (const char* m : {"Beihilfe-Erstattungsdatum noch nicht gebucht!", "PKV-Erstattungsdatum noch nicht gebucht!",
                              "Beihilfebescheid noch nicht angedockt.", "PKV-Bescheid noch nicht angedockt.",
                              "Abrechnung erfolgreich abgeschlossen!"})
            EXPECT_TRUE(has(std::string("message:") + m)) << m << "\n" << t;
        EXPECT_EQ(stored_billings(dir.path()), "2025|1|X\n") << t;
        break;
    case walk::m5: {
        EXPECT_TRUE(has("message:<Unterzeichnter> fehlt!")) << t;
        EXPECT_EQ(has("message:Email-Text> fehlt!"), !c.stored) << t;
        const std::size_t at = t.find("\nuser folder ");
        ASSERT_NE(at, std::string::npos) << t;
        std::string folder = t.substr(at + 13, t.find('\n', at + 1) - at - 13);
        std::replace(folder.begin(), folder.end(), '\\', '/');
        const std::string ini = program_driver::read_file_bytes(folder + "/qz4.ini");
        const std::size_t section = ini.find("[Beihilfe-Email]");
        ASSERT_NE(section, std::string::npos) << ini;
        const std::string letter = ini.substr(section);
        // A whole line of the section.
        const auto holds = [&letter](const std::string& line) {
            const std::size_t at = letter.find("\n" + line);
            const std::size_t end = at + 1 + line.size();
            return at != std::string::npos && end < letter.size() && (letter[end] == '\r' || letter[end] == '\n');
        };
        EXPECT_TRUE(holds("Unterzeichner=Erika Muster")) << ini;
        EXPECT_TRUE(holds("Email-Text=Guten Tag, anbei die Belege.")) << ini;
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageChain,
                         ::testing::Values(chain_case{"NewLarge", "1280x1024", walk::m9, false},
                                           chain_case{"NewSmall", "800x600", walk::m9, false},
                                           chain_case{"StoredSmall", "800x600", walk::m9, true},
                                           chain_case{"PeriodNewLarge", "1280x1024", walk::m31, false},
                                           chain_case{"PeriodNewSmall", "800x600", walk::m31, false},
                                           chain_case{"PeriodStoredLarge", "1280x1024", walk::m31, true},
                                           chain_case{"PeriodStoredSmall", "800x600", walk::m31, true},
                                           chain_case{"PeriodNewFactorClickedLarge", "1280x1024", walk::m31, false,
                                                      false, true},
                                           chain_case{"PeriodNewFactorClickedSmall", "800x600", walk::m31, false,
                                                      false, true},
                                           chain_case{"BillingLarge", "1280x1024", walk::m22, true},
                                           chain_case{"BillingByKeysSmall", "800x600", walk::m22, true, true},
                                           chain_case{"LetterNewLarge", "1280x1024", walk::m5, false},
                                           chain_case{"LetterNewSmall", "800x600", walk::m5, false},
                                           chain_case{"LetterStoredSmall", "800x600", walk::m5, true}),
                         [](const ::testing::TestParamInfo<chain_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
