// M20: the pick lists of type, price kind, price list, position and
// billability (routines 181, 183, 184, 185, 186, 188, 625).
#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "mask/lst_array_list.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/str_field.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

void goto_field(int field) { app_goto_field(m20_index, field); }

// Shorthand for enable_fields on this mask; the field numbers are those of M20.
void enable(std::initializer_list<int> fields, bool on) { enable_fields(m20_index, fields, on); }

// "Stay when no navigation is pending, otherwise go to field": a list left
// by a click on another field goes there.
void stay_or_goto(int field)
{
    if (no_navigation_pending())
        app_refuse_input();
    else
        goto_field(field);
}

// Each row is the code stored in the position, a semicolon and the text shown. The number of rows,
// 4, is repeated in m20_pick_billability and in m20_billability_row_hook, so a new row needs all
// three changed.
const char* const billability_rows[] = {
    "A;Beihilfe + PKV",
    "B;nur Beihilfe/Kostenerstattung",
    "C;nur Beihilfe. Lei-Erbringer rechnet mit PKV direkt ab",
    "P;nur PKV",
};

// Parts count from 1: part 1 of "P;nur PKV" is "P" and part 2 is "nur PKV". The result is copied
// into a std::string because the temporaries end with the frame. A missing part gives an empty
// string.
std::string row_field(const std::string& row, int n)
{
    const wolm::pool_frame frame;
    const wolm::str_obj* f = wolm::__str_field(wolm::__str_temp(row.c_str()), wolm::__str_temp(";"), n);
    return f && f->data ? std::string(f->data, static_cast<std::size_t>(f->len)) : std::string();
}

// The array list takes a plain function pointer, so the dispatcher is wrapped here.
int run_routine(int n) { return app_dispatch(n); }

} // namespace

// The code is compared without its padding, and a blank or unknown one gives an empty text.
std::string billability_text(const std::string& code)
{
    for (const char* row : billability_rows)
        if (trimmed(code) == row_field(row, 1))
            return row_field(row, 2);
    return std::string();
}

// Picks the type, on which kind, list and position all depend. Their buttons are shut and the old
// kind and list cleared whatever the result, and only a picked type opens the kind button again.
int m20_pick_service_type()
{
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    const int result = price_list(dd_typ2, 0, 5, 6, 18, "Auswahl Leistungs-Typ", ";Typ;Typ-Bezeichnung",
                                  {{typ2::typ2_s, -1, 5}, {typ2::bez_s, -1, 30}});
    enable({m20::kind_button, m20::position_button, m20::list_button}, false);
    set_field(dd_preis, preis::lei_typ_s, "");
    set_field(dd_preis, preis::typ_s, "");
    set_text(current_price_kind, "");
    set_text(LISTEN_ART_s, "");
    set_text(PREIS_LISTE_s, "");
    set_text(PREIS_LISTE_BEZ_s, "");
    app_init_record(dd_typ4);
    if (result == -1) {
        md_wait("Keine Leistungstypen gefunden!");
        md_redisplay();
        stay_or_goto(m20::kind_button);
    } else if (result == 0) {
        app_init_record(dd_typ2);
        md_redisplay();
        stay_or_goto(m20::kind_button);
    } else if (result == 1) {
        // The position's key starts with the type, so it is copied into the preis record at once.
        set_field(dd_preis, preis::lei_typ_s, field_text(dd_typ2, typ2::typ2_s));
        enable({m20::kind_button}, true);
        md_redisplay();
        goto_field(m20::kind_button);
    } else {
        goto_field(m20::kind_button);
    }
    return 1;
}

// Picks the kind within the chosen type and presets its usual price list. Kind, list, position and
// text are cleared for every result, because they belong to the previous kind.
int m20_pick_price_kind()
{
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, field_text(dd_typ2, typ2::typ2_s));
    const int result = price_list(dd_typ3, 0, 10, 7, 18, "Auswahl Leistungsart", ";La-Kurz;La-Bez",
                                  {{typ3::typ3_s, -1, 5}, {typ3::bez_s, -1, 0}});
    enable({m20::contract, m20::position_button, m20::list_button}, false);
    set_field(dd_preis, preis::typ_s, "");
    // Cleared before routine 624 runs, which keeps the current list for kinds without a preset
    // one; an old list would otherwise survive under the new kind.
    set_text(PREIS_LISTE_s, "");
    set_field(dd_preis, preis::pos_s, "");
    set_text(BEZ_s, "");
    set_text(PREIS_LISTE_BEZ_s, "");
    app_init_record(dd_typ4);
    if (result == -1) {
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
        // With a navigation pending the routine goes on to the redisplay and the list button
        // below.
        if (no_navigation_pending()) {
            app_refuse_input();
            return 1;
        }
    } else if (result == 1) {
        enable({m20::list_button}, true);
        set_text(LEI_TYP_s, field_text(dd_typ2, typ2::typ2_s));
        // Must come before routine 624, which reads the kind from this record.
        set_field(dd_preis, preis::typ_s, field_text(dd_typ3, typ3::typ3_s));
        if (!app_call(624))
            return 1;
        set_text(LISTEN_ART_s, field_text(dd_typ3, typ3::bez_s));
        set_text(current_price_kind, field_text(dd_typ3, typ3::typ3_s));
        // With type LEAKV and kind AB the preset list is GOA, so both buttons open. Kind HP has no
        // preset, the list stays blank and they remain shut until a list is picked.
        enable({m20::position_button, m20::contract}, !blank(text_of(PREIS_LISTE_s)));
    } else if (result == 0 && no_navigation_pending()) {
        md_redisplay();
        app_refuse_input();
        return 1;
    }
    md_redisplay();
    goto_field(m20::list_button);
    return 1;
}

// The current list is passed in and comes back unchanged for types other than LEAKV.
int m20_default_price_list()
{
    set_text(PREIS_LISTE_s, default_price_list(field_text(dd_typ2, typ2::typ2_s), field_text(dd_preis, preis::typ_s),
                                               text_of(PREIS_LISTE_s)));
    return 1;
}

// Picks a price list among those kept for the type and kind under VERTR. The list is part of the
// position's key, so position, contract and saving open only once one is picked.
int m20_pick_price_list()
{
    app_init_record(dd_typ4);
    set_field(dd_typ4, typ4::typ1_s, "VERTR");
    set_field(dd_typ4, typ4::typ2_s, field_text(dd_typ2, typ2::typ2_s));
    set_field(dd_typ4, typ4::typ3_s, field_text(dd_preis, preis::typ_s));
    const int result = price_list(dd_typ4, 0, 15, 7, 18, "Auswahl Preisliste", ";La-Kurz;La-Bez",
                                  {{typ4::typ4_s, -1, 10}, {typ4::bez_s, -1, 0}});
    // Position and dates belong to the contract of the previous list and are dropped before the
    // result is known.
    set_field(dd_preisz, preisz::pos_s, "");
    set_field(dd_preis, preis::bez_s, "");
    set_field_date(dd_preisz, preisz::g_ab, 0);
    set_field_date(dd_preisz, preisz::g_bis, 0);
    set_text(PREIS_LISTE_s, "");
    set_text(PREIS_LISTE_BEZ_s, "");
    enable({m20::contract, m20::position_button, m20::billability_button, m20::write}, false);
    if (result == -1) {
        // No list under the kind yet: say so, and that F7 on this button
        // (bound while the cursor stays here) makes one. The cleared list
        // is shown, not the one a kind may have preset.
        md_wait("Keine Preisliste zur Preis-Art <"_cp850 + trimmed(field_text(dd_preis, preis::typ_s)) +
                "> gefunden!\r\n<F7> = Neuanlage einer Preisliste");
        md_redisplay(m20::list_code);
        md_redisplay(m20::list_text);
        if (no_navigation_pending())
            app_refuse_input();
    } else if (result == 1) {
        // The list is enabled, copied and shown before the cursor moves to the position button,
        // which was shut above.
        enable({m20::contract, m20::position_button, m20::write, m20::billability_button}, true);
        set_text(PREIS_LISTE_s, field_text(dd_typ4, typ4::typ4_s));
        set_text(PREIS_LISTE_BEZ_s, field_text(dd_typ4, typ4::bez_s));
        md_redisplay(m20::list_code);
        md_redisplay(m20::list_text);
        goto_field(m20::position_button);
    } else if (result == 0) {
        md_redisplay(m20::list_code);
        md_redisplay(m20::list_text);
        if (no_navigation_pending())
            app_refuse_input();
    }
    return 1;
}

// Picks a position within type, kind and list, then fills the text and billability from the record
// read.
int m20_pick_position()
{
    md_redisplay(m20::position);
    md_redisplay(m20::text);
    const std::string kind = field_text(dd_preis, preis::typ_s);
    // field_text keeps the padding to five characters, hence the blanks in the comparison.
    // Positions of KB and ZE are looked up under ZB, and that kind stays in the record afterwards.
    if (kind == "KB   " || kind == "ZE   ")
        set_field(dd_preis, preis::typ_s, "ZB");
    // The key parts are saved in variables because app_init_record empties the record; type and
    // kind are then set again. The position is not, so its field is shown empty while the list is
    // open.
    set_text(LEI_TYP_s, field_text(dd_typ2, typ2::typ2_s));
    set_text(current_price_kind, field_text(dd_preis, preis::typ_s));
    set_text(PREIS_POS_s, field_text(dd_preis, preis::pos_s));
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preis, preis::typ_s, text_of(current_price_kind));
    set_field(dd_preis, preis::vertrag_s, text_of(PREIS_LISTE_s));
    md_redisplay(m20::position);
    const int result = price_list(dd_preis, 0, 20, 9, 18, "Auswahl Preisdatum", ";Pos;Bezeichnung",
                                  {{preis::pos_s, -1, 0}, {preis::bez_s, -1, 80}});
    // Shut until a record has been picked, so deleting is not offered for the emptied one.
    enable({m20::billability_button, m20::erase}, false);
    set_text(ABR_FAEH_s, "");
    if (result == -1) {
        md_wait("Kein gültiger Satz vorhanden!"_cp850, true);
    } else if (result == 1) {
        md_changes_settled();
        enable({m20::billability_button, m20::write, m20::erase}, true);
        set_text(BEZ_s, field_trimmed(dd_preis, preis::bez_s));
        set_text(ABR_FAEH_s, billability_text(field_text(dd_preis, preis::abr_faeh_s)));
        // A position without a billability code leads to that button first; with one the user can
        // save straight away.
        goto_field(blank(field_text(dd_preis, preis::abr_faeh_s)) ? m20::billability_button : m20::write);
    }
    return 1;
}

// Does not look up the position and leaves the delete button as it is.
int m20_enable_fields()
{
    enable({m20::write, m20::billability_button}, true);
    return 1;
}

// Offers the fixed rows in a list. The choice itself is stored by m20_billability_row_hook while
// the list is open; the return value only tells whether anything was chosen.
int m20_pick_billability()
{
    constexpr int rows = 4;
    // Rows in the text array start at 1, so "A;Beihilfe + PKV" goes to element 1, matching the row
    // number the hook receives.
    for (int i = 0; i < rows; ++i)
        set_text(*text_array_large[i + 1], billability_rows[i]);
    // Bound just for this list and cleared right after it, since Enter in another list would
    // otherwise write a billability.
    app_bind_event(wolm::event_list_enter, 625);
    int chosen = 0;
    {
        using wolm::__str_temp;
        // Frees the string temporaries made for the call; the result is declared outside the block
        // to outlive it.
        const wolm::pool_frame frame;
        wolm::win_pos_row = 0;
        wolm::win_pos_col = 0;
        chosen = wolm::__lst_array_list(&nav_request, fkey_text_table, &run_routine, 1, 0, -1, text_array_large + 0,
                                        __str_temp(""), rows, __str_temp("Auswahl Abrechnungsfähigkeit"_cp850),
                                        __str_temp("Typ;Bezeichnung"), 2, 1, 3, __str_temp(""), 1,
                                        __str_temp(";@#"), 0, __str_temp(""), 0, 0);
    }
    app_clear_event(wolm::event_list_enter);
    // Leaving the list without a choice also removes the code the position had before.
    if (chosen == 0) {
        set_field(dd_preis, preis::abr_faeh_s, "");
        set_text(ABR_FAEH_s, "");
    }
    md_redisplay(m20::billability);
    md_redisplay(m20::billability_text);
    goto_field(m20::write);
    return 1;
}

// Runs on Enter in the billability list and stores the row under the cursor. Row 2 puts "B" in the
// record and "nur Beihilfe/Kostenerstattung" in the text beside it.
int m20_billability_row_hook()
{
    const int row = wolm::list_row;
    // Only elements 1 to 4 were filled by m20_pick_billability; any other row changes nothing.
    if (row < 1 || row > 4)
        return 1;
    const std::string text = text_of(*text_array_large[row]);
    set_field(dd_preis, preis::abr_faeh_s, row_field(text, 1));
    set_text(ABR_FAEH_s, row_field(text, 2));
    nav_request = 1;
    wolm::list_command = 2;
    return 1;
}

} // namespace qz4
