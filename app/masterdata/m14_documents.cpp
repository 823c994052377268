// Routines 109-112 and 564-568 of M14: the premium notice linked in the
// period, the benefit contract linked through an INFO2 record (and taken
// over, file included, from the period before), both opened with the
// desktop's opener.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/doc_copy.h"
#include "app/frame/m05_mask.h"
#include "app/frame/md_documents.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m14_contracts.h"
#include "plat/codepage.h"
#include "runtime/cp850_text.h"
#include "runtime/file_ops.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

double z_number(int field) { return field_number(dd_pkvzeit, field); }

// The six characters cut here are the same cut m14_contract_folder makes from the insurer's name;
// copy_from_previous relies on that to rebuild the folder name of the earlier period.
std::string insurer_short() { return field_text(dd_part, part::name_s).substr(0, 6); }

// Fills only the four key fields of the link record and leaves INFO2.BEZ$ as it is. All four come
// from the period in dd_pkvzeit apart from the fixed type, so the period has to be in its record
// before this is called. contract_mark in m14_routines.cpp builds the same key by itself; the two
// have to change together, or the list marks go wrong.
void set_link_key()
{
    set_field(dd_info2, info2::typ_s, "SYVTP");
    set_field(dd_info2, info2::utyp_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s).substr(0, 5));
    set_field(dd_info2, info2::key_s, md_number_text(z_number(pkvzeit::bhnr)));
    set_field(dd_info2, info2::key2_s, field_text(dd_pkvzeit, pkvzeit::von));
}

// 564: the period's link record read; field 15 follows it.
int read_link()
{
    set_link_key();
    const bool found = md_read(dd_info2);
    // A period without a link must not keep the contract name of the period read before it, so the
    // record is initialised again. m14_link_contract tests INFO2.BEZ$ for empty after this
    // routine.
    if (!found)
        app_init_record(dd_info2);
    md_enable(m14::contract_open, found);
    return 1;
}

// 568: the period's link record written with INFO2.BEZ$.
int write_link()
{
    // The name is taken first because the read below replaces the whole record when a link is
    // already stored.
    const std::string name = field_text(dd_info2, info2::bez_s);
    set_link_key();
    md_read(dd_info2);
    // After the read the record may hold stored values, so key and name are both set again before
    // the write. The same routine thus serves a new link and a changed one.
    set_link_key();
    set_field(dd_info2, info2::bez_s, name);
    md_stamp(dd_info2, info2::erf_dat, info2::erf_sb_s);
    const bool ok = md_write(dd_info2);
    if (!ok)
        md_statement_error(" bei write <info2>!");
    md_enable(m14::contract_open, ok);
    return 1;
}

// 566: the period rewritten with the values on the mask.
int rewrite_period()
{
    if (!md_rewrite(dd_pkvzeit))
        md_statement_error(" bei write pkvzeit!");
    return 1;
}

int folder_routine()
{
    set_text(new_folder, m14_contract_folder());
    return 1;
}

// Guard of the link and open routines: false means the user has already been told, and the caller
// just returns. The link key and the document folder are built from the period's own key values.
bool stored_or_refused()
{
    if (m14_period_stored())
        return true;
    md_wait("Zeitsatz noch nicht gespeichert. Auswahl daher nicht möglich!"_cp850);
    return false;
}

// A result of 1 from the file choice links the chosen file, 0 offers to dissolve an existing link,
// and with another result the period stays as it was.
int m14_link_notice()
{
    if (!stored_or_refused())
        return 1;
    md_redisplay();
    const std::string folder = m14_contract_folder();
    std::string source;
    const int chosen = md_choose_file("Auswahl Vertrag (Quelldatei+Pfad)", "DATEI|*.*|",
                                      trimmed(text_of(VERTRAG_DOK_PFAD_s)), source);
    if (chosen == 1) {
        // The base name joins the insurer's six characters and the begin, for example "Muster-"
        // followed by the begin for an insurer called "Muster AG". What doc_copy_document returns,
        // not the source path, is stored as the link.
        const std::string base = insurer_short() + "-" + field_text(dd_pkvzeit, pkvzeit::von);
        set_field(dd_pkvzeit, pkvzeit::vertrag_s, doc_copy_document(source, base, folder));
        md_redisplay(m14::notice);
        md_enable(m14::notice_open, true);
        // 566 rewrites the period at once, so the link does not wait for the save button.
        app_dispatch(566);
    } else if (chosen == 0 && !field_trimmed(dd_pkvzeit, pkvzeit::vertrag_s).empty()) {
        if (md_ask_no_first("Vertragsverknüpfung"_cp850, "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850)) {
            // The link is dissolved by emptying the name and rewriting the period; the document in
            // the folder is not touched here.
            set_field(dd_pkvzeit, pkvzeit::vertrag_s, "");
            md_redisplay(m14::notice);
            app_dispatch(566);
        } else {
            md_wait("Verknüpfung wird nicht aufgelöst!"_cp850);
        }
    }
    return 1;
}

void open_document(const std::string& name)
{
    // md_required answers true when it has refused. The missing begin is tested before the stored
    // period, so that a user who has picked nothing is told to pick and not to save.
    if (md_required({{z_number(pkvzeit::von) == 0, "Bitte zunächst <Vers-Zeitsatz von> auswählen!"_cp850, m14::begin}}))
        return;
    if (!stored_or_refused())
        return;
    md_redisplay();
    md_open_document(trimmed(m14_contract_folder()) + "\\" + trimmed(name));
}

int m14_open_notice()
{
    open_document(field_text(dd_pkvzeit, pkvzeit::vertrag_s));
    return 1;
}

int m14_open_contract()
{
    // The contract's name is in the INFO2 record, not in the period, so this opens whatever link
    // 564 or 568 last left there.
    open_document(field_text(dd_info2, info2::bez_s));
    return 1;
}

// The file of the previous period's link copied into this period's folder
// under its name, so that the taken-over link can be opened.
void copy_from_previous(const std::string& name, const std::string& previous_begin)
{
    // The same parts in the same order as in m14_contract_folder, with the earlier begin in the
    // last place. A change to the folder layout has to be made in both.
    const std::string from = text_of(contracts_dir) + "\\" + md_number_text(z_number(pkvzeit::bhnr)) + "-" +
                             field_text(dd_pkvzeit, pkvzeit::ber_s) + "-" + insurer_short() + "-" + previous_begin;
    // new_folder has to name this period's folder before 552 is dispatched, and the copy into that
    // folder comes after it; m14_save keeps the same order.
    set_text(new_folder, m14_contract_folder());
    app_dispatch(552);
    const wolm::pool_frame frame;
    wolm::__sys_copy_file(wolm::__str_temp((from + "\\" + name).c_str()),
                          wolm::__str_temp((m14_contract_folder() + "\\" + name).c_str()), &KOPIE_ERGEBNIS);
    app_dispatch(549);
}

// Offers the contract of the preceding period first. If there is none, or the user declines, a
// file is chosen, and a choice result of 0 leads to the question whether the existing link is to
// be dissolved.
int m14_link_contract()
{
    // The mask values are kept as text and put back before each of the two ways on.
    const std::string entered = md_record_text(dd_pkvzeit);
    app_init_record(dd_info2);
    set_link_key();
    // Positioned on this period's own key, the step back gives the link before it in key order.
    // Type, insurer and person are then compared, because the step can just as well land on the
    // link of another person or insurer.
    md_start(dd_info2);
    std::string candidate, previous_begin;
    if (md_previous(dd_info2) && field_trimmed(dd_info2, info2::typ_s) == "SYVTP" &&
        field_text(dd_info2, info2::utyp_s) == field_text(dd_pkvzeit, pkvzeit::pkv_nr_s).substr(0, 5) &&
        field_trimmed(dd_info2, info2::key_s) == md_number_text(z_number(pkvzeit::bhnr)) &&
        !field_trimmed(dd_info2, info2::bez_s).empty()) {
        candidate = field_trimmed(dd_info2, info2::bez_s);
        previous_begin = field_trimmed(dd_info2, info2::key2_s);
    }
    md_put_record_text(dd_pkvzeit, entered);
    if (!candidate.empty() &&
        md_ask_no_first("Leistungsvertrag",
                        "Soll der Leistungsvertrag des vorhergehenden;Datensatz übernommen werden?"_cp850)) {
        // The file is copied before the link is written.
        copy_from_previous(candidate, previous_begin);
        set_field(dd_info2, info2::bez_s, candidate);
        // dd_info2 still holds the key of the preceding link here. 568 sets the key from the
        // period on the mask, so the name is stored under this period and the earlier link stays.
        app_dispatch(568);
        md_redisplay(m14::contract);
        return 1;
    }
    md_put_record_text(dd_pkvzeit, entered);
    if (!stored_or_refused())
        return 1;
    md_redisplay();
    const std::string folder = m14_contract_folder();
    const std::string start = plat::ansi_to_cp850(app_read_setting(setting::contract_doc_folder));
    std::string source;
    const int chosen = md_choose_file("Datei auswählen"_cp850, "Datei|*.*|", start, source);
    if (chosen == 1) {
        const std::string base = insurer_short() + "-Lei_Vertrag-" + field_text(dd_pkvzeit, pkvzeit::von);
        set_field(dd_info2, info2::bez_s, doc_copy_document(source, base, folder));
        app_dispatch(568);
        md_redisplay(m14::contract);
        md_enable(m14::contract_open, true);
    } else if (chosen == 0) {
        // The search for a preceding link has left another record in dd_info2, so this period's
        // own link is read before its name is tested.
        app_dispatch(564);
        if (field_trimmed(dd_info2, info2::bez_s).empty())
            return 1;
        if (!md_ask_no_first("Leistungs-Vertragsverknüpfung"_cp850,
                             "Soll die Leistungsvertrags-Verknüpfung aufgelöst werden?"_cp850)) {
            md_wait("Leistungsvertrags-Verknüpfung wird nicht aufgelöst!"_cp850);
            return 1;
        }
        // Read once more after the question, so that the delete meets this period's link.
        app_dispatch(564);
        if (!md_delete(dd_info2)) {
            md_statement_error(" bei delete <info2>!");
        } else {
            // The name leaves the mask only once the delete has succeeded.
            set_field(dd_info2, info2::bez_s, "");
            md_redisplay(m14::contract);
        }
        md_enable(m14::contract_open, false);
    }
    return 1;
}

} // namespace

// Called from m14_register. 565 and 567 are two numbers for the same routine, which leaves the
// period's folder in new_folder.
void m14_documents_register()
{
    app_register_routine(109, &m14_link_notice);
    app_register_routine(110, &m14_open_notice);
    app_register_routine(111, &m14_link_contract);
    app_register_routine(112, &m14_open_contract);
    app_register_routine(564, &read_link);
    app_register_routine(565, &folder_routine);
    app_register_routine(566, &rewrite_period);
    app_register_routine(567, &folder_routine);
    app_register_routine(568, &write_link);
}

} // namespace qz4
