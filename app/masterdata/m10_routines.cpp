// Routines 55-67 and 69-71 of M10 and 544-547: the picks, the begin and
// end checks, the documents and the delete.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/doc_copy.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_documents.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/frame/state_picture.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m10_periods.h"
#include "app/masterdata/m10_save.h"
#include "app/frame/nested_mask.h"
#include "app/masterdata/md_persons.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Handles the aid-rate mask: picks type, office, period and federal state, checks the dates, links
// documents and deletes a period. The work centres on the current BHSATZ record, keyed by person,
// family code, office and begin; person and code come from the BEMPF record that M9 leaves loaded.
// Lists and lookups reuse the PART, TYP2 and even the BHSATZ record, so values still needed are
// kept in locals or as record text and put back. The usual path is type, office, then period or a
// new begin, since each pick relies on the one before.
constexpr int m11_index = 8;

double bh_number(int field) { return field_number(dd_bhsatz, field); }
std::string bh_text(int field) { return field_trimmed(dd_bhsatz, field); }

int m10_init()
{
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUT_M10_ERST_TYP_s, "Erstattungs-Typ");
    set_text(BUT_M10_BH_STELL_s, "Beihilfestelle/Kost.Erstatt.Krankenkasse");
    set_text(BUT_M10_SELECT_s, "Anspruch von/bis");
    set_text(BUT_M10_BU_LAND_s, "Bundesland");
    set_text(BUT_M10_BH_VERTRAG_s, "Vertrag andocken");
    set_text(BUT_M10_BH_ANTRAG_s, "Antragsvordruck andocken");
    set_text(BUT_M10_WRITE_s, "Speichern");
    set_text(BUT_M10_DELETE_s, "Löschen"_cp850);
    set_text(BUT_M10_EA_s, "Eigenanteil");
    set_text(M10_E_HINWEIS_s, "Für die Festsetzung des Beihilfesatzes  gelten die Anspruchsgrundlagen zum "
                              "Zeitpunkt, der Leistungsinanspruchnahme \r\n"
                              "zum Beispiel: Tag der ärztlichen Behandlung, Apotheken-Abgabedatum des "
                              "Arzneimittels, ..."_cp850);
    set_text(ERST_TYP_2_s, "");
    set_text(BH_STELLE_s, "");
    set_text(BU_LAND_s, "");
    // Person number and health-card number are carried over from the person M9 has loaded, so that
    // record has to be in place before the mask opens.
    set_field_number(dd_bhsatz, bhsatz::bnr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_bhsatz, bhsatz::egk_nr_s, field_text(dd_bempf, bempf::eg_kvnr_s));
    return 1;
}

int m10_unbind_f7()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

int m10_after_build()
{
    md_enable(m10::contract_button, true);
    return 1;
}

// The text of a code-table entry (TYP2 by key 1), "" when it is missing.
std::string code_text(const char* table, const std::string& code)
{
    // The lookup uses the TYP2 record itself as key and result, so whatever entry was loaded there
    // is lost after the call.
    set_field(dd_typ2, typ2::typ1_s, table);
    set_field(dd_typ2, typ2::typ2_s, code);
    return md_read(dd_typ2) ? field_trimmed(dd_typ2, typ2::bez_s) : std::string();
}

// The texts of the record's type and federal state.
void show_code_texts()
{
    set_text(ERST_TYP_2_s, code_text("BHTYP", field_text(dd_bhsatz, bhsatz::abr_typ_s)));
    set_text(BU_LAND_s, code_text("SGERL", field_text(dd_bhsatz, bhsatz::bu_land_s)));
}

// Lets the user choose the reimbursement type and sets what depends on it: the contract button
// and, for types other than "BEIHI", the rate.
int m10_pick_type()
{
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "BHTYP");
    const int r = md_browse(dd_typ2, 1, 5, "Auswahl Erstattungstyp", "Typ;Bezeichnung",
                            {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 40}});
    if (r == -1) {
        md_beep();
        md_wait("Keinen Datensatz gefunden!");
        md_goto(m10::begin);
    } else if (r == 1) {
        const std::string code = field_text(dd_typ2, typ2::typ2_s);
        // The type also goes into the receipt record, which is cleared along with the period's
        // type when nothing is chosen.
        set_field(dd_abr, abr::abr_typ_s, code);
        set_field(dd_bhsatz, bhsatz::abr_typ_s, code);
        set_text(ERST_TYP_2_s, field_trimmed(dd_typ2, typ2::bez_s));
        // For "BEIHI" there is no contract to link, so the name is dropped and the button closed.
        // Other types get the button and a preset rate of 100 percent.
        if (trimmed(code) == "BEIHI") {
            set_field(dd_bhsatz, bhsatz::vertrag_s, "");
            md_enable(m10::contract_button, false);
        } else {
            md_enable(m10::contract_button, true);
            set_field_number(dd_bhsatz, bhsatz::vh_satz, 100);
        }
        // The office stays as it is: it is chosen with its own button.
        md_redisplay();
        md_goto(m10::office_button);
    } else {
        set_field(dd_abr, abr::abr_typ_s, "");
        set_field(dd_bhsatz, bhsatz::abr_typ_s, "");
        set_text(ERST_TYP_2_s, "");
        set_field_number(dd_bhsatz, bhsatz::vh_satz, 0);
        md_redisplay();
    }
    return 1;
}

int m10_bind_f7()
{
    app_bind_key(fkey_slot::f7, 544, "@F7.ico,<F7>-Stammdaten Beihilfestelle bearbeiten!");
    return 1;
}

// Lets the user choose the office and starts a new, empty period for it. Any period loaded before
// is dropped from the mask.
int m10_pick_office()
{
    // Taken now because the period record is cleared after the list; a chosen office puts the type
    // back.
    const std::string type = field_text(dd_bhsatz, bhsatz::abr_typ_s);
    if (md_required({{trimmed(type).empty(), "<Erstattungstyp> fehlt!", m10::type_button}}))
        return 1;
    app_init_record(dd_part);
    // "KOERS" lists the partners of type "GKV  ", any other type those of type "BEIHS".
    set_field(dd_part, part::typ_s, trimmed(type) == "KOERS" ? "GKV  " : "BEIHS");
    app_bind_event(93, 545);
    const int r = md_browse(dd_part, 4, 5, "Auswahl Beihilfestelle", "Typ;Vertrag;Nummer;Name;Vorname;Ort",
                            {{part::typ_s, -1, nullptr, 0},
                             {-1, -1, &md_contract_mark, 7},
                             {part::ext_id_s, -1, nullptr, 0},
                             {part::name_s, -1, nullptr, 25},
                             {part::vname_s, -1, nullptr, 15},
                             {part::ort_s, -1, nullptr, 15}});
    app_clear_event(93);
    // While the list runs, office_mark uses this same record for its lookups, so it has to be
    // cleared and given person and code again.
    app_init_record(dd_bhsatz);
    md_changes_settled();  // a new period of the office chosen
    set_field_number(dd_bhsatz, bhsatz::bnr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_bhsatz, bhsatz::bh_ber_s, field_text(dd_bempf, bempf::ber_s));
    if (r == -1) {
        md_beep();
        md_wait("Keinen Datensatz gefunden!");
    } else if (r == 0) {
        set_field_number(dd_bhsatz, bhsatz::bh_stell, 0);
        set_text(BH_STELLE_s, "");
        md_redisplay();
    } else {
        // The partner's id is stored, not the external number the list shows; office_mark compares
        // with the id as well.
        set_field_number(dd_bhsatz, bhsatz::bh_stell, field_number(dd_part, part::id));
        set_text(BH_STELLE_s, field_trimmed(dd_part, part::name_s));
        set_field(dd_bhsatz, bhsatz::abr_typ_s, type);
        md_redisplay();
        md_goto(m10::period_button);
    }
    return 1;
}

// 545: the mark of the office list: the person has a period with it.
int office_mark()
{
    // The three values are held in locals because md_previous loads another record over the fields
    // they are compared with.
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    const double office = field_number(dd_part, part::id);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, code);
    set_field_number(dd_bhsatz, bhsatz::bh_stell, office);
    // This lies above any date written as yyyymmdd, so stepping back once reaches the latest
    // period. With begins 20200101 and 20230101 it lands on 20230101.
    set_field_number(dd_bhsatz, bhsatz::von, 99999999);
    md_start(dd_bhsatz, 2);
    // Stepping back may also reach a period of another person, code or office, so all three are
    // compared; the && skips that when nothing was read.
    const bool has = md_previous(dd_bhsatz, 2) && bh_number(bhsatz::bnr) == person &&
                     field_text(dd_bhsatz, bhsatz::bh_ber_s) == code && bh_number(bhsatz::bh_stell) == office;
    set_text(md_contract_mark, has ? "X" : "");
    return 1;
}

// 546: the federal state's picture.
int state_picture()
{
    // Between the state's code and its name (a place of two rows would lie
    // over the name and the row above it).
    app_show_state_picture(bh_text(bhsatz::bu_land_s), 7, 24, 1, 1.8);
    return 1;
}

// Lists the stored periods for the person, code and office, and loads the chosen one with its
// texts, picture and button states.
int m10_pick_period()
{
    const double office = bh_number(bhsatz::bh_stell);
    if (md_required({{office == 0, "Bitte zunächst <Beihilfestelle/Kasse> auswählen!"_cp850, m10::office}}))
        return 1;
    set_field_number(dd_bhsatz, bhsatz::bnr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_bhsatz, bhsatz::bh_ber_s, field_text(dd_bempf, bempf::ber_s));
    // A begin of 0 sorts before every real date, so the list can start with the earliest period.
    set_field_number(dd_bhsatz, bhsatz::von, 0);
    const int r = md_browse(dd_bhsatz, 2, 23, "Auswahl Anspruchs-Zeitsatz - VH-Satz", "von;bis;vH-Satz",
                            {{bhsatz::von, -2, nullptr, 0}, {bhsatz::bis, -2, nullptr, 0},
                             {bhsatz::vh_satz, 2, nullptr, 0}});
    if (r == -1) {
        md_beep();
        md_wait("Keinen Satz für den Beihilfeberechtigten/Versichert. gefunden!"_cp850);
        md_goto(m10::begin);
    } else if (r == 0) {
        set_text(ERST_TYP_2_s, "");
        set_text(BU_LAND_s, "");
        md_redisplay();
    } else {
        md_changes_settled();
        show_code_texts();
        md_enable(m10::own_share, true);
        md_enable(m10::contract_button, trimmed(field_text(dd_bhsatz, bhsatz::abr_typ_s)) != "BEIHI");
        app_call(546);
        md_redisplay();
        md_goto(m10::end);
    }
    return 1;
}

// Exit routine of the begin date. It refuses a begin inside the preceding period, loads the stored
// period if one starts that day, and otherwise prepares a new one from its predecessor.
int m10_check_begin()
{
    const double begin = bh_number(bhsatz::von);
    if (md_refused(begin == 0, "Bitte gültiges <Anspruch ab>-Datum eintragen!"_cp850, 0, true))
        return 1;
    // End and office are read before the record is cleared, since both branches below have to
    // restore them.
    const double end = bh_number(bhsatz::bis), office = bh_number(bhsatz::bh_stell);
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    const predecessor before = m10_period_before(person, code, begin);
    // Empties the record and sets just person, code and begin. End and office are left to the
    // caller.
    auto fresh = [&] {
        app_init_record(dd_bhsatz);
        set_field_number(dd_bhsatz, bhsatz::bnr, person);
        set_field(dd_bhsatz, bhsatz::bh_ber_s, code);
        set_field_number(dd_bhsatz, bhsatz::von, begin);
    };
    // With a predecessor from 20230101 to 20231231, a begin of 20230701 is refused, while 20240101
    // passes. An end of 0 means the predecessor is open, and that does not lead to a refusal here.
    if (before.found && before.end != 0 && before.end >= begin) {
        md_wait("Neues <Beginn>-Datum fällt in gültigen Vorgängerzeitraum!\r\n von <"_cp850 +
                md_date_text(static_cast<long>(before.begin)) + "> bis <" +
                md_date_text(static_cast<long>(before.end)) + ">!");
        fresh();
        set_field_number(dd_bhsatz, bhsatz::bis, end);
        set_field_number(dd_bhsatz, bhsatz::bh_stell, office);
        md_redisplay();
        md_back_to_field();
        return 1;
    }
    fresh();
    if (md_read(dd_bhsatz)) {
        md_changes_settled();  // the stored period of that begin
    } else {
        // A new period inherits the predecessor's values, such as type, federal state and rate.
        // The text also brings the old begin, so the key fields have to be set after it.
        if (before.found)
            md_put_record_text(dd_bhsatz, before.record);
        else
            app_init_record(dd_bhsatz);
        set_field_number(dd_bhsatz, bhsatz::bnr, person);
        set_field(dd_bhsatz, bhsatz::bh_ber_s, code);
        set_field_number(dd_bhsatz, bhsatz::von, begin);
    }
    // End and office from the mask win over those of the record just loaded or copied.
    set_field_number(dd_bhsatz, bhsatz::bis, end);
    set_field_number(dd_bhsatz, bhsatz::bh_stell, office);
    show_code_texts();
    md_redisplay();
    return 1;
}

int m10_check_end()
{
    const double end = bh_number(bhsatz::bis);
    // An end of 0 stands for an open period and is accepted. An end equal to the begin passes too,
    // giving a period of one day.
    md_refused(end != 0 && end < bh_number(bhsatz::von), "<Gültig bis> ist kleiner als <Gültig ab>"_cp850, 0, true);
    return 1;
}

int m10_pick_state()
{
    // The period is kept as text across the list and put back before the result is looked at, so
    // every outcome continues with the same record.
    const std::string kept = md_record_text(dd_bhsatz);
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SGERL");
    const int r = md_browse(dd_typ2, 1, 5, "Auswahl Bundesland", "Typ;Bundesland",
                            {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 40}});
    md_put_record_text(dd_bhsatz, kept);
    if (r == -1) {
        md_beep();
        md_wait("Keinen Datensatz gefunden!");
        md_back_to_field();
    } else if (r == 1) {
        set_field(dd_bhsatz, bhsatz::bu_land_s, field_text(dd_typ2, typ2::typ2_s));
        set_text(BU_LAND_s, field_trimmed(dd_typ2, typ2::bez_s));
        md_redisplay();
        app_call(546);
        md_goto(m10::type_button);
    } else {
        set_field(dd_bhsatz, bhsatz::bu_land_s, "");
        set_text(BU_LAND_s, "");
        md_redisplay();
    }
    return 1;
}

// Part n of NAME$ ("surname, first name"), trimmed.
std::string name_part_of(const std::string& names, int n)
{
    // Walks from comma to comma. For "A, B" and part 2, the first pass cuts "A" and moves behind
    // the comma, the second takes " B", which is trimmed to "B". Asking for a part that does not
    // exist gives "".
    std::string part;
    std::size_t at = 0;
    for (int i = 1; i <= n; ++i) {
        const std::size_t comma = names.find(',', at);
        part = names.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (comma == std::string::npos && i < n)
            return "";
        at = comma == std::string::npos ? names.size() : comma + 1;
    }
    while (!part.empty() && part.front() == ' ')
        part.erase(0, 1);
    return trimmed(part);
}

// Documents are linked to a stored period only; the values on the mask
// stay as they are.
bool period_stored()
{
    if (!md_reread(dd_bhsatz)) {
        md_wait("Zeitsatz noch nicht gespeichert. Auswahl daher nicht möglich!"_cp850);
        return false;
    }
    md_redisplay();
    return true;
}

// Copies a chosen file into the period's contract folder and links it in the record. If the dialog
// ends without a file, the user is asked whether to drop the existing link.
int m10_link_contract()
{
    if (!period_stored())
        return 1;
    const std::string folder = m10_contract_folder();
    std::string source;
    const int chosen = md_choose_file("Auswahl Vertrag (Quelldatei+Pfad)", "DATEI|*.*|", folder, source);
    if (chosen == 1) {
        const std::string names = text_of(NAME_s);
        const std::string base = name_part_of(names, 1) + "-" + name_part_of(names, 2) + "-" +
                                 field_text(dd_part, part::name_s).substr(0, 10) + "-" +
                                 field_text(dd_bhsatz, bhsatz::von);
        // The value returned by the copy is stored as the link, and m10_open_contract joins it to
        // the same folder again, so both have to use m10_contract_folder.
        set_field(dd_bhsatz, bhsatz::vertrag_s, doc_copy_document(source, base, folder));
        md_redisplay(m10::contract);
        md_goto(m10::claim_button);
    } else if (chosen == 0) {
        if (md_ask("Vertragsverknüpfung"_cp850, "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850) == 1) {
            set_field(dd_bhsatz, bhsatz::vertrag_s, "");
            md_redisplay(m10::contract);
        }
    }
    return 1;
}

int m10_open_contract()
{
    md_open_document(m10_contract_folder() + "\\" + bh_text(bhsatz::vertrag_s));
    return 1;
}

int m10_link_claim_form()
{
    if (!period_stored())
        return 1;
    std::string source;
    const int chosen = md_choose_file("Datei auswählen"_cp850, "Alle Dateien|*.*|", text_of(scan_inbox_dir), source);
    if (chosen == 1) {
        const std::string names = text_of(NAME_s);
        const std::string base = "Antr-Vordruck-" + name_part_of(names, 1) + "-" + name_part_of(names, 2) + "-" +
                                 field_text(dd_part, part::name_s).substr(0, 10);
        // Claim forms lie in the fixed temp folder and not with the contracts; m10_open_claim_form
        // looks in the same place.
        set_field(dd_bhsatz, bhsatz::ant_vordr_s,
                  doc_copy_document(source, base, trimmed(text_of(fixed_temp_dir))));
        // Unlinking is offered only when a form is linked, unlike for the contract above, where
        // the question comes in any case.
        md_redisplay(m10::claim_form);
    } else if (chosen == 0 && !bh_text(bhsatz::ant_vordr_s).empty()) {
        if (md_ask("Antragsverknüpfung"_cp850, "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850) == 1) {
            set_field(dd_bhsatz, bhsatz::ant_vordr_s, "");
            md_redisplay(m10::claim_form);
        }
    }
    return 1;
}

int m10_open_claim_form()
{
    md_open_document(trimmed(text_of(fixed_temp_dir)) + "\\" + bh_text(bhsatz::ant_vordr_s));
    return 1;
}

// Deletes the shown period after a question, unless receipts exist for the person and family code.
// The count takes no dates, so a single receipt blocks every period of that person and code.
int m10_delete()
{
    // The record is kept across the count, so that the delete works on the period the user sees.
    const std::string kept = md_record_text(dd_bhsatz);
    const int n = md_count_receipts(bh_number(bhsatz::bnr), field_text(dd_bhsatz, bhsatz::bh_ber_s));
    md_put_record_text(dd_bhsatz, kept);
    if (n > 0) {
        md_wait("<" + std::to_string(n) + "> Abrechnungsdatensätze vorhanden. Löschung daher nicht möglich!"_cp850);
        return 1;
    }
    asked_delete d(dd_bhsatz, [] {
        return statement_error_text(" beim Löschen des Datensatzes in der Datei <bhsatz>"_cp850, pair_form::basic);
    });
    d.ask_record();
    d.done = "Satz wurde gelöscht!"_cp850;
    md_delete_asked(d);
    return 1;
}

int m10_own_share()
{
    md_wait("Zur Zeit nicht belegt");
    return 1;
}

// 544: F7 at the office button opens the partner mask.
int open_partners()
{
    // Tells the partner mask which mask it was opened from.
    caller_mask_number = 10;
    md_open_nested(m11_index);
    // F7 is bound again after the return, so it works at the office button whatever the partner
    // mask did with the key.
    app_bind_key(fkey_slot::f7, 544, "@F7.ico,<F7>-Stammdaten Beihilfestelle bearbeiten!");
    return 1;
}

} // namespace

// Builds the path from the records as they stand, so a document is found again only while person,
// code, partner name and begin are those it was linked under. Number 12, code "K01", partner
// "Abcdefgh" and begin 20230101 give the folder 12-K01-Abcdef-20230101 below contracts_dir.
std::string m10_contract_folder()
{
    return text_of(contracts_dir) + "\\" + md_number_text(bh_number(bhsatz::bnr)) + "-" +
           field_text(dd_bhsatz, bhsatz::bh_ber_s) + "-" + field_text(dd_part, part::name_s).substr(0, 6) + "-" +
           field_text(dd_bhsatz, bhsatz::von);
}

// Numbers up to 71 have to match the entry and exit numbers in m10_build_mask. The others are
// reached from this code: 544 by F7, 545 by event 93 of the office list, 546 by app_call.
int m10_register()
{
    app_register_builder(m10_index, &m10_build_mask);
    app_register_routine(55, &m10_init);
    app_register_routine(56, &m10_unbind_f7);
    app_register_routine(57, &m10_pick_type);
    app_register_routine(58, &m10_bind_f7);
    app_register_routine(59, &m10_pick_office);
    app_register_routine(60, &m10_pick_period);
    app_register_routine(61, &m10_check_begin);
    app_register_routine(62, &m10_check_end);
    app_register_routine(63, &m10_pick_state);
    app_register_routine(64, &m10_link_contract);
    app_register_routine(65, &m10_open_contract);
    app_register_routine(66, &m10_link_claim_form);
    app_register_routine(67, &m10_open_claim_form);
    app_register_routine(69, &m10_delete);
    app_register_routine(70, &m10_own_share);
    app_register_routine(71, &m10_after_build);
    app_register_routine(544, &open_partners);
    app_register_routine(545, &office_mark);
    app_register_routine(546, &state_picture);
    m10_save_register();
    return 1;
}

} // namespace qz4
