// The refund mask through the program's real entry, offscreen, in a fresh
// working folder, with a driver window's timer playing the user.
//
// "Belege": the navigator M37 picks the household, the entitled person and
// the service type; "Beleg" opens M15, where a receipt of 123,45 is typed
// and its two positions entered in the grid (49,33 and 25,50, aid 50 %,
// PKV 30 %). The test then puts the receipt into billing 2025/4 through the
// program's statements and, from M15, opens M17 on it as the claim lists
// do (nested, the side in TYP$):
//   1. side "BH": eligible amount 100,45 typed; the aid reductions button
//      opens M18, a reason is chosen and the proposed own share saved;
//      "Speichern";
//   2. side "PV": PKV refund 20,00 typed, the tariff T120 chosen from the
//      counterparts of the receipt's kind; "Speichern";
//   3. side "BH" again (the stored amounts shown): "Einzelpositionen
//      bearbeiten", position 1 booked by hand on M34 with 30,00;
//      "Speichern".
// Receipt, positions, the balancing position and the reduction are compared
// with the values worked out by hand beforehand (the billing's sums are
// compared in the recount's own tests). Screenshots
// of M17, M18 and M34 are saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m15_support.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/position_refund_masks.h"
#include "app/receipts/refund_distribution.h"
#include "mask/lst_array_state.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/admin/list_click.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/money_invariants.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/tools.h"
#include "win/gr_paint_list.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using receipt_run::on_start_screen;

// The claim lists' routine that opens a receipt in M17, played by the test
// and bound to Shift+F8 on M15: the program opens M17 only from the claim
// lists (M15's positions answer runs M17's opening 146 for the grid's
// variables but opens the grid, not M17).
constexpr int claim_open_routine = 917, open_key_slot = 20, open_key = key_shift_f1 + 7;
int open_refund_mask();

// The household with the provider's price list and the PKV tariffs with
// their counterparts (the reasons of the aid reductions come from the
// set-up).
void write_fixture()
{
    using namespace qz4;
    write_household_with_price_list();
    store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T100"}, {pvtarif::bez_s, "Zahn"}});
    store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T120"}, {pvtarif::bez_s, "Ambulant"}});
    store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T100"}, {pvkvped::kv_pd_s, "ZE"}});
    store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T120"}, {pvkvped::kv_pd_s, "AB"}});
    qz4::app_write_setting(qz4::setting::single_positions, "X");
    qz4::app_register_routine(claim_open_routine, &open_refund_mask);
}

// The claim lists' opening of a receipt (routine 917) as the test plays
// it: the receipt put into billing 2025/4 (as the billing run does) and the
// billing record written the first time, then M17 opened nested on it for
// the next side, as the claim lists open it. Bound to Shift+F8 on M15.
const char* const sides[] = {"BH", "PV", "BH"};
int next_side = 0;
int open_refund_mask()
{
    using namespace qz4;
    const std::string side = sides[next_side++];
    if (next_side == 1) {
        md_read(dd_abr);
        set_field_number(dd_abr, abr::abr_kj, 2025);
        set_field_number(dd_abr, abr::nr, 4);
        md_rewrite(dd_abr);
        receipt_run::store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 4}, {abrrec::bhnr, 1}});
    }
    ABRREC_KJ = 2025;
    ABRREC_ID = 4;
    // The claim lists hold the billing's person in the billing record.
    md_test::fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 4}, {abrrec::bhnr, 1}});
    caller_mask_number = 15;
    trace << "open M17 " << side << " on " << md_number_text(field_number(dd_abr, abr::bel_kj)) << "/"
          << md_number_text(field_number(dd_abr, abr::bel_nr)) << std::endl;
    // The claim lists put their own keys back after M17, as M15 does
    // after its positions.
    const std::vector<m15_key_binding> keys = m15_keys_kept();
    m17_open(side, side == "BH" ? "Beihilfe-Erstattung" : "PKV-Erstattung");
    m15_put_keys_back(keys);
    trace << "M17 closed" << std::endl;
    trace << "money after M17 " << side << ": [" << money_invariants::stored_faults() << "]" << std::endl;
    return 1;
}

user_step opened_from_m15()
{
    return at(qz4::m15_index, [] {
        qz4::app_bind_key(open_key_slot, claim_open_routine, "@f8.ico,Erstattung");
        push({open_key});
    });
}

std::string amounts()
{
    using namespace qz4;
    std::string all;
    for (int f : {abr::re_netto, abr::bhfae_betr, abr::bh_erst, abr::bh_eig, abr::bh_dif, abr::pvf_betr,
                  abr::pv_erst, abr::pv_eig, abr::pv_dif, abr::su_diff})
        all += md_number_text(field_number(dd_abr, f)) + "|";
    return all + field_trimmed(dd_abr, abr::pv_tarif_s);
}

// The text last drawn in the field box at row and column of the current
// level ("-" when no field is drawn there).
std::string drawn_at(int row, int column)
{
    std::string text = "-";
    for (const wolm::paint_item* i = wolm::gr_paint_first(wolm::current_level); i; i = i->next)
        if (i->kind == wolm::paint_text && i->state.out_field_box && i->row == row && i->column == column)
            text = i->text;
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : qz4::trimmed(text.substr(first));
}

// What is stored at the end, read through the program's statements.
std::string stored_state()
{
    using namespace qz4;
    // The receipt entry's after-read routine stays out of these reads.
    const int after_read = app_event_routine(2);
    app_clear_event(2);
    std::string all;
    for (const std::string& r : md_test::records(dd_abr, {abr::bel_nr, abr::abr_kj, abr::nr}))
        all += "receipt " + r + "\n";
    md_test::fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}});
    if (md_read(dd_abr))
        all += "amounts " + amounts() + "\n";
    for (const std::string& r :
         md_test::records(dd_abrp, {abrp::pos, abrp::lei_uart_s, abrp::brutto, abrp::bh_erst, abrp::bh_dif,
                                    abrp::bh_stat_s, abrp::pv_erst, abrp::pv_dif, abrp::pv_stat_s, abrp::su_dif}))
        all += "position " + r + "\n";
    for (const std::string& r : md_test::records(dd_kueg, {kueg::kj, kueg::bnr, kueg::typ_s, kueg::pos, kueg::lfd,
                                                           kueg::utyp_s, kueg::su}))
        all += "reduction " + r + "\n";
    app_bind_event(2, after_read);
    return all;
}

// The receipt of 123,45 typed on M15 with its two positions and saved,
// then chosen again on M15 as a stored receipt.
std::vector<user_step> stored_receipt_on_m15()
{
    std::vector<user_step> s = to_receipt_entry(write_fixture);
    const std::vector<user_step> receipt = typed_new_receipt("123,45");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.insert(s.end(), {
                          answer("Neuen Beleg-Datensatz anlegen", {'e'}),
                          // Row 1: code 1, quantity 2, factor 2,3 (49,33); row 2: code 5, the
                          // gross typed over (25,50).
                          in_list(push_first_position),
                          in_list(push_second_position),
                          in_list([] { push({key_escape}); }),
                          answer("A C H T U N G", {'j'}),
                          at(qz4::m15_index, [] { click(qz4::m15::receipt_button); }),
                          in_list([] { push({key_return}); }),
                      });
    return s;
}

class RefundRun : public MaskRun {};

TEST_F(RefundRun, AidAndPkvRefundsWithAReductionAndAPositionBookedByHand)
{
    using namespace qz4;
    const int m15 = m15_index, m37 = m37_index, m17 = m17_index;
    std::vector<user_step> s = stored_receipt_on_m15();
    s.insert(s.end(), {
        // 1. The aid side.
        opened_from_m15(),
        at(m17, [] {
            trace << "M17 BH field " << current_field << std::endl;
            type("100,45\r");
        }),
        at(m17, [] {
            trace << "after eligible " << amounts() << " field " << current_field << std::endl;
            picture("m17_aid.png");
            click(m17::aid_reductions);
        }),
        at(m18_index, [] {
            trace << "M18 amount " << md_number_text(field_number(dd_kueg, kueg::su)) << std::endl;
            trace << "M18 year '" << drawn_at(2, 17) << "'" << std::endl;
            click(m18::reason_button);
        }),
        in_list([] { push({key_return}); }),
        at(m18_index, [] {
            picture("m18_reduction.png");
            click(m18::save);
        }),
        at(m17, [] {
            trace << "after reduction " << amounts() << std::endl;
            trace << "money after M18: [" << money_invariants::stored_faults() << "]" << std::endl;
            click(m17::save);
        }),
        // 2. The PKV side.
        opened_from_m15(),
        at(m17, [] {
            trace << "M17 PV field " << current_field << std::endl;
            type("20,00\r");
        }),
        at(m17, [] {
            trace << "after refund " << amounts() << std::endl;
            click(m17::tariff);
        }),
        in_list([] { push({key_return}); }),  // T120, the only counterpart of "AB"
        in_list([] { push({key_escape}); }),  // the positions' tariffs left as they are
        at(m17, [] {
            trace << "tariff " << field_trimmed(dd_pvtarif, pvtarif::tarif_s) << std::endl;
            click(m17::save);
        }),
        // 3. The aid side again: the stored amounts are shown; position 1
        // booked by hand.
        opened_from_m15(),
        at(m17, [] {
            trace << "shown again " << amounts() << std::endl;
            picture("m17_again.png");
            click(m17::positions);
        }),
        in_list([] {
            picture("m17_positions.png");
            push({key_return});
        }),
        at(m34_index, [] {
            trace << "M34 max " << md_number_text(M34_BH_ERST_ALT) << "/" << md_number_text(M34_PV_ERST_ALT)
                  << " field " << current_field << std::endl;
            trace << "M34 title '" << plat::window_title(levels[current_level].window) << "'" << std::endl;
            type("30,00");
            push({key_tab});
        }),
        at(m34_index, [] {
            picture("m34_booking.png");
            click(m34::book);
        }),
        at(m17, [] {
            trace << "money after M34: [" << money_invariants::stored_faults() << "]" << std::endl;
            click(m17::save);
        }),
        at(m15, [] {
            trace << "back on M15" << std::endl;
            trace << "M15 last receipt '" << drawn_at(8, 17) << "'" << std::endl;
            const std::string state = stored_state();
            trace << "stored\n" << state << std::flush;
            push({key_escape});
        }),
        at(m37, [] { push({key_escape}); }),
        ending(on_start_screen),
    });
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    // Worked out by hand (invoice 123,45; aid 50 %, PKV 30 %):
    // eligible 100,45: refund 50,225 -> 50,23; own share 50 % of 23,00 =
    // 11,50, and the difference is the own share.
    EXPECT_NE(t.find("after eligible 123.45|100.45|50.23|11.5|11.5|"), std::string::npos) << t;
    EXPECT_NE(t.find("M18 amount 11.5\n"), std::string::npos) << t;
    // The reduction of 11,50 is the own share: eligible 123,45 - 11,50 x
    // 100 / 50 = 100,45 again, the difference the own share.
    EXPECT_NE(t.find("after reduction 123.45|100.45|50.23|11.5|11.5|"), std::string::npos) << t;
    // PKV refund 20,00: eligible 20 / 30 % = 66,666 -> 66,67; own share 30 %
    // of 56,78 = 17,034 -> 17,03, the difference as well.
    EXPECT_NE(t.find("after refund 123.45|100.45|50.23|11.5|11.5|66.67|20|17.03|17.03|"), std::string::npos) << t;
    EXPECT_NE(t.find("tariff T120\n"), std::string::npos) << t;
    // The save keeps the own shares as differences; the rest of the
    // invoice 123,45 - 50,23 - 20,00 = 53,22.
    EXPECT_NE(t.find("shown again 123.45|100.45|50.23|11.5|11.5|66.67|20|17.03|17.03|53.22|T120\n"),
              std::string::npos)
        << t;
    // M34: 50 % of 49,33 = 24,665 -> 24,67; 30 % = 14,799 -> 14,80.
    EXPECT_NE(t.find("M34 max 24.67/14.8 field"), std::string::npos) << t;
    // The shown program numbers are drawn in their fields: the year of the
    // reductions, the last receipt number.
    EXPECT_NE(t.find("M18 year '2025'\n"), std::string::npos) << t;
    EXPECT_NE(t.find("M15 last receipt '1'\n"), std::string::npos) << t;
    // Its title names the position's kind and price text without the
    // blanks they are stored with.
    EXPECT_NE(t.find("M34 title 'Korrekturbuchung f\x81r Beleg: <1>, Pos <1>, Leistungsart <1-Beratung>'\n"), std::string::npos) << t;
    // The positions: expected aid 24,67 and 12,75, PKV 14,80 and 7,65.
    // Aid: position 1 booked by hand with 30,00 (difference 24,67 - 30,00),
    // the 20,23 left of 50,23 to position 2 and the 16,83 left of the own
    // share 11,50, so that the positions add up to the receipt. PKV: 20,00
    // over 14,80 : 7,65 = 13,184.. : 6,815.. -> 13,18 and 6,82 (the missing
    // cent to the larger remainder); refund and own share 37,03 together
    // -> 24,41 and 12,62, differences 11,23 and 5,80 (17,03 in all). The
    // balancing position 3 takes -53,22.
    EXPECT_NE(t.find("stored\n"
                     "receipt 1|2025|4\n"
                     "amounts 123.45|100.45|50.23|11.5|11.5|66.67|20|17.03|17.03|53.22|T120\n"
                     "position 1|1|49.33|30|-5.33|M|13.18|11.23|A|5.9\n"
                     "position 2|5|25.5|20.23|16.83|A|6.82|5.8|A|22.63\n"
                     "position 3|Diff-Ausgl|-53.22|0|0||0|0||0\n"
                     "reduction 2025|1|BH|1|1|00001|11.5\n"),
              std::string::npos)
        << t;
    // After each booking every stored sum agrees with its parts.
    for (const char* after : {"M18", "M17 BH", "M17 PV", "M34"})
        EXPECT_NE(t.find("money after " + std::string(after) + ": []\n"), std::string::npos) << after << "\n" << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"m17_aid.png", "m18_reduction.png", "m17_positions.png", "m34_booking.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

// M17's list of the receipt's positions leads to both position masks, by
// mouse and by keys: the right button on a row and F7 show that row's
// position on M36 (the list goes on afterwards), a double click on the
// bar's row and Return book on M34. The first click of a double click
// chooses the row, so a double click alone could never reach M36.
TEST_F(RefundRun, ThePositionListOpensM36ByRightClickOrF7AndM34ByDoubleClickOrReturn)
{
    using namespace qz4;
    const int m17 = m17_index;
    const auto position_shown = [](const char* mask) {
        return [mask] {
            trace << mask << " pos " << md_number_text(field_number(dd_abrp, abrp::pos)) << std::endl;
            push({key_escape});
        };
    };
    // M36 opens over the running list; the list waits again once M36 is
    // closed.
    const auto on_m36 = [](std::function<void()> act) -> user_step {
        return {[] { return current_mask == m36_index && awaiting_input == 1 && msg_box_open == 0 && idle(); },
                std::move(act)};
    };
    const auto in_positions = [](std::function<void()> act) -> user_step {
        return {[] { return current_mask == m17_index && list_waits(); }, std::move(act)};
    };
    std::vector<user_step> s = stored_receipt_on_m15();
    s.insert(s.end(), {
        opened_from_m15(),
        at(m17, [] { click(m17::positions); }),
        in_positions([] { list_click::click_row(2, plat::test::right); }),
        on_m36(position_shown("M36")),
        in_positions([] { push({key_f1 + 6}); }),
        on_m36(position_shown("M36")),
        in_positions([] { list_click::click_row(1, plat::test::left, plat::test::double_click); }),
        at(m34_index, position_shown("M34")),
        at(m17, [] { click(m17::positions); }),
        in_list([] { push({key_down, key_return}); }),
        at(m34_index, position_shown("M34")),
        // M17's Esc goes to its first field, the next one leaves.
        at(m17, [] { push({key_escape}); }),
        at(m17, [] { push({key_escape}); }),
        at(m15_index, [] { push({key_escape}); }),
        at(m37_index, [] { push({key_escape}); }),
        ending(on_start_screen),
    });
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    std::string shown;
    for (size_t at = t.find(" pos "); at != std::string::npos; at = t.find(" pos ", at + 1))
        shown += t.substr(at - 3, t.find('\n', at) - at + 3) + ";";
    EXPECT_EQ(shown, "M36 pos 2;M36 pos 1;M34 pos 1;M34 pos 2;") << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// An amount typed on M17 (or on M34 from its position list) and the mask
// left without its save, under a real X server with openbox: Esc (M17's
// first Esc goes to its first field, the second leaves) and "Ende" in the
// main menu ask "Sollen die Daten gespeichert werden ?" first. "Nein"
// stores nothing, "Ja" runs the mask's own save: M17 stores the eligible
// amount with the refund worked out from it, M34 books the position by
// hand. The receipt and its positions are read back from the data folder
// by dbfread.
enum class typed_way { escape, end_menu };

struct typed_refund_case {
    const char* name;
    bool on_m34;
    typed_way way;
    int answer;
    const char* stored;  // "receipt eligible|aid refund" and "position 1 aid refund|state"
};

// The receipt's and its first position's aid amounts, read by dbfread.
std::string stored_aid_amounts(const std::string& folder)
{
    return test_support::dbf_read(folder, "for r in table('abr.dbf'):\n"
                                          "    print('receipt %.2f|%.2f' % (r['BHFAE_BETR'], r['BH_ERST']))\n"
                                          "for r in table('abrp.dbf'):\n"
                                          "    if r['POS'] == 1:\n"
                                          "        print('position %.2f|%s' % (r['BH_ERST'], r['BH_STAT'].strip()))\n");
}

class TypedRefundRun : public window_manager_run::WindowManagerRun,
                       public ::testing::WithParamInterface<typed_refund_case> {};

TEST_P(TypedRefundRun, LeavingWithATypedAmountAsksFirst)
{
    using namespace qz4;
    const typed_refund_case c = GetParam();
    const int m17 = m17_index;
    std::vector<user_step> s = stored_receipt_on_m15();
    s.push_back(opened_from_m15());
    const auto leave = [way = c.way](int mask) {
        return at(mask, [way] {
            const mask_dialog* d = levels[current_level].dialog;
            trace << "leaving field " << current_field << " typed " << d->typed << " mask " << d->mask_index
                  << std::endl;
            if (way == typed_way::escape)
                push({key_escape});
            else
                push({program_driver::menu_item_key({7})});
        });
    };
    if (c.on_m34) {
        s.insert(s.end(), {
                              at(m17, [] { click(m17::positions); }),
                              in_list([] { push({key_return}); }),
                              at(m34_index, [] { type("30,00"); }),
                              leave(m34_index),
                          });
    } else {
        s.push_back(at(m17, [] { type("80,00"); }));
        if (c.way == typed_way::escape)
            s.push_back(at(m17, [] { push({key_escape}); }));  // to the first field
        s.push_back(leave(m17));
    }
    s.push_back(answer("A C H T U N G", {c.answer}));
    if (c.way == typed_way::escape) {
        // The question answered, the mask is left (by its save on "Ja").
        if (c.on_m34)
            s.push_back(at(m17, [] {
                trace << "back on M17" << std::endl;
                if (current_field != 1)
                    push({key_escape});
                push({key_escape});
            }));
        s.push_back(at(m15_index, [] { push({key_escape}); }));
        s.push_back(at(m37_index, [] { push({key_escape}); }));
        s.push_back(ending(on_start_screen));
    }
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("typed 1 mask " + std::to_string(c.on_m34 ? m34_index : m17) + "\nanswer:A C H T U N G\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("answer:A C H T U N G", t.find("leaving")), t.rfind("answer:A C H T U N G")) << t;
    EXPECT_EQ(stored_aid_amounts(dir.path()), c.stored) << t;
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TypedRefundRun,
    ::testing::Values(
        typed_refund_case{"M17EscNo", false, typed_way::escape, 'n', "receipt 123.45|0.00\nposition 0.00|\n"},
        typed_refund_case{"M17EscYes", false, typed_way::escape, 'j', "receipt 80.00|40.00\nposition 26.37|A\n"},
        typed_refund_case{"M17EndYes", false, typed_way::end_menu, 'j', "receipt 80.00|40.00\nposition 26.37|A\n"},
        typed_refund_case{"M34EscNo", true, typed_way::escape, 'n', "receipt 123.45|0.00\nposition 0.00|\n"},
        typed_refund_case{"M34EscYes", true, typed_way::escape, 'j', "receipt 123.45|0.00\nposition 30.00|M\n"}),
    [](const ::testing::TestParamInfo<typed_refund_case>& info) { return std::string(info.param.name); });

} // namespace
