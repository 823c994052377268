// Routines 176, 177, 620 and 621 of M19: the save with its checks and the
// overlap report, and the delete.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m19_own_share.h"
#include "app/masterdata/m19_rules.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// What the save's steps found: whether its checks all passed, and the
// overlap its scan found (shown by the list's row routine). Reset when a
// save begins.
struct save_outcome {
    bool checks_passed = false;
    std::string overlap_message;
};
save_outcome outcome;

std::string date_text(double date) { return md_date_shown(static_cast<long>(date)); }

// 620
int m19_save_checks()
{
    const m19_refusal r = m19_save_check(text_of(M19_TYP_1_s), static_cast<long>(G_AB),
                                         field_text(dd_zeit, zeit::wert4_s), text_of(R_M19_TYP_1_s), M19_EURO_SB,
                                         M19_VH_SB);
    outcome.checks_passed = !md_refused(!r.text.empty(), r.text, r.field);
    return 1;
}

// The stored rules of the person, insurer and subtype in order of their
// start (ZEIT key 2), up to the first the new rule falls into; its
// message, "" for none. The rule's own variables are overwritten.
std::string first_overlap()
{
    const std::string type = field_text(dd_zeit, zeit::typ_s), subtype = field_text(dd_zeit, zeit::utyp_s);
    const std::string insurer = field_text(dd_zeit, zeit::key1_s), person = field_text(dd_zeit, zeit::uutyp_s);
    set_field_number(dd_zeit, zeit::g_ab, 0);
    for (bool ok = md_start(dd_zeit, 2); ok; ok = md_next(dd_zeit, 2)) {
        if (field_text(dd_zeit, zeit::typ_s) != type || field_text(dd_zeit, zeit::utyp_s) != subtype ||
            field_text(dd_zeit, zeit::key1_s) != insurer || field_text(dd_zeit, zeit::uutyp_s) != person)
            return "";
        const std::string message = m19_overlap(static_cast<long>(field_number(dd_zeit, zeit::g_ab)),
                                                static_cast<long>(field_number(dd_zeit, zeit::g_bis)),
                                                static_cast<long>(G_AB));
        if (!message.empty())
            return message;
    }
    return "";
}

// 621: the row of the stored rule found.
int m19_overlap_row()
{
    md_set_row(1, trimmed(field_text(dd_zeit, zeit::typ_s)) + ";" + trimmed(field_text(dd_zeit, zeit::utyp_s)) + ";" +
                      trimmed(field_text(dd_zeit, zeit::key1_s)) + ";" + trimmed(field_text(dd_zeit, zeit::uutyp_s)) +
                      ";" + date_text(field_number(dd_zeit, zeit::g_ab)) + ";" +
                      date_text(field_number(dd_zeit, zeit::g_bis)) + ";" + outcome.overlap_message);
    return 1;
}

// 176
int m19_save()
{
    outcome = save_outcome{};
    if (!app_call(620) || !outcome.checks_passed)
        return 1;
    m19_set_rule_key();
    const std::string rule = md_record_text(dd_zeit);
    outcome.overlap_message = first_overlap();
    if (!outcome.overlap_message.empty()) {
        app_call(621);
        wolm::win_pos_row = 16;
        wolm::win_pos_col = 0;
        md_array_list(1, "Zeitüberschneidungen"_cp850, "Typ;Utyp;key1;uutyp;Zeit-ab;Zeit-bis;Fehlermeldung");
    }
    md_put_record_text(dd_zeit, rule);
    if (!md_rewrite(dd_zeit))
        md_statement_error(", bei write <zeit>!");
    else
        md_changes_settled();
    return 1;
}

// 177
int m19_delete()
{
    asked_delete d(dd_zeit, [] { return statement_error_text(", bei delete <zeit>!"); });
    d.title = "Löschen Eigenanteil-Zeitsatz"_cp850;
    d.question = "Soll gelöscht werden?"_cp850;
    d.cancelled = "Löschvorgang wurde abgebrochen!"_cp850;
    d.not_stored = "Fehler bei read <zeit>";
    md_delete_asked(d);
    return 1;
}

} // namespace

void m19_save_register()
{
    app_register_routine(176, &m19_save);
    md_ask_before_leaving(m19_index, 176);
    app_register_routine(177, &m19_delete);
    app_register_routine(620, &m19_save_checks);
    app_register_routine(621, &m19_overlap_row);
}

} // namespace qz4
