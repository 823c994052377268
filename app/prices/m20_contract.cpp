// M20: the contract mask M31 for the chosen position (routines 191, 627),
// the contract date of a receipt position (622), F7 for a new price kind
// or list (623) and the default list of a price kind (624's rule).
#include "app/common/app_toolkit.h"
#include "app/common/fkey_slot.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "app/prices/service_kind_masks.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

namespace {

void goto_field(int field) { app_goto_field(m20_index, field); }

void open_nested(int index)
{
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    app_call_mask(index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
}

// The TYP5 record just read is a contract term ("LGAB ") of the type,
// kind and list (codes compared without trailing blanks).
bool term_of(const std::string& type, const std::string& kind, const std::string& list)
{
    return md_ok() && field_trimmed(dd_typ5, typ5::typ1_s) == trimmed(type) &&
           field_trimmed(dd_typ5, typ5::typ2_s) == trimmed(kind) && field_trimmed(dd_typ5, typ5::typ3_s) == "LGAB" &&
           field_trimmed(dd_typ5, typ5::typ4_s) == trimmed(list);
}

} // namespace

std::string default_price_list(const std::string& type, const std::string& kind, const std::string& current)
{
    if (trimmed(type) != "LEAKV")
        return current;
    const std::string k = trimmed(kind);
    if (k == "AB")
        return "GOA";
    if (k == "KB" || k == "ZB")
        return "GOZ";
    if (k == "KH")
        return "00KH-00001";
    if (k == "RP")
        return "PZN";
    if (k == "ZE")
        return "MLK";
    if (k == "HM" || k == "HP" || k == "SB" || k == "SL")
        return current;
    return std::string();
}

int m20_latest_term_date()
{
    set_field(dd_typ5, typ5::typ1_s, field_text(dd_typ2, typ2::typ2_s));
    set_field(dd_typ5, typ5::typ2_s, field_text(dd_preis, preis::typ_s));
    set_field(dd_typ5, typ5::typ3_s, "LGAB");
    set_field(dd_typ5, typ5::typ4_s, text_of(PREIS_LISTE_s));
    set_field(dd_typ5, typ5::typ5_s, "99999999");
    const std::string type = field_text(dd_typ5, typ5::typ1_s);
    const std::string kind = field_text(dd_typ5, typ5::typ2_s);
    md_start(dd_typ5);
    md_previous(dd_typ5);
    G_AB = 0;
    G_BIS = 0;
    if (term_of(type, kind, text_of(PREIS_LISTE_s)))
        G_AB = text_number(field_text(dd_typ5, typ5::typ5_s));
    return 1;
}

// The term that applies to the receipt position: the one starting on its
// service date, else the latest one starting before it. A term found after
// the date is passed over for the one before it.
int m20_preset_term_date()
{
    G_AB = 0;
    const int32_t service_date = field_date(dd_abrp, abrp::lei_dat);
    const std::string type = text_of(LEI_TYP_s);
    const std::string kind = field_text(dd_abr, abr::lei_art_s);
    const std::string list = text_of(PREIS_LISTE_s);
    app_init_record(dd_typ5);
    set_field(dd_typ5, typ5::typ1_s, type);
    set_field(dd_typ5, typ5::typ2_s, kind);
    set_field(dd_typ5, typ5::typ3_s, "LGAB");
    set_field(dd_typ5, typ5::typ4_s, list);
    set_field(dd_typ5, typ5::typ5_s, std::to_string(service_date));
    md_start(dd_typ5);
    if (term_of(type, kind, list) && text_number(field_text(dd_typ5, typ5::typ5_s)) == service_date) {
        G_AB = service_date;
        return 1;
    }
    md_previous(dd_typ5);
    if (!term_of(type, kind, list))
        return 1;
    const int32_t from = text_number(field_text(dd_typ5, typ5::typ5_s));
    if (service_date >= from)
        G_AB = from;
    return 1;
}

int m20_open_contract()
{
    if (blank(text_of(LISTEN_ART_s)))
        set_text(LISTEN_ART_s, field_text(dd_typ3, typ3::bez_s));
    app_clear_event(137);
    // The contract mask keys everything by LEI_TYP$: it is the position's
    // type also when the kind came from M45 and the position was typed.
    set_text(LEI_TYP_s, field_text(dd_preis, preis::lei_typ_s));
    set_text(current_price_kind, field_text(dd_preis, preis::typ_s));
    set_text(PREIS_POS_s, field_text(dd_preis, preis::pos_s));
    if (!app_call(627))
        return 1;
    set_field(dd_preisz, preisz::lei_typ_s, field_text(dd_preis, preis::lei_typ_s));
    set_field(dd_preisz, preisz::typ_s, field_text(dd_preis, preis::typ_s));
    set_field(dd_preisz, preisz::vertrag_s, text_of(PREIS_LISTE_s));
    set_field(dd_preisz, preisz::pos_s, field_text(dd_preis, preis::pos_s));
    set_text(contract_mask_title, "Vertragsdaten - <" + field_trimmed(dd_preis, preis::typ_s) + " - " +
                                      trimmed(text_of(LISTEN_ART_s)) + ">");
    G_BIS = 0;
    open_nested(m31_index);
    set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preis, preis::typ_s, text_of(current_price_kind));
    set_field(dd_preis, preis::pos_s, text_of(PREIS_POS_s));
    md_read(dd_preis);
    return 1;
}

namespace {

// F7 on the price-kind button: the kinds of the type in M45; a kind left
// there becomes the position's price kind.
void new_price_kind()
{
    set_field(dd_typ1, typ1::typ1_s, field_text(dd_typ2, typ2::typ2_s));
    if (!code_entry_read(1)) {
        set_field(dd_typ1, typ1::bez_s, "System-Leisstungs-Typ");
        if (!app_call(823))
            return;
    }
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, field_text(dd_typ2, typ2::typ2_s));
    set_text(B_45_ART_s, "Lei-Art");
    open_nested(m45_index);
    if (!blank(field_text(dd_typ3, typ3::typ3_s))) {
        set_field(dd_preis, preis::lei_typ_s, field_text(dd_typ3, typ3::typ2_s));
        set_field(dd_preis, preis::typ_s, field_text(dd_typ3, typ3::typ3_s));
        md_redisplay();
        enable_fields(m20_index, {m20::list_button}, true);
        if (app_call(624))
            goto_field(m20::list_button);
        return;
    }
    set_field(dd_preis, preis::typ_s, "");
    set_field(dd_preis, preis::bez_s, "");
    md_redisplay();
    if (no_navigation_pending())
        app_refuse_input();
}

// F7 on the price-list button: the lists of the type and kind in M64; a
// list left there becomes the position's list.
void new_price_list(const std::string& kept_type, const std::string& kept_position)
{
    if (md_refused_at(m20_index, blank(field_text(dd_preis, preis::typ_s)), "<Preis-Art> fehlt!", m20::kind_button))
        return;
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "VERTR");
    set_field(dd_typ3, typ3::typ2_s, field_text(dd_typ2, typ2::typ2_s));
    set_field(dd_typ3, typ3::typ3_s, field_text(dd_preis, preis::typ_s));
    if (!code_entry_read(3)) {
        set_field(dd_typ3, typ3::bez_s, "System-Preis-Liste");
        if (!app_call(778))
            return;
    }
    app_init_record(dd_typ4);
    set_field(dd_typ4, typ4::typ1_s, "VERTR");
    set_field(dd_typ4, typ4::typ2_s, field_text(dd_typ2, typ2::typ2_s));
    set_field(dd_typ4, typ4::typ3_s, field_text(dd_preis, preis::typ_s));
    set_text(M64_TITEL_s, "Preisliste anlegen/bearbeiten");
    open_nested(m64_index);
    set_record_text(dd_typ2, kept_type);
    set_record_text(dd_preis, kept_position);
    if (!blank(field_text(dd_typ4, typ4::typ4_s))) {
        set_text(PREIS_LISTE_s, field_text(dd_typ4, typ4::typ4_s));
        set_text(PREIS_LISTE_BEZ_s, field_text(dd_typ4, typ4::bez_s));
        md_redisplay();
        app_bind_key(fkey_slot::f7, 623, ("@f7.ico," + text_of(F7_TEXT_s)).c_str());
        enable_fields(m20_index, {m20::position_button}, true);
        goto_field(m20::position_button);
        return;
    }
    set_text(PREIS_LISTE_s, "");
    set_text(PREIS_LISTE_BEZ_s, "");
    enable_fields(m20_index, {m20::position_button}, false);
    md_redisplay();
    if (no_navigation_pending())
        app_refuse_input();
}

} // namespace

int m20_f7_new_kind_or_list()
{
    if (md_refused_at(m20_index, blank(field_text(dd_typ2, typ2::typ2_s)), "<Leistungs-Typ> fehlt!", m20::type_button))
        return 1;
    const std::string kept_type = record_text(dd_typ2);
    const std::string kept_position = record_text(dd_preis);
    const std::string field = text_of(calling_field_name);
    if (field == "BUT_M20_ART$")
        new_price_kind();
    else if (field == "B_20_PREIS_LISTE$")
        new_price_list(kept_type, kept_position);
    return 1;
}

} // namespace qz4
