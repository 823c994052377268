// Routines 113, 114 and 569 of M14: the save of a contract period, which
// ends the period's tariff assignments once the period is written, and
// the delete, refused while receipts or assignments depend on it.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/doc_copy.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/md_tariff_assignment.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

double z_number(int field) { return field_number(dd_pkvzeit, field); }

// The insurer of another period with the same person, family code and
// begin (key 1 holds no insurer); "" when there is none.
std::string other_insurer_at_begin()
{
    // The read below would replace the values on the mask, which the save still has to write; they
    // are kept for the length of this function.
    const kept_record kept(dd_pkvzeit);
    // Taken before the read, which overwrites this field when it finds a period.
    const std::string insurer = field_text(dd_pkvzeit, pkvzeit::pkv_nr_s);
    std::string other;
    if (md_read(dd_pkvzeit) && field_text(dd_pkvzeit, pkvzeit::pkv_nr_s) != insurer)
        other = field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s);
    return other;
}

// Runs in three stages: checks and questions that may stop the save, the write of the period, and
// then what depends on a written period, namely ending the assignments and preparing the folder. A
// refusal in the first stage leaves the files as they were.
int m14_save()
{
    // The first refusal ends the chain, so the user gets one message at a time and the cursor goes
    // to the field concerned.
    if (md_refused(m14_rate_too_high(),
                "<Estattungssatz %> darf nicht größer 100 sein!"_cp850, m14::rate) ||
        md_required({{field_trimmed(dd_pkvzeit, pkvzeit::ku_nr_s).empty(),
                      "Bitte zunächst <PKV-Kundennummer> eintragen!"_cp850, m14::customer, true},
                     {z_number(pkvzeit::von) == 0,
                      "Bitte zunächst <Vers-Zeitsatz von> eintragen!"_cp850, m14::begin, true}}))
        return 1;
    app_dispatch(107);
    if (z_number(pkvzeit::pers_nr) == 0) {
        md_beep();
        // A missing person number or rate is no obstacle, just a question; the customer number and
        // the begin are compulsory.
        if (md_ask("Speichern", "PKV-Personen-Nummer nicht eingetragen\r\ntrotzdem speichern?") != 1) {
            md_wait("Speicherung wurde abgebrochen!");
            md_goto(m14::person_number);
            return 1;
        }
    }
    if (z_number(pkvzeit::erst_satz) == 0 &&
        !md_ask_no_first("Speichern", "Erstattungssatz nicht eingetragen\r\ntrotzdem speichern?")) {
        md_wait("Speicherung wurde abgebrochen!");
        return 1;
    }
    // Everything that refuses the period comes before anything is changed.
    if (z_number(pkvzeit::bhnr) == 0) {
        md_wait("Null-Satz ist nicht zu speichern!");
        return 1;
    }
    // Key 1 consists of person, code and begin. Two insurers with the same begin would meet under
    // one key, so the second one is refused here.
    const std::string other = other_insurer_at_begin();
    if (md_refused(!other.empty(),
                   "Zum <Beginn>-Datum ist bereits ein Zeitsatz des PKV-Unternehmens <"_cp850 + other +
                       "> gespeichert. Speicherung nicht möglich!"_cp850,
                   m14::begin))
        return 1;
    // Held in a variable because it is needed again after the write, for ending the assignments.
    const double end = z_number(pkvzeit::bis);
    bool end_assignments = false;
    // An end of 0 is a period still running, which has no assignments to end; without tariff
    // recording the question is left out as well.
    if (m14_tariffs_on() && end != 0) {
        if (!md_ask_no_first("Beenden des Zeitsatzes",
                             "Beenden bewirkt auch die automatische Beendigung ;aller Beitragsdatensätze der Datei "
                             "<PVTARBER>;Soll beendet werden?"_cp850)) {
            md_wait("Speicherung wurde abgebrochen!");
            return 1;
        }
        // Only noted here. The assignments are ended after the write, so a failed write leaves
        // them running.
        end_assignments = true;
    }
    // The answer is not tested: a new period is not in the file yet, and that is no error.
    md_reread(dd_pkvzeit);
    md_stamp(dd_pkvzeit, pkvzeit::erf_dat, pkvzeit::erf_sb_s);
    // DOK_NAME_s carries the notice's name to routine 548 and back, so it has to be filled before
    // the call and read after it.
    set_text(DOK_NAME_s, field_text(dd_pkvzeit, pkvzeit::vertrag_s));
    app_dispatch(548);
    set_field(dd_pkvzeit, pkvzeit::vertrag_s, text_of(DOK_NAME_s));
    if (!md_write(dd_pkvzeit)) {
        md_statement_error(" bei write <pkvzeit>!");
        return 1;
    }
    // The written record is kept while the assignments are ended and then put back, since the
    // folder name below is built from it.
    const std::string saved = md_record_text(dd_pkvzeit);
    if (end_assignments)
        md_end_period_assignments(m14_period(), end);
    md_put_record_text(dd_pkvzeit, saved);
    md_enable(m14::own_share, true);
    md_enable(m14::tariffs, true);
    md_enable(m14::assign, true);
    set_text(new_folder, m14_contract_folder());
    app_dispatch(552);
    // Reached after a successful write only. The returns above leave the changes open, so the user
    // can still be asked about them on leaving the mask.
    md_changes_settled();
    md_redisplay();
    md_wait("Datensatz wurde gespeichert");
    return 1;
}

// 569: the person's receipts with an invoice date on or after the begin.
int count_receipts_from(double person, const std::string& code, double begin)
{
    // With the rest of the record cleared, the start on key 3 comes to the first receipt of the
    // person and code, and the loop stops at the first one belonging to somebody else.
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field(dd_abr, abr::bhe_ber_s, code);
    int n = 0;
    for (bool ok = md_start(dd_abr, 3);
         ok && field_number(dd_abr, abr::qz4_nr) == person && field_text(dd_abr, abr::bhe_ber_s) == code;
         ok = md_next(dd_abr, 3))
        n += field_number(dd_abr, abr::re_dat) >= begin;
    return n;
}

int count_receipts_routine()
{
    // The count goes into call_result; the 1 returned is the routine's own answer, as in the other
    // routines.
    const kept_record kept(dd_pkvzeit);
    call_result = count_receipts_from(z_number(pkvzeit::bhnr), field_text(dd_pkvzeit, pkvzeit::ber_s),
                                      z_number(pkvzeit::von));
    return 1;
}

// An assignment of the period's insurer to the person's period (key 3).
bool has_assignment(const tariff_period& p)
{
    app_init_record(dd_pvtarber);
    set_field_number(dd_pvtarber, pvtarber::bhnr, p.person);
    set_field(dd_pvtarber, pvtarber::ber_s, p.code);
    set_field_number(dd_pvtarber, pvtarber::von, p.begin);
    // Key 3 is read without the insurer, so assignments of other insurers can stand in the same
    // run. They are passed over, and the first one of this insurer settles the question.
    for (bool ok = md_start(dd_pvtarber, 3);
         ok && field_number(dd_pvtarber, pvtarber::bhnr) == p.person &&
         field_text(dd_pvtarber, pvtarber::ber_s) == p.code && field_number(dd_pvtarber, pvtarber::von) == p.begin;
         ok = md_next(dd_pvtarber, 3))
        if (field_text(dd_pvtarber, pvtarber::pkv_nr_s) == p.insurer)
            return true;
    return false;
}

// Refuses in the order receipts, then assignments, and asks the user only when neither exists.
// Receipts are counted from the begin onwards for the person and code.
int m14_delete()
{
    const std::string kept = md_record_text(dd_pkvzeit);
    const tariff_period p = m14_period();
    const int n = count_receipts_from(p.person, p.code, p.begin);
    md_put_record_text(dd_pkvzeit, kept);
    if (n > 0) {
        md_wait("<" + std::to_string(n) + "> Abrechnungsdatensätze vorhanden. Löschung daher nicht möglich!"_cp850);
        return 1;
    }
    if (has_assignment(p)) {
        md_beep();
        md_wait("In Datei <pkvtarber> sind noch PKV-Tarife zur Person vorhanden!siehe Buttonfolge: \r\n<" +
                trimmed(text_of(NAME_s)) + " Tarif zuordnen>\r\n<Tarife zuordnen>\r\nLöschung daher nicht möglich!"_cp850);
        return 1;
    }
    // What the checks read is put back: the record asked about and deleted
    // is the one the mask shows.
    md_put_record_text(dd_pkvzeit, kept);
    // The error text is handed over as a function, so it is put together when it is called and not
    // here, before the delete has run.
    asked_delete d(dd_pkvzeit, [] { return statement_error_text(" bei Löschen <pkvzeit>!"_cp850); });
    d.title = "Löschen PKV-Zeitsatz"_cp850;
    d.question = "Soll wirklich gelöscht werden?"_cp850;
    d.no_first = true;
    d.cancelled = "Löschvorgang wurde abgebrochen!"_cp850;
    d.not_stored = "Datensatz noch nicht gespeichert!";
    d.done = "Datensatz wurde gelöscht"_cp850;
    md_delete_asked(d);
    return 1;
}

} // namespace

void m14_save_register()
{
    app_register_routine(113, &m14_save);
    // Names the save routine for unsaved changes on M14, which is why 113 appears twice here.
    md_ask_before_leaving(m14_index, 113);
    app_register_routine(114, &m14_delete);
    app_register_routine(569, &count_receipts_routine);
}

} // namespace qz4
