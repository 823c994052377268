// M31: the position and its price periods (routines 279-286, 695, 696).
//
// The unit price is the total price divided by the count and the factor,
// in exact decimals; a count never entered (0) counts as 1. The point
// value of the fee-schedule lists "GOA" and "GOZ" comes from their point-
// value tables "GOÄ" and "GOZ" (the entry in force at the period's
// from-date, cents per point); every other list takes the total price.
#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/common/required_fields.h"
#include "app/common/typed_changes.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_periods.h"
#include "app/prices/price_vars.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

void goto_field(int field) { app_goto_field(m31_index, field); }

void set_period_key()
{
    app_init_record(dd_preisz);
    set_field(dd_preisz, preisz::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preisz, preisz::typ_s, text_of(current_price_kind));
    set_field(dd_preisz, preisz::vertrag_s, text_of(PREIS_LISTE_s));
    set_field(dd_preisz, preisz::pos_s, field_text(dd_preis, preis::pos_s));
}

void show_period_dates()
{
    md_redisplay(m31::period_from);
    md_redisplay(m31::period_to);
}

// "0,0582873" as units of 10^-8: the euros of the table are cents in
// millionths.
int64_t table_value_cent_micro(const std::string& text)
{
    std::string number;
    for (char c : text)
        if (c == ',')
            number += '.';
        else if (c != '.')
            number += c;
    return text_units(number, 8);
}

// The entry of the point-value table in force at the date: the newest one
// dated at or before it. false when the table has none.
bool read_table_entry(const std::string& table, int32_t date)
{
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "PUWER");
    set_field(dd_info, info::utyp_s, table);
    set_field(dd_info, info::key_s, std::to_string(date));
    const std::string wanted_key = field_text(dd_info, info::key_s);
    auto of_table = [&] {
        return md_ok() && field_text(dd_info, info::typ_s) == "PUWER" &&
               field_trimmed(dd_info, info::utyp_s) == trimmed(table);
    };
    md_start(dd_info);
    if (of_table() && field_text(dd_info, info::key_s) == wanted_key)
        return true;
    md_previous(dd_info);
    return of_table() && text_number(field_text(dd_info, info::key_s)) <= date;
}

} // namespace

std::string point_value_table(const std::string& list)
{
    const std::string l = trimmed(list);
    if (l == "GOA")
        return "GOÄ"_cp850;
    if (l == "GOZ")
        return "GOZ";
    return std::string();
}

int m31_pick_position()
{
    if (md_refused(blank(text_of(PREIS_LISTE_s)), "<Preisliste> fehlt!", 0))
        return 1;
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preis, preis::typ_s, text_of(current_price_kind));
    set_field(dd_preis, preis::vertrag_s, text_of(PREIS_LISTE_s));
    const int result = price_list(dd_preis, 0, 20, 9, 18, "Auswahl Abrechnungsposition", ";Pos;Bezeichnung",
                                  {{preis::pos_s, -1, 0}, {preis::bez_s, -1, 30}});
    enable_fields(m31_index, {m31::period_button}, false);
    G_AB2 = 0;
    G_BIS2 = 0;
    show_period_dates();
    if (result == -1) {
        md_wait("Kein gültiger Satz vorhanden!"_cp850, true);
    } else if (result == 0) {
        set_field(dd_preis, preis::pos_s, "");
        set_field(dd_preis, preis::bez_s, "");
        md_redisplay();
    } else if (result == 1) {
        enable_fields(m31_index, {m31::period_button}, true);
        goto_field(m31::period_button);
    }
    return 1;
}

int m31_pick_price_period()
{
    if (md_required_at(m31_index, {
            {blank(text_of(current_price_kind)), "<Preis-Typ> fehlt!", 0},
            {blank(text_of(PREIS_LISTE_s)), "<Preisliste> fehlt!", 0},
            {G_AB == 0, "Vertrags-<Laufzeit von> fehlt!", m31::term_button},
        }))
        return 1;
    set_period_key();
    const int result = price_list(dd_preisz, 0, 30, 12, 23, "Preisliste", ";G-ab;EZP",
                                  {{preisz::g_ab, -2, 0}, {preisz::ezp, 6, 0}});
    G_AB2 = 0;
    G_BIS2 = 0;
    show_period_dates();
    if (result == -1) {
        md_wait("Keinen passender Zeitsatz gefunden!");
    } else if (result == 1) {
        G_AB2 = field_date(dd_preisz, preisz::g_ab);
        G_BIS2 = field_date(dd_preisz, preisz::g_bis);
        md_redisplay();
        goto_field(m31::total);
    } else if (result == 0) {
        set_period_key();
        md_redisplay();
        goto_field(m31::period_from);
    }
    return 1;
}

int m31_check_price_from()
{
    if (G_AB2 < G_AB && refused("<Preis von> darf nicht kleiner sein als Vertrags-<Laufzeit von>"))
        return 1;
    if (G_BIS != 0 && G_AB2 > G_BIS) {
        md_wait("<Preis von> ist größer als Vertrags-<Laufzeit bis>!"_cp850);
        md_back_to_field();
    }
    return 1;
}

int m31_check_price_to()
{
    if (G_BIS2 != 0 && G_BIS2 < G_AB && refused("<Preis bis> darf nicht kleiner sein als Vertrags-<Laufzeit von>"))
        return 1;
    if (G_BIS != 0 && G_BIS2 > G_BIS && refused("<Preis bis> ist größer als Vertrags-<Laufzeit bis>!"_cp850))
        return 1;
    if (G_BIS2 > 0 && G_BIS2 < G_AB2) {
        md_wait("<Preis bis> ist kleiner als <Preis von>!");
        md_back_to_field();
    }
    return 1;
}

int m31_default_count()
{
    if (field_units(dd_preisz, preisz::anzahl) == 0) {
        set_field_units(dd_preisz, preisz::anzahl, 1);
        md_redisplay(m31::count);
    }
    return 1;
}

int m31_check_factor()
{
    const int64_t total = field_units(dd_preisz, preisz::ges_preis);
    const int64_t factor = field_units(dd_preisz, preisz::faktor);
    if (md_required_at(m31_index, {
            {total == 0, "<Abrechnungspreis> fehlt!", m31::total},
            {factor == 0, "Bitte Faktor füllen!"_cp850, 0, true},
        }))
        return 1;
    set_field_units(dd_preisz, preisz::ezp,
                    unit_price_micro(total, field_units(dd_preisz, preisz::anzahl), factor));
    set_field_units(dd_abrp, abrp::faktor, factor);
    const bool from_table = !point_value_table(text_of(PREIS_LISTE_s)).empty();
    if (app_call(from_table ? 695 : 696))
        md_redisplay();
    return 1;
}

int m31_point_value_from_table()
{
    const std::string table = point_value_table(text_of(PREIS_LISTE_s));
    const int64_t value = read_table_entry(table, static_cast<int32_t>(G_AB2))
                              ? table_value_cent_micro(field_trimmed(dd_info, info::wert1_s))
                              : 0;
    set_field_units(dd_preisz, preisz::puw, value);
    const int64_t unit_price = field_units(dd_preisz, preisz::ezp);
    if (value > 0 && unit_price > 0)
        set_field_units(dd_preisz, preisz::pu, points_of_unit_price(unit_price, value));
    return 1;
}

int m31_point_value_from_total()
{
    // The total price as the value of the one "point" (6 decimals).
    set_field_units(dd_preisz, preisz::puw, field_units(dd_preisz, preisz::ges_preis) * 10000);
    return 1;
}

int m31_save_price()
{
    // The period saved is one of the position the mask shows, however its
    // dates were reached: typed straight in, chosen from the period list,
    // or after M39 left a period of its own list in the record.
    set_period_position(price_position_key());
    if (md_required({
            {blank(field_text(dd_preisz, preisz::lei_typ_s)), "<Leistungs-Typ> fehlt!", 0},
            {blank(text_of(PREIS_LISTE_s)), "<Preisliste> fehlt!", 0},
            {blank(field_text(dd_preisz, preisz::typ_s)), "<Leistungs-Art> fehlt!", 0},
        }))
        return 1;
    const struct {
        bool missing;
        const char* text;
        int field;
    } checks[] = {
        {blank(field_text(dd_preisz, preisz::pos_s)), "<Abrechnungsposition> fehlt!", m31::position},
        {G_AB2 == 0, "<Preiszeitraum ab> fehlt!", m31::period_from},
        {field_units(dd_preisz, preisz::anzahl) == 0, "<Anzahl> fehlt!", m31::count},
        {field_units(dd_preisz, preisz::ges_preis) == 0, "<Abrechnungspreis> fehlt!", m31::total},
        {field_units(dd_preisz, preisz::faktor) == 0, "<Faktor> fehlt!", m31::factor},
        {field_units(dd_preisz, preisz::ezp) == 0, "<Einzel-Preis> fehlt!", m31::unit_price},
    };
    for (const auto& c : checks)
        if (md_refused_at(m31_index, c.missing, c.text, c.field))
            return 1;
    if (app_call(697)) {
        md_changes_settled();
        md_wait("Preis-Zeitsatz gespeichert!");
    }
    return 1;
}

int m31_delete_price()
{
    // The period deleted is the one the mask shows: its position and its
    // from-date, whatever record M39 or a list left in the record
    // variables.
    set_period_position(price_position_key());
    set_field_date(dd_preisz, preisz::g_ab, static_cast<int32_t>(G_AB2));
    if (md_required_at(m31_index, {
            {blank(field_text(dd_preisz, preisz::lei_typ_s)), "<Leistungs-Typ> fehlt!", 0},
            {blank(field_text(dd_preisz, preisz::typ_s)), "Bitte zunächst einen <Preis-Typ> auswählen!"_cp850,
             m31::term_button, true},
            {blank(field_text(dd_preisz, preisz::pos_s)), "Bitte zunächst eine <Abrechnungsposition> auswählen!"_cp850,
             m31::period_button, true},
            {G_AB2 == 0, "<Preiszeitraum ab> fehlt!", m31::period_from},
        }))
        return 1;
    // Read first: a record is deleted only as read.
    if (!md_read(dd_preisz) || !md_delete(dd_preisz))
        md_statement_error(" bei delete <preisz>!");
    else
        md_wait("Preis-Zeitsatz gelöscht!"_cp850);
    return 1;
}

} // namespace qz4
