// The program's end asked for while a mask that holds a change waits
// inside the masks that opened it, through the program's real entry under
// a real X server with openbox: each mask is reached as a user reaches it
// from the main menu, a change is made, and the program is asked to end
// ("Ende" in the menu "Stammdaten", the main window's close button,
// SIGTERM). "A C H T U N G" / "Sollen die Daten gespeichert werden ?"
// comes; "Ja" stores the change and the program ends (a change the mask's
// check refuses is not stored: its message comes and the program keeps
// the mask), "Nein" stores nothing and the program ends, "Abbrechen" keeps
// the program with the mask and its change (the next way out is answered
// "Nein"). Asked for in a mask opened on top of it, the masks in front
// close first and the question comes in the mask itself. What was stored
// is read back from the working folder afterwards.
// Shards: 4 (the suite runs the cases as four tests: on a busy machine all of them
// in one program would come near the timeout)
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_form_vars.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/masterdata/m11_partners.h"
#include "app/prices/code_masks.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m25_diagnoses.h"
#include "app/receipts/m26_transport.h"
#include "mask/lst_array_state.h"
#include "mask/tile_menu.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/claims/billing_entry_steps.h"
#include "tests/app/main/menu_household.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/file_bytes.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;

constexpr int key_f7 = key_f1 + 6;

enum class way_out { end_menu, close_button, sigterm, menu_command };

// A mask reached through its openers with a change made: the steps from
// the start screen until the change is shown, the mask, what it shows of
// the change, and what the working folder holds of it (read back after the
// run). The way out is taken in the mask `front` opened on top of it, when
// there is one.
struct nested_mask {
    int index;
    std::function<std::vector<user_step>()> changed;
    std::function<std::string()> shown;
    const char* shown_change;
    std::function<std::string(const std::string& folder)> stored;
    const char* unchanged;  // what `stored` reads without the change
    const char* change;     // and once the change is stored
    int front = 0;
    const char* yes_refused = nullptr;  // the message of a save that refuses the change
    const char* between = nullptr;      // a message shown as the mask in front closes
    int asked = 1;                      // the masks holding a change, each asked in turn from the front
    std::function<bool()> waits = {};   // where the user is, when not in the mask: the position grid
};

// The user is in the mask (or where `m.waits` says), acting.
user_step in(const nested_mask& m, int index, std::function<void()> act)
{
    if (m.waits)
        return {m.waits, std::move(act)};
    return at(index, std::move(act));
}

// "Abrechnung" / "bearbeiten", the billing chosen, its claim opened; on the
// aid-office claim F7 opens the questionnaire, its item 4 M94: the spouse
// not entitled to aid answered "ja".
nested_mask claim_form_spouse()
{
    using namespace qz4;
    return {m94_index,
            [] {
                std::vector<user_step> s =
                    billing_entry::billing_chosen(menu_household::write_household, billing_entry::open_claim);
                s.push_back({[] { return billing_entry::claim_page_waits(m29_index); }, [] { push({key_f7}); }});
                s.push_back(at(m91_index, [] { click(m91::entitlement); }));
                s.push_back(at(m94_index, [] { click(m94::spouse_yes); }));
                return s;
            },
            [] { return text_of(M94_R_NICHT_B_EHEG_s); },
            "B",
            [](const std::string& folder) {
                const std::string answers = test_support::read_file_bytes(folder + "/Antrag.ini");
                const std::size_t at = answers.find("Ehegatten:=");
                return at == std::string::npos ? "" : answers.substr(at, answers.find('\n', at) - at);
            },
            "",
            "Ehegatten:=B;;0; ;; ; "};
}

// "Parameter" / "Info-Typ": M41's first type picked and its subtypes
// opened (M42), the first subtype picked and its entries opened (M43): its
// entry "E1" "Eintrag" picked and "Neu" typed over the description.
nested_mask info_entry()
{
    using namespace qz4;
    constexpr int m41_pick = 2, m41_entries = 9, m42_pick = 4, m42_entries = 9, m43_pick = 5, m43_text = 7;
    return {m43_index,
            [] {
                return std::vector<user_step>{
                    {billing_entry::on_start_screen,
                     [] {
                         menu_household::write_household();
                         md_entry::stored(dd_typ3, {{typ3::typ1_s, "BHTYP"}, {typ3::typ2_s, "BEIHI"},
                                                    {typ3::typ3_s, "E1"}, {typ3::bez_s, "Eintrag"}});
                         push({program_driver::menu_item_key({4, 4})});
                     }},
                    at(m41_index, [] { click(m41_pick); }),
                    in_list([] { push({key_return}); }),
                    at(m41_index, [] { click(m41_entries); }),
                    at(m42_index, [] { click(m42_pick); }),
                    in_list([] { push({key_return}); }),
                    at(m42_index, [] { click(m42_entries); }),
                    at(m43_index, [] { click(m43_pick); }),
                    in_list([] { push({key_return}); }),
                    to(m43_index, m43_text),
                    at(m43_index, [] { type("Neu"); }),
                };
            },
            [] {
                const str_obj* v = levels[current_level].dialog->current_value.text;
                return v && v->data ? trimmed(v->data) : "";
            },
            "Neu",
            [](const std::string& folder) {
                return test_support::dbf_lines(folder, "typ3.dbf", "r['TYP3'].strip() + '|' + r['BEZ'].strip()",
                                               "r['TYP3'].strip() == 'E1'");
            },
            "E1|Eintrag\n",
            "E1|Neu\n"};
}

// "Belege" / "Beleg", a new receipt: kind AB chosen, the invoice date
// 10.02.2025 typed, F7 on the prescriber button (where the cursor goes
// next): the partner mask M11 opens on top of M15. "Ja" runs M15's check,
// which refuses the receipt without a prescriber: the program stays in M15.
nested_mask receipt_under_partner()
{
    using namespace qz4;
    nested_mask m{m15_index,
                  [] {
                      std::vector<user_step> s =
                          receipt_run::to_receipt_entry(receipt_run::write_household_with_price_list);
                      s.push_back(at(m15_index, [] { click(m15::kind_button); }));
                      s.push_back(mask_steps::in_list([] { push({key_return}); }));  // "AB"
                      s.push_back(receipt_run::typed("10022025"));
                      s.push_back(at(m15_index, [] { push({key_f7}); }));
                      return s;
                  },
                  [] { return std::to_string(static_cast<long long>(field_number(dd_abr, abr::re_dat))); },
                  "20250210",
                  [](const std::string& folder) {
                      return test_support::dbf_read(
                          folder, "for r in table('abr.dbf'):\n"
                                  "    print(r['LEI_ART'], day(r['RE_DAT']))\n");
                  },
                  "",
                  ""};
    m.front = m11_index;
    m.yes_refused = "<Verordner> fehlt!";
    return m;
}

// The same receipt with the invoice number typed, so Tab passes on to the
// billing centre's button, and M11 opened there by F7: when M11 closes
// without a choice, M15 says "Kein Leistungsabrechner ausgewählt!" before
// it is asked about.
nested_mask receipt_under_billing_centre()
{
    using namespace qz4;
    nested_mask m = receipt_under_partner();
    m.changed = [] {
        std::vector<user_step> s = receipt_run::to_receipt_entry(receipt_run::write_household_with_price_list);
        s.push_back(at(m15_index, [] { click(m15::kind_button); }));
        s.push_back(mask_steps::in_list([] { push({key_return}); }));  // "AB"
        s.push_back(receipt_run::typed("10022025"));
        s.push_back(to(m15_index, m15::invoice_number));
        s.push_back(receipt_run::typed("R-1"));
        s.push_back(to(m15_index, m15::agent_button));
        s.push_back(at(m15_index, [] { push({key_f7}); }));
        return s;
    };
    m.between = "Kein Leistungsabrechner";
    return m;
}

// The receipts and positions stored, read back as "receipt <year>/<number>
// <kind> <invoice number> <net>" and "position <number> <date> <code>".
std::string stored_receipts(const std::string& folder)
{
    return test_support::dbf_read(
        folder, "for r in table('abr.dbf'):\n"
                "    print('receipt %d/%d %s %s %.2f' % (r['BEL_KJ'], r['BEL_NR'], r['LEI_ART'].strip(),\n"
                "          r['RE_NR'].strip(), r['RE_NETTO']))\n"
                "for r in table('abrp.dbf'):\n"
                "    print('position %d %s %s' % (r['BEL_NR'], day(r['LEI_DAT']), r['LEI_UART'].strip()))\n");
}

// The household with its stored receipt 2025/1 (AB, "R-1", 90,00, treated
// from 03.02.2025) and a few catalogue entries of ICD-10.
void write_household_with_receipt()
{
    using namespace qz4;
    receipt_run::write_household_with_stored_receipt();
    for (const auto& [code, text] : {std::pair{"J10", "Grippe durch Influenzaviren"},
                                     std::pair{"J11", "Grippe, Viren nicht nachgewiesen"}})
        receipt_run::store(dd_icd10, {{icd10::icd_s, code}, {icd10::bez_s, text}});
}

// The same, receipts entered position by position.
void write_household_with_receipt_by_positions()
{
    write_household_with_receipt();
    qz4::app_write_setting(qz4::setting::single_positions, "X");
}

// The position grid of a receipt, its first row edited and 04.02.2025
// typed into its "Von": the row has no Ziffer, so "Ja" is refused with the
// grid's message and the row edit goes on. A NEW receipt is typed into M15
// whole and the grid opened from the net amount's question; a STORED one
// is chosen from M15's list and its grid opened by F13.
nested_mask receipt_in_grid(bool stored)
{
    using namespace qz4;
    nested_mask m{m15_index,
                  [stored] {
                      std::vector<user_step> s =
                          receipt_run::to_receipt_entry(write_household_with_receipt_by_positions);
                      if (stored) {
                          receipt_run::reopen_with_f13(s, [] {}, 'e');
                      } else {
                          const std::vector<user_step> receipt = receipt_run::typed_new_receipt("123,45");
                          s.insert(s.end(), receipt.begin(), receipt.end());
                          s.push_back(answer("Neuen Beleg-Datensatz anlegen", {'e'}));
                      }
                      s.push_back({receipt_run::rows_wait, [] { push({key_return}); }});
                      s.push_back({receipt_run::cell_waits, [] { type("04022025"); }});
                      return s;
                  },
                  [] { return grid_row(1).substr(0, 10); },
                  "04.02.2025",
                  stored_receipts,
                  "receipt 2025/1 AB R-1 90.00\n",
                  "receipt 2025/1 AB R-1 90.00\n"};
    m.yes_refused = "Bitte <Position> eintragen!";
    m.waits = [] { return mask_steps::list_waits() && msg_box_open == 0 && lst_array_active != nullptr; };
    return m;
}

nested_mask new_receipt_in_grid() { return receipt_in_grid(false); }
nested_mask stored_receipt_in_grid() { return receipt_in_grid(true); }

// The mask waits with the cursor on the field.
user_step in_field(int index, int field, std::function<void()> act)
{
    return {[index, field] { return mask_waits(index) && qz4::current_field == field; }, std::move(act)};
}

// A NEW receipt of kind "BF" in M15, which opens the transport costs M26:
// the hospital stay picked as the trip's main receipt, its reason and means
// picked, 23,50 km and 2 legs typed, the payment date typed and not left.
// "Ja" takes the date and stores the transport receipt and its trip.
nested_mask trip_of_new_receipt()
{
    using namespace qz4;
    return {m26_index,
            [] {
                std::vector<user_step> s =
                    receipt_run::to_receipt_entry(receipt_run::write_household_with_hospital_stay);
                s.insert(s.end(), {
                    at(m15_index, [] { click(m15::kind_button); }),
                    in_list([] { push({key_down, key_return}); }),  // "BF"
                    at(m26_index, [] { click(m26::main_button); }),
                    in_list([] { push({key_return}); }),  // the hospital stay 2024/3
                    at(m26_index, [] { click(m26::reason_button); }),
                    in_list([] { push({key_return}); }),
                    at(m26_index, [] { click(m26::means_button); }),
                    in_list([] { push({key_return}); }),  // private car
                    in_field(m26_index, m26::compensation, [] { push({key_return}); }),
                    in_field(m26_index, m26::distance, [] { type("23,50\r"); }),
                    in_field(m26_index, m26::legs, [] { type("2\r"); }),
                    in_field(m26_index, m26::accommodation, [] { push({key_return}); }),
                    in_field(m26_index, m26::payment_date, [] { type("20032024"); }),
                });
                return s;
            },
            [] { return md_number_text(field_number(dd_abrbf, abrbf::km_entf)); },
            "23.5",
            [](const std::string& folder) {
                return stored_receipts(folder) +
                       test_support::dbf_lines(folder, "abrbf.dbf",
                                               "'trip %d/%d %g' % (r['BEL_KJ'], r['BNR'], r['KM_ENTF'])");
            },
            "receipt 2024/3 KH K-88 800.00\n",
            "receipt 2024/3 KH K-88 800.00\nreceipt 2024/4 BF  9.40\ntrip 2024/4 23.5\n"};
}

// The STORED receipt chosen in M15, its invoice number changed to "R-9",
// then F14: the diagnoses M25, where "grippe" is searched and J10
// picked. Both masks hold a change: M25 is asked first, then M15.
nested_mask diagnosis_of_stored_receipt()
{
    using namespace qz4;
    nested_mask m{m25_index,
                  [] {
                      std::vector<user_step> s = receipt_run::to_receipt_entry(write_household_with_receipt);
                      s.insert(s.end(), {
                          at(m15_index, [] { click(m15::receipt_button); }),
                          in_list([] { push({key_return}); }),
                          to(m15_index, m15::invoice_number),
                          receipt_run::typed("R-9"),
                          at(m15_index, [] { push({key_shift_f1 + 1}); }),  // F14
                          in_field(m25_index, m25::search, [] { type("grippe\r"); }),
                          in_field(m25_index, m25::search_button, [] { push({key_return}); }),
                          in_list([] { push({key_return}); }),  // J10
                      });
                      return s;
                  },
                  [] { return field_trimmed(dd_icd10, icd10::icd_s); },
                  "J10",
                  [](const std::string& folder) {
                      return test_support::dbf_lines(folder, "dia.dbf",
                                                     "'diagnosis %s %s' % (r['ICD10'].strip(), day(r['VON']))") +
                             stored_receipts(folder);
                  },
                  "receipt 2025/1 AB R-1 90.00\n",
                  "diagnosis J10 20250203\nreceipt 2025/1 AB R-9 90.00\nposition 1 20250203 ohne\n"};
    m.asked = 2;
    return m;
}

struct end_case {
    const char* name;
    nested_mask (*mask)();
    way_out way;
    char answer;  // 'j', 'n' or 'a' (then "Nein" to the next way out)
};

// The position grid, or the mask in front.
std::string where()
{
    if (lst_array_active != nullptr)
        return "the grid";
    return "M" + std::to_string(qz4::app_mask_number(qz4::current_mask));
}

void leave_by(way_out way)
{
    trace << "way out from " << where() << std::endl;
    switch (way) {
    case way_out::end_menu: push({program_driver::menu_item_key({1, 9})}); break;
    case way_out::close_button: plat::post_message(levels[0].window, plat::msg::close, 0, 0); break;
    case way_out::sigterm: std::raise(SIGTERM); break;
    case way_out::menu_command: push({program_driver::menu_item_key({4, 4})}); break;  // "Info-Typ"
    }
}

// After an answer that lets the program end, it must not wait again: a
// mask or the start screen waiting is traced and the run ends at once.
user_step still_running()
{
    return {[] { return awaiting_input == 1 && msg_box_open == 0 && idle(); },
            [] {
                trace << "still running on M" << qz4::app_mask_number(qz4::current_mask) << std::endl;
                std::_Exit(3);
            }};
}

class NestedMaskEnd : public window_manager_run::WindowManagerRun,
                      public ::testing::WithParamInterface<end_case> {};

TEST_P(NestedMaskEnd, EndAsksAndYesStoresTheChange)
{
    const end_case c = GetParam();
    const nested_mask m = c.mask();
    std::vector<user_step> s = m.changed();
    const int index = m.index;
    const int front = m.front ? m.front : index;
    s.push_back(in(m, front, [way = c.way] { leave_by(way); }));
    const bool refused = c.answer == 'j' && m.yes_refused;
    const bool kept = c.answer == 'a' || refused;
    for (int i = 0; i < (kept ? 1 : m.asked); ++i)
        s.push_back(answer("A C H T U N G", {c.answer}));
    if (kept) {
        s.push_back(in(m, index, [way = c.way, shown = m.shown] {
            trace << "kept " << shown() << std::endl;
            leave_by(way);
        }));
        for (int i = 0; i < m.asked; ++i)
            s.push_back(answer("A C H T U N G", {'n'}));
    }
    if (c.way == way_out::menu_command) {
        // The command runs once every mask is closed; the program then ends.
        s.push_back(at(qz4::m41_index, [] {
            trace << "command ran" << std::endl;
            leave_by(way_out::end_menu);
        }));
    }
    s.push_back(still_running());
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const std::string number = m.waits ? "the grid" : "M" + std::to_string(qz4::app_mask_number(front));
    if (m.between) {
        const size_t out = t.find("way out from " + number + "\nmessage:" + m.between);
        ASSERT_NE(out, std::string::npos) << t;
        EXPECT_NE(t.find("answer:A C H T U N G\n", out), std::string::npos) << t;
    } else {
        EXPECT_NE(t.find("way out from " + number + "\nanswer:A C H T U N G\n"), std::string::npos) << t;
    }
    EXPECT_EQ(t.find("kept " + std::string(m.shown_change) + "\n") != std::string::npos, kept) << t;
    if (refused) {
        EXPECT_NE(t.find("answer:A C H T U N G\nmessage:" + std::string(m.yes_refused)), std::string::npos) << t;
    }
    EXPECT_EQ(t.find("still running"), std::string::npos) << t;
    EXPECT_EQ(t.find("command ran\n") != std::string::npos, c.way == way_out::menu_command) << t;
    EXPECT_EQ(m.stored(dir.path()), c.answer == 'j' ? m.change : m.unchanged) << t;
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, NestedMaskEnd,
    ::testing::Values(end_case{"M94EndYes", claim_form_spouse, way_out::end_menu, 'j'},
                      end_case{"M94EndNo", claim_form_spouse, way_out::end_menu, 'n'},
                      end_case{"M94EndCancel", claim_form_spouse, way_out::end_menu, 'a'},
                      end_case{"M94CloseButtonYes", claim_form_spouse, way_out::close_button, 'j'},
                      end_case{"M94CloseButtonCancel", claim_form_spouse, way_out::close_button, 'a'},
                      end_case{"M94SigtermYes", claim_form_spouse, way_out::sigterm, 'j'},
                      end_case{"M43EndYes", info_entry, way_out::end_menu, 'j'},
                      end_case{"M43EndNo", info_entry, way_out::end_menu, 'n'},
                      end_case{"M43EndCancel", info_entry, way_out::end_menu, 'a'},
                      end_case{"M43CloseButtonYes", info_entry, way_out::close_button, 'j'},
                      end_case{"M43SigtermYes", info_entry, way_out::sigterm, 'j'},
                      end_case{"M15UnderM11EndYes", receipt_under_partner, way_out::end_menu, 'j'},
                      end_case{"M15UnderM11EndNo", receipt_under_partner, way_out::end_menu, 'n'},
                      end_case{"M15UnderM11EndCancel", receipt_under_partner, way_out::end_menu, 'a'},
                      end_case{"M15UnderM11CloseButtonYes", receipt_under_partner, way_out::close_button, 'j'},
                      end_case{"M15UnderM11SigtermYes", receipt_under_partner, way_out::sigterm, 'j'},
                      end_case{"M15UnderBillingCentreEndNo", receipt_under_billing_centre, way_out::end_menu, 'n'},
                      end_case{"M15UnderBillingCentreEndCancel", receipt_under_billing_centre, way_out::end_menu,
                               'a'},
                      end_case{"NewReceiptGridEndYes", new_receipt_in_grid, way_out::end_menu, 'j'},
                      end_case{"NewReceiptGridEndNo", new_receipt_in_grid, way_out::end_menu, 'n'},
                      end_case{"NewReceiptGridEndCancel", new_receipt_in_grid, way_out::end_menu, 'a'},
                      end_case{"NewReceiptGridCloseButtonYes", new_receipt_in_grid, way_out::close_button, 'j'},
                      end_case{"NewReceiptGridSigtermYes", new_receipt_in_grid, way_out::sigterm, 'j'},
                      end_case{"StoredReceiptGridEndYes", stored_receipt_in_grid, way_out::end_menu, 'j'},
                      end_case{"StoredReceiptGridEndCancel", stored_receipt_in_grid, way_out::end_menu, 'a'},
                      end_case{"StoredReceiptGridSigtermNo", stored_receipt_in_grid, way_out::sigterm, 'n'},
                      end_case{"M26NewReceiptEndYes", trip_of_new_receipt, way_out::end_menu, 'j'},
                      end_case{"M26NewReceiptEndNo", trip_of_new_receipt, way_out::end_menu, 'n'},
                      end_case{"M26NewReceiptEndCancel", trip_of_new_receipt, way_out::end_menu, 'a'},
                      end_case{"M26NewReceiptCloseButtonYes", trip_of_new_receipt, way_out::close_button, 'j'},
                      end_case{"M26NewReceiptSigtermYes", trip_of_new_receipt, way_out::sigterm, 'j'},
                      end_case{"M25StoredReceiptEndYes", diagnosis_of_stored_receipt, way_out::end_menu, 'j'},
                      end_case{"M25StoredReceiptEndNo", diagnosis_of_stored_receipt, way_out::end_menu, 'n'},
                      end_case{"M25StoredReceiptEndCancel", diagnosis_of_stored_receipt, way_out::end_menu, 'a'},
                      end_case{"M25StoredReceiptCloseButtonYes", diagnosis_of_stored_receipt, way_out::close_button,
                               'j'},
                      end_case{"M25StoredReceiptSigtermNo", diagnosis_of_stored_receipt, way_out::sigterm, 'n'},
                      end_case{"M25StoredReceiptMenuCommandYes", diagnosis_of_stored_receipt,
                               way_out::menu_command, 'j'},
                      end_case{"M26NewReceiptMenuCommandNo", trip_of_new_receipt, way_out::menu_command, 'n'}),
    [](const ::testing::TestParamInfo<end_case>& info) { return std::string(info.param.name); });

} // namespace
