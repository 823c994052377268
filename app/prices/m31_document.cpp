// M31: the contract document of a term (routines 276, 277, 693). The
// chosen file is copied into the document archive folder by the archive
// copy (app/frame/doc_copy) under a name made from the term's codes
// and linked to the term by a TYP5 "VERTR" record; "Vertragsdokument
// anzeigen" hands the archived copy to the desktop's document opener.
//
// The codes of a list may hold any characters, "/" and ".." among them:
// the archive copy makes the name a plain file name inside the archive
// folder with the suffix of the chosen file's own name; the link is
// written only after the copy succeeded, and the document opens through
// the opener with its path as the one argument, never through a command
// line. A link whose name is no plain file name is not opened.
#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/doc_copy.h"
#include "app/frame/md_documents.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/contract_mask.h"
#include "app/prices/contract_records.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "win/dlg_file_select.h"
#include "win/win_activate.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

void goto_field(int field) { app_goto_field(m31_index, field); }

std::string archive_path(const std::string& name) { return text_of(doc_archive_dir) + "\\" + name; }

} // namespace

std::string contract_document_base(const std::string& type, const std::string& kind, const std::string& list,
                                   int32_t from_date)
{
    return "VERTRAG-" + trimmed(type) + "-" + trimmed(kind) + "-" + trimmed(list) + "-" + std::to_string(from_date);
}

int m31_link_contract_doc()
{
    if (contract_key_refused())
        return 1;
    if (md_refused_at(m31_index, G_AB == 0, "<Gültig ab> fehlt!"_cp850, m31::term_button))
        return 1;
    const int32_t from = static_cast<int32_t>(G_AB);
    std::string path;
    const int answer = md_choose_file("Auswahl SCAN-Beleg (Quelldatei+Pfad)", "DATEI|*.*|", "", path);
    if (answer == wolm::file_select_chosen) {
        wolm::__win_activate_level(-1);
        const std::string base = contract_document_base(text_of(LEI_TYP_s), text_of(current_price_kind),
                                                        text_of(PREIS_LISTE_s), from);
        const std::string name = doc_copy_document(path, base, text_of(doc_archive_dir));
        if (KOPIE_ERGEBNIS != 0) {
            md_wait(statement_error_text(KOPIE_ERGEBNIS, 0, " bei copy <" + name + ">!"));
            return 1;
        }
        set_contract_record_key(document_record, from);
        set_field(dd_typ5, typ5::bez_s, name);
        app_call(692);
        enable_fields(m31_index, {m31::doc_show}, true);
        app_refuse_input();
        return 1;
    }
    if (answer != wolm::file_select_cancelled)
        return 1;
    if (!read_contract_record(document_record, from) || blank(field_text(dd_typ5, typ5::bez_s))) {
        goto_field(m31::positions);
        return 1;
    }
    if (md_ask_centred("Vertragsdokumenten-Verknüpfung"_cp850, "Soll die Verknüpfung aufgelöst werden?"_cp850, 2) == 2)
        return 1;
    set_contract_record_key(document_record, from);
    app_call(693);
    enable_fields(m31_index, {m31::doc_show}, false);
    goto_field(m31::positions);
    return 1;
}

int m31_delete_doc_link()
{
    const std::string link = record_text(dd_typ5);
    md_read(dd_typ5);
    set_record_text(dd_typ5, link);
    md_delete(dd_typ5);
    if (md_status_code() != 0)
        md_statement_error(" bei write <typ5>!");
    else
        md_wait("Verknüpfung gelöscht!"_cp850);
    return 1;
}

int m31_show_contract_doc()
{
    if (G_AB == 0) {
        md_wait("<Gültig ab> fehlt!"_cp850);
        return 1;
    }
    const bool linked = read_contract_record(document_record, static_cast<int32_t>(G_AB));
    const std::string name = field_trimmed(dd_typ5, typ5::bez_s);
    if (!linked || !doc_is_plain_name(name)) {
        md_wait("Kein Dokument gespeichert!");
        return 1;
    }
    md_open_document(archive_path(name));
    return 1;
}

} // namespace qz4
