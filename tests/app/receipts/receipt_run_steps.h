#pragma once
// The steps the whole-program runs of the receipt entry share: the start
// screen, the fixture's writes, the questions answered, the typing into
// M15 and the way from "Belege" through the navigator to M15.
#include <initializer_list>
#include <string>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/events.h"
#include "app/receipts/m15_receipt_entry.h"
#include "db/db_statement.h"
#include "mask/lst_array_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/status_pair.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace receipt_run {

using mask_steps::trace;
using program_script::user_step;

inline bool on_start_screen()
{
    return wolm::current_level == 0 && wolm::menu_is_shown(0) && program_script::idle() && qz4::current_mask == 1;
}

// A record of the fixture written; a failed write is traced.
inline void store(int file, std::initializer_list<md_test::value> values)
{
    md_test::fill(file, values);
    wolm::__db_write(1, file);
    if (wolm::status_pair.code != 0)
        trace << "fixture write " << file << " failed " << wolm::status_pair.code << std::endl;
}

using mask_steps::answer;

// Types into the M15 field the cursor is on, tracing where that is.
inline user_step typed(const std::string& text)
{
    return mask_steps::at(qz4::m15_index, [text] {
        trace << "m15 field " << qz4::current_field << " <- " << text << std::endl;
        program_script::type(text + "\r");
    });
}

// "Belege" from the start screen (before: the fixture is written), the
// navigator's household, person and service type taken from their lists,
// then "Beleg".
inline std::vector<user_step> to_receipt_entry(void (*fixture)())
{
    using mask_steps::at;
    using mask_steps::click;
    using mask_steps::in_list;
    using program_script::push;
    const int m37 = qz4::m37_index;
    return {
        {on_start_screen,
         [fixture] {
             fixture();
             push({program_driver::menu_item_key({2})});
         }},
        at(m37, [] { click(qz4::m37::main_button); }),
        in_list([] { push({wolm::key_return}); }),
        at(m37, [] { click(qz4::m37::member_button); }),
        in_list([] { push({wolm::key_return}); }),  // "000"
        at(m37, [] { click(qz4::m37::type_button); }),
        in_list([] { push({wolm::key_return}); }),  // "LEAKV"
        at(m37, [] { click(qz4::m37::receipt_button); }),
    };
}

// Jörg Weiß's shares: aid 50 % "BEIHI" at office 9 and PKV 30 % at
// "SUED1", with the two partners.
inline void write_aid_and_insurer()
{
    using namespace qz4;
    using namespace wolm::literals;
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                      {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, "BEIHI"}, {bhsatz::bu_land_s, "NI"}});
    store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                       {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::erst_satz, 30}});
    store(dd_part, {{part::id, 3}, {part::typ_s, "PKV  "}, {part::ext_id_s, "SUED1"}, {part::name_s, "Süd"_cp850}});
    store(dd_part, {{part::id, 9}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle Nord"}});
}

// The household of Jörg Weiß at Hauptstr. 1, Hannover, with its aid-rate
// period in Lower Saxony (aid 50 % at office 9, PKV 30 % at "SUED1"), the
// hospital Klinikum Nord (partner 12) and its stay 2024/3 in March 2024, the
// main receipt of a trip.
inline void write_household_with_hospital_stay()
{
    using namespace qz4;
    using namespace wolm::literals;
    store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850},
                     {bempf::vname_s, "Jörg"_cp850}, {bempf::str_s, "Hauptstr. 1"}, {bempf::plz, 30159},
                     {bempf::ort_s, "Hannover"}});
    write_aid_and_insurer();
    store(dd_part, {{part::id, 12}, {part::typ_s, "KH   "}, {part::name_s, "Klinikum Nord"},
                    {part::stras_s, "Klinikweg 2"}, {part::ort_s, "Hannover"}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::b_vname_s, "Jörg"_cp850}, {abr::lei_art_s, "KH"}, {abr::re_dat, 20240312},
                   {abr::lei_von, 20240304}, {abr::lei_bis, 20240308}, {abr::re_netto, 800.00}, {abr::ler, 12},
                   {abr::ler_nam_s, "Klinikum Nord"}, {abr::re_nr_s, "K-88"}});
}

// The household of Jörg Weiß (aid 50 % "BEIHI" at office 9, PKV 30 % at
// "SUED1"), the partners, and the price list "GOA" of provider 12 for kind
// AB with "1" Beratung (10,723) and "5" Untersuchung (20,00).
inline void write_household_with_price_list()
{
    using namespace qz4;
    using namespace wolm::literals;
    store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850},
                     {bempf::vname_s, "Jörg"_cp850}});
    write_aid_and_insurer();
    store(dd_part, {{part::id, 12}, {part::typ_s, "AB   "}, {part::name_s, "Dr. Roth"}});
    store(dd_part, {{part::id, 13}, {part::typ_s, "AB   "}, {part::name_s, "Dr. Blau"}});
    store(dd_typ4, {{typ4::typ1_s, "VERTV"}, {typ4::typ2_s, "LEAKV"}, {typ4::typ3_s, "AB"},
                    {typ4::typ4_s, "0000000012"}, {typ4::bez_s, "GOA"}});
    struct price {
        const char* code;
        const char* text;
        double unit;
    };
    for (const price& p : {price{"1", "Beratung", 10.723}, price{"5", "Untersuchung", 20.0}}) {
        store(dd_preis, {{preis::lei_typ_s, "LEAKV"}, {preis::typ_s, "AB"}, {preis::vertrag_s, "GOA"},
                         {preis::pos_s, p.code}, {preis::bez_s, p.text}});
        store(dd_preisz, {{preisz::lei_typ_s, "LEAKV"}, {preisz::typ_s, "AB"}, {preisz::vertrag_s, "GOA"},
                          {preisz::pos_s, p.code}, {preisz::g_ab, 20200101}, {preisz::ezp, p.unit}});
    }
}

// The household with its price list and the stored receipt 2025/1 of Dr.
// Roth ("R-1", 90,00), invoice of 10.02.2025, treated 03.02.-05.02.2025,
// prescribed by Dr. Blau.
inline void write_household_with_stored_receipt()
{
    using namespace qz4;
    write_household_with_price_list();
    store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::abr_faeh_s, "A"}, {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "AB"},
                   {abr::re_dat, 20250210}, {abr::lei_von, 20250203}, {abr::lei_bis, 20250205},
                   {abr::re_netto, 90.0}, {abr::ler, 12}, {abr::ler_nam_s, "Dr. Roth"}, {abr::re_nr_s, "R-1"},
                   {abr::verord_id, 13}, {abr::re_zahziel, 20250310}, {abr::re_zah_dat, 20250215}});
}

// A new receipt typed into M15 field by field: kind "AB", invoice of
// 10.02.2025, prescriber Dr. Blau, invoice number R-1, provider Dr. Roth,
// payment target 10.03.2025, paid 15.02.2025, treated 03.02.-05.02.2025,
// billability "A", then the net amount, whose exit checks and saves it.
inline std::vector<user_step> typed_new_receipt(const std::string& amount)
{
    using mask_steps::at;
    using mask_steps::click;
    using mask_steps::in_list;
    using program_script::push;
    const int m15 = qz4::m15_index;
    return {
        at(m15, [] { click(qz4::m15::kind_button); }),
        in_list([] { push({wolm::key_return}); }),  // "AB"
        typed("10022025"),
        at(m15, [] { click(qz4::m15::prescriber_button); }),
        in_list([] { push({wolm::key_return}); }),  // "Dr. Blau"
        typed("R-1"),
        at(m15, [] { click(qz4::m15::provider_button); }),
        in_list([] { push({wolm::key_down, wolm::key_return}); }),  // "Dr. Roth"
        typed("10032025"),
        typed("15022025"),
        typed("03022025"),
        typed("05022025"),
        at(m15, [] { click(qz4::m15::billability_button); }),
        in_list([] { push({wolm::key_return}); }),  // "A"
        typed(amount),
    };
}

// In the position grid of a new receipt of 03.02.-05.02.2025, typed row
// by row. Row 1: Von and Bis from the receipt, code 1, quantity 2, factor
// 2,3 (49,33).
inline void push_first_position()
{
    using namespace wolm;
    constexpr int key_f5 = key_f1 + 4;
    program_script::push({key_return, key_return, key_return, key_f5, '1', key_return, key_f5, '2', key_return,
                          key_f5, '2', ',', '3', key_return, key_return});
}

// Row 2: Von from row 1, code 5, the gross typed over (25,50).
inline void push_second_position()
{
    using namespace wolm;
    constexpr int key_f5 = key_f1 + 4;
    program_script::push({key_down, key_return, key_return, key_return, key_f5, '5', key_return, key_f5, '1',
                          key_return, key_f5, '1', key_return, key_f5, '2', '5', ',', '5', key_return});
}

// A cell of the position grid's row edit waits for input, with no message
// over it.
inline bool cell_waits()
{
    return mask_steps::list_waits() && wolm::msg_box_open == 0 && wolm::lst_array_active != nullptr &&
           wolm::lst_array_active->grid.input_running == 1;
}

// The position grid waits for a row to be chosen, no row edit under way.
inline bool rows_wait()
{
    return mask_steps::list_waits() && wolm::msg_box_open == 0 && wolm::lst_array_active != nullptr &&
           wolm::lst_array_active->grid.input_running == 0;
}

// On M15: `first` run, the stored receipt chosen from "Beleg-Nummer", F13
// pressed on its amount and the question answered with `answer_key`.
inline void reopen_with_f13(std::vector<user_step>& s, void (*first)(), int answer_key)
{
    using mask_steps::at;
    using mask_steps::click;
    using mask_steps::in_list;
    using program_script::push;
    const int m15 = qz4::m15_index;
    s.push_back(at(m15, [first] {
        first();
        click(qz4::m15::receipt_button);
    }));
    s.push_back(in_list([] { push({wolm::key_return}); }));
    s.push_back(mask_steps::to(m15, qz4::m15::net_amount));
    s.push_back(at(m15, [] { push({wolm::key_shift_f1}); }));  // F13
    s.push_back(answer("Rechnung bearbeiten", {answer_key}));
}

} // namespace receipt_run
