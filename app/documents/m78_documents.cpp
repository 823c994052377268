// Routines 785, 788, 433 and 792 of M78: the documents of the process and
// of a task in the document mask M77, the task's documents listed, opened
// and unlinked.
//
// A task's documents are those M77 linked under the task's own reference
// (the process's reference and the task's running number), which is built
// anew for every use.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_support.h"
#include "app/documents/m78_todo.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int right_mouse_event = 480;
constexpr int reference_key_width = 63;  // person 10, family code 3, reference 50
constexpr int rebuild_from_top_row = 4;

// New links of the process's documents carry its year, type and sub-type.
void link_to_process()
{
    set_field_number(dd_vodocr, vodocr::kj, proc_year);
    set_field(dd_vodocr, vodocr::typ_s, text_of(proc_type));
    set_field(dd_vodocr, vodocr::utyp_s, text_of(proc_subtype));
}

void document_key_from_link()
{
    set_field_number(dd_vodoc, vodoc::dok_datum, field_number(dd_vodocr, vodocr::dok_datum));
    set_field(dd_vodoc, vodoc::dok_uhrz_s, field_text(dd_vodocr, vodocr::dok_uhrz_s));
    set_field_number(dd_vodoc, vodoc::dok_size, field_number(dd_vodocr, vodocr::dok_size));
}

// 785
int m78_documents()
{
    app_clear_key(fkey_slot::f13);
    link_to_process();
    set_text(REF_KEY_s, todo_process_reference());
    m77_open("Dokumente bearbeiten für: "_cp850 + field_trimmed(dd_bempf, bempf::vname_s) + " " +
             field_trimmed(dd_bempf, bempf::name_s));
    return 1;
}

// 788
int m78_documents_of_todo()
{
    set_text(REF_KEY_s, todo_task_reference(field_number(dd_votodo, votodo::lf)));
    link_to_process();
    m77_open("Dokumente bearbeiten zu TODO");
    set_text(REF_KEY_s, todo_process_reference());
    app_clear_key(fkey_slot::f11);
    todo_choice.todo_task_chosen = false;
    return 1;
}

// 433: the documents of the task on the mask; the chosen one is opened.
int m78_list_documents()
{
    app_init_record(dd_vodocr);
    set_field_number(dd_vodocr, vodocr::bempf, field_number(dd_bempf, bempf::bnr));
    set_field(dd_vodocr, vodocr::ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field(dd_vodocr, vodocr::ref_s, todo_task_reference(field_number(dd_votodo, votodo::lf)));
    app_bind_event(right_mouse_event, 792);
    const int r = md_browse(dd_vodocr, 2, reference_key_width, "Auswahl Dokumente. Löschen = re. Maustaste"_cp850,
                            ";Datum;Typ", {{vodocr::dok_datum, -2, nullptr, 0}, {vodocr::typ_s, -1, nullptr, 0}});
    app_clear_event(right_mouse_event);
    if (r == -1) {
        md_wait("Kein Dokumentensatz gespeichert!");
        md_back_to_field();
    } else if (r == 1) {
        document_key_from_link();
        if (!md_read(dd_vodoc)) {
            app_init_record(dd_vodoc);
            document_key_from_link();
        }
        app_dispatch(784);
    }
    return 1;
}

// 792: the link under the list's cursor deleted, with the document and its
// archived file when it was the last link.
int m78_delete_document_link()
{
    if (!md_ask_no_first("Löschen"_cp850, "Soll der Dokumentensatz wirklich gelöscht werden ?"_cp850)) {
        md_wait("Löschvorgang abgebrochen!"_cp850);
        return 1;
    }
    if (wolm::__lst_db_reread_row(nullptr) != 1 || !md_delete(dd_vodocr)) {
        md_statement_error(" bei delete <vodocr>!");
        return 1;
    }
    document_key_from_link();
    if (!md_read(dd_vodoc)) {
        app_init_record(dd_vodoc);
        document_key_from_link();
    }
    if (m77_drop_unlinked_document())
        md_wait("Datensatz wurde gelöscht!"_cp850);
    wolm::list_command = rebuild_from_top_row;
    return 1;
}

} // namespace

void m78_documents_register()
{
    app_register_routine(433, &m78_list_documents);
    app_register_routine(785, &m78_documents);
    app_register_routine(788, &m78_documents_of_todo);
    app_register_routine(792, &m78_delete_document_link);
}

} // namespace qz4
