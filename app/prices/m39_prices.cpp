// M39 "Positionspreis anlegen": the positions of the price list with their
// period at the term's from-date (routines 335, 716-719, 878). RETURN makes
// the missing empty period of a row or deletes the row's period, F2 makes
// every missing one, F3 deletes every one (after a question). A period
// with entries is deleted only after the user agreed.
#include <functional>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "db/db_statement.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/keybar_bind.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The mark ("X": the position has its period) and from-date columns.
wolm::str_obj mark_column;
wolm::str_obj from_column;
// Routine 878's answer, reset before it is asked: 1 when the deletion was
// agreed.
struct delete_answer {
    int delete_agreed = 0;
};
delete_answer delete_question;

constexpr int event_f2 = wolm::event_list_fkey_first + 2;
constexpr int event_f3 = wolm::event_list_fkey_first + 3;

// The PREIS record variables at the start of the list's positions.
void set_first_position_key()
{
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preis, preis::typ_s, text_of(current_price_kind));
    set_field(dd_preis, preis::vertrag_s, text_of(PREIS_LISTE_s));
}

bool position_of_list()
{
    return md_ok() && field_trimmed(dd_preis, preis::lei_typ_s) == trimmed(text_of(LEI_TYP_s)) &&
           field_trimmed(dd_preis, preis::typ_s) == trimmed(text_of(current_price_kind)) &&
           field_trimmed(dd_preis, preis::vertrag_s) == trimmed(text_of(PREIS_LISTE_s));
}

// Runs step for each position of the list (the PREIS record variables on
// it), in key order; the keyboard is read once per position so that the
// window keeps being served.
void each_position(const std::function<void()>& step)
{
    set_first_position_key();
    md_start(dd_preis);
    while (position_of_list()) {
        {
            const wolm::pool_frame frame;
            wolm::__key_inkey();
        }
        step();
        md_next(dd_preis);
    }
}

// The position's period at the term's from-date into the PREISZ record
// variables; false (and the key alone there) when it has none.
bool read_period()
{
    app_init_record(dd_preisz);
    set_field(dd_preisz, preisz::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preisz, preisz::typ_s, field_text(dd_preis, preis::typ_s));
    set_field(dd_preisz, preisz::vertrag_s, text_of(PREIS_LISTE_s));
    set_field(dd_preisz, preisz::pos_s, field_text(dd_preis, preis::pos_s));
    set_field_date(dd_preisz, preisz::g_ab, static_cast<int32_t>(G_AB));
    const std::string key = record_text(dd_preisz);
    md_read(dd_preisz);
    if (md_status_code() == 0)
        return true;
    set_record_text(dd_preisz, key);
    return false;
}

// An empty "A" period ending at the term's to-date (after read_period
// found none).
void write_empty_period()
{
    set_field(dd_preisz, preisz::g_s, "A");
    set_field_date(dd_preisz, preisz::g_bis, static_cast<int32_t>(G_BIS));
    md_stamp(dd_preisz, preisz::erf_dat, preisz::erf_sb_s);
    if (!write_with_reread(dd_preisz))
        md_statement_error(" bei write <preisz>!");
}

void next_row() { wolm::key_push_priority_code(wolm::key_down); }

// Deletes every period at the term's from-date of the list's positions.
void delete_all_periods()
{
    each_position([] {
        if (!read_period())
            return;
        if (!md_delete(dd_preisz))
            md_statement_error(" bei delete <preisz>!");
        set_text(mark_column, "");
    });
}

// The list goes on from the list's first position (the walks above moved
// the file).
void restart_list()
{
    set_first_position_key();
    md_start(dd_preis);
}

void refresh_and_restart()
{
    wolm::__lst_db_refresh_rows(0);
    restart_list();
}

} // namespace

bool period_has_entries()
{
    if (!blank(field_text(dd_preisz, preisz::lei_grup_s)))
        return true;
    for (int f : {preisz::anzahl, preisz::faktor, preisz::pu, preisz::puw, preisz::ezp, preisz::ges_preis})
        if (field_units(dd_preisz, f) > 0)
            return true;
    return false;
}

int m39_create_prices()
{
    if (md_refused_at(m39_index, G_AB == 0, "<Gültig ab>-Datum fehlt!"_cp850, m39::term_from))
        return 1;
    set_first_position_key();
    app_bind_event(wolm::event_list_row_read, 716);
    app_bind_event(wolm::event_list_enter, 717);
    app_bind_event(event_f2, 718);
    app_bind_event(event_f3, 719);
    const std::string title = "Anlegen Preise für Positionen des Vertrages: <"_cp850 + trimmed(text_of(PREIS_LISTE_s)) +
                              ">, Gültig ab: <"_cp850 + md_date_shown(static_cast<int32_t>(G_AB)) +
                              ">. <F2>=Alle Positionen anlegen. <F3> = Alle löschen"_cp850;
    price_list(dd_preis, 0, 20, 0, 0, title, ";KZ;G-ab;Position;Bezeichnung",
               {{-1, -1, 3, &mark_column}, {-1, -1, 10, &from_column}, {preis::pos_s, -1, 0}, {preis::bez_s, -1, 30}});
    for (int e : {wolm::event_list_row_read, wolm::event_list_enter, event_f2, event_f3})
        app_clear_event(e);
    wolm::__fk_set_key_text(2, "");
    wolm::__fk_set_key_text(3, "");
    return 1;
}

int m39_mark_price_row()
{
    set_text(mark_column, "X");
    if (!read_period()) {
        app_init_record(dd_preisz);
        set_text(mark_column, "");
    }
    set_text(from_column, md_date_shown(field_date(dd_preisz, preisz::g_ab)));
    return 1;
}

int m39_toggle_price_row()
{
    set_text(mark_column, "");
    int value = 0;
    wolm::__lst_db_reread_row(&value);
    if (!read_period()) {
        write_empty_period();
        set_text(mark_column, "X");
    } else if (!period_has_entries() ||
               md_ask_centred("Löschen"_cp850, "Soll der Datensatz gelöscht werden ?"_cp850, 2) == 1) {
        if (!md_delete(dd_preisz))
            md_statement_error(" bei write <preisz>!");
    }
    wolm::__lst_db_refresh_rows(0);
    next_row();
    return 1;
}

int m39_create_all_prices()
{
    each_position([] {
        if (!read_period())
            write_empty_period();
    });
    refresh_and_restart();
    return 1;
}

int m39_delete_all_prices()
{
    delete_question = delete_answer{};
    app_call(878);
    if (delete_question.delete_agreed != 1) {
        restart_list();
        return 1;
    }
    delete_all_periods();
    refresh_and_restart();
    return 1;
}

int m39_confirm_delete_prices()
{
    int with_entries = 0;
    each_position([&with_entries] {
        if (read_period() && period_has_entries())
            ++with_entries;
    });
    const std::string question = with_entries > 0
                                     ? "Es ist/sind <" + std::to_string(with_entries) +
                                           "> Zeitsätze mit Eintragungenvorhanden!"_cp850 + "\r\n" +
                                           "Sollen alle Datensätze dennoch gelöscht werden ?"_cp850
                                     : std::string("Soll der Datensatz gelöscht werden ?"_cp850);
    delete_question.delete_agreed = md_ask_centred("Löschen"_cp850, question.c_str(), 2) == 1 ? 1 : 0;
    return 1;
}

} // namespace qz4
