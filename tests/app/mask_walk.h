#pragma once
// The walk over every mask of the program through its real entry: the
// masks of the main menu opened by their items, the masks they open in turn
// as their openers open them (nested, with the opener's title), and when a
// mask waits for the user in its window.
#include <functional>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/main/main_menu.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m16_additional_info.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/msg_box.h"
#include "plat/menu.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace mask_walk {

using namespace wolm;
using namespace program_script;
using namespace wolm::literals;

// A mask of the walk: its index, and how the user (or its opener) opens it.
struct target {
    int index;
    std::function<void()> open;
};

// The item's command, as a choice in the menu gives it: the menu the
// program opened again at its last item closes.
inline void menu(std::vector<int> path)
{
    plat::close_menus(levels[0].window);
    push({program_driver::menu_item_key(path)});
}

// Opened as its opener opens it: nested, its window closed when it returns.
inline int nested_index = 0;
inline void nested(int index, const char* title = nullptr)
{
    nested_index = index;
    plat::close_menus(levels[0].window);
    if (title != nullptr)
        if (str_obj* v = qz4::app_mask_title_var(index))
            qz4::set_text(*v, title);
    program_driver::post_call([] {
        qz4::app_call_mask(nested_index, temp_pool.routine_mark, nullptr, 1, 0, 0);
        __win_close(1);
        qz4::app_after_menu_command();  // the start screen as the menu leaves it
    });
}

inline int m(int number) { return qz4::app_mask_index_of(number); }

inline bool on_start() { return on_start_screen() && qz4::current_mask == 1; }

// A mask that still waits after Escape (its first Escape goes to its first
// field) is left with one more; the step is done once it is gone and the
// program waits again.
inline user_step gone(int index)
{
    return {[] { return idle() && msg_box_open == 0 && (awaiting_input == 1 || on_start()); },
            [index] {
                if (qz4::current_mask == index) {
                    push({key_escape});
                    --next_step;
                }
            }};
}

inline std::vector<target> targets()
{
    return {
        {m(9), [] { menu({1, 1}); }},      {m(11), [] { menu({1, 2}); }},    {m(13), [] { menu({1, 3}); }},
        {m(20), [] { menu({1, 4}); }},     {m(8), [] { menu({1, 5}); }},     {m(35), [] { menu({1, 6}); }},
        {m(61), [] { menu({1, 7}); }},     {m(62), [] { menu({1, 8, 1}); }}, {m(65), [] { menu({1, 8, 2}); }},
        {m(37), [] { menu({2}); }},        {m(21), [] { menu({3, 1}); }},    {m(22), [] { menu({3, 2}); }},
        {m(38), [] { menu({3, 3}); }},     {m(5), [] { menu({4, 1}); }},     {m(51), [] { menu({4, 2, 2}); }},
        {m(71), [] { menu({4, 3}); }},     {m(41), [] { menu({4, 4}); }},    {m(6), [] { menu({5}); }},
        // The masks those open, as their openers open them.
        {m(7), [] { nested(m(7)); }},
        {m(10),
         [] {
             qz4::set_field(qz4::dd_bhsatz, qz4::bhsatz::bu_land_s, "BW");
             nested(m(10), "Beihilfe-/Erstattungszeitsatz");
         }},
        {m(12), [] { nested(m(12), "Partner-Zusatzinfo"); }},
        {m(14), [] { nested(m(14), "PKV-Versicherungsvertrag"); }},
        {m(15),
         [] {
             qz4::set_text(qz4::M15_DATUM_s, "Verordnungsdatum");  // its longest caption
             nested(m(15), "Belegerfassung");
         }},
        {m(17),
         [] {
             qz4::set_field(qz4::dd_abr, qz4::abr::bu_land_s, "BW");
             nested(m(17), "Erstattung");
         }},
        {m(18), [] { nested(m(18), "Kürzungsgründe"_cp850); }},
        {m(19), [] { nested(m(19), "Eigenanteile"); }},
        {m(23), [] { nested(m(23), "PKV-Tarife bearbeiten"); }},
        {m(24), [] { nested(m(24), "Tarife zuordnen"); }},
        {m(25), [] { nested(m(25), "Diagnosen"); }},
        {m(26), [] { nested(m(26), "Beförderungskosten"_cp850); }},
        {m(27), [] { nested(m(27)); }},
        {m(28), [] { nested(m(28), "Beiträge"); }},
        {m(31), [] { nested(m(31), "Positionspreise"); }},
        {m(34), [] { nested(m(34), "Einzelposition"); }},
        {m(36), [] { nested(m(36), "Erstattungssätze"); }},
        {m(39),
         [] {
             qz4::G_AB = 20250101;  // the contract's term, as M31 leaves it
             qz4::G_BIS = 20251231;
             nested(m(39), "Zeitsätze");
         }},
        {m(44), [] { nested(m(44), "Systemwerte"); }},
        {m(45), [] { nested(m(45)); }},
        {m(64), [] { nested(m(64), "Preislisten"); }},
        {m(66), [] { nested(m(66), "Gruppen"); }},
        {m(77), [] { nested(m(77), "Dokumente"); }},
        {m(78), [] { nested(m(78), "TODO"); }},
        {m(91), [] { nested(m(91), "Antrag"); }},
        {m(92), [] { nested(m(92), "Antrag"); }},
        {m(93), [] { nested(m(93), "Antrag"); }},
        {m(94), [] { nested(m(94), "Antrag"); }},
        {m(95), [] { nested(m(95), "Antrag"); }},
        {m(100), [] { nested(m(100)); }},
        // M16 on a receipt; its F7 opens M42 on the types and M43 on a
        // type's entries.
        {m(16),
         [] {
             qz4::set_text(qz4::M16_BELEG_s, "0000000001");
             nested(m(16), "Zusatzinformation Beleg");
         }},
    };
}

// The mask waits for the user in its own window (the claim tiles M32 in
// their tile menu, not a field).
inline bool mask_waits(int index)
{
    const bool waiting = awaiting_input == 1 || (index == qz4::app_mask_index_of(32) && key_waiting == 1);
    return qz4::current_mask == index && waiting && idle() && lst_db_active == nullptr && lst_array_active == nullptr &&
           msg_box_open == 0;
}

} // namespace mask_walk
