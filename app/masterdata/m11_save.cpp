// The save of a partner.
#include "app/masterdata/m11_save.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_partners.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Checks, numbers and writes one partner, with the PART record variables as the shared working
// copy. save_partner validates the entry, finds a number for a new partner and calls
// m11_write_partner, which runs m11_duplicate_check for a new partner before it writes. This flag
// is "X" once save_partner has met number 0; m11_save_aborted carries a declined question back to
// the write. Searching PART overwrites the variables, so a copy is taken beforehand and put back.
wolm::str_obj m11_new_partner;
wolm::str_obj m11_save_aborted;

namespace {

// Changes only a to z; umlauts and other bytes stay as they are.
std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The number of a new partner: the highest in use + 1, 1 in an empty file.
double next_partner_number()
{
    app_init_record(dd_part);
    // Starts above the numbers in use and steps back, so the record read is the highest: with 4711
    // as the last partner the result is 4712. This overwrites the PART variables, and the caller
    // has to restore them.
    set_field_number(dd_part, part::id, 9999999999.0);
    md_start(dd_part);
    return md_previous(dd_part) ? field_number(dd_part, part::id) + 1 : 1;
}

// Returns 1 on every path, so the result does not tell whether the partner was stored.
int save_partner()
{
    const std::string type = trimmed(text_of(PART_TYP_s));
    // The external number is required for type "PKV" only. The checks run before anything is
    // numbered or written.
    if (md_required({{field_trimmed(dd_part, part::ext_id_s).empty() && type == "PKV",
                      "Externer Nummer bei <PKV-Private Krankenversicherung> fehlt!", m11::external_number, true},
                     {type.empty(), "<Partner-Typ> fehlt!", m11::number_button},
                     {field_trimmed(dd_typ2, typ2::bez_s).empty(),
                      "Partner-Bezeichnung fehlt!", m11::number_button, true},
                     {field_trimmed(dd_part, part::name_s).empty(),
                      "Keinen Partner-Namen ausgewählt!"_cp850, m11::name, true},
                     {field_trimmed(dd_part, part::vname_s).empty(),
                      "Keinen Partner-Vornamen ausgewählt!"_cp850, m11::first_name, true},
                     {field_number(dd_part, part::plz) == 0,
                      "Keine Partner-PLZ ausgewählt!"_cp850, m11::postcode, true}}))
        return 1;
    // Taken before TYP2 is read again below; it is the fallback text for a type that has no SYPTY
    // entry yet.
    const std::string designation = field_text(dd_typ2, typ2::bez_s);
    const std::string kept = md_record_text(dd_part);
    double number = field_number(dd_part, part::id);
    set_text(m11_new_partner, number == 0 ? "X" : "");
    if (number == 0)
        number = next_partner_number();
    md_put_record_text(dd_part, kept);
    md_reread(dd_part);
    // Set after the copy is back, because the copy of a new partner still holds number 0.
    set_field_number(dd_part, part::id, number);
    set_field(dd_part, part::typ_s, text_of(PART_TYP_s));
    if (!m11_write_partner()) {
        // Declined or failed: the entered data stays on the mask, and a new
        // partner stays new, so the next save cannot change another one.
        if (text_of(m11_new_partner) == "X")
            set_field_number(dd_part, part::id, 0);
        md_redisplay();
        md_goto(m11::save);
        return 1;
    }
    md_read(dd_part);
    md_changes_settled();
    app_call(554);
    md_enable(m11::extra_info, true);
    // PART is kept across the TYP2 read and routine 558, so the mask shows the stored partner
    // again afterwards.
    const std::string partner = md_record_text(dd_part);
    set_field(dd_typ2, typ2::typ1_s, "SYPTY");
    set_field(dd_typ2, typ2::typ2_s, text_of(PART_TYP_s));
    if (!md_read(dd_typ2)) {
        // The key is set again so that 558 does not depend on what the failed read left in the
        // variables.
        set_field(dd_typ2, typ2::typ1_s, "SYPTY");
        set_field(dd_typ2, typ2::typ2_s, text_of(PART_TYP_s));
        set_field(dd_typ2, typ2::bez_s, text_of(m11_type_text).empty() ? designation : text_of(m11_type_text));
        app_call(558);
    }
    md_put_record_text(dd_part, partner);
    md_redisplay();
    md_goto(m11::extra_info);
    return 1;
}

int write_partner_routine()
{
    // The bool is dropped: a caller of routine 557 gets 1 after a declined or failed write too.
    m11_write_partner();
    return 1;
}

} // namespace

bool m11_write_partner()
{
    const std::string kept = md_record_text(dd_part);
    // The duplicate check sets this flag but does not clear it; without the reset an earlier "no"
    // would stop this save as well.
    set_text(m11_save_aborted, "");
    // A partner already stored would meet its own record in the search, so only new ones are
    // checked.
    if (text_of(m11_new_partner) == "X")
        m11_duplicate_check();
    if (!text_of(m11_save_aborted).empty()) {
        md_wait("Speicherung abgebrochen!");
        md_put_record_text(dd_part, kept);
        return false;
    }
    md_put_record_text(dd_part, kept);
    if (!md_rewrite(dd_part)) {
        md_statement_error(" beim Speichern des Datensatzes in der Datei ZEMPF", pair_form::basic);
        return false;
    }
    md_read(dd_part);
    md_wait(text_of(m11_new_partner) == "X" ? "Neuer Partnerdatensatz wurde gespeichert!"
                                            : "Änderung Partnerdatensatz wurde gespeichert!"_cp850);
    return true;
}

int m11_duplicate_check()
{
    const std::string kept = md_record_text(dd_part);
    const std::string name = field_text(dd_part, part::name_s), first = field_text(dd_part, part::vname_s);
    const std::string postcode = field_text(dd_part, part::plz);
    app_init_record(dd_part);
    set_field(dd_part, part::name_s, name);
    set_field(dd_part, part::vname_s, first);
    set_field(dd_part, part::plz, postcode);
    // The key compares upper-cased: partners differing in case only stand
    // among the exact twins and are passed over, not counted.
    int count = 0;
    // Walks key 6 from the first match until name, first name or postcode differs. With "Meier"
    // entered and "MEIER" and "Meier" stored under the same first name and postcode, both are
    // visited and the count is 1.
    for (bool ok = md_start(dd_part, 6); ok; ok = md_next(dd_part, 6)) {
        const std::string n = field_text(dd_part, part::name_s), f = field_text(dd_part, part::vname_s);
        if (upper(n) != upper(name) || upper(f) != upper(first) || field_text(dd_part, part::plz) != postcode)
            break;
        count += n == name && f == first;
    }
    // Restored before the question, so the entered record is in the variables whatever the answer.
    md_put_record_text(dd_part, kept);
    if (count == 0)
        return 1;
    const std::string text = "Vorhandene Doppeltreffer = <" + std::to_string(count) + "> ;Name = " + trimmed(name) +
                             "\r\nVname = " + trimmed(first) + "\r\nPLZ = " + postcode +
                             ";Neuzugang trotzdem speichern?";
    // Any answer other than 1 counts as a refusal.
    if (md_ask("Partner speichern", text) != 1)
        set_text(m11_save_aborted, "X");
    return 1;
}

void m11_save_register()
{
    app_register_routine(82, &save_partner);
    md_ask_before_leaving(m11_index, 82);
    app_register_routine(557, &write_partner_routine);
    app_register_routine(822, &m11_duplicate_check);
}

} // namespace qz4
