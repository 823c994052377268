// Routines 431, 432 and 791 of M78: a task saved under the next running
// number of its process, a task deleted; the process and its references;
// the list opened for the process key.
//
// A new task is written under exactly the key it was numbered in (the
// person of the current person record and the process key), so it can
// never replace a task of another process. A process that already holds
// task 9999 takes no new task.
#include <cstdio>
#include <string>

#include "app/common/typed_changes.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/documents/m78_support.h"
#include "app/documents/m78_todo.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/frame/nested_mask.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The six fields that name the process, as stored.
std::string process_of_record()
{
    // The "|" after each field keeps neighbouring values apart: "1" and "23" would otherwise give
    // the same text as "12" and "3". The running number is left out, so all tasks of one process
    // compare equal.
    std::string key;
    for (int f : {votodo::bempf, votodo::ber_s, votodo::typ_s, votodo::utyp_s, votodo::kj, votodo::id})
        key += field_text(dd_votodo, f) + "|";
    return key;
}

std::string vorgang_error(const char* what)
{
    return statement_error_text(what, pair_form::basic);
}

// 791
int m78_save_todo_record()
{
    // Stamped before the write, so that the stored record carries the stamp.
    md_stamp(dd_votodo, votodo::erf_dat, votodo::erf_sb_s);
    if (!md_rewrite(dd_votodo))
        md_wait(vorgang_error(" beim Speichern des Datensatzes in der Datei VOTODO"));
    else
        md_changes_settled();
    return 1;
}

// 431
int m78_save_todo()
{
    // Each entry holds a condition that is true when the field is bad, its message and the field
    // to go to. A target date equal to the start date passes. On refusal the routine ends before
    // it changes the record.
    if (md_required({{field_trimmed(dd_votodo, votodo::beschreib_s).empty(), "<Beschreibung> fehlt!", m78::description},
                     {field_number(dd_votodo, votodo::auft_geb) == 0, "<Auftraggeber> fehlt!", m78::principal_button},
                     {field_number(dd_votodo, votodo::auft_nehm) == 0,
                      "<Auftragnehmer> fehlt!", m78::contractor_button},
                     {field_number(dd_votodo, votodo::ziel_dat) == 0, "<Datum> fehlt!", m78::target_date},
                     {field_number(dd_votodo, votodo::prio) == 0, "<Priorität> fehlt!"_cp850, m78::priority_button},
                     {field_number(dd_votodo, votodo::ziel_dat) < field_number(dd_votodo, votodo::datum),
                      "<Zieldatum> darf nicht kleiner sein als <Datum>!", m78::target_date}}))
        return 1;
    // The search for a number reads other tasks into this same record, so the entries are kept as
    // text and put back afterwards.
    const std::string task = md_record_text(dd_votodo);
    // Running number 0 marks a task not yet saved; one with a number is written back under it.
    // This has to be read before the search overwrites the field.
    const bool fresh = field_number(dd_votodo, votodo::lf) == 0;
    int number = 0;
    if (fresh) {
        todo_set_process(0);
        number = todo_next_number();
        // Restored before the number is tested, so that a refused task still has the user's
        // entries on the mask.
        md_put_record_text(dd_votodo, task);
        if (number == 0) {
            md_wait("Der Vorgang hat bereits die Aufgabe " + std::to_string(todo_last_number) +
                    ". Keine weitere Aufgabe möglich!"_cp850);
            return 1;
        }
        // Comes after the restore, which brought back the old key with running number 0.
        todo_set_process(number);
    }
    md_enable(m78::documents, true);
    md_enable(m78::number_button, true);
    if (field_trimmed(dd_votodo, votodo::bearb_stat_s).empty())
        set_field(dd_votodo, votodo::bearb_stat_s, "01");
    app_dispatch(791);
    md_redisplay();
    return 1;
}

// 432
int m78_delete_todo()
{
    // The error text is passed as a function, so it can be built after the deletion has been
    // tried.
    asked_delete d(dd_votodo, [] { return vorgang_error(" beim Löschen des Datensatzes in der Datei VOTODO"_cp850); });
    d.ask_record(true);
    if (!md_delete_asked(d))
        return 1;
    // The process fields stay in the record, so the next task entered belongs to the same process;
    // running number 0 makes routine 431 treat it as new.
    for (int f : {votodo::lf, votodo::datum, votodo::prio, votodo::erl_vh, votodo::auft_geb, votodo::auft_nehm,
                  votodo::ziel_dat, votodo::erl_dat})
        set_field_number(dd_votodo, f, 0);
    for (int f : {votodo::beschreib_s, votodo::bearb_stat_s, votodo::erl_s})
        set_field(dd_votodo, f, "");
    todo_choice.todo_task_chosen = false;
    md_redisplay();
    md_enable(m78::documents, false);
    md_enable(m78::number_button, false);
    md_wait("Der Datensatz wurde gelöscht"_cp850);
    md_goto(m78::reference);
    return 1;
}

} // namespace

// Pads with zeros, then cuts from the left: 42 in width 6 gives "000042", 123456789 in width 8
// gives "23456789". Decimals are dropped. The width has to stay below the 40 characters of the
// buffer.
std::string last_digits(double value, int width)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    const std::string all = buf;
    return all.substr(all.size() - static_cast<std::size_t>(width));
}

// Sets the key fields and nothing else, so routine 431 can use it on a filled task without losing
// entries.
void todo_set_process(double number)
{
    set_field_number(dd_votodo, votodo::bempf, field_number(dd_bempf, bempf::bnr));
    set_field(dd_votodo, votodo::ber_s, text_of(proc_family));
    set_field(dd_votodo, votodo::typ_s, text_of(proc_type));
    set_field(dd_votodo, votodo::utyp_s, text_of(proc_subtype));
    set_field_number(dd_votodo, votodo::kj, proc_year);
    set_field_number(dd_votodo, votodo::id, proc_id);
    set_field_number(dd_votodo, votodo::lf, number);
}

void todo_preset_new()
{
    // The record is cleared first; the other way round the key would be lost.
    app_init_record(dd_votodo);
    todo_set_process(0);
}

int todo_next_number()
{
    // Taken before the first read, because reading replaces the key fields it is built from.
    const std::string process = process_of_record();
    int highest = 0;
    // The caller sets running number 0, so the search begins ahead of the first task and ends at
    // another process or the end of the file. Tasks come in key order, so the last number read is
    // the highest: 1, 2 and 5 give 6, and gaps are not filled.
    for (bool found = md_start(dd_votodo); found && process_of_record() == process; found = md_next(dd_votodo))
        highest = static_cast<int>(field_number(dd_votodo, votodo::lf));
    return highest >= todo_last_number ? 0 : highest + 1;
}

std::string todo_process_reference()
{
    const std::string type = trimmed(text_of(proc_type));
    const std::string subtype = trimmed(text_of(proc_subtype));
    // A sub-type that is not blank follows the type after a "/": type "ABREC" with sub-type "X"
    // gives "ABR/X".
    return "BH-Empf-" + last_digits(field_number(dd_bempf, bempf::bnr), 8) + "-" + text_of(proc_family) + "-" +
           (type == "ABREC" ? std::string("ABR") : type) + (subtype.empty() ? "" : "/" + subtype) + "-" +
           md_number_text(proc_year) + "-" + last_digits(proc_id, 6);
}

// Task 7 adds "-0007" to the reference of its process.
std::string todo_task_reference(double number) { return todo_process_reference() + "-" + last_digits(number, 4); }

void m78_open_for_process()
{
    app_clear_key(fkey_slot::f11);
    app_clear_key(fkey_slot::f13);
    app_init_record(dd_votodo);
    set_field_number(dd_votodo, votodo::bempf, wolm::__num_val(text_of(proc_person).c_str()));
    set_field(dd_votodo, votodo::ber_s, text_of(proc_family));
    set_field(dd_votodo, votodo::typ_s, text_of(proc_type));
    set_field(dd_votodo, votodo::utyp_s, text_of(proc_subtype));
    set_field_number(dd_votodo, votodo::kj, proc_year);
    set_field_number(dd_votodo, votodo::id, proc_id);
    set_field_number(dd_votodo, votodo::lf, 0);
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    md_open_nested(m78_index);
}

int m78_register()
{
    m78_tasks_register();
    m78_documents_register();
    app_register_routine(431, &m78_save_todo);
    // Names routine 431 for the question on leaving, so a save from there goes through the same
    // checks of required fields.
    md_ask_before_leaving(m78_index, 431);
    app_register_routine(432, &m78_delete_todo);
    app_register_routine(791, &m78_save_todo_record);
    return 1;
}

} // namespace qz4
