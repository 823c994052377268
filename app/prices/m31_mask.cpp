// M31: the builder, its init and after-build (269, 287), the entry
// routines of its buttons (270, 278) and M39 by F7 (694).
#include "app/common/app_toolkit.h"
#include "app/common/fkey_slot.h"
#include "app/frame/help_key.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/contract_mask.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "runtime/cp850_text.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Captions of the eight buttons. m31_build_mask hands their addresses to the layout and m31_init
// fills in the texts, so they stand at namespace scope and outlive both calls.
wolm::str_obj BUT_M31_G_AB_s, B_31_G_AB_WRITE_s, B_31_DOK_s, B_31_DOK_2_s, B_31_POSITIONEN_s;
wolm::str_obj B_31_POS_PREIS_s, BUT_M31_UEBERN_s, BUT_M31_DELETE_s;

namespace {

// Gives the address of the record's own variable, so a mask field made with it works directly on
// the record that the price routines read and write.
wolm::str_obj* var(int file, int field) { return dd_record_vars(file)[field]; }

// A field of the position's price record: entered (routine 270 on entry, its
// own on exit) or shown.
md_field_spec price_field(int row, int width, int decimals, const char* picture, bool entered, int exit = 0)
{
    md_field_spec f = md_file_field_spec(row, 20, width, 'N', dd_preisz, entered);
    f.decimals = decimals;
    f.picture = picture;
    // A shown field gets neither routine, so an exit number passed with entered = false has no
    // effect.
    if (entered) {
        f.entry = 270;
        f.exit = exit;
    }
    return f;
}

} // namespace

// Fields are bound to two records: position code and name to dd_preis, the prices to dd_preisz.
// The four dates are program variables instead, G_AB and G_BIS for the contract term, G_AB2 and
// G_BIS2 for the price period inside it.
int m31_build_mask()
{
    static const mask_frame_decl frames[] = {
        {"0200206075S09ÇL"_cp850, "   Vertragsdaten", 255, 233, 210},
        {"0800220075S09ÇL"_cp850, "Vertragspositionspreise", 255, 255, 204},
    };
    static const mask_label_decl labels[] = {
        {"SNÇ010012003"_cp850, "Gesamtpreis"},
        {"SNÇ010013003"_cp850, "Anzahl"},
        {"SNÇ010014003"_cp850, "Faktor"},
        {"SNÇ010015003"_cp850, "Punkte"},
        {"SNÇ010016003"_cp850, "Punktwert"},
        {"SNÇ010017003"_cp850, "Einzelpreis €"_cp850},
        {"01001", "M31"},
    };
    md_layout l;
    l.button(3, 3, 15, 270, 271, &BUT_M31_G_AB_s);
    l.add(md_date_var_spec(3, 20, true, 272, 273), &G_AB);
    l.add(md_date_var_spec(3, 31, true, 0, 274), &G_BIS);
    l.add({3, 42, 21, 'B', 'A', 270, 275}, &B_31_G_AB_WRITE_s, md_save_style);
    l.button(5, 3, 15, 270, 276, &B_31_DOK_s);
    l.add({5, 42, 21, 'B', 'A', 0, 277}, &B_31_DOK_2_s, md_action_style);
    l.button(9, 3, 15, 278, 279, &B_31_POSITIONEN_s);
    // Shown only: the code and name change by choosing from the list in m31_pick_position, not by
    // typing.
    l.add(md_file_field_spec(9, 20, 10, 'A', dd_preis, false), var(dd_preis, preis::pos_s), "010");
    md_field_spec name = md_file_field_spec(9, 31, 44, 'A', dd_preis, false);
    name.style = "0 ";
    l.add(name, var(dd_preis, preis::bez_s), "255");
    l.button(10, 3, 15, 270, 280, &B_31_POS_PREIS_s);
    l.add(md_date_var_spec(10, 20, true, 0, 281), &G_AB2);
    l.add(md_date_var_spec(10, 31, true, 0, 282), &G_BIS2);
    md_field_spec total = price_field(12, 10, 2, "$$.$$$.$$#,##", true);
    total.leave_when_full = true;
    l.add(total, var(dd_preisz, preisz::ges_preis));
    l.add(price_field(13, 5, 0, "", true, 283), var(dd_preisz, preisz::anzahl));
    l.add(price_field(14, 10, 6, "$$$#,######", true, 284), var(dd_preisz, preisz::faktor));
    // Points, point value and unit price are not typed. m31_check_factor works them out once total
    // and factor are there. For a list without a point-value table, a total of 12,50 is 1250
    // units, times 10000 gives 12500000, which reads 12,500000 at six decimals.
    l.add(price_field(15, 8, 0, "", false), var(dd_preisz, preisz::pu));
    l.add(price_field(16, 12, 6, "$$$$$#,######", false), var(dd_preisz, preisz::puw));
    md_field_spec single = price_field(17, 14, 6, "$$.$$$.$$#,######", false);
    single.leave_when_full = true;
    l.add(single, var(dd_preisz, preisz::ezp));
    l.add({19, 20, 19, 'B', 'A', 270, 285}, &BUT_M31_UEBERN_s, md_save_style);
    l.add({19, 45, 20, 'B', 'A', 270, 286}, &BUT_M31_DELETE_s, md_delete_style);
    return l.build(m31_index, labels, frames);
}

int m31_init()
{
    set_text(BUT_M31_G_AB_s, "Laufzeit von/bis");
    set_text(B_31_POSITIONEN_s, "Positionen");
    set_text(B_31_G_AB_WRITE_s, "Laufzeit speichern");
    set_text(B_31_DOK_s, "Vertragsdokument verknüpfen"_cp850);
    set_text(B_31_DOK_2_s, "Vertragsdokument anzeigen");
    set_text(B_31_POS_PREIS_s, "Preis von/bis");
    set_text(BUT_M31_DELETE_s, "Löschen"_cp850);
    set_text(BUT_M31_UEBERN_s, "Speichern + Übernahme"_cp850);
    bind_help_key();
    const int64_t factor = field_units(dd_abrp, abrp::faktor);
    // The factor is taken over only from caller mask 15 and only if one is set. It is held in
    // millionths: 2300000 units become 2.3.
    if (caller_mask_number == 15 && factor != 0) {
        taken_over_factor = static_cast<double>(factor) / 1e6;
        set_field(dd_preisz, preisz::pos_s, field_text(dd_abrp, abrp::lei_uart_s));
    } else {
        // Clears the factor of an earlier call, which would otherwise still stand when the mask is
        // opened from elsewhere.
        taken_over_factor = 0;
    }
    // No price period is chosen yet. Saving and deleting a price both refuse a from-date of 0, so
    // a date left from an earlier position cannot be used by mistake. The contract term is left as
    // it is.
    G_AB2 = 0;
    G_BIS2 = 0;
    return 1;
}

// Sets the buttons to match what is known at the start. Showing the document stays off until
// m31_link_contract_doc has linked one.
int m31_after_build()
{
    enable_fields(m31_index, {m31::term_button}, true);
    enable_fields(m31_index, {m31::doc_show, m31::term_write}, false);
    // The period list is searched by position, so its button needs a position code in dd_preis.
    // m31_pick_position switches the same button when the choice changes.
    if (!blank(field_text(dd_preis, preis::pos_s))) {
        enable_fields(m31_index, {m31::period_button}, true);
        app_goto_field(m31_index, m31::period_button);
    } else {
        enable_fields(m31_index, {m31::period_button}, false);
    }
    return 1;
}

// Takes back the F7 binding that m31_bind_f7_new makes, so the key does not stay bound on fields
// entered through this routine.
int m31_enter_button()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

int m31_bind_f7_new()
{
    remember_calling_field(m31_number);
    app_bind_key(fkey_slot::f7, 694, "@f7.ico,F7-Bearbeitung/Neuanlage Vertragspositionen ");
    return 1;
}

int m31_open_position_prices()
{
    // F7 can still be bound on a field that has no entry routine, so the calling field is checked
    // here too.
    if (text_of(calling_field_name) != "B_31_POSITIONEN$")
        return 1;
    // Without a list M39 would make and delete periods of no list.
    if (md_refused(blank(text_of(PREIS_LISTE_s)), "<Preisliste> fehlt!", 0))
        return 1;
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    set_text(position_prices_mask_title, "Pflegen Positionen für Vertrag: "_cp850 +
                                             field_trimmed(dd_preisz, preisz::vertrag_s) + " - " +
                                             trimmed(text_of(PREIS_LISTE_BEZ_s)));
    // Only the position record is kept over the call. M39 may leave another period in dd_preisz,
    // which is why m31_save_price and m31_delete_price set the position key again before they use
    // it.
    const kept_record position(dd_preis);
    app_call_mask(m39_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
    return 1;
}

} // namespace qz4
