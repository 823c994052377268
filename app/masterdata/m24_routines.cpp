// Routines 220-223 and 651-655 of M24: the assignment list, the waiting
// marks and the premiums edited in the list's cell.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/m24_assignment.h"
#include "app/masterdata/md_tariff_assignment.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_edit_cell.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Assigns an insurer's tariffs to one contract period, marks them as waiting and takes in their
// monthly premiums. Two of the buttons share tariff_list, which browses the tariffs with a row
// routine that fills the marks and a selection routine that toggles the row; the third browses the
// period's assignments themselves. Changes are written to dd_pvtarber while the list is open, so
// nothing is left to save afterwards. The mark and toggle routines rely on md_assignment_exists
// leaving the record it found current.
constexpr int rows_per_page = 10;

wolm::str_obj m24_assigned_mark, m24_waiting_mark;

int m24_init()
{
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUT_M24_ZUORDN_s, "Tarife Person zuordnen");
    set_text(BUT_M24_ANW_TV_s, "Als Anwartschafts-TV markieren");
    set_text(BUT_M24_BEITRAG_s, "Monatsbeiträge eintragen"_cp850);
    return 1;
}

// The insurer's tariffs listed with the routines of the row and the
// selection bound meanwhile.
int tariff_list(int row_routine, int select_routine, const std::string& title, const std::string& header,
                std::initializer_list<wolm::browse_column_group> columns)
{
    // Cleared as well because a column of the assignment list shows a field of this record
    // directly.
    app_init_record(dd_pvtarber);
    app_init_record(dd_pvtarif);
    set_field(dd_pvtarif, pvtarif::pv_untern_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
    app_bind_event(93, row_routine);
    app_bind_event(137, select_routine);
    const int r = md_browse(dd_pvtarif, 1, 10, title, header, columns);
    app_clear_event(93);
    app_clear_event(137);
    // -1 means the insurer has no tariff. 0 is a list left without a choice, and the tariff is
    // emptied so that the last row does not stay behind as if chosen.
    if (r == -1)
        md_wait("Keinen Tarifdatensatz des Unternehmens gefunden!");
    else if (r == 0)
        set_field(dd_pvtarif, pvtarif::tarif_s, "");
    return 1;
}

int m24_assign()
{
    // This column needs no mark variable of its own: the lookup in assigned_mark fills the field
    // for an assigned row and clears it for the others.
    wolm::str_obj* waiting = dd_record_vars(dd_pvtarber)[pvtarber::anwar_tv_s];
    return tariff_list(652, 651, "Tarife zugeordnen: <Return> oder Mausklick li.  in Zeile. <X> = zugeordnet",
                       ";Ja;Tarif;BeiRük;Anw-TV;Beschreibung"_cp850,
                       {{-1, -1, &m24_assigned_mark, 3},
                        {pvtarif::tarif_s, -1, nullptr, 0},
                        {pvtarif::rueck_rel_s, -1, nullptr, 6},
                        {-1, -1, waiting, 6},
                        {pvtarif::bez_s, -1, nullptr, 40}});
}

// The row's tariff read again (the list's record of the row).
std::string row_tariff()
{
    int value = 0;
    wolm::__lst_db_reread_row(&value);
    return field_text(dd_pvtarif, pvtarif::tarif_s);
}

// 652: "X" when the row's tariff is assigned to the period.
int assigned_mark()
{
    // On a hit the assignment stays current for the waiting column and for waiting_mark. On a miss
    // the record is cleared, or the row would show the waiting mark of the one before it.
    const bool found = md_assignment_exists(m14_period(), field_text(dd_pvtarif, pvtarif::tarif_s));
    if (!found)
        app_init_record(dd_pvtarber);
    set_text(m24_assigned_mark, found ? "X" : "");
    return 1;
}

// 651: the row's tariff assigned, or its assignment removed.
int toggle_assignment()
{
    const tariff_period p = m14_period();
    const std::string tariff = row_tariff();
    // The lookup also sets up the deletion: the record it found is the one md_delete removes,
    // without a key being set again.
    if (!md_assignment_exists(p, tariff)) {
        if (!md_new_assignment(p, tariff))
            md_wait("Fehler bei write <pvtarber>!");
    } else if (!md_delete(dd_pvtarber)) {
        md_wait("Fehler bei delete <pvtarber>!");
    }
    // The refresh brings the changed mark to the screen, and the queued key then moves to the next
    // row.
    wolm::__lst_db_refresh_rows(0);
    wolm::key_push_code(wolm::key_down);
    return 1;
}

int m24_waiting()
{
    return tariff_list(654, 653, "Tarife zugeordnen: <Return> oder Mausklick li.  in Zeile. <X> = zugeordnet",
                       ";Ja;Tarif;Anw-TV;Beschreibung",
                       {{-1, -1, &m24_assigned_mark, 3},
                        {pvtarif::tarif_s, -1, nullptr, 0},
                        {-1, -1, &m24_waiting_mark, 10},
                        {pvtarif::bez_s, -1, nullptr, 40}});
}

// 654: only assigned tariffs are shown, with their waiting mark.
int waiting_mark()
{
    // Called directly for its side effects: the mark text tells whether the tariff is assigned,
    // and dd_pvtarber then holds the assignment whose field is tested.
    assigned_mark();
    const bool assigned = !trimmed(text_of(m24_assigned_mark)).empty();
    set_text(m24_waiting_mark, assigned && field_text(dd_pvtarber, pvtarber::anwar_tv_s) == "X" ? "X" : "");
    // A zero result from the row routine keeps the row out of the list.
    if (!assigned)
        wolm::row_event_result = 0;
    return 1;
}

// 653: the waiting mark of the row's assignment turned over.
int toggle_waiting()
{
    const tariff_period p = m14_period();
    const std::string tariff = row_tariff();
    // A tariff without an assignment is passed over silently. "X" becomes empty and any other
    // content becomes "X".
    if (md_assignment_exists(p, tariff)) {
        set_field(dd_pvtarber, pvtarber::anwar_tv_s, field_text(dd_pvtarber, pvtarber::anwar_tv_s) == "X" ? "" : "X");
        md_stamp(dd_pvtarber, pvtarber::erf_dat, pvtarber::erf_sb_s);
        if (!md_write(dd_pvtarber))
            md_wait("Fehler bei write <pvtarber>!");
    }
    wolm::__lst_db_refresh_rows(0);
    wolm::key_push_code(wolm::key_down);
    return 1;
}

int m24_premiums()
{
    // This list reads its columns straight from dd_pvtarber, so a row routine left from elsewhere
    // must not run on it.
    app_clear_event(93);
    app_clear_event(137);
    app_bind_event(137, 655);
    // The empty tariff puts the start before the first assignment of the period.
    md_assignment_key(m14_period(), "");
    const int r = md_browse(
        dd_pvtarber, 2, 31,
        "Tarif-Monatsbeitrag: <Return>, <Mausklick li> auf Zeile, manueller Eintrag des Monatsbeitrags + <Return>",
        ";Tarif;Anw-TV;Monatsbeitrag;Von;Bis;Erf-Datum;Erf-SB",
        {{pvtarber::tarif_s, -1, nullptr, 0},
         {pvtarber::anwar_tv_s, -1, nullptr, 7},
         {pvtarber::mo_beit, 2, nullptr, 8},
         {pvtarber::von, -2, nullptr, 0},
         {pvtarber::bis, -2, nullptr, 0},
         {pvtarber::erf_dat, -2, nullptr, 0},
         {pvtarber::erf_sb_s, -1, nullptr, 0}});
    app_clear_event(137);
    if (r == -1) {
        md_beep();
        md_wait("Der gewählten Person \r\n<"_cp850 + trimmed(text_of(NAME_s)) +
                "> \r\nwurde bisher kein PKV-Tarif zugeordnet!");
    }
    return 1;
}

// Compares the whole byte string of a key, since one key may take several bytes. A code without an
// encoding gives a length of 0 and matches nothing.
bool is_key(const std::string& keys, int code)
{
    unsigned char s[wolm::key_string_max] = {};
    const int n = wolm::key_encode(code, s);
    return n > 0 && keys == std::string(reinterpret_cast<const char*>(s), static_cast<std::size_t>(n));
}

// The closing Return selects the row reached, which runs 655 again and opens the premium cell
// there. Page-down thus queues eleven codes: ten cursor-downs and the Return.
void queue(int code, int times)
{
    for (int i = 0; i < times; ++i)
        wolm::key_push_code(code);
    wolm::key_push_code(wolm::key_return);
}

// 655: the premium of the row edited in its cell and written; the input
// goes on in the row the ending key points to.
int edit_premium()
{
    int value = 0;
    if (!wolm::__lst_db_reread_row(&value))
        md_statement_error(" bei read <pvtarber>!");
    int flag = 0;
    const wolm::str_obj* ended =
        wolm::__lst_edit_cell(cur_mask_tables.tab_order, &flag, &nav_request, &current_mask, &current_field,
                              &field_skip, fkey_routine_table, fkey_text_table, &app_dispatch, dd_pvtarber,
                              pvtarber::mo_beit, 6, 1);
    // Empty when no ending key came back; then, as after Escape, nothing is written or queued, and
    // the chain of edits stops.
    const std::string keys = ended && ended->data ? std::string(ended->data, static_cast<std::size_t>(ended->len)) : "";
    if (!keys.empty() && !is_key(keys, wolm::key_escape)) {
        // The stored record is read before the write, the edited value kept.
        if (!md_rewrite(dd_pvtarber))
            md_statement_error(" bei write <pvtarber>!");
        // Return goes down like cursor-down, so premiums can be typed row after row. An ending key
        // not listed here still saves the value but queues no move.
        if (is_key(keys, wolm::key_up))
            queue(wolm::key_up, 1);
        else if (is_key(keys, wolm::key_down) || is_key(keys, wolm::key_return))
            queue(wolm::key_down, 1);
        else if (is_key(keys, wolm::key_page_down))
            queue(wolm::key_down, rows_per_page);
        else if (is_key(keys, wolm::key_page_up))
            queue(wolm::key_up, rows_per_page);
    }
    wolm::__lst_db_refresh_rows(0);
    return 1;
}

} // namespace

int m24_register()
{
    app_register_builder(m24_index, &m24_build_mask);
    app_register_routine(220, &m24_init);
    app_register_routine(221, &m24_assign);
    app_register_routine(222, &m24_waiting);
    app_register_routine(223, &m24_premiums);
    app_register_routine(651, &toggle_assignment);
    app_register_routine(652, &assigned_mark);
    app_register_routine(653, &toggle_waiting);
    app_register_routine(654, &waiting_mark);
    app_register_routine(655, &edit_premium);
    return 1;
}

} // namespace qz4
