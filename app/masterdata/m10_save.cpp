// The save of an aid-rate period and the period rules it keeps.
#include "app/masterdata/m10_save.h"

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/doc_copy.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m10_periods.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Checks an aid-rate period held in the BHSATZ record variables, compares it with the person's
// other periods, stores it and then ends an open predecessor the day before it begins. The lookups
// and the save work on that same single record, so a lookup overwrites what the user entered; the
// save therefore takes the record as text first and puts it back afterwards. A lookup sets person,
// family code and begin, steps back with md_previous and must then test that the record reached
// still belongs to the same person and code.
bool same_person(double person, const std::string& code)
{
    return field_number(dd_bhsatz, bhsatz::bnr) == person && field_text(dd_bhsatz, bhsatz::bh_ber_s) == code;
}

void position_at(double person, const std::string& code, double begin)
{
    // The reset comes first so that no field of the shown period stays beside the three key
    // fields. The result of md_start is not used; the callers judge by md_previous and
    // same_person.
    app_init_record(dd_bhsatz);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, code);
    set_field_number(dd_bhsatz, bhsatz::von, begin);
    md_start(dd_bhsatz);
}

// 551: the open predecessor from `begin` of the person ends the day before
// `new_begin`.
void end_predecessor(double person, const std::string& code, double begin, double new_begin)
{
    // Only the key is filled before the read, so the read brings in the whole predecessor and the
    // write below changes nothing but its end.
    app_init_record(dd_bhsatz);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, code);
    set_field_number(dd_bhsatz, bhsatz::von, begin);
    if (!md_read(dd_bhsatz)) {
        md_wait("Fehler bei read <bhsatz>!");
        return;
    }
    // A new period from 1 March 2024 gives the predecessor 29 February 2024 as its end.
    set_field_number(dd_bhsatz, bhsatz::bis, static_cast<double>(md_add_days(static_cast<long>(new_begin), -1)));
    if (!md_write(dd_bhsatz))
        md_statement_error(" bei write <bhsatz>!");
}

// The document names as the archive keeps them (routine 548).
void clean_document_name(int field)
{
    // Routine 548 takes no argument: the name goes in through DOK_NAME_s and is fetched from there
    // again.
    set_text(DOK_NAME_s, field_text(dd_bhsatz, field));
    app_dispatch(548);
    set_field(dd_bhsatz, field, text_of(DOK_NAME_s));
}

// Returns 1 on every path, refusals included, so the result does not tell a caller whether the
// period was stored.
int save_period()
{
    const double office = field_number(dd_bhsatz, bhsatz::bh_stell);
    // An end of 0 stands for an open period, which is why the date comparison below leaves it out.
    // An end equal to the begin passes as a period of one day.
    const double begin = field_number(dd_bhsatz, bhsatz::von), end = field_number(dd_bhsatz, bhsatz::bis);
    if (md_required({{office == 0, "Bitte zunächst <Beihilfestelle> auswählen!"_cp850, m10::office},
                     {begin == 0, "<Anspruch ab> fehlt!", m10::begin},
                     {field_trimmed(dd_bhsatz, bhsatz::bu_land_s).empty(), "<Bundesland> fehlt!", m10::state_button},
                     {field_trimmed(dd_bhsatz, bhsatz::abr_typ_s).empty(),
                      "<Erstattungs-Typ> fehlt!", m10::type_button}}))
        return 1;
    // Every refusal of the period itself comes before anything is written,
    // the ending of a predecessor included.
    if (md_refused(end != 0 && end < begin, "<bis>-Datum ist kleiner als <von>-Datum", 0))
        return 1;
    if (md_required({{field_number(dd_bhsatz, bhsatz::vh_satz) == 0,
                      "Bitte zunächst einen Beihilfesatz eintragen!"_cp850, m10::rate}}))
        return 1;

    // The search for the latest period moves the record, so the entry is kept as text and put back
    // before a message or question appears over the mask.
    const std::string kept = md_record_text(dd_bhsatz);
    const double person = field_number(dd_bhsatz, bhsatz::bnr);
    const std::string code = field_text(dd_bhsatz, bhsatz::bh_ber_s);
    const latest_period latest = m10_latest_period(person, code, begin);
    md_put_record_text(dd_bhsatz, kept);
    md_redisplay();
    // Saving from 1 March 2024 is refused when the latest other period is closed and runs until 30
    // June 2024.
    if (latest.closed) {
        md_wait("Geschlossener Vorgängersatz bis <"_cp850 + md_date_text(static_cast<long>(latest.end)) +
                "> vorhanden. Speicherung nicht möglich!"_cp850);
        return 1;
    }
    if (latest.open) {
        const long day_before = md_add_days(static_cast<long>(begin), -1);
        const int answer = md_ask("Speichern", "Offener Vorgängersatz ab <"_cp850 +
                                                   md_date_text(static_cast<long>(latest.begin)) +
                                                   "> vorhanden.\r\nSoll der Vorgänger mit dem <"_cp850 +
                                                   md_date_text(day_before) + ">  beendet werden ?");
        // Any answer but 1 cancels, and at this point neither the period nor its predecessor has
        // been written.
        if (answer != 1) {
            md_wait("Speicherung abgebrochen!");
            return 1;
        }
    }
    // The read may replace the entry with the stored values, so the kept text goes in again right
    // after it. Its result is ignored because a new period has no stored record yet.
    md_read(dd_bhsatz);
    md_put_record_text(dd_bhsatz, kept);
    // Stamp and document names change the record itself, so they must follow the restoring of the
    // kept text, which would otherwise undo them.
    md_stamp(dd_bhsatz, bhsatz::erf_dat, bhsatz::erf_sb_s);
    clean_document_name(bhsatz::vertrag_s);
    clean_document_name(bhsatz::ant_vordr_s);
    if (!md_write(dd_bhsatz)) {
        md_statement_error(" bei write bhsatz!");
        return 1;
    }
    // The predecessor is ended only once the period itself is stored.
    if (latest.open) {
        // Taken again after stamp and names were set, because ending the predecessor loads another
        // record. Putting the text back also restores the key with which the next read finds the
        // saved period.
        const std::string saved = md_record_text(dd_bhsatz);
        end_predecessor(person, code, latest.begin, begin);
        md_put_record_text(dd_bhsatz, saved);
        md_read(dd_bhsatz);
    }
    set_text(new_folder, m10_contract_folder());
    app_dispatch(552);
    // Reached only after a successful write; every refusal returns earlier and leaves the entries
    // unsettled.
    md_changes_settled();
    md_redisplay();
    md_wait("Datensatz wurde gespeichert");
    return 1;
}

int latest_period_routine()
{
    const std::string kept = md_record_text(dd_bhsatz);
    m10_latest_period(field_number(dd_bhsatz, bhsatz::bnr), field_text(dd_bhsatz, bhsatz::bh_ber_s),
                      field_number(dd_bhsatz, bhsatz::von));
    md_put_record_text(dd_bhsatz, kept);
    return 1;
}

} // namespace

predecessor m10_period_before(double person, const std::string& code, double begin)
{
    position_at(person, code, begin);
    predecessor p;
    // The step back can cross into another person or code. For a first period it does, or finds
    // nothing, and p stays at found = false.
    if (md_previous(dd_bhsatz) && same_person(person, code)) {
        p.found = true;
        p.begin = field_number(dd_bhsatz, bhsatz::von);
        p.end = field_number(dd_bhsatz, bhsatz::bis);
        p.record = md_record_text(dd_bhsatz);
    }
    return p;
}

latest_period m10_latest_period(double person, const std::string& code, double begin)
{
    // No eight-digit date is greater than 99999999, so one step back from here lands on the
    // person's latest begin.
    position_at(person, code, 99999999);
    latest_period l;
    bool found = md_previous(dd_bhsatz) && same_person(person, code);
    // The stored copy of the period being saved is passed over with a second step. With periods
    // from 2022 and 2024, saving the 2024 one again looks at the one from 2022.
    if (found && field_number(dd_bhsatz, bhsatz::von) == begin)
        found = md_previous(dd_bhsatz) && same_person(person, code);
    if (!found)
        return l;
    l.begin = field_number(dd_bhsatz, bhsatz::von);
    l.end = field_number(dd_bhsatz, bhsatz::bis);
    if (l.end == 0)
        // An open period that begins after the saved one is no predecessor
        // of it: ending it the day before would end it before it begins.
        l.open = l.begin < begin;
    else
        l.closed = l.end > begin;
    return l;
}

void m10_save_register()
{
    app_register_routine(68, &save_period);
    md_ask_before_leaving(m10_index, 68);
    app_register_routine(550, &latest_period_routine);
}

} // namespace qz4
