// Routines 418-420, 783 and 784 of M77: a document saved into the archive
// and linked to the reference, the reference's documents listed and
// opened, a link deleted.
//
// The archive copy comes first: the records are written only once the copy
// is in place, so no record names a file that is not there. A file of the
// same date, time and size with other bytes never replaces an archived
// copy. A deletion removes the records first and the archived file after
// the last link has gone. Archive paths are built from the stored suffix
// and used only when they lie inside the archive folder.
#include <string>

#include "app/common/typed_changes.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/documents/doc_archive.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m77_support.h"
#include "app/frame/doc_copy.h"
#include "app/frame/events.h"
#include "app/frame/md_documents.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "plat/fs_ops.h"
#include "plat/system_info.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

doc_reference_count doc_refs;

namespace {

constexpr int list_choice_event = 137;
constexpr std::size_t suffix_width = 5, reference_width = 50;
constexpr int reference_list_prefix = 60;  // number 10, family code 3, 47 characters of the reference
const char* const crlf = "\r\n";

bool document_missing()
{
    return field_number(dd_vodoc, vodoc::dok_datum) == 0 || field_trimmed(dd_vodoc, vodoc::dok_uhrz_s).empty() ||
           field_number(dd_vodoc, vodoc::dok_size) == 0;
}

// The document key of the VODOC record variables into VODOCR's, or back.
void key_to_reference()
{
    set_field_number(dd_vodocr, vodocr::dok_datum, field_number(dd_vodoc, vodoc::dok_datum));
    set_field(dd_vodocr, vodocr::dok_uhrz_s, field_text(dd_vodoc, vodoc::dok_uhrz_s));
    set_field_number(dd_vodocr, vodocr::dok_size, field_number(dd_vodoc, vodoc::dok_size));
}
void key_to_document()
{
    set_field_number(dd_vodoc, vodoc::dok_datum, field_number(dd_vodocr, vodocr::dok_datum));
    set_field(dd_vodoc, vodoc::dok_uhrz_s, field_text(dd_vodocr, vodocr::dok_uhrz_s));
    set_field_number(dd_vodoc, vodoc::dok_size, field_number(dd_vodocr, vodocr::dok_size));
}

// The picked file copied to its archive path; false (with the message
// shown) when the save cannot go on. `fresh` tells whether the copy is new.
bool archive_copy(const std::string& target, bool& fresh)
{
    fresh = false;
    if (target.empty()) {
        md_wait("Fehler bei copy <" + text_of(doc_suffix) + ">: kein gültiger Dateiname!"_cp850);
        return false;
    }
    int error = 0;
    const doc_copy_outcome outcome = doc_archive_copy(text_of(doc_source_path), target, error);
    if (outcome == doc_differs) {
        md_wait("Archiv-Dokument <" + target +
                "> mit gleichem Datum, Uhrzeit und Größe, aber anderem Inhalt vorhanden. Speichern nicht möglich!"_cp850);
        return false;
    }
    KOPIE_ERGEBNIS = error;
    app_dispatch(549);
    if (outcome == doc_copy_failed) {
        md_wait(statement_error_text(error, 0, " bei copy <" + target + ">! " + plat::system_error_text(error)));
        return false;
    }
    fresh = outcome == doc_copied;
    return true;
}

// 418
int m77_save_document()
{
    if (document_missing()) {
        md_wait("Speichern/Übernahme nicht möglich da: "_cp850 + std::string(crlf) + "DOK-Datum = " +
                md_date_text(static_cast<long>(field_number(dd_vodoc, vodoc::dok_datum))) + crlf + "DOK-Uhrzeit = " +
                field_text(dd_vodoc, vodoc::dok_uhrz_s) + crlf + "DOK-Größe = "_cp850 +
                md_number_text(field_number(dd_vodoc, vodoc::dok_size)));
        return 1;
    }
    if (md_refused(trimmed(text_of(REF_KEY_s)).empty(), "<Pfad fehlt>!", 0))
        return 1;
    const std::string title = field_trimmed(dd_vodoc, vodoc::titel_s);
    if (md_required({{title.empty(), "<Neu Name> fehlt!", m77::title}}) ||
        md_refused(title.find('.') != std::string::npos, "Dateinamen ohne Suffix (Erweiterung) eingeben!", m77::title))
        return 1;
    md_stamp(dd_vodoc, vodoc::erf_dat, vodoc::erf_sb_s);
    set_field(dd_vodoc, vodoc::suf_s, text_of(doc_suffix).substr(0, suffix_width));

    const std::string target = m77_archive_path();
    bool fresh = false;
    if (!archive_copy(target, fresh))
        return 1;
    if (!md_rewrite(dd_vodoc)) {
        md_statement_error(" bei write <vodoc>!");
        if (fresh)
            plat::remove_file(target);
        return 1;
    }
    set_field_number(dd_vodocr, vodocr::kj, doc_ref_year);
    set_field(dd_vodocr, vodocr::typ_s, text_of(doc_ref_kind));
    set_field(dd_vodocr, vodocr::utyp_s, text_of(doc_ref_subkind));
    key_to_reference();
    set_field_number(dd_vodocr, vodocr::bempf, field_number(dd_bempf, bempf::bnr));
    set_field(dd_vodocr, vodocr::ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field(dd_vodocr, vodocr::ref_s, text_of(REF_KEY_s).substr(0, reference_width));
    md_stamp(dd_vodocr, vodocr::erf_dat, vodocr::erf_sb_s);
    if (!md_rewrite(dd_vodocr)) {
        md_statement_error(" bei write <vodocr>!");
        return 1;
    }
    md_enable(m77::remove, true);
    md_read(dd_vodocr);
    app_write_setting(setting::default_doc_folder, text_of(last_doc_folder));
    m77_read_default_folder();
    md_changes_settled();
    md_wait("Dokumentensatz gespeichert");
    return 1;
}

// 783: the links of the document in the VODOCR key fields.
int m77_count_references()
{
    const std::string date = field_text(dd_vodocr, vodocr::dok_datum), time = field_text(dd_vodocr, vodocr::dok_uhrz_s),
                      size = field_text(dd_vodocr, vodocr::dok_size);
    set_field(dd_vodocr, vodocr::ref_s, "");
    for (bool found = md_start(dd_vodocr); found; found = md_next(dd_vodocr)) {
        if (field_text(dd_vodocr, vodocr::dok_datum) != date || field_text(dd_vodocr, vodocr::dok_uhrz_s) != time ||
            field_text(dd_vodocr, vodocr::dok_size) != size)
            break;
        ++doc_refs.doc_ref_count;
    }
    return 1;
}

// 784
int m77_open_document()
{
    const std::string path = m77_archive_path();
    if (!path.empty())
        md_open_document(path);
    return 1;
}

// 419: the current link deleted; with the last link the document and its
// archived file.
int m77_delete_document()
{
    if (field_number(dd_vodocr, vodocr::dok_datum) == 0 && field_trimmed(dd_vodocr, vodocr::dok_uhrz_s).empty() &&
        field_number(dd_vodocr, vodocr::dok_size) == 0) {
        md_wait("Kein Datensatz ausgewählt. Löschen daher nicht möglich!"_cp850);
        return 1;
    }
    const std::string reference = md_record_text(dd_vodocr);
    key_to_document();
    const bool document_found = md_read(dd_vodoc);
    if (!document_found) {
        md_statement_error(" bei read <vodoc>!");
        app_init_record(dd_vodoc);
        key_to_document();
    }
    const std::string document = md_record_text(dd_vodoc);
    set_text(doc_suffix, field_trimmed(dd_vodoc, vodoc::suf_s));
    doc_refs = doc_reference_count{};
    app_dispatch(783);
    const bool last = doc_refs.doc_ref_count < 2;
    if (last && !document_found) {
        md_wait("Satz noch nicht gespeichert. Löschen nicht möglich!"_cp850);
        md_put_record_text(dd_vodocr, reference);
        return 1;
    }

    md_put_record_text(dd_vodocr, reference);
    md_read(dd_vodocr);
    if (!md_delete(dd_vodocr)) {
        md_statement_error(" bei delete <vodocr>!");
        return 1;
    }
    md_put_record_text(dd_vodoc, document);
    if (last && !m77_drop_unlinked_document())
        return 1;
    md_wait("Satz gelöscht"_cp850);
    return 1;
}

// 420: the documents of the reference; the chosen one is opened.
int m77_pick_document()
{
    app_clear_event(list_choice_event);
    app_init_record(dd_vodocr);
    set_field_number(dd_vodocr, vodocr::bempf, field_number(dd_bempf, bempf::bnr));
    set_field(dd_vodocr, vodocr::ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field(dd_vodocr, vodocr::ref_s, text_of(REF_KEY_s));
    wolm::win_pos_row = 3;
    wolm::win_pos_col = 0;
    const int r = md_browse(dd_vodocr, 2, reference_list_prefix, "Auswahl Dokument",
                            ";Typ;Utyp;KJ;Referenzwert;DOK-Dat;DOK-Uhrz;Titel",
                            {{vodocr::typ_s, -1, nullptr, 0},
                             {vodocr::utyp_s, -1, nullptr, 0},
                             {vodocr::kj, 0, nullptr, 0},
                             {vodocr::ref_s, -1, nullptr, 25},
                             {vodocr::dok_datum, -2, nullptr, 0},
                             {vodocr::dok_uhrz_s, -1, nullptr, 0},
                             {-1, -1, dd_record_vars(dd_vodoc)[vodoc::titel_s], 0}});
    md_enable(m77::remove, false);
    if (r == -1) {
        md_wait("Kein Dokumenten-Datensatz gefunden!");
        return 1;
    }
    if (r != 1)
        return 1;
    key_to_document();
    if (!md_read(dd_vodoc)) {
        app_init_record(dd_vodoc);
        key_to_document();
    }
    md_changes_settled();  // the chosen document's title replaces what was typed
    md_enable(m77::remove, true);
    md_redisplay(m77::title);
    app_dispatch(784);
    m77_show_document_info();
    md_redisplay();
    return 1;
}

} // namespace

bool m77_drop_unlinked_document()
{
    const std::string document = md_record_text(dd_vodoc);
    key_to_reference();
    set_field(dd_vodocr, vodocr::ref_s, "");
    doc_refs = doc_reference_count{};
    app_dispatch(783);
    md_put_record_text(dd_vodoc, document);
    if (doc_refs.doc_ref_count > 0)
        return true;
    if (!md_read(dd_vodoc) || !md_delete(dd_vodoc)) {
        md_statement_error(" bei delete <vodoc>!");
        return false;
    }
    md_put_record_text(dd_vodoc, document);
    const std::string path = m77_archive_path();
    const int rc = path.empty() ? -2 : plat::remove_file(path);
    if (rc != 0)
        md_wait(statement_error_text(-rc, 0, " bei löschen des Archiv-Dokumentes <"_cp850 + path + ">!"));
    return true;
}

void m77_records_register()
{
    app_register_routine(418, &m77_save_document);
    md_ask_before_leaving(m77_index, 418);
    app_register_routine(419, &m77_delete_document);
    app_register_routine(420, &m77_pick_document);
    app_register_routine(783, &m77_count_references);
    app_register_routine(784, &m77_open_document);
}

} // namespace qz4
