// Routines 211-219 and 645-650 of M23: the tariff pick, the name
// cleaning, the counterparts, the service description, the save with the
// assignment to M14's period and the delete with its assignments.
#include <string>

#include "app/common/typed_changes.h"
#include "app/common/app_toolkit.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/doc_copy.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_documents.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/masterdata/md_tariff_assignment.h"
#include "mask/lst_db_browse.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Picks, edits, saves and deletes the tariffs of one private insurer and maintains the statutory
// counterparts of each tariff. The routines are reached by number and pass their data through the
// current dictionary records, not through arguments. insurer() and tariff() read the key out of
// dd_pvtarif, so a step that clears or moves that record changes what the later calls work on. The
// two lists bind their events just before md_browse and clear them right after it. Saving may also
// assign the tariff to the period in dd_pkvzeit, and deleting clears assignments and counterparts
// before the tariff itself.
constexpr int m14_caller = 14;

// Variables behind the list columns that have no dictionary field (-1); the row routines 645 and
// 648 fill them for the row being shown.
wolm::str_obj m23_doc_mark, m23_kind_mark;

// Both return the field text untrimmed, the form in which key fields are set and compared; callers
// trim it only for emptiness tests, messages and the document's name.
std::string insurer() { return field_text(dd_pvtarif, pvtarif::pv_untern_s); }
std::string tariff() { return field_text(dd_pvtarif, pvtarif::tarif_s); }

int m23_init()
{
    app_clear_key(fkey_slot::f7);
    app_clear_key(fkey_slot::f8);
    // 511 runs only after 513 has succeeded. If either returns zero, the captions and the document
    // folder stay unset.
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUT_M23_SELECT_s, "PKV-Tarif");
    set_text(BUT_M23_VERTRAG_s, "Leistungsbeschreibung");
    set_text(BUT_M23_LEISTUNGEN_s, "Anzeig");
    set_text(BUT_M23_GKV_PD_s, "GKV-Pendant zum PKV-Tarif");
    set_text(BUT_M23_WRITE_s, "Speichern");
    set_text(BUT_M23_DELETE_s, "Löschen"_cp850);
    set_text(VERTRAG_DOK_PFAD_s, app_read_setting(setting::contract_doc_folder));
    return 1;
}

int m23_after_build()
{
    // Both buttons need a tariff to work on: m23_pick switches them by the chosen record, m23_save
    // enables the counterparts and m23_link_description the open button.
    md_enable(m23::counterparts_button, false);
    md_enable(m23::open, false);
    return 1;
}

int m23_pick()
{
    // The list starts from a record that holds nothing but the insurer number, so no rest of an
    // earlier tariff shifts its beginning.
    app_init_record(dd_pvtarif);
    set_field(dd_pvtarif, pvtarif::pv_untern_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
    // Event 93 runs for the rows of the list. It has to be cleared after the browse, or the next
    // list would run 645 on rows of its own.
    app_bind_event(93, 645);
    const int r = md_browse(dd_pvtarif, 1, 10,
                            "Auswahl Tarife für PKV-Unternehmen: "_cp850 + field_trimmed(dd_part, part::name_s),
                            ";Tarif;DOK;BEI-Rück;Beschreibung"_cp850,
                            {{pvtarif::tarif_s, -1, nullptr, 0},
                             {-1, -1, &m23_doc_mark, 3},
                             {pvtarif::rueck_rel_s, -1, nullptr, 5},
                             {pvtarif::bez_s, -1, nullptr, 40}});
    app_clear_event(93);
    md_changes_settled();  // the record was cleared for the list
    // 1 is a chosen row, whose record stays in dd_pvtarif and gives the key for the counterparts.
    // -1 means the insurer has no tariff. Any other result is a list left without a choice, where
    // record and counterpart text are emptied so that no row merely passed over remains in the
    // mask.
    if (r == 1) {
        set_text(GKV_PENDANTEN_s, m23_counterparts(insurer(), tariff()));
        md_enable(m23::counterparts_button, true);
    } else if (r == -1) {
        md_enable(m23::counterparts_button, false);
        md_wait("Keinen Tarifdatensatz des Unternehmens gefunden!");
    } else {
        app_init_record(dd_pvtarif);
        set_text(GKV_PENDANTEN_s, "");
        md_enable(m23::counterparts_button, false);
    }
    md_enable(m23::open, !field_trimmed(dd_pvtarif, pvtarif::lei_beschr_s).empty());
    // Put back after all the branches, because the one without a choice clears the insurer too,
    // and m23_save refuses a tariff without it.
    set_field(dd_pvtarif, pvtarif::pv_untern_s, field_text(dd_part, part::ext_id_s));
    md_redisplay();
    md_goto(m23::tariff);
    return 1;
}

// 645: "X" when the tariff has a service description.
int doc_mark()
{
    set_text(m23_doc_mark, field_trimmed(dd_pvtarif, pvtarif::lei_beschr_s).empty() ? "" : "X");
    return 1;
}

// The tariff becomes part of the document's name in m23_link_description, where a slash would read
// as a folder separator. Each slash is replaced, so "A/B/1" becomes "A-B-1"; a name without one
// returns before the message.
int m23_clean_tariff()
{
    std::string t = tariff();
    if (t.find('/') == std::string::npos)
        return 1;
    md_wait("</> kommt in Tarif vor und wird ersetzt durch <->!");
    for (char& c : t)
        if (c == '/')
            c = '-';
    set_field(dd_pvtarif, pvtarif::tarif_s, t);
    md_redisplay(m23::tariff);
    return 1;
}

// Clears the whole record before setting the key, so nothing of a counterpart read earlier gets
// into the next read or write. Insurer and tariff come from dd_pvtarif, which must hold the tariff
// meant. With an empty kind the key stands before the tariff's first counterpart, which is how
// delete_counterparts uses it.
void set_counterpart_key(const std::string& kind)
{
    app_init_record(dd_pvkvped);
    set_field(dd_pvkvped, pvkvped::pv_untern_s, insurer());
    set_field(dd_pvkvped, pvkvped::tarif_s, tariff());
    set_field(dd_pvkvped, pvkvped::kv_pd_s, kind);
}

// Browses the service kinds in dd_typ3, not the stored counterparts, so that kinds not yet chosen
// can be marked as well. toggle_kind writes each change while the list is open; a choice therefore
// needs no handling at the end, and the joined text is simply built again.
int m23_counterparts_list()
{
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, "LEAKV");
    app_bind_event(93, 648);
    app_bind_event(137, 647);
    const int r = md_browse(dd_typ3, 1, 10,
                            "GKV-Pendant festlegen für PKV-Tarif: "_cp850 + trimmed(tariff()) +
                                " mittels <Mausklick li.> oder <Return>!",
                            ";La-Kurz;PKV-Tarif;La-Bez",
                            {{typ3::typ3_s, -1, nullptr, 4},
                             {-1, -1, &m23_kind_mark, 2},
                             {typ3::bez_s, -1, nullptr, 40}});
    app_clear_event(93);
    app_clear_event(137);
    if (r == -1)
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    set_text(GKV_PENDANTEN_s, m23_counterparts(insurer(), tariff()));
    md_redisplay();
    md_goto(m23::save);
    return 1;
}

// 648: "X" when the kind of the row is a counterpart of the tariff.
int kind_mark()
{
    set_counterpart_key(field_text(dd_typ3, typ3::typ3_s));
    const bool found = md_read(dd_pvkvped);
    // After a miss the searched key is cleared away again, so it cannot pass for a stored
    // counterpart.
    if (!found)
        app_init_record(dd_pvkvped);
    set_text(m23_kind_mark, found ? "X" : "");
    return 1;
}

// 647: the kind of the row becomes a counterpart, or stops being one.
int toggle_kind()
{
    int value = 0;
    wolm::__lst_db_reread_row(&value);
    const std::string kind = field_text(dd_typ3, typ3::typ3_s);
    set_counterpart_key(kind);
    // The read decides the direction: a miss leads to a new record, a hit leaves the stored one
    // current for md_delete.
    if (!md_read(dd_pvkvped)) {
        // Built again after the failed read, so the new record holds only its key and the stamp.
        set_counterpart_key(kind);
        md_stamp(dd_pvkvped, pvkvped::erf_dat, pvkvped::erf_sb_s);
        if (!md_write(dd_pvkvped))
            md_statement_error(" bei write <pkvped>!");
    } else if (!md_delete(dd_pvkvped)) {
        md_statement_error(" bei delete <pkvped>!");
    }
    // The queued cursor-down moves on to the next row, so several kinds can be marked one after
    // the other.
    wolm::key_push_code(wolm::key_down);
    wolm::__lst_db_refresh_rows(0);
    return 1;
}

int counterparts_routine()
{
    set_text(GKV_PENDANTEN_s, m23_counterparts(insurer(), tariff()));
    return 1;
}

// The stored tariff read by key 1 with the entered values put back; false
// when it is not stored.
bool tariff_stored(bool keep_entered)
{
    // kept holds the entered record while md_read overwrites dd_pvtarif. With keep_entered false a
    // hit leaves the stored record in place; with true, or after a miss, the entered values come
    // back.
    kept_record kept(dd_pvtarif);
    const bool stored = md_read(dd_pvtarif);
    if (stored && !keep_entered)
        kept.keep_as_is();
    return stored;
}

// Copies the document at once but changes only the field of the current record; the link itself is
// stored by the next save. The tariff must already be stored, and the routine goes on with the
// stored record.
int m23_link_description()
{
    if (md_required({{field_trimmed(dd_pvtarif, pvtarif::tarif_s).empty(), "<PKV-Tarif> fehlt!", m23::pick}}))
        return 1;
    if (!tariff_stored(false)) {
        md_wait("Zeitsatz noch nicht gespeichert. Auswahl daher nicht möglich!"_cp850);
        return 1;
    }
    std::string source;
    // 1 is a chosen file and 0 a dialog left without one. Leaving it while a link exists is the
    // way to dissolve that link, after a question.
    const int chosen = md_choose_file("Auswahl Leistungsbeschreibung (Quelldatei+Pfad)", "DATEI|*.*|",
                                      trimmed(text_of(VERTRAG_DOK_PFAD_s)), source);
    if (chosen == 1) {
        // Insurer "4711" and tariff "A-1" give "Tarif-4711-A-1"; trimming keeps the padding of the
        // fields out of the name. What the copy returns is stored without the folder, which
        // m23_open_description puts in front.
        const std::string base = "Tarif-" + trimmed(insurer()) + "-" + trimmed(tariff());
        set_field(dd_pvtarif, pvtarif::lei_beschr_s, doc_copy_document(source, base, trimmed(text_of(scan_dir))));
        md_redisplay(m23::document);
        md_enable(m23::open, true);
    } else if (chosen == 0 && !field_trimmed(dd_pvtarif, pvtarif::lei_beschr_s).empty()) {
        if (md_ask_no_first("Vertragsverknüpfung"_cp850, "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850)) {
            set_field(dd_pvtarif, pvtarif::lei_beschr_s, "");
            md_redisplay(m23::document);
            md_enable(m23::open, false);
        } else {
            md_wait("Verknüpfung wird nicht aufgelöst!"_cp850);
        }
    }
    return 1;
}

int m23_open_description()
{
    // The entered values are kept here, so a description just linked but not yet saved can be
    // opened too.
    if (!tariff_stored(true)) {
        md_wait("Zeitsatz noch nicht gespeichert. Auswahl daher nicht möglich!"_cp850);
        return 1;
    }
    md_redisplay();
    md_open_document(trimmed(text_of(scan_dir)) + "\\" + field_trimmed(dd_pvtarif, pvtarif::lei_beschr_s));
    return 1;
}

int m23_save()
{
    if (trimmed(insurer()).empty()) {
        md_wait("PKV-Unternehmen fehlt!");
        return 1;
    }
    if (md_required({{trimmed(tariff()).empty(), "<PKV-Tarif> fehlt!", m23::pick},
                     {field_trimmed(dd_pvtarif, pvtarif::bez_s).empty(),
                      "Tarif-Bezeichnung fehlt!", m23::designation}}))
        return 1;
    // Only a notice, unlike the checks above. A new tariff cannot have counterparts yet, since
    // their button is enabled by this very routine.
    if (trimmed(text_of(GKV_PENDANTEN_s)).empty())
        md_wait("Keine(n) GKV-Pendanten zur Leistungsart festgelegt!");
    md_stamp(dd_pvtarif, pvtarif::erf_dat, pvtarif::erf_sb_s);
    // The changes count as settled only after a successful write; a failed one leaves them
    // pending.
    if (!md_rewrite(dd_pvtarif))
        md_statement_error(" bei write pvtarif!");
    else
        md_changes_settled();
    // The assignment is made only when M14 is the caller and the period has its number, its ber_s
    // and its start. Otherwise the tariff stays saved and just the assignment is left out.
    if (static_cast<int>(caller_mask_number) == m14_caller) {
        const bool complete = field_number(dd_pkvzeit, pkvzeit::bhnr) != 0 &&
                              !field_trimmed(dd_pkvzeit, pkvzeit::ber_s).empty() &&
                              field_number(dd_pkvzeit, pkvzeit::von) != 0;
        if (!complete) {
            md_wait("Vertragsdaten nicht vollständig!"_cp850);
            if (md_back_to_field())
                return 1;
        } else {
            const tariff_period p{insurer(), field_number(dd_pkvzeit, pkvzeit::bhnr),
                                  field_text(dd_pkvzeit, pkvzeit::ber_s), field_number(dd_pkvzeit, pkvzeit::von)};
            // Looking first keeps a second save of the same tariff from creating a second
            // assignment.
            if (!md_assignment_exists(p, tariff()) && !md_new_assignment(p, tariff()))
                md_wait("Fehler bei write <pvtarber>!");
        }
    }
    md_enable(m23::counterparts_button, true);
    md_redisplay();
    md_goto(m23::tariff);
    return 1;
}

// 649: the tariff's assignments counted, asked about and deleted; false
// when the user declined.
bool delete_assignments_asked()
{
    // Copied so that count, question and deletion all use one key, whatever the calls do to
    // dd_pvtarif. The return value tells only that the user agreed, not that the deletion worked,
    // so m23_delete counts again.
    const std::string ins = insurer(), tar = tariff();
    const int count = md_count_tariff_assignments(ins, tar);
    if (!md_ask_no_first("Löschen PKV-Tarif <"_cp850 + tar + ">",
                         "Tarifsatz wurde <" + std::to_string(count) +
                             ">-mal angelegt/verknüpft!;Diese Verknüpfungen werden ebenfalls gelöscht!;"
                             "PKV-Tariflöschung fortfahren?"_cp850)) {
        md_wait("Löschung abgebrochen!"_cp850);
        return false;
    }
    md_delete_tariff_assignments(ins, tar);
    return true;
}

// 650: the tariff's counterparts deleted, each found afresh from the
// tariff's first key; false when one could not be deleted (the rest stay).
bool delete_counterparts()
{
    const std::string ins = insurer(), tar = tariff();
    for (;;) {
        // Each round starts at the empty kind because the deleted record no longer serves as a
        // position to go on from. With kinds 10, 20 and 30 the rounds delete one each, and the
        // fourth start meets another tariff or nothing and ends the loop.
        set_counterpart_key("");
        if (!md_start(dd_pvkvped) || field_text(dd_pvkvped, pvkvped::pv_untern_s) != ins ||
            field_text(dd_pvkvped, pvkvped::tarif_s) != tar)
            break;
        // A failure must leave the loop, since the next start would find the same record again,
        // without end.
        if (!md_delete(dd_pvkvped)) {
            md_statement_error(" bei delete <pvkvped>!");
            return false;
        }
    }
    set_text(GKV_PENDANTEN_s, m23_counterparts(ins, tar));
    return true;
}

int m23_delete()
{
    if (!md_ask_no_first("Löschen"_cp850, "Soll der PKV-Tarifdatensatz gelöscht werden ?"_cp850))
        return 1;
    // Put back after each step that may move dd_pvtarif; otherwise the next count or deletion
    // would take its key from another record.
    const std::string kept = md_record_text(dd_pvtarif);
    if (md_count_tariff_assignments(insurer(), tariff()) > 0 && !delete_assignments_asked()) {
        md_put_record_text(dd_pvtarif, kept);
        return 1;
    }
    md_put_record_text(dd_pvtarif, kept);
    // The tariff goes only once nothing refers to it any more.
    const bool assignments_gone = md_count_tariff_assignments(insurer(), tariff()) == 0;
    md_put_record_text(dd_pvtarif, kept);
    // The counterparts are not touched while an assignment is left, so a tariff still in use keeps
    // them.
    const bool counterparts_gone = assignments_gone && delete_counterparts();
    md_put_record_text(dd_pvtarif, kept);
    if (!assignments_gone || !counterparts_gone) {
        md_wait("PKV-Tarif <" + trimmed(tariff()) + "> wurde nicht gelöscht!"_cp850);
        return 1;
    }
    if (!md_read(dd_pvtarif) || !md_delete(dd_pvtarif))
        md_statement_error(" bei delete <pvtarif>!");
    md_put_record_text(dd_pvtarif, kept);
    return 1;
}

int delete_assignments_routine()
{
    if (md_count_tariff_assignments(insurer(), tariff()) > 0)
        delete_assignments_asked();
    return 1;
}

int delete_counterparts_routine()
{
    delete_counterparts();
    return 1;
}

} // namespace

// Starts at the key without a kind and goes on while insurer and tariff still match, since md_next
// would run into the next tariff. Kinds 10 and 20 give "10;20", no record gives an empty text. The
// arguments must have the untrimmed form of the fields, and dd_pvkvped is overwritten.
std::string m23_counterparts(const std::string& insurer_number, const std::string& tariff_name)
{
    app_init_record(dd_pvkvped);
    set_field(dd_pvkvped, pvkvped::pv_untern_s, insurer_number);
    set_field(dd_pvkvped, pvkvped::tarif_s, tariff_name);
    std::string joined;
    for (bool ok = md_start(dd_pvkvped);
         ok && field_text(dd_pvkvped, pvkvped::pv_untern_s) == insurer_number &&
         field_text(dd_pvkvped, pvkvped::tarif_s) == tariff_name;
         ok = md_next(dd_pvkvped))
        joined += (joined.empty() ? "" : ";") + field_trimmed(dd_pvkvped, pvkvped::kv_pd_s);
    return joined;
}

int m23_register()
{
    app_register_builder(m23_index, &m23_build_mask);
    app_register_routine(211, &m23_init);
    app_register_routine(212, &m23_pick);
    app_register_routine(213, &m23_clean_tariff);
    app_register_routine(214, &m23_link_description);
    app_register_routine(215, &m23_open_description);
    app_register_routine(216, &m23_counterparts_list);
    app_register_routine(217, &m23_save);
    // Names the save routine by its number, which must stay the same as in the registration above.
    md_ask_before_leaving(m23_index, 217);
    app_register_routine(218, &m23_delete);
    app_register_routine(219, &m23_after_build);
    app_register_routine(645, &doc_mark);
    app_register_routine(646, &counterparts_routine);
    app_register_routine(647, &toggle_kind);
    app_register_routine(648, &kind_mark);
    app_register_routine(649, &delete_assignments_routine);
    app_register_routine(650, &delete_counterparts_routine);
    return 1;
}

} // namespace qz4
