// M20: the builder, its init and after-build (179, 192) and the entry
// routines of its buttons (180, 182, 187).
#include "app/common/app_toolkit.h"
#include "app/common/fkey_slot.h"
#include "app/frame/help_key.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Button captions, filled by m20_init. The field names that m20_bind_f7_new compares belong to two
// of these buttons.
wolm::str_obj BUT_M20_TYP_s, BUT_M20_ART_s, B_20_PREIS_LISTE_s, BUT_M20_POS_s, BUT_M20_ABR_FAEH_s;
wolm::str_obj BUT_M20_WRITE_s, BUT_M20_DELETE_s, BUT_M20_ZEITSATZ_s;

namespace {

// Binds a mask field straight to a record variable, so whatever fills the typ2 or preis record
// appears at the next redisplay.
wolm::str_obj* var(int file, int field) { return dd_record_vars(file)[field]; }

const mask_label_decl labels[] = {{"01001", "M20"}, {"07002", "Positionsbez"}};

} // namespace

// Fields are numbered in the order they are added, as on M13, so a field put in between shifts the
// numbers that the m20 constants stand for. The kind and list buttons have entry routine 182,
// which binds F7; 180 on the others removes it.
int m20_build_mask()
{
    md_layout l;
    l.button(2, 2, 13, 180, 181, &BUT_M20_TYP_s);
    l.add(md_file_field_spec(2, 16, 5, 'A', dd_typ2, false), var(dd_typ2, typ2::typ2_s), "005");
    md_field_spec type_name = md_file_field_spec(2, 27, 53, 'A', dd_typ2, false);
    type_name.style = "0 ";
    l.add(type_name, var(dd_typ2, typ2::bez_s), "080");
    l.button(3, 2, 13, 182, 183, &BUT_M20_ART_s);
    l.add(md_file_field_spec(3, 16, 5, 'A', dd_preis, false), var(dd_preis, preis::typ_s), "005");
    l.plain(3, 27, 53, &LISTEN_ART_s, "055");
    l.button(4, 2, 13, 182, 184, &B_20_PREIS_LISTE_s);
    l.value(4, 16, 10, &PREIS_LISTE_s, "010");
    l.value(4, 27, 53, &PREIS_LISTE_BEZ_s, "080");
    l.button(6, 2, 13, 180, 185, &BUT_M20_POS_s);
    md_field_spec position = md_file_field_spec(6, 16, 16, 'A', dd_preis, true);
    // Routine 186 runs on leaving the field, which opens saving and billability for a typed
    // position too.
    position.exit = 186;
    l.add(position, var(dd_preis, preis::pos_s), "010");
    l.add({7, 16, 64, 'E', 'A', 187, 0}, &BEZ_s, "0025503JNNJJNNJLN00NN               NNNN1JJJJJJJJJJJJJJJJJ");
    l.button(10, 2, 13, 180, 188, &BUT_M20_ABR_FAEH_s);
    l.add(md_file_field_spec(10, 16, 1, 'A', dd_preis, false), var(dd_preis, preis::abr_faeh_s), "001");
    l.value(10, 18, 26, &ABR_FAEH_s, "026");
    l.add({12, 17, 20, 'B', 'A', 180, 189}, &BUT_M20_WRITE_s, md_save_style);
    l.add({12, 42, 20, 'B', 'A', 180, 190}, &BUT_M20_DELETE_s, md_delete_style);
    l.add({14, 29, 20, 'B', 'A', 0, 191}, &BUT_M20_ZEITSATZ_s, md_action_style);
    return l.build(m20_index, labels);
}

int m20_init()
{
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M20_TYP_s, "Leistungs-Typ");
    set_text(B_20_PREIS_LISTE_s, "Preisliste");
    set_text(BUT_M20_ART_s, "Preis-Art");
    set_text(BUT_M20_POS_s, "Abrechnungsposition");
    set_text(BUT_M20_WRITE_s, "Speichern Abrechnungspositon");
    set_text(BUT_M20_DELETE_s, "Löschen Abrechnungsposition"_cp850);
    set_text(BUT_M20_ZEITSATZ_s, "Bearbeiten Vertrag und Preise");
    set_text(BUT_M20_ABR_FAEH_s, "Abrechnungsfähigkeit"_cp850);
    set_text(LISTEN_ART_s, "");
    // Empties the price record of an earlier contract, so its dates and position do not carry
    // over.
    app_init_record(dd_preisz);
    // Opened from mask 15, the contract date is preset from the receipt position. That needs the
    // type, the price list and the receipt records to be set before this mask opens.
    if (caller_mask_number == 15)
        app_call(622);
    return 1;
}

// Shuts the six fields first and then opens those that fit the calling mask. The position and
// contract buttons are not in the first list, so their state is changed only in the branch for
// mask 15.
int m20_after_build()
{
    enable_fields(m20_index, {m20::type_button, m20::kind_button, m20::billability_button, m20::write, m20::erase,
                              m20::list_button},
                  false);
    // From mask 1 the user starts with the type, and the text and list of an earlier visit are
    // cleared. Other callers also start with the type but keep both.
    if (caller_mask_number == 1) {
        enable_fields(m20_index, {m20::type_button}, true);
        set_text(BEZ_s, "");
        set_text(PREIS_LISTE_s, "");
    } else if (caller_mask_number == 15) {
        enable_fields(m20_index, {m20::position_button}, true);
        // The position is already in the record; type, kind and list are added from the receipt to
        // complete the key before the read.
        if (!blank(field_text(dd_preis, preis::pos_s))) {
            enable_fields(m20_index, {m20::contract}, true);
            set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
            set_field(dd_preis, preis::typ_s, field_text(dd_abr, abr::lei_art_s));
            set_field(dd_preis, preis::vertrag_s, text_of(PREIS_LISTE_s));
            md_read(dd_preis);
            set_text(BEZ_s, field_trimmed(dd_preis, preis::bez_s));
            md_redisplay(m20::text);
        }
        set_field(dd_typ2, typ2::typ1_s, "SYLEA");
        set_field(dd_typ2, typ2::typ2_s, text_of(LEI_TYP_s));
        // If the type is unknown the record is emptied, so the mask does not show the key just set
        // as if it were a type found.
        if (!md_read(dd_typ2))
            app_init_record(dd_typ2);
    } else {
        enable_fields(m20_index, {m20::type_button}, true);
    }
    md_redisplay();
    return 1;
}

// F7 creates a kind or a list only while the cursor is on one of those two buttons, so entering
// another button unbinds it.
int m20_enter_button()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

// Remembers the button, because routine 623 later decides by that name whether to open the kinds
// or the lists.
int m20_bind_f7_new()
{
    const std::string field = remember_calling_field(m20_number);
    if (field == "BUT_M20_ART$")
        set_text(F7_TEXT_s, "F7-Bearbeitung/Neuanlage einer Preisart");
    else if (field == "B_20_PREIS_LISTE$")
        set_text(F7_TEXT_s, "F7-Bearbeitung/Neuanlage einer Preisliste");
    // The text is kept in F7_TEXT$ because the same binding is made again after a new price list
    // was created. On the kind button the label becomes "@f7.ico,F7-Bearbeitung/Neuanlage einer
    // Preisart".
    app_bind_key(fkey_slot::f7, 623, ("@f7.ico," + text_of(F7_TEXT_s)).c_str());
    return 1;
}

} // namespace qz4
