// Routines 422-430, 434, 786, 787, 789 and 790 of M78: the opening, the
// fields' keys, the task list, the partners, the priority and the degree
// of completion.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_support.h"
#include "app/documents/m78_todo.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_partners.h"
#include "app/frame/nested_mask.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

todo_list_choice todo_choice;

namespace {

// Bound just while a fixed list is open, so that the priority list (789) and the completion list
// (790) can share it.
constexpr int list_choice_event = 137;
// The widths add up to 10 + 3 + 5 + 5 + 4 + 8 = 35, the key without the running number; a changed
// field width has to change this sum too.
constexpr int process_prefix = 35;  // person 10, family 3, type 5, sub-type 5, year 4, number 8
const char* const process_documents_key = "@f8.ico,<F11>-Dokument bearbeiten";
const char* const task_documents_key = "@f8.ico,<F11>-Dokumente bearbeiten";

// The position is global, so each caller sets it right before the list or mask it is meant for.
void placement(int row, int column)
{
    wolm::win_pos_row = row;
    wolm::win_pos_col = column;
}

double todo(int field) { return field_number(dd_votodo, field); }

// "NAME, first name" of partner `id` (", " when it cannot be read).
std::string partner_name(double id)
{
    // The look-up goes through the shared partner record and replaces the partner that was current
    // there.
    set_field_number(dd_part, part::id, id);
    // Clearing after a failed read keeps the name of a partner read earlier from appearing here.
    if (!md_read(dd_part))
        app_init_record(dd_part);
    return field_trimmed(dd_part, part::name_s) + ", " + field_trimmed(dd_part, part::vname_s);
}

// The text before and after the ";" of a list row.
std::string before_semicolon(const std::string& row) { return row.substr(0, row.find(';')); }
// Both halves cut at the first ";": "2;normal" gives "2" and "normal". A row without one counts
// wholly as the first half and leaves the second empty.
std::string after_semicolon(const std::string& row)
{
    const std::size_t cut = row.find(';');
    return cut == std::string::npos ? "" : row.substr(cut + 1);
}

// 422
int m78_init()
{
    set_text(B_78_LFD_s, "Lfd.Nummer");
    set_text(BUT_78_AUFT_GEB_s, "Auftraggeber");
    set_text(BUT_78_AUFT_NEHM_s, "Auftragnehmer");
    // Texts with umlauts need the code page 850 form; plain ASCII captions are the same in both.
    set_text(BUT_78_PRIO_s, "Priorität"_cp850);
    set_text(BUT_78_ERL_GRAD_s, "Erledigungsgrad");
    set_text(BUT_78_WRITE_s, "Speichern");
    set_text(BUT_78_DELETE_s, "Löschen"_cp850);
    set_text(B_78_DOK_s, "Dokumente");
    set_text(REF_KEY_s, todo_process_reference());
    todo_choice = todo_list_choice{};
    // This binding is for the documents of the process. Routine 423 drops it when a field is
    // entered with no task chosen, and 424 binds F11 to 788 once there is one.
    app_bind_key(fkey_slot::f11, 785, process_documents_key);
    return 1;
}

// 423: F11 stays only while a chosen task is on the mask.
int m78_enter_field()
{
    app_clear_key(fkey_slot::f7);
    app_clear_key(fkey_slot::f9);
    if (!todo_choice.todo_task_chosen)
        app_clear_key(fkey_slot::f11);
    return 1;
}

// 427
int m78_enter_contractor()
{
    // F11 stays as it is here, whether or not a task is chosen, unlike in routine 423.
    app_clear_key(fkey_slot::f7);
    app_clear_key(fkey_slot::f9);
    return 1;
}

// 434
int m78_after_build()
{
    // The documents field starts disabled; 424 enables it for a chosen task and 431 when a task is
    // saved.
    md_enable(m78::documents, false);
    return 1;
}

// 786: the completion date and the result follow the completion mark.
int m78_completion_fields()
{
    if (field_trimmed(dd_votodo, votodo::erl_s) == "X") {
        md_mark_enterable(m78::done_date, true);
        md_enable(m78::result, true);
        // Today is filled in just for an empty date, so a date already entered survives another
        // run of this routine.
        if (todo(votodo::erl_dat) == 0)
            set_field_number(dd_votodo, votodo::erl_dat, static_cast<double>(md_today()));
    } else {
        md_mark_enterable(m78::done_date, false);
        md_enable(m78::result, false);
        // Without the mark the date goes back to 0, so the record does not keep a completion date
        // for an open task.
        set_field_number(dd_votodo, votodo::erl_dat, 0);
    }
    return 1;
}

// 787: the texts of a task read from the list.
int m78_show_todo()
{
    // A status other than these three leaves the text unchanged. After 424 that means blank,
    // because it empties the four texts before dispatching this routine.
    const std::string status = field_text(dd_votodo, votodo::bearb_stat_s);
    if (status == "01")
        set_text(M78_STATUS_s, "Nicht begonnen");
    else if (status == "02")
        set_text(M78_STATUS_s, "In Bearbeitung");
    else if (status == "03")
        set_text(M78_STATUS_s, "Abgeschlossen");
    // Both calls use the same partner record, so it ends up with the contractor, not the
    // principal.
    set_text(M78_AUFT_GEBER_s, partner_name(todo(votodo::auft_geb)));
    set_text(M78_AUFT_NEHMER_s, partner_name(todo(votodo::auft_nehm)));
    app_dispatch(786);
    const int priority = static_cast<int>(todo(votodo::prio));
    // The range test guards the array index: priority 2 reads texts[1], "normal", while 0, no
    // priority yet, leaves the text alone.
    if (priority >= 1 && priority <= 3) {
        static const char* const texts[] = {"hoch", "normal", "niedrig"};
        set_text(M78_PRIO_s, texts[priority - 1]);
    }
    return 1;
}

// 424: the tasks of the process.
int m78_pick_todo()
{
    // Sets the process key with running number 0 as the starting point for the list.
    todo_preset_new();
    md_changes_settled();  // the task shown goes, whatever the list gives
    placement(7, 15);
    // The result decides what follows: 1 means a task was chosen and is in the record, -1 that the
    // process has none, and other values that the list was left without a choice.
    const int r = md_browse(dd_votodo, 1, process_prefix, "Auswahl TODO",
                            ";U-Id;Beschreib;Prio;Stat;Erl-Vh;Auft-Geb;Auft-Empf;Start-Dat;Faell-Dat",
                            {{votodo::lf, 0, nullptr, 0},
                             {votodo::beschreib_s, -1, nullptr, 0},
                             {votodo::prio, 0, nullptr, 0},
                             {votodo::bearb_stat_s, -1, nullptr, 0},
                             {votodo::erl_vh, 0, nullptr, 0},
                             {votodo::auft_geb, 0, nullptr, 0},
                             {votodo::auft_nehm, 0, nullptr, 0},
                             {votodo::ziel_dat, -2, nullptr, 0},
                             {votodo::erl_dat, -2, nullptr, 0}});
    // The mask first goes back to the state without a task, whatever the result; the branch for a
    // chosen task then enables its fields again.
    md_enable(m78::result, false);
    md_enable(m78::documents, false);
    for (wolm::str_obj* text : {&M78_AUFT_GEBER_s, &M78_AUFT_NEHMER_s, &M78_PRIO_s, &M78_STATUS_s})
        set_text(*text, "");
    app_clear_key(fkey_slot::f11);
    todo_choice.todo_task_chosen = false;
    if (r == -1) {
        md_wait("Kein Datensatz gespeichert!");
        todo_preset_new();
        set_field_number(dd_votodo, votodo::datum, static_cast<double>(md_today()));
    } else if (r != 1) {
        todo_preset_new();
        set_field_number(dd_votodo, votodo::datum, static_cast<double>(md_today()));
        set_field(dd_votodo, votodo::erl_s, "");
        // With the mark just blanked, 786 also locks the completion date and the result and sets
        // the date to 0.
        app_dispatch(786);
    } else {
        app_dispatch(787);
        // Has to follow the dispatch of 787: through 786 it disables the result of a task without
        // the completion mark, and a chosen task should have it open.
        md_enable(m78::result, true);
        md_enable(m78::documents, true);
        app_bind_key(fkey_slot::f11, 788, task_documents_key);
        // Belongs with the F11 binding above; while this is false, routine 423 removes the key at
        // the next field entered.
        todo_choice.todo_task_chosen = true;
    }
    md_redisplay();
    md_goto(m78::description);
    return 1;
}

// 425 and 426: a partner from the partner mask.
double pick_partner(int caller, const char* title)
{
    placement(0, 0);
    caller_mask_number = caller;
    // The title is set before the mask opens; when there is no title variable, the mask opens
    // without this change.
    if (wolm::str_obj* caption = app_mask_title_var(m11_index))
        set_text(*caption, title);
    md_open_nested(m11_index);
    // The choice is read from the current partner record after the mask has closed; the callers
    // treat id 0 as no partner.
    return field_number(dd_part, part::id);
}

// Uses the names still in the partner record, so it has to be called before another partner is
// read. Id 0 gives an empty text, not ", ".
std::string chosen_name(double id)
{
    return id != 0 ? field_trimmed(dd_part, part::name_s) + ", " + field_trimmed(dd_part, part::vname_s) : "";
}

// Number and name are set together. With id 0 both are emptied, and routine 431 then refuses to
// save until a principal is chosen.
int m78_pick_principal()
{
    const double id = pick_partner(18, "Auswahl TODO-Auftraggeber");
    set_field_number(dd_votodo, votodo::auft_geb, id);
    set_text(M78_AUFT_GEBER_s, chosen_name(id));
    md_redisplay();
    md_goto(m78::contractor_button);
    return 1;
}

// Works like routine 425 for the contractor, but the next field depends on the choice: the start
// date after a partner, the target date without one.
int m78_pick_contractor()
{
    const double id = pick_partner(78, "Auswahl TODO-Auftragnehmer");
    set_field_number(dd_votodo, votodo::auft_nehm, id);
    set_text(M78_AUFT_NEHMER_s, chosen_name(id));
    md_redisplay();
    md_goto(id != 0 ? m78::start_date : m78::target_date);
    return 1;
}

// 429 with 789: the priority from its list.
int m78_pick_priority()
{
    // Routine 789 splits these rows at the ";", so the number to store has to stay in front of it.
    // List rows count from 1, the array from 0.
    const char* const rows[] = {"1;hoch", "2;normal", "3;niedrig"};
    for (int n = 1; n <= 3; ++n)
        md_set_row(n, rows[n - 1]);
    placement(6, 12);
    app_bind_event(list_choice_event, 789);
    const int r = md_array_list(3, "Prioritäten"_cp850, "Nr;Bezeichnung");
    app_clear_event(list_choice_event);
    // Leaving the list without a choice removes an earlier priority as well, and a task with
    // priority 0 cannot be saved.
    if (r == 0) {
        set_field_number(dd_votodo, votodo::prio, 0);
        set_text(M78_PRIO_s, "");
    }
    for (int f : {m78::priority, m78::completion_button, m78::priority_text})
        md_redisplay(f);
    md_goto(m78::completion_button);
    return 1;
}

// Runs through the list event while md_array_list is still open. The row "3;niedrig" stores
// priority 3 and the text "niedrig".
int m78_take_priority()
{
    const std::string row = md_row(wolm::list_row);
    set_field_number(dd_votodo, votodo::prio, wolm::__num_val(before_semicolon(row).c_str()));
    set_text(M78_PRIO_s, after_semicolon(row));
    wolm::list_command = 2;
    return 1;
}

// 430 with 790: the degree of completion and its status.
int m78_pick_completion()
{
    const char* const rows[] = {"00 %;01 Nicht begonnen", "20 %;02 Begonnen",  "40 %;02 Begonnen",
                                "60 %;02 Begonnen",       "80 %;02 Begonnen", "100 %;03 Abgeschlossen"};
    for (int n = 1; n <= 6; ++n)
        md_set_row(n, rows[n - 1]);
    placement(6, 12);
    app_bind_event(list_choice_event, 790);
    // The result is not used: after leaving without a choice the record still has its old status,
    // and the steps below work from that.
    md_array_list(6, "Erledigungsgrad", "v.H.;Erl-Status");
    app_clear_event(list_choice_event);
    md_redisplay(m78::status);
    md_redisplay(m78::percent);
    // Both fields are locked first and opened again by status, so a record without a known status
    // keeps them locked.
    md_mark_enterable(m78::done_date, false);
    md_enable(m78::result, false);
    const std::string status = field_text(dd_votodo, votodo::bearb_stat_s);
    if (status == "01" || status == "02") {
        set_text(M78_STATUS_s, status == "01" ? "Nicht begonnen" : "Begonnen");
        set_field(dd_votodo, votodo::erl_s, "");
        // Status 01 also empties the result text, since nothing has been done yet; 02 keeps it and
        // opens the field. Both remove the mark and the date.
        if (status == "01")
            set_field(dd_votodo, votodo::ergeb_s, "");
        else
            md_enable(m78::result, true);
        set_field_number(dd_votodo, votodo::erl_dat, 0);
    } else if (status == "03") {
        set_text(M78_STATUS_s, "Abgeschlossen");
        // Sets by hand the same state as routine 786 does for a marked task: date and result open,
        // today filled in for an empty date.
        set_field(dd_votodo, votodo::erl_s, "X");
        md_mark_enterable(m78::done_date, true);
        md_enable(m78::result, true);
        if (todo(votodo::erl_dat) == 0)
            set_field_number(dd_votodo, votodo::erl_dat, static_cast<double>(md_today()));
    }
    for (int f : {m78::status_text, m78::done, m78::done_date, m78::result})
        md_redisplay(f);
    md_goto(field_trimmed(dd_votodo, votodo::erl_s) == "X" ? m78::done_date : m78::save);
    return 1;
}

// Splits the row into percent and status: "60 %;02 Begonnen" puts "02", the first two characters
// after the ";", into the status. The status text follows later in routine 430.
int m78_take_completion()
{
    const std::string row = md_row(wolm::list_row);
    set_field_number(dd_votodo, votodo::erl_vh, wolm::__num_val(before_semicolon(row).c_str()));
    set_field(dd_votodo, votodo::bearb_stat_s, after_semicolon(row).substr(0, 2));
    wolm::list_command = 2;
    return 1;
}

} // namespace

void m78_tasks_register()
{
    app_register_builder(m78_index, &m78_build_mask);
    // The numbers are the link to the dispatches and event bindings above, such as 786, 787, 789
    // and 790; changing one here means changing it there.
    const struct {
        int n;
        routine_fn fn;
    } routines[] = {
        {422, &m78_init},           {423, &m78_enter_field},       {424, &m78_pick_todo},
        {425, &m78_pick_principal}, {426, &m78_pick_contractor},   {427, &m78_enter_contractor},
        {429, &m78_pick_priority},  {430, &m78_pick_completion},   {434, &m78_after_build},
        {786, &m78_completion_fields}, {787, &m78_show_todo},      {789, &m78_take_priority},
        {790, &m78_take_completion},
    };
    for (const auto& r : routines)
        app_register_routine(r.n, r.fn);
}

} // namespace qz4
