// Every mask as a new user meets it, through the program's real entry on a
// screen of 1280 x 1024 and one of 800 x 600: the masks of the main menu
// are opened by their items (M41 by "Parameter" / "Info-Typ", M42 and M43
// by its buttons), the masks they open in turn as their openers open them
// (nested, with the opener's title), each pictured into
// build/test-output/looks_<size>_M<n>.png and its drawn layout checked
// from the paint, box and control lists (layout_check.h): no text past its
// cells or its field's box, no two labels, fields, controls or pictures over
// each other, none past its window or across a frame's line, no mask window
// over the function-key bar. And no stale marks: the field left loses its
// highlight, a drawn control taking the focus the text cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/claims/claim_tiles.h"
#include "app/claims/m21_billing.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/main/main_menu.h"
#include "app/masterdata/m09_persons.h"
#include "app/prices/code_masks.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m16_additional_info.h"
#include "mask/cfg_dialog.h"
#include "mask/field_desc.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/msg_box.h"
#include "mask/display_redisplay.h"
#include "mask/tile_menu.h"
#include "plat/caret.h"
#include "plat/dialog_script.h"
#include "plat/key_state.h"
#include "plat/menu.h"
#include "plat/msg.h"
#include "plat/screen.h"
#include "plat/scrollbar.h"
#include "plat/scrollbar_seam.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/claims/billing_entry_steps.h"
#include "tests/app/field_highlights.h"
#include "tests/app/mask_walk.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/layout_check.h"
#include "tests/support/text_count.h"
#include "win/font_classes.h"
#include "win/gobj_shape_paint.h"
#include "win/gobj_table.h"
#include "win/grid_paint_text.h"
#include "win/field_kind.h"
#include "win/menu_build.h"
#include "win/status_window.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace program_script;
using namespace wolm::literals;
using namespace mask_walk;
using namespace field_highlights;

std::ofstream trace;
std::string size_name;

// Masks looked at on the way to another one (M42 and M43 from M16).
struct passage {
    int index;  // waits here
    std::function<void()> act;
};

// Tab to the field (the step comes again until the cursor is there).
void tab_to(int field)
{
    if (qz4::current_field != field) {
        push({key_tab});
        --next_step;
    }
}

void look_at(int index);

void leave(int index)
{
    look_at(index);
    push({key_escape});
}

// From M16: F7 on each type button, and the mask it opens looked at.
std::vector<passage> from_m16()
{
    constexpr int key_f7 = key_f1 + 6;
    return {
        {m(16),
         [] {
             static bool looked = false;
             if (!looked)
                 look_at(m(16));
             looked = true;
             tab_to(6);
         }},  {m(16), [] { push({key_f7}); }},
        {m(42),
         [] {
             // An entry of the federal states: its emblem beside it.
             qz4::set_field(qz4::dd_typ1, qz4::typ1::typ1_s, "SGERL");
             qz4::set_field(qz4::dd_typ2, qz4::typ2::typ2_s, "BW");
             qz4::m42_show_state_picture();
             leave(m(42));
         }},
        // A type chosen (as the type list chooses one).
        {m(16),
         [] {
             qz4::set_text(qz4::UTYP_s, "A");
             qz4::set_text(qz4::UTYP_BEZ_s, "Typ A");
             tab_to(9);
         }},
        {m(16), [] { push({key_f7}); }}, {m(43), [] { leave(m(43)); }},
        {m(16), [] { push({key_escape}); }},
    };
}

// A household with a billing of 2025 for the claim pages.
void write_billing()
{
    using namespace qz4;
    using md_entry::stored;
    stored(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    stored(dd_part, {{part::id, 3}, {part::typ_s, "BHST "}, {part::name_s, "Landesamt für Besoldung"_cp850}});
    stored(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::ext_id_s, "SUED1"}, {part::name_s, "Süd Kranken"_cp850}});
    stored(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 11}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                    {abr::b_name_s, "Weiß"_cp850}, {abr::b_vname_s, "Jörg"_cp850}, {abr::abr_faeh_s, "A"},
                    {abr::abr_typ_s, "BEIHI"}, {abr::lei_art_s, "AR"}, {abr::re_dat, 20250110},
                    {abr::re_netto, 100.0}, {abr::bh_satz, 50}, {abr::pv_satz, 50}, {abr::bh_stell, 3},
                    {abr::pkv_unr_s, "SUED1"}, {abr::abr_kj, 2025}, {abr::nr, 1}, {abr::kz_s, "*"},
                    {abr::bearb_stat, 1}});
    stored(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::bh_stell, 3},
                       {abrrec::pkv_unr_s, "SUED1"}, {abrrec::anz_bel, 1}, {abrrec::su_bel, 100.0}});
}

// The household's aid and PKV shares, which the way to a receipt asks for.
void write_shares()
{
    using namespace qz4;
    using md_entry::stored;
    stored(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                       {bhsatz::bh_stell, 3}, {bhsatz::abr_typ_s, "BEIHI"}, {bhsatz::bu_land_s, "NI"}});
    stored(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                        {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::erst_satz, 50}});
}

// A click on the claim tile of `item` in the tile strip over M22.
void click_tile(int item)
{
    const tile_menu* t = tile_find_host(levels[0].window);
    for (const tile_item& i : t ? t->items : std::vector<tile_item>{})
        if (i.number == item)
            plat::test::mouse(t->strip_window, i.rect.x + i.rect.width / 2, i.rect.y + i.rect.height / 2,
                              plat::test::left, plat::test::click);
}

void look_at(int index)
{
    const std::string name = "M" + std::to_string(qz4::app_mask_number(index));
    picture("looks_" + size_name + "_" + name + ".png");
    for (const std::string& fault : layout_check::check_all())
        trace << "fault " << name << " " << fault << std::endl;
    trace << "seen " << name << std::endl;
}

void tick()
{
    if (!run_ready_step())
        answer_questions(trace, [](const std::string&) { return msg_box_open == 0; });
}

class MaskLooks : public ProgramRun {
protected:
    // Runs the script with the mask left and the program ended after it; the
    // trace. A mask left with typed data lets it go: "Nein" to the save
    // question.
    std::string run_until_gone(int index, bool typed = false)
    {
        if (typed)
            script.push_back({save_question_waits, [] {
                              trace << "typing let go" << std::endl;
                              push({'n'});
                          }});
        script.push_back(gone(index));
        script.push_back({on_start, [] {
                              trace << "end" << std::endl;
                              push({program_driver::menu_item_key({7})});
                          }});
        EXPECT_EXIT(start_program(trace, tick), ::testing::ExitedWithCode(0), "");
        return trace_text();
    }

    void walk(int width, int height)
    {
        size_name = std::to_string(width) + "x" + std::to_string(height);
        const std::string config = dir.file("screen.json");
        std::ofstream(config) << R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": )" << width
                              << R"(, "height": )" << height << R"(, "logicalDpi": 96}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
        script.push_back({on_start, [] { look_at(1); }});
        for (const target& t : targets()) {
            script.push_back({on_start, t.open});
            const int index = t.index;
            if (index == m(16)) {
                for (const passage& p : from_m16()) {
                    const int at = p.index;
                    script.push_back({[at] { return mask_waits(at); }, p.act});
                    if (at != m(16))
                        script.push_back(gone(at));
                }
                continue;
            }
            script.push_back({[index] { return mask_waits(index); },
                              [index] {
                                  // M10 with the period's federal state chosen.
                                  if (index == m(10))
                                      qz4::app_dispatch(546);
                                  leave(index);
                              }});
            script.push_back(gone(index));
        }
        {
            // The claim tiles M32 over the billing list M22 (a billing of
            // 2025 chosen), with the aid claim M29 and the PKV claim M30.
            const std::vector<user_step> chosen = billing_entry::billing_chosen(write_billing, billing_entry::open_claim);
            script.insert(script.end(), chosen.begin(), chosen.end());
            script.push_back({[] { return billing_entry::claim_page_waits(m(29)); },
                              [] {
                                  look_at(m(32));
                                  look_at(m(29));
                                  click_tile(qz4::pkv_claim_tile);
                              }});
            script.push_back({[] { return billing_entry::claim_page_waits(m(30)); },
                              [] {
                                  look_at(m(30));
                                  push({key_escape});
                              }});
            script.push_back({[] { return mask_waits(m(22)) && tile_live_controls() == 0; },
                              [] { push({key_escape}); }});
        }
        script.push_back({on_start, [] {
                              trace << "end" << std::endl;
                              push({program_driver::menu_item_key({7})});
                          }});
        EXPECT_EXIT(start_program(trace, tick), ::testing::ExitedWithCode(0), "");
        const std::string t = trace_text();
        for (const target& tg : targets())
            EXPECT_NE(t.find("seen M" + std::to_string(qz4::app_mask_number(tg.index)) + "\n"), std::string::npos)
                << tg.index << "\n" << t;
        for (int number : {42, 43})
            EXPECT_NE(t.find("seen M" + std::to_string(number) + "\n"), std::string::npos) << t;
        EXPECT_EQ(t.find("fault "), std::string::npos) << t;
        EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    }
};

// The highlighted field of the current level (its place), or {0, 0}.
std::pair<double, double> highlighted_field()
{
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->state.out_field_box && (i->state.out_highlight || i->state.out_mark))
            return {i->row, i->column};
    return {0, 0};
}

// Whether the field at the place is drawn with the current field's
// highlight or mark.
bool drawn_highlighted(std::pair<double, double> at)
{
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->state.out_field_box && i->row == at.first && i->column == at.second &&
            (i->state.out_highlight || i->state.out_mark))
            return true;
    return false;
}

std::pair<double, double> left_field, next_field;

int focused_drawn_control()
{
    const std::vector<int> f = focused_drawn_control_fields();
    return f.empty() ? 0 : f.front();
}
std::size_t focused_drawn_controls() { return focused_drawn_control_fields().size(); }
int first_control = 0;

// A field left with Tab is drawn as an ordinary field again: the highlight
// and mark of the current field go with the cursor (M71's first field); a
// drawn control taking the focus takes the text cursor away, and one left
// its focus mark.
TEST_F(MaskLooks, AFieldLeftLosesItsHighlightAndADrawnControlTakesTheCursorAway)
{
    script.push_back({on_start, [] { menu({4, 3}); }});
    script.push_back({[] { return mask_waits(m(71)); },
                      [] {
                          left_field = highlighted_field();
                          trace << "left " << left_field.first << "," << left_field.second << std::endl;
                          push({key_tab});
                      }});
    script.push_back({[] { return mask_waits(m(71)) && highlighted_field() != left_field; },
                      [] {
                          next_field = highlighted_field();
                          trace << "now " << next_field.first << "," << next_field.second << " left still "
                                << (drawn_highlighted(left_field) ? "highlighted" : "plain") << std::endl;
                      }});
    // On with Tab to a drawn control (the check box "Druck-Vorschau"): it
    // has the focus mark, and the text cursor of the field left is gone.
    script.push_back({[] { return mask_waits(m(71)); },
                      [] {
                          if (focused_drawn_control() == 0) {
                              push({key_tab});
                              --next_step;
                              return;
                          }
                          trace << "control " << focused_drawn_control() << " cursor "
                                << (plat::caret_current().shown ? "shown" : "hidden") << std::endl;
                          first_control = focused_drawn_control();
                          push({key_tab});
                      }});
    // On to the button "Druck starten": the check box loses its focus mark.
    script.push_back({[] { return mask_waits(m(71)) && focused_drawn_control() != first_control; },
                      [] {
                          trace << "focus marks " << focused_drawn_controls() << std::endl;
                          push({key_escape});
                      }});
    script.push_back(gone(m(71)));
    script.push_back({on_start, [] {
                          trace << "end" << std::endl;
                          push({program_driver::menu_item_key({7})});
                      }});
    EXPECT_EXIT(start_program(trace, tick), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("left 0,0"), std::string::npos) << t;  // a field was highlighted first
    EXPECT_NE(t.find("left still plain"), std::string::npos) << t;
    EXPECT_NE(t.find(" cursor hidden"), std::string::npos) << t;
    EXPECT_NE(t.find("focus marks 1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// Where a text field of the current level prints.
std::pair<double, double> place_of(int field)
{
    const field_desc* d = levels[current_level].dialog ? &levels[current_level].dialog->tables.desc[field] : nullptr;
    return d ? std::pair<double, double>(fld_desc_num(*d, fd_row, 2), fld_desc_num(*d, fd_column, 3))
             : std::pair<double, double>(0, 0);
}

// A save refused field after field by a chain of messages, each sending the
// cursor on to the field it names (M9, a family member without name and
// first name, "Speichern" clicked from the street and then from the name):
// the fields the cursor left lose their highlight; only the field it went
// to last shows it.
TEST_F(MaskLooks, AChainOfRefusedSavesLeavesOneFieldHighlighted)
{
    using namespace qz4;
    script.push_back({on_start, [] { menu({1, 1}); }});
    script.push_back({[] { return mask_waits(m(9)); },
                      [] {
                          set_text(TYP_ANG_s, "E00");
                          tab_to(m9::street);
                      }});
    script.push_back({[] { return mask_waits(m(9)); }, [] { click_field(m9::save); }});
    script.push_back({[] { return mask_waits(m(9)) && current_field == m9::name; },
                      [] {
                          trace << "at name " << highlighted_fields() << std::endl;
                          type("Muster");
                      }});
    script.push_back({[] { return mask_waits(m(9)); }, [] { click_field(m9::save); }});
    script.push_back({[] { return mask_waits(m(9)) && current_field == m9::first_name; },
                      [] {
                          trace << "at first name " << highlighted_fields() << " "
                                << (drawn_highlighted(place_of(m9::first_name)) ? "there" : "elsewhere") << std::endl;
                          push({key_escape});
                      }});
    const std::string t = run_until_gone(m(9), true);
    EXPECT_NE(t.find("at name 1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("at first name 1 there\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// The message line belongs to the field the cursor is in: the hint of the
// field left, and the editor's refusal of a key in it ("Feldende", a full
// field), go when the cursor enters a field without a hint (M9: from the birth date on to the official title,
// a title typed past its end, on to the office).
constexpr int m9_title = qz4::m9::birth + 1, m9_office = qz4::m9::birth + 2;

TEST_F(MaskLooks, TheMessageLineKeepsNoTextOfTheFieldLeft)
{
    using namespace qz4;
    script.push_back({on_start, [] { menu({1, 1}); }});
    script.push_back({[] { return mask_waits(m(9)); }, [] { tab_to(m9::birth); }});
    script.push_back({[] { return mask_waits(m(9)) && qz4::current_field == m9::birth; },
                      [] {
                          trace << "birth '" << status_text << "'" << std::endl;
                          push({key_tab});
                      }});
    script.push_back({[] { return mask_waits(m(9)) && qz4::current_field == m9_title; },
                      [] {
                          trace << "title '" << status_text << "'" << std::endl;
                          type(std::string(41, 'x'));
                      }});
    script.push_back({[] { return mask_waits(m(9)); },
                      [] {
                          trace << "typed " << (status_text.empty() ? "nothing shown" : "refused") << std::endl;
                          push({key_tab});
                      }});
    script.push_back({[] { return mask_waits(m(9)) && qz4::current_field == m9_office; },
                      [] {
                          trace << "office '" << status_text << "'" << std::endl;
                          push({key_escape});
                      }});
    const std::string t = run_until_gone(m(9), true);
    EXPECT_NE(t.find("birth 'Geburtsdatum der eingetragenen Person'\n"), std::string::npos) << t;
    EXPECT_NE(t.find("typed refused\n"), std::string::npos) << t;
    for (const char* field : {"title", "office"})
        EXPECT_NE(t.find(std::string(field) + " ''\n"), std::string::npos) << field << "\n" << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// The key help, opened with Ctrl+A from a mask's first field (M9's name,
// M5, whose mask is drawn in a larger font, and M9 again after Liberation
// Mono was chosen as the program's font in the configuration dialog) on a
// screen of 800 x 600: both pages whole and clean, every text in its cells
// and drawn as the characters it names (the cursor keys' arrows), none over
// another, past the window or cut short, pictured into
// build/test-output/looks_key_help_<mask>_<page>.png.
bool key_help_shows(const char* title)
{
    return current_level >= 1 && plat::window_title(levels[current_level].window) == title && idle();
}

// The bytes of the texts drawn at the cell of the current level, each with
// whether line graphics were on for it (the grid draws the codes 24 to 27
// as frame pieces then); "-" when nothing is drawn there.
std::string drawn_codes(double row, double column)
{
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->row == row && i->column == column) {
            std::string s = i->state.line_graphics == 1 ? "lines" : "chars";
            for (char c : i->text)
                s += " " + std::to_string(static_cast<unsigned char>(c));
            return s;
        }
    return "-";
}

// The text drawn at the cell of the current level; "-" when none.
std::string drawn_text(double row, double column)
{
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->row == row && i->column == column)
            return i->text;
    return "-";
}

// The texts at the right end of the pages: the end key's line and the
// closing line of the first page, the closing line of the second.
void trace_page_ends(const std::string& page)
{
    using namespace wolm::literals;
    struct end_text {
        double row, column;
        std::string text;
    };
    const std::vector<end_text> ends =
        page == "keys" ? std::vector<end_text>{{3, 42, std::string("ESC      ") + "      Rücksprung/Progr.Ende"_cp850},
                                               {22, 2, "Gesperrte Funktionen sind invers dargestellt. Bitte beliebige "
                                                       "Taste drücken."_cp850}}
                       : std::vector<end_text>{{13, 2, " Bitte beliebige Taste drücken "_cp850}};
    for (const end_text& e : ends)
        trace << "end of " << page << " " << e.row << " " << (drawn_text(e.row, e.column) == e.text ? "whole" : "cut: '" + layout_check::printable(drawn_text(e.row, e.column)) + "'")
              << std::endl;
}

void look_at_key_help(const std::string& page)
{
    trace_page_ends(page);
    picture("looks_key_help_" + size_name + "_" + page + ".png");
    // A lone arrow is wider than its one cell and reaches into the blanks
    // before its text at column 47: that is no fault.
    for (const std::string& fault : layout_check::check_all())
        if (page != "keys" || fault.find(",41: text [") == std::string::npos)
            trace << "fault " << page << " " << fault << std::endl;
    if (page == "keys") {
        // The cursor keys' arrows, and the Shift arrow of "SF7" (Drucken
        // Bildschirm, the first row of the left column after the colours).
        for (int row = 8; row <= 13; ++row)
            trace << "arrow " << row << " " << drawn_codes(row, 41) << std::endl;
        for (int row = 19; row <= 22; ++row)
            if (drawn_codes(row, 2).find(" 24 70 55 ") != std::string::npos)
                trace << "shift F7 " << drawn_codes(row, 2).substr(0, 5) << std::endl;
    }
    trace << "seen " << page << std::endl;
    push({' '});
}

// The configuration dialog (Alt+F12) as the user meets it on the start
// screen: the face chosen for "Proportionalschrift" with F8 in the font
// dialog, then "Speichern".
bool config_page_waits()
{
    return cfg_open == 1 && cfg_state.vars.current_mask == 2 && awaiting_input == 1 && idle();
}

std::string chosen_face;

void choose_program_font(const char* face)
{
    chosen_face = face;
    script.push_back({on_start, [] { plat::test::key(plat::vk::f12, plat::mod_alt, "", levels[0].window); }});
    script.push_back({config_page_waits, [] {
                          plat::test::dialog_answer font;
                          font.kind = plat::test::dialog_kind::font;
                          font.choose = true;
                          font.face = chosen_face;
                          plat::test::queue_dialog_answer(font);
                          push({key_tab, key_f1 + 7});  // on to "Proportionalschrift", F8
                      }});
    script.push_back({[] {
                          const str_obj& f = cfg_value.prop_font;
                          return config_page_waits() && f.data != nullptr &&
                                 std::string(f.data, static_cast<size_t>(f.len)).starts_with(chosen_face);
                      },
                      [] {
                          // "Speichern": the first button of the dialog's frame window.
                          for (int level = 1; level < win_level_slots; ++level)
                              for (control_node* n = levels[level].control_list; n; n = n->next)
                                  if (n->kind == 'B' && n->field == 1 &&
                                      plat::window_title(levels[level].window) == "Programm-Konfiguration") {
                                      trace << "font chosen" << std::endl;
                                      test_support::click_control(*n);
                                      return;
                                  }
                      }});
    script.push_back({[] { return cfg_open == 0 && on_start(); }, [] {}});
}

TEST_F(MaskLooks, TheKeyHelpShowsWholeAndClean)
{
    const std::string config = dir.file("screen.json");
    std::ofstream(config) << R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    struct opener {
        int mask;
        std::vector<int> menu_path;
        const char* font;  // chosen as the program's font before, or none
    };
    static const std::vector<opener> masks = {{9, {1, 1}, nullptr}, {5, {4, 1}, nullptr}, {9, {1, 1}, "Liberation Mono"}};
    for (const opener& o : masks) {
        if (o.font != nullptr)
            choose_program_font(o.font);
        const int index = m(o.mask);
        script.push_back({on_start, [&o] {
                              size_name = "M" + std::to_string(o.mask) + (o.font ? "_font" : "");
                              menu(o.menu_path);
                          }});
        script.push_back({[index] { return mask_waits(index); }, [] { push({1}); }});  // Ctrl+A
        script.push_back({[] { return key_help_shows("Auskunft"); }, [] { look_at_key_help("keys"); }});
        script.push_back({[] { return key_help_shows("Funktionstasten-Belegung"); },
                          [] { look_at_key_help("function_keys"); }});
        script.push_back({[index] { return mask_waits(index); }, [] { push({key_escape}); }});
        script.push_back(gone(index));
    }
    script.pop_back();
    const std::string t = run_until_gone(m(9));
    EXPECT_EQ(t.find("fault "), std::string::npos) << t;
    EXPECT_EQ(test_support::count_of(t, "font chosen\n"), 1) << t;
    // Drawn as the arrows they are, not as frame pieces (up, down, left,
    // right, Tab back, Tab).
    for (const char* arrow : {"arrow 8 chars 24\n", "arrow 9 chars 25\n", "arrow 10 chars 27\n", "arrow 11 chars 26\n",
                              "arrow 12 chars 124 27\n", "arrow 13 chars 26 124\n", "shift F7 chars\n"})
        EXPECT_EQ(test_support::count_of(t, arrow), 3) << arrow << t;
    for (const char* page : {"keys", "function_keys"})
        EXPECT_EQ(test_support::count_of(t, std::string("seen ") + page + "\n"), 3) << page << "\n" << t;
    // The texts that reach furthest right are shown whole.
    for (const char* end : {"end of keys 3 whole\n", "end of keys 22 whole\n", "end of function_keys 13 whole\n"})
        EXPECT_EQ(test_support::count_of(t, end), 3) << end << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// The amounts of a stored receipt in M15 (eligible 40,84, refunded 28,59
// at 70 per cent) with Liberation Mono as the program's font, whose glyphs
// fill their cells: on the refund rows every field's text ends at least one
// cell before the next field begins ("28,5970,00" showed the refund and the
// rate run into each other), pictured into
// build/test-output/looks_fixed_font_M15.png.
std::string fields_too_close(double row)
{
    std::vector<std::pair<double, double>> texts;  // first and end column
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->state.out_field_box && i->row == row)
            texts.push_back({i->column, i->column + static_cast<double>(i->text.size())});
    std::sort(texts.begin(), texts.end());
    std::string close;
    for (std::size_t k = 1; k < texts.size(); ++k)
        if (texts[k - 1].second >= texts[k].first)
            close += " " + std::to_string(static_cast<int>(texts[k - 1].first)) + "-" +
                     std::to_string(static_cast<int>(texts[k].first));
    return close.empty() ? "apart" : "close:" + close;
}

TEST_F(MaskLooks, TheRefundAmountsStandApartInAFixedPitchFont)
{
    const std::string config = dir.file("screen.json");
    std::ofstream(config) << R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    std::ofstream(dir.file("qz4.ini"), std::ios::app) << "[wolm]\r\nfont=Liberation Mono\r\n";
    for (const target& t : targets())
        if (t.index == m(15))
            script.push_back({on_start, t.open});
    script.push_back({[] { return mask_waits(m(15)); },
                      [] {
                          using namespace qz4;
                          for (const auto& [field, value] : std::vector<std::pair<int, double>>{
                                   {abr::re_netto, 40.84}, {abr::bhfae_betr, 40.84}, {abr::bh_erst, 28.59},
                                   {abr::bh_satz, 70}, {abr::su_diff, 12.25}, {abr::pvf_betr, 40.84},
                                   {abr::pv_erst, 12.25}, {abr::pv_satz, 30}})
                              set_field_number(dd_abr, field, value);
                          __msk_redisplay(-1);
                          picture("looks_fixed_font_M15.png");
                          trace << "font " << plat::font_request_of(win_class_font(0)).face << std::endl;
                          for (double row : {21, 22})
                              trace << "row " << row << " " << fields_too_close(row) << std::endl;
                          push({key_escape});
                      }});
    const std::string t = run_until_gone(m(15));
    EXPECT_NE(t.find("font Liberation Mono\n"), std::string::npos) << t;
    EXPECT_NE(t.find("row 21 apart\n"), std::string::npos) << t;
    EXPECT_NE(t.find("row 22 apart\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// The captions of the push buttons of M61, M78 and M77 (the longest
// "Start Sicherung aller Indexdateien", "Erledigungsgrad",
// "Dokumentauswahl") on a screen of 1280 x 1024, in the program's font and
// in Liberation Mono: each button's caption drawn whole, every line in one
// piece at its own width in the caption's font (it was narrowed, set lower
// and cut at its end: "...Indexdateie", "DOK-Quell"), and the mask's layout
// clean (no button over another field or label), pictured into
// build/test-output/looks_captions_<font>_M<n>.png.
std::vector<std::pair<int, std::string>> caption_pieces;  // line drawn, its piece
std::vector<plat::rect> button_pieces;
void note_button_piece(const plat::rect& r, bool fill)
{
    if (!fill)
        button_pieces.push_back(r);
}

// "whole", or how the caption was drawn short: the lines not drawn at
// their own width.
std::string caption_drawn(gr_object& o)
{
    gr_shape& s = *o.shape;
    plat::pixel_image scratch;
    scratch.resize(o.painted[2] + 1, o.painted[3] + 1);
    button_pieces.clear();
    text_piece_seen = &note_button_piece;
    plat::Dc dc = plat::Dc::for_image(scratch);
    __gobj_paint_shape(current_level, s, dc, 0, 0, o.painted[2], o.painted[3], cell_width, cell_height,
                       plat::no_window);
    text_piece_seen = nullptr;
    if (static_cast<int>(button_pieces.size()) != s.line_count)
        return "in " + std::to_string(button_pieces.size()) + " pieces";
    std::string short_lines;
    for (int k = 0; k < s.line_count; ++k) {
        const std::string line = s.shown.substr(s.lines[k].start, s.lines[k].length);
        const int own = plat::font_text_width(s.font, line);
        if (button_pieces[static_cast<size_t>(k)].width() < own)
            short_lines += " '" + layout_check::printable(line) + "' " +
                           std::to_string(button_pieces[static_cast<size_t>(k)].width()) + " of " +
                           std::to_string(own) + " px";
    }
    return short_lines.empty() ? "whole" : "short:" + short_lines;
}

std::string caption_font;

void look_at_captions(int index)
{
    const std::string name = "M" + std::to_string(qz4::app_mask_number(index));
    picture("looks_captions_" + caption_font + "_" + name + ".png");
    for (const control_node* n = levels[current_level].control_list; n; n = n->next) {
        const int at = is_push_button(n->kind) && n->window == plat::no_window && n->id != 0 ? __gobj_find(n->id) : -1;
        if (at >= 0 && gobj_table[at] && gobj_table[at]->shape)
            trace << "caption " << name << " field " << n->field << " "
                  << caption_drawn(*gobj_table[at]) << std::endl;
    }
    // What the buttons are near (the fixed font's own faults elsewhere are
    // not theirs).
    for (const std::string& fault : layout_check::check_all())
        if (fault.find("control B ") != std::string::npos || fault.find("control P ") != std::string::npos)
            trace << "fault " << name << " " << fault << std::endl;
    trace << "seen " << name << std::endl;
    push({key_escape});
}

TEST_F(MaskLooks, ButtonCaptionsShowWhole)
{
    const std::string config = dir.file("screen.json");
    std::ofstream(config) << R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    const std::vector<int> masks = {m(61), m(78), m(77)};
    for (const char* font : {"", "Liberation Mono"}) {
        script.push_back({on_start, [font] { caption_font = *font ? "fixed" : "own"; }});
        if (*font)
            choose_program_font(font);
        for (const int index : masks) {
            for (const target& tg : targets())
                if (tg.index == index)
                    script.push_back({on_start, tg.open});
            script.push_back({[index] { return mask_waits(index); }, [index] { look_at_captions(index); }});
            script.push_back(gone(index));
        }
    }
    script.pop_back();
    const std::string t = run_until_gone(m(77));
    EXPECT_EQ(t.find("fault "), std::string::npos) << t;
    EXPECT_EQ(test_support::count_of(t, "font chosen\n"), 1) << t;
    for (const char* mask : {"M61", "M78", "M77"})
        EXPECT_EQ(test_support::count_of(t, std::string("seen ") + mask + "\n"), 2) << mask << "\n" << t;
    EXPECT_EQ(t.find("' short:"), std::string::npos) << t;
    EXPECT_EQ(t.find(" pieces\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

TEST_F(MaskLooks, OnALargeScreen) { walk(1280, 1024); }

TEST_F(MaskLooks, OnASmallScreen) { walk(800, 600); }

// A list wider than the screen (the persons with their thirteen columns, a
// person's receipts) opens no wider than the screen and is scrolled sideways
// to its last column, one that fits shows it at once; each is opened as a
// user opens it on a screen of 800 x 600: from the menu, through the
// buttons of its masks (a button's own list taken at its first row, a
// button that opens the next mask), the list window pictured into
// build/test-output/looks_list_<name>.png.
struct list_click {
    int mask_number;
    int button;
    bool takes_first_row;  // the button opens a list, its first row taken
};
struct wide_list {
    const char* name;
    std::vector<int> menu_path;
    std::vector<list_click> clicks;  // the last opens the list looked at
    const char* last_title;
    const char* bar;  // "shown" for a list wider than its window, else "none"
};

const wide_list* shown_list = nullptr;

// The column where the list's last title begins on its header (cut to its
// column's width, it shows its start); 0 when not drawn.
double last_title_column(const browse_state& s, const std::string& title)
{
    double at = 0;
    for (const paint_item* i = gr_paint_first(s.header_level); i; i = i->next)
        if (i->kind == paint_text && i->text.find_first_not_of(' ') != std::string::npos &&
            title.starts_with(i->text.substr(i->text.find_first_not_of(' '))))
            at = i->column + static_cast<double>(i->text.find_first_not_of(' '));
    return at;
}

void look_at_list()
{
    const browse_state& s = *lst_db_active;
    const plat::Window w = levels[s.own_level].window;
    const plat::rect r = plat::window_rect(w);
    const int shown = levels[s.rows_level].cols;
    picture(std::string("looks_list_") + shown_list->name + ".png");
    trace << shown_list->name << " window " << (r.right <= plat::screen().width ? "on the screen" : "past the screen") << " bar "
          << (s.total_width > shown ? (plat::scrollbar_shown(w, plat::sb_horizontal) ? "shown" : "missing") : "none")
          << std::endl;
    // The bar's thumb drawn to its end.
    if (plat::test::scroll_action(w, plat::sb_horizontal, plat::msg::sb_thumb_position, s.total_width - shown))
        plat::test::pump_until_idle();
    const double at = last_title_column(*lst_db_active, shown_list->last_title);
    trace << "last title " << (at >= 1 && at < shown + 1 ? "shown" : "not shown")
          << std::endl;
    push({key_escape});
}

TEST_F(MaskLooks, AListWiderThanTheScreenScrollsToItsLastColumn)
{
    const std::string config = dir.file("screen.json");
    std::ofstream(config) << R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    static const std::vector<wide_list> lists = {
        {"M9_persons", {1, 1}, {{9, qz4::m9::person_button, false}}, "Fam-Stand", "shown"},
        {"M9_insurers", {1, 1}, {{9, qz4::m9::person_button, true}, {9, qz4::m9::insurer, false}}, "Ort", "shown"},
        {"M21_persons", {3, 1}, {{21, qz4::m21::pick, false}}, "Vname", "none"},
        {"M15_receipts",
         {2},
         {{37, qz4::m37::main_button, true},
          {37, qz4::m37::member_button, true},
          {37, qz4::m37::type_button, true},
          {37, qz4::m37::receipt_button, false},
          {15, qz4::m15::receipt_button, false}},
         "PKV-U-Nr",
         "shown"},
    };
    script.push_back({on_start, [] {
                          write_billing();
                          write_shares();
                      }});
    for (const wide_list& l : lists) {
        script.push_back({on_start, [&l] {
                              shown_list = &l;
                              menu(l.menu_path);
                          }});
        for (const list_click& c : l.clicks) {
            const int index = m(c.mask_number);
            script.push_back({[index] { return mask_waits(index); }, [c] { click_field(c.button); }});
            if (c.takes_first_row)
                script.push_back({[] { return lst_db_active != nullptr && lst_db_active->filled > 0 && idle(); },
                                  [] { push({key_return}); }});
        }
        script.push_back({[] { return lst_db_active != nullptr && lst_db_active->filled > 0 && idle(); },
                          [] { look_at_list(); }});
        for (auto c = l.clicks.rbegin(); c != l.clicks.rend(); ++c)
            if (c == l.clicks.rbegin() || c->mask_number != std::prev(c)->mask_number)
                script.push_back(gone(m(c->mask_number)));
    }
    script.pop_back();
    const std::string t = run_until_gone(m(37));
    for (const wide_list& l : lists)
        EXPECT_NE(t.find(std::string(l.name) + " window on the screen bar " + l.bar + "\nlast title shown\n"),
                  std::string::npos)
            << l.name << "\n" << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

} // namespace
