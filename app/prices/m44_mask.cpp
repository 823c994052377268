// M44: the validity periods of a time-dependent system value (routines
// 360-365, 726).
//
// Leaving the valid-from field, leaving the valid-to field and saving test
// the entered period against every stored period of the key by one rule
// (periods_overlap), so that no stored period ends on or after the new
// start unseen and the period being edited never conflicts with itself;
// the save refuses what the fields would refuse.
#include "app/common/app_toolkit.h"
#include "app/common/required_fields.h"
#include "app/common/typed_changes.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "app/prices/system_values_catalogue.h"
#include "app/prices/system_values_mask.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Keeps the dated values of one group, whose key the caller supplies in Z_TYP_s, Z_UTYP_s,
// Z_UUTYP_s and Z_KEY_s. The entered period and amount live in G_AB, G_BIS and WERT1, because the
// conflict scan reads stored records into dd_zeit and so overwrites it; the save fills dd_zeit
// afresh from those variables. An end date of 0 means that no end was given. The scan and the
// routine it calls by number exchange their result through ZEIT_KONFLIKT_s and FEHLERSATZ_s.
wolm::str_obj GUELT_V_B_s, B_44_WRITE_s, B_44_DELETE_s;
wolm::str_obj ZEIT_KONFLIKT_s;  // "X" when a conflict was found
wolm::str_obj FEHLERSATZ_s;     // the dates of the first conflicting period

void goto_field(int field) { app_goto_field(m44_index, field); }

void set_group_key()
{
    // Empties the whole record first, so dates and amount of a record read earlier do not remain
    // beside the new key.
    app_init_record(dd_zeit);
    set_field(dd_zeit, zeit::typ_s, text_of(Z_TYP_s));
    set_field(dd_zeit, zeit::utyp_s, text_of(Z_UTYP_s));
    set_field(dd_zeit, zeit::uutyp_s, text_of(Z_UUTYP_s));
    set_field(dd_zeit, zeit::key1_s, text_of(Z_KEY_s));
}

bool in_group()
{
    // Ends the scan at the first failed read or the first record with another key. The values are
    // compared trimmed, so padding makes no difference.
    return md_ok() && field_trimmed(dd_zeit, zeit::typ_s) == trimmed(text_of(Z_TYP_s)) &&
           field_trimmed(dd_zeit, zeit::utyp_s) == trimmed(text_of(Z_UTYP_s)) &&
           field_trimmed(dd_zeit, zeit::uutyp_s) == trimmed(text_of(Z_UUTYP_s)) &&
           field_trimmed(dd_zeit, zeit::key1_s) == trimmed(text_of(Z_KEY_s));
}

// Runs routine 726 over the stored periods of the key; the first one in
// conflict is left in FEHLERSATZ$ and its dates in first_from / first_to.
// true when one conflicts.
bool conflict_found(int32_t& first_from, int32_t& first_to)
{
    // The marks of an earlier scan must go first, or an old "X" would be reported as a conflict
    // again.
    set_text(ZEIT_KONFLIKT_s, "");
    set_text(FEHLERSATZ_s, "");
    first_from = first_to = 0;
    set_group_key();
    md_start(dd_zeit);
    while (in_group()) {
        // The mark is compared before and after the call, so the dates are taken at the change to
        // "X" and later conflicts do not replace them.
        const bool before = text_of(ZEIT_KONFLIKT_s) == "X";
        if (!app_call(726))
            break;
        if (!before && text_of(ZEIT_KONFLIKT_s) == "X") {
            first_from = field_date(dd_zeit, zeit::g_ab);
            first_to = field_date(dd_zeit, zeit::g_bis);
        }
        md_next(dd_zeit);
    }
    return text_of(ZEIT_KONFLIKT_s) == "X";
}

std::string period_conflict_text()
{
    // Reads FEHLERSATZ_s, so it has to be called after conflict_found.
    return std::string("Zeitüberschneidung mit Fehlersatz "_cp850) + "\r\n" + text_of(FEHLERSATZ_s);
}

// An end of 0 passes, and so does an end equal to the start, which makes a period of one day.
bool to_before_from() { return G_BIS != 0 && G_AB > G_BIS; }

const char* const to_before_from_text = "<Gültig bis> ist kleiner als <Gültig ab>!"_cp850;

} // namespace

bool periods_overlap(int32_t from, int32_t to, int32_t new_from, int32_t new_to)
{
    // A stored period that starts earlier conflicts if it has no end or reaches the new start.
    // With days as numbers, a stored 10 to 20 conflicts with a new start of 20, but not with one
    // of 21.
    if (from < new_from)
        return to == 0 || to >= new_from;
    if (from > new_from)
        return (new_to != 0 && from <= new_to) || to == 0;
    // Equal starts are no conflict: a stored 10 to 20 may be entered again as 10 to 30, which is
    // how its end date gets changed.
    return false;
}

int m44_build_mask()
{
    md_layout l;
    l.plain(1, 1, 9, &H_MASKE_s, "009");
    l.plain(2, 4, 13, &Z_TYP_s, "005");
    l.plain(2, 18, 13, &Z_UTYP_s, "005");
    l.plain(2, 32, 13, &Z_UUTYP_s, "020");
    l.plain(2, 46, 13, &Z_KEY_s, "005");
    l.button(4, 4, 13, 0, 361, &GUELT_V_B_s);
    l.add(md_date_var_spec(4, 19, true, 0, 362), &G_AB);
    l.add(md_date_var_spec(4, 30, true, 0, 363), &G_BIS);
    l.plain(5, 4, 13, &Z_WERT1_s, "013");
    l.number(5, 19, 14, &WERT1, "$$$$$$$$$$$#,##", 2);
    l.add({7, 8, 23, 'B', 'A', 0, 364}, &B_44_WRITE_s, md_save_style);
    l.add({7, 33, 23, 'B', 'A', 0, 365}, &B_44_DELETE_s, md_delete_style);
    return l.build(m44_index);
}

int m44_init()
{
    if (!app_call(513))
        return 1;
    set_text(B_44_WRITE_s, "Speichern");
    set_text(B_44_DELETE_s, "Löschen"_cp850);
    set_text(GUELT_V_B_s, "Gültig von/bis"_cp850);
    G_AB = 0;
    G_BIS = 0;
    app_init_record(dd_zeit);
    // Other callers keep the caption they have set; the save also puts this text into its message
    // about a missing amount.
    if (caller_mask_number == 26)
        set_text(Z_WERT1_s, "KM-Vergütung in €"_cp850);
    return 1;
}

int m44_pick_period()
{
    set_group_key();
    const std::string header = ";" + trimmed(text_of(Z_UUTYP_s)) + ";G_ab;G_bis;KM-Vergüt"_cp850;
    const int result = price_list(dd_zeit, 0, 40, 10, 19, "Auswahl ", header,
                                  {{zeit::key1_s, -1, 0}, {zeit::g_ab, -2, 0}, {zeit::g_bis, -2, 0}, {zeit::wert1, 2, 0}});
    if (result == 1 || result == 0)
        md_changes_settled();  // a stored period shown, or a new one begun
    if (result == 1) {
        G_AB = field_date(dd_zeit, zeit::g_ab);
        G_BIS = field_date(dd_zeit, zeit::g_bis);
        // The record holds the amount in hundredths: 1250 units become 12.50, and the save turns
        // them back with number_units and two decimals.
        WERT1 = static_cast<double>(field_units(dd_zeit, zeit::wert1)) / 100;
        md_changes_settled();
        md_redisplay();
        goto_field(m44::valid_to);
    } else if (result == 0) {
        app_init_record(dd_zeit);
        G_AB = 0;
        G_BIS = 0;
        md_redisplay();
        // A new period starts at its first date, whereas a chosen one goes to the end date, the
        // field after it.
        goto_field(m44::valid_from);
    } else {
        md_wait("Kein Satz gespeichert!");
    }
    return 1;
}

int m44_check_from()
{
    if (md_refused(G_AB == 0, "<Gültig ab> ist leer!"_cp850, 0))
        return 1;
    // The scan uses G_BIS as well, so an end date already entered counts in this check of the
    // start.
    int32_t from = 0, to = 0;
    if (conflict_found(from, to)) {
        md_wait(std::string("Zeitüberschneidung mit vorhandener Zeit "_cp850) + "\r\n" + "vom  <" + md_date_shown(from) + "> bis = <" +
               md_date_shown(to) + ">");
        md_back_to_field();
    }
    return 1;
}

int m44_check_to()
{
    // The order of the two dates is tested before the stored periods are scanned.
    if (md_refused(to_before_from(), to_before_from_text, 0))
        return 1;
    int32_t from = 0, to = 0;
    if (conflict_found(from, to)) {
        md_wait(period_conflict_text());
        md_back_to_field();
    }
    return 1;
}

int m44_check_overlap_record()
{
    const int32_t from = field_date(dd_zeit, zeit::g_ab);
    const int32_t to = field_date(dd_zeit, zeit::g_bis);
    if (!periods_overlap(from, to, static_cast<int32_t>(G_AB), static_cast<int32_t>(G_BIS)))
        return 1;
    // Tested before the mark is set below; the other way round, the text of the first conflict
    // would never be stored.
    if (text_of(ZEIT_KONFLIKT_s) != "X")
        set_text(FEHLERSATZ_s, md_date_shown(from) + "-" + md_date_shown(to));
    set_text(ZEIT_KONFLIKT_s, "X");
    return 1;
}

int m44_save_period()
{
    if (md_required_at(m44_index, {
            {G_AB == 0, "<Gültig ab> fehlt!"_cp850, m44::valid_from},
            {WERT1 == 0, "<" + text_of(Z_WERT1_s) + "> fehlt!", m44::amount},
            {to_before_from(), to_before_from_text, m44::valid_to},
        }))
        return 1;
    // The scan runs in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated; inside the call below, the message could be built before the
    // conflict was known.
    int32_t from = 0, to = 0;
    const bool conflict = conflict_found(from, to);  // the text names the period it found
    if (md_refused_at(m44_index, conflict, period_conflict_text(), m44::valid_from))
        return 1;
    if (!app_call(727))
        return 1;
    // The scan has left another record in dd_zeit, so key, dates and amount are all set again
    // before the write.
    set_group_key();
    set_field_date(dd_zeit, zeit::g_ab, static_cast<int32_t>(G_AB));
    set_field_date(dd_zeit, zeit::g_bis, static_cast<int32_t>(G_BIS));
    set_field_units(dd_zeit, zeit::wert1, number_units(WERT1, 2));
    if (!write_with_reread(dd_zeit)) {
        md_statement_error(" bei write <zeit>!");
    } else {
        md_changes_settled();
        md_wait("Datensatz wurde gespeichert");
    }
    return 1;
}

int m44_delete_period()
{
    set_group_key();
    // Group key and start date are enough to find the period; the entered end date and amount play
    // no part in the deletion.
    set_field_date(dd_zeit, zeit::g_ab, static_cast<int32_t>(G_AB));
    if (md_refused_at(m44_index, !md_read(dd_zeit), "Bitte zunächst einen gültigen Satz auswählen!"_cp850,
                      m44::period_button))
        return 1;
    if (!md_delete(dd_zeit))
        md_statement_error(" bei delete <zeit>!");
    else
        md_wait("Datensatz wurde gelöscht!"_cp850);
    return 1;
}

} // namespace qz4
