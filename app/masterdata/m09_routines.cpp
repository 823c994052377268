// Routines 41-54 of M9: init, the picks, the IBAN, save, delete and the
// nested masks.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/master_record_users.h"
#include "app/frame/nested_mask.h"
#include "app/masterdata/md_persons.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Runs the persons mask: sets its captions, loads an entitled person or family member, checks,
// saves or deletes the record, and opens the nested masks for aid rates and PKV periods. Control
// arrives by number, since fields, keys and list events name routines that m9_register ties to
// functions. The routines share the current BEMPF, PART and PKVZEIT records and TYP_ANG_s, the
// family code on the mask, so one that clears or rereads a record has to put back what the next
// needs. A person has to be chosen before aid rates, an insurer or PKV periods can be opened.
constexpr int m10_index = 7, m14_index = 11;

std::string bempf_text(int field) { return field_trimmed(dd_bempf, field); }
// A field holding nothing but blanks counts as empty too.
bool empty(int file, int field) { return field_trimmed(file, field).find_first_not_of(' ') == std::string::npos; }
std::string number_text(double x) { return md_number_text(x); }

// If routine 513 or 511 fails, the captions and the record stay untouched; the routine still
// returns 1, as every path through this function does.
int m9_init()
{
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUT_M9_PERSON_NR_s, "Stammberechtigter");
    set_text(BUTTON_9_ANG_TYP_s, "Familienmitglied");
    set_text(BUTTON_9_WRITE_s, "&Speichern");
    set_text(BUTTON_9_DELETE_s, "&Löschen"_cp850);
    set_text(BU_9_BH_SATZ_s, "B&eihilfe-/Erstattungszeitsatz");
    set_text(BUTTON_9_PKVU_s, "&PKV-Unternehmen");
    set_text(BU_9_PKV_SATZ_s, "PK&V-Zeitsatz");
    // The mask starts on the entitled person's code. m9_save copies this variable into the record,
    // so a record entered without picking a member is saved under "000".
    set_text(TYP_ANG_s, "000");
    set_text(TYP_ANG_BEZ_s, "");
    set_text(ERST_TYP_2_s, "");
    app_init_record(dd_bempf);
    return 1;
}

int m9_unbind_f7()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

// The person the receipt entry hands over, by the button it came from.
void preset_from_receipt()
{
    // Each button of the receipt entry fills the record differently. The first sets the number
    // alone, the second clears the record and adds the name from the receipt, the third reads the
    // person QZ4_NR from the file. Any other button name leaves the record as it is.
    md_enable(m9::insurer, true);
    const std::string button = text_of(calling_field_name);
    const double person = field_number(dd_abr, abr::qz4_nr);
    if (button == "BUT_M15_BER$") {
        set_field_number(dd_bempf, bempf::bnr, person);
        md_enable(m9::person_button, false);
    } else if (button == "M15_BUT_BH_EMPF$") {
        app_init_record(dd_bempf);
        set_field_number(dd_bempf, bempf::bnr, person);
        set_field(dd_bempf, bempf::name_s, field_text(dd_abr, abr::b_name_s));
        md_enable(m9::person_button, false);
    } else if (button == "M15_BUT_VORAUSW$") {
        set_field_number(dd_bempf, bempf::bnr, QZ4_NR);
        set_field(dd_bempf, bempf::ber_s, "000");
        if (!md_read(dd_bempf))
            app_init_record(dd_bempf);
        // The person button stays usable only if no number is set at this point, so a person who
        // was found cannot be swapped for another one here.
        md_enable(m9::person_button, field_number(dd_bempf, bempf::bnr) == 0);
    }
}

// Runs once the mask is built: binds F11, makes sure the general set-up was done, and sets which
// buttons can be used at the start. Without the set-up entry the user gets a message and the mask
// is left.
int m9_after_build()
{
    app_bind_key(fkey_slot::f11, 543, "@lupe.ico,F11-Stammdaten-Prozess einblenden");
    md_enable(m9::person_button, true);
    md_mark_disabled(m9::internal_number);
    md_enable(m9::aid_rates, false);
    // The general set-up leaves an entry of "VERTR" in code table 2.
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "VERTR");
    set_field(dd_typ2, typ2::typ2_s, "");
    if (!md_start(dd_typ2))
        app_init_record(dd_typ2);
    // The key is compared after md_start, so landing on an entry of another code table counts as a
    // missing set-up as well.
    if (field_text(dd_typ2, typ2::typ1_s) != "VERTR") {
        md_beep();
        md_wait("Bitte zunächst Set-Up starten über Menü <Parameter>,<Set-UP>, <Set-UP-Allgemein>"_cp850);
        md_leave_or_end();
        return 1;
    }
    app_init_record(dd_part);
    md_enable(m9::person_button, true);
    md_enable(m9::insurer, false);
    // This has to follow the line that disables the insurer button, because preset_from_receipt
    // enables it again for a person handed over from mask 15.
    if (caller_mask_number == 15)
        preset_from_receipt();
    md_redisplay();
    // The PKV periods button opens up in m9_pick_insurer, once an insurer has been chosen.
    md_enable(m9::pkv_periods, false);
    return 1;
}

// Clears the record and lets the user choose an entitled person. The browse gives -1 when there
// are none, 0 when nothing was chosen, and otherwise leaves the chosen person in the record.
int m9_pick_person()
{
    app_init_record(dd_bempf);
    md_changes_settled();  // what was typed went with the record
    const int r = md_browse_entitled_persons(1);
    if (r == -1) {
        md_beep();
        md_wait("Keinen Beihilfe-Empfänger-Datensatz gefunden!\r\n"_cp850
                "Neuanlage: Wert <Stammberechtigter> auf <0> setzen, \r\n"
                "Maskenfelder füllen, \r\n"_cp850
                "Speichern des Datensatzes mittels Schaltfläche <Speichern>."_cp850);
        md_goto(m9::member_button);
    } else if (r == 0) {
        // Without a chosen person there is no number to look up family members by, so that button
        // is closed and the number goes back to 0, which the later checks take as "no person".
        md_enable(m9::member_button, false);
        set_field_number(dd_bempf, bempf::bnr, 0);
        set_text(ERST_TYP_2_s, "");
        md_redisplay(m9::person_number);
    } else {
        md_enable(m9::member_button, true);
        set_text(TYP_ANG_s, field_text(dd_bempf, bempf::ber_s));
        set_text(TYP_ANG_BEZ_s, "Stammberechtigter");
        md_enable(m9::insurer, true);
        md_enable(m9::aid_rates, true);
        // Routine 528 brings the insurer frame in line with the person just chosen;
        // m9_open_aid_rates calls it for the same purpose.
        app_call(528);
        md_redisplay();
        md_goto(m9::member_button);
    }
    return 1;
}

// Offers one row per family code, whether or not a record exists for it, then loads the record of
// the code that TYP_ANG_s holds afterwards.
int m9_pick_member()
{
    // The number is kept aside because the record is cleared after the list and its key has to be
    // rebuilt from number and code.
    const double person = field_number(dd_bempf, bempf::bnr);
    for (int i = 1; i <= family_code_count; ++i) {
        // The first two columns come from the code table, so row 3 starts as "K01;Kind 1";
        // md_fill_family_row then handles the same row for this person.
        md_set_row(i, std::string(family_code(i)) + ";" + family_code_text(i));
        md_fill_family_row(i, person);
    }
    app_bind_event(137, 529);
    md_array_list(family_code_count, "Auswahl Familienangehöriger"_cp850, "Kurz;Art;Name;Vname;von;bis");
    // Event 137 is released at once, as m9_pick_insurer binds the same event to a different
    // routine for its own list.
    app_clear_event(137);
    // Whatever the list gave: the member of the code shown is read again.
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, person);
    set_field(dd_bempf, bempf::ber_s, text_of(TYP_ANG_s));
    md_read(dd_bempf);
    md_changes_settled();
    md_redisplay();
    md_goto(m9::internal_number);
    return 1;
}

// Exit routine of the IBAN field. It checks the length and fills bank code and account from the
// IBAN, but only for the entitled person; for family members the field is left unchecked.
int m9_check_iban()
{
    if (text_of(TYP_ANG_s).substr(0, 3) != "000")
        return 1;
    const std::string iban = bempf_text(bempf::iban_s);
    // A German IBAN has 22 characters: country code, two check digits, 8 digits of bank code and
    // 10 of account number. The check digits themselves are not verified here.
    if (md_refused(iban.size() != 22, "<IBAN> ist nicht korrekt!", 0))
        return 1;
    // Positions 4 to 11 are the bank code, the rest from 12 on the account.
    // "DE00123456780000054321" gives 12345678 and 54321; leading zeros vanish because both fields
    // are numbers.
    set_field_number(dd_bempf, bempf::blz, wolm::__num_val(iban.substr(4, 8).c_str()));
    set_field_number(dd_bempf, bempf::kto_nr, wolm::__num_val(iban.substr(12).c_str()));
    md_redisplay(m9::bank_code);
    md_redisplay(m9::account);
    return 1;
}

// Checks the record in stages and writes it. Each failed stage returns before anything is stored,
// and each entry names the field that the missing value belongs to.
int m9_save()
{
    if (md_required({{trimmed(text_of(TYP_ANG_s)).empty(), "<Typ Angehöriger> fehlt!"_cp850, m9::member_button}}))
        return 1;
    // The code has to be in the record before the next checks, since the "000" test below reads it
    // from there and not from the mask.
    set_field(dd_bempf, bempf::ber_s, text_of(TYP_ANG_s));
    if (md_required({{empty(dd_bempf, bempf::name_s), "Bitte zunächst <Name> eintragen!"_cp850, m9::name},
                     {empty(dd_bempf, bempf::vname_s), "Bitte zunächst <Vorname> eintragen!"_cp850, m9::first_name},
                     {empty(dd_bempf, bempf::str_s), "Bitte zunächst <Straße+Nr> eintragen!"_cp850, m9::street}}))
        return 1;
    // Postcode, town, birth date and bank details are demanded of the entitled person alone. A
    // family member needs just name, first name and street.
    if (field_text(dd_bempf, bempf::ber_s) == "000") {
        if (md_required({{field_number(dd_bempf, bempf::plz) == 0, "Bitte zunächst <PLZ> eintragen!"_cp850,
                          m9::postcode},
                         {empty(dd_bempf, bempf::ort_s), "Bitte zunächst <Ort> eintragen!"_cp850, m9::town},
                         {field_number(dd_bempf, bempf::geb_dat) == 0, "Bitte zunächst <Geburtsdatum> eintragen!"_cp850,
                          m9::birth}}))
            return 1;
        // A missing email is only reported; the save goes on.
        if (empty(dd_bempf, bempf::email_s))
            md_wait("<Email> fehlt!");
        if (md_required({{field_number(dd_bempf, bempf::blz) == 0, "Bitte zunächst <Bankleitzahl> eintragen!"_cp850,
                          m9::bank_code},
                         {empty(dd_bempf, bempf::bank_s), "Bitte zunächst <Bank> eintragen!"_cp850, m9::bank},
                         {empty(dd_bempf, bempf::iban_s), "<IBAN> fehlt!", m9::iban},
                         {field_number(dd_bempf, bempf::kto_nr) == 0, "Bitte zunächst <Kto> eintragen!"_cp850,
                          m9::account},
                         {empty(dd_bempf, bempf::kto_inh_s), "Bitte <Kontoinhaber> eintragen!", m9::holder}}))
            return 1;
    }
    if (!md_write_person())
        return 1;
    // Comes after the successful write, so that a refused or failed save still counts as an open
    // change.
    md_changes_settled();
    md_enable(m9::insurer, true);
    md_wait("Datensatz wurde gespeichert");
    // A person marked "X" in this field gets no access to the aid-rate periods.
    md_enable(m9::aid_rates, field_text(dd_bempf, bempf::nur_kv_s) != "X");
    md_redisplay();
    md_goto(m9::person_button);
    return 1;
}

// Deletes the shown person or family member unless other records depend on it. Counted records are
// checked first, then the further users of the number and family code, and only then is the user
// asked.
int m9_delete()
{
    const person_counts n = md_count_person_records();
    const struct {
        int count;
        const char* what;
    } refusals[] = {{n.aid_rates, "Beihilfezeitsätze"_cp850},
                    {n.receipts, "Abrechnungsdatensätze"_cp850},
                    {n.contracts, "PKV-Zeitsätze"_cp850},
                    {n.family_members, "Familienangehörige"_cp850}};
    // The first count above 0 ends the delete, so just one reason is shown. With 0 aid rates, 3
    // receipts and 2 contracts the message speaks of <3> receipts.
    for (const auto& r : refusals)
        if (r.count > 0) {
            md_wait("<" + std::to_string(r.count) + "> " + r.what + " vorhanden. Löschung daher nicht möglich!"_cp850);
            return 1;
        }
    if (md_delete_refused_in_use(person_users(field_number(dd_bempf, bempf::bnr), field_text(dd_bempf, bempf::ber_s))))
        return 1;
    asked_delete d(dd_bempf, [] {
        return statement_error_text(" beim Löschen des Datensatzes in der Datei bempf"_cp850, pair_form::blanks);
    });
    d.ask_record();
    d.reread = false;
    d.done = "Der Datensatz wurde gelöscht"_cp850;
    if (!md_delete_asked(d))
        return 1;
    md_changes_settled();
    md_enable(m9::insurer, false);
    md_goto(m9::person_button);
    return 1;
}

// Opens M10 for the stored person and code, and afterwards restores the insurer frame.
int m9_open_aid_rates()
{
    if (md_required({{field_number(dd_bempf, bempf::bnr) == 0, "<Stammberechtigter> fehlt!", m9::person_button},
                     {trimmed(text_of(TYP_ANG_s)).empty() || empty(dd_bempf, bempf::ber_s),
                      "<Typ Angehöriger> fehlt!"_cp850, m9::member_button}}))
        return 1;
    // The read replaces what is on the mask, so the record is kept as text first. If the person is
    // not stored yet, the typed values come back and the user is told to save.
    const std::string kept = md_record_text(dd_bempf);
    if (!md_read(dd_bempf)) {
        md_put_record_text(dd_bempf, kept);
        md_wait("Bitte zunächst den Empfängerdatensatz speichern!"_cp850);
        md_back_to_field();
        return 1;
    }
    const std::string name = bempf_text(bempf::name_s), first = bempf_text(bempf::vname_s);
    // M10 splits this "surname, first name" at the comma to name the documents it copies, so the
    // order and the comma matter.
    set_text(NAME_s, name + ", " + first);
    app_init_record(dd_bhsatz);
    set_text(*app_mask_title_var(m10_index),
             "Beihilfe-/Kostenerstattungs-Stammsatz für Stamm-Nr <"_cp850 +
                 number_text(field_number(dd_bempf, bempf::bnr)) + ">, Berechtiger <" +
                 field_text(dd_bempf, bempf::ber_s) + ">, " + name + ", " + first);
    app_call(538);
    // Routines 538 and 539 enclose the nested mask here and in m9_open_pkv_periods; keep them as a
    // pair around the call.
    md_open_nested(m10_index);
    app_call(539);
    // M10 reads the aid offices into the partner record the PKV frame shows:
    // the frame shows the person's insurer again, or nothing.
    app_call(528);
    md_goto(m9::insurer);
    return 1;
}

int m9_bind_f7()
{
    app_bind_key(fkey_slot::f7, 540, "@F7.ico,<F7>-Stammdaten PKV-Unternehmen bearbeiten!");
    return 1;
}

// Lists the partners of type "PKV  " and takes the chosen one as the insurer. PKV periods can be
// opened only after a choice; an empty list or no choice closes that button.
int m9_pick_insurer()
{
    if (md_required({{field_number(dd_bempf, bempf::bnr) == 0,
                      "Bitte zunächst einen Beihilfeberechtigten auswählen!"_cp850, m9::person_button, true}}))
        return 1;
    app_init_record(dd_part);
    // The type is padded with blanks to five characters, as the other partner types are.
    set_field(dd_part, part::typ_s, "PKV  ");
    set_field(dd_part, part::name_s, "");
    app_bind_event(93, 541);
    app_bind_event(137, 542);
    const int r = md_browse(dd_part, 3, 5, "Auswahl PKV-Unternehmen", "Vertrag;Typ;Partn-Nr;Ext-Nr;Name;Name-2;Ort",
                            {{-1, -1, &md_contract_mark, 7},
                             {part::typ_s, -1, nullptr, 0},
                             {part::id, 0, nullptr, 0},
                             {part::ext_id_s, -1, nullptr, 0},
                             {part::name_s, -1, nullptr, 25},
                             {part::vname_s, -1, nullptr, 12},
                             {part::ort_s, -1, nullptr, 0}});
    app_clear_event(93);
    app_clear_event(137);
    if (r == -1) {
        md_enable(m9::pkv_periods, false);
        md_wait("Keine PKV-Unternehmensdatensätze gefunden!"_cp850);
    } else if (r == 1) {
        // PKVZEIT refers to the insurer by its external number, unlike BHSATZ in M10, which stores
        // the partner's internal id.
        set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, field_text(dd_part, part::ext_id_s));
        md_enable(m9::pkv_periods, true);
        md_redisplay();
        md_goto(m9::pkv_periods);
    } else {
        set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, "");
        md_enable(m9::pkv_periods, false);
        md_redisplay();
    }
    return 1;
}

// Needs a person, an insurer number and a loaded insurer name. It puts person and family code into
// the period record and opens M14 on it.
int m9_open_pkv_periods()
{
    if (md_required({{field_number(dd_bempf, bempf::bnr) == 0,
                      "Bitte zunächst einen Beihilfeberechtigten auswählen!"_cp850, m9::person_button, true},
                     {empty(dd_pkvzeit, pkvzeit::pkv_nr_s),
                      "Bitte zunächst das PKV-Unternehmen auswählen!"_cp850, m9::insurer, true},
                     {empty(dd_part, part::name_s), "<PKV-Unternehmensname> fehlt!", m9::insurer}}))
        return 1;
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_pkvzeit, pkvzeit::ber_s, field_text(dd_bempf, bempf::ber_s));
    set_text(*app_mask_title_var(m14_index),
             "PKV-Zeitsatz für "_cp850 + bempf_text(bempf::name_s) + ", " + bempf_text(bempf::vname_s) +
                 ", Stamm-Nr: " + number_text(field_number(dd_bempf, bempf::bnr)) +
                 ", Famangeh: " + field_text(dd_bempf, bempf::ber_s) +
                 ", PKV-U-NR: " + field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s) +
                 ", PKV-Untern: " + field_trimmed(dd_part, part::name_s));
    // Whatever M14 leaves in the period record is replaced: the record from before the call is put
    // back and then read again, so that the file's current state shows.
    const std::string kept = md_record_text(dd_pkvzeit);
    app_call(538);
    md_open_nested(m14_index);
    md_put_record_text(dd_pkvzeit, kept);
    md_read(dd_pkvzeit);
    app_call(539);
    return 1;
}

} // namespace

// The numbers have to match those in m9_build_mask and in the key bindings. 42, 45 and 46 share
// one function, so a field may use any of them to drop F7.
int m9_register()
{
    app_register_builder(m9_index, &m9_build_mask);
    app_register_routine(41, &m9_init);
    app_register_routine(42, &m9_unbind_f7);
    app_register_routine(43, &m9_pick_person);
    app_register_routine(44, &m9_pick_member);
    app_register_routine(45, &m9_unbind_f7);
    app_register_routine(46, &m9_unbind_f7);
    app_register_routine(47, &m9_check_iban);
    app_register_routine(48, &m9_save);
    // Names the save routine 48 for the question asked when the mask is left with open changes.
    md_ask_before_leaving(m9_index, 48);
    app_register_routine(49, &m9_delete);
    app_register_routine(50, &m9_open_aid_rates);
    app_register_routine(51, &m9_bind_f7);
    app_register_routine(52, &m9_pick_insurer);
    app_register_routine(53, &m9_open_pkv_periods);
    app_register_routine(54, &m9_after_build);
    md_persons_register();
    return 1;
}

} // namespace qz4
