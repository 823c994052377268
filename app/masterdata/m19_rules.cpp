// The rules of M19.
#include "app/masterdata/m19_rules.h"

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m19_own_share.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Builds the ZEIT key of a rule, finds the stored rule of a contract term, and decides what the
// mask's routines refuse, enable or report. The key comes from the M19 variables and the current
// BEMPF and PKVZEIT records, so those must be set first; the subtype hangs on an exact match of
// the frame title. Only the key and read functions touch the ZEIT record. The others work on their
// arguments alone, and the refusal and overlap checks answer with an empty text when nothing
// stands against the input.
void m19_set_rule_key()
{
    const bool refund = text_of(m19_frame_title) == "PKV-Beitragsrückgewähr-Typ"_cp850;
    set_field(dd_zeit, zeit::typ_s, "SY" + trimmed(text_of(M19_TYP_1_s)));
    set_field(dd_zeit, zeit::utyp_s, refund ? "BEIRU" : "EIGAN");
    set_field(dd_zeit, zeit::uutyp_s, field_text(dd_bempf, bempf::bnr) + field_text(dd_bempf, bempf::ber_s));
    set_field(dd_zeit, zeit::key1_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
}

bool m19_read_stored_rule(double contract_begin, double contract_end)
{
    app_init_record(dd_zeit);
    m19_set_rule_key();
    // Kept before md_start, which replaces the record's fields: the record it lands on may belong
    // to another person, insurer or subtype and must be compared with what was asked for.
    const std::string key = field_text(dd_zeit, zeit::typ_s) + field_text(dd_zeit, zeit::utyp_s) +
                            field_text(dd_zeit, zeit::uutyp_s) + field_text(dd_zeit, zeit::key1_s);
    set_field_number(dd_zeit, zeit::g_ab, contract_begin);
    const bool found = md_start(dd_zeit, 1) &&
                       field_text(dd_zeit, zeit::typ_s) + field_text(dd_zeit, zeit::utyp_s) +
                               field_text(dd_zeit, zeit::uutyp_s) + field_text(dd_zeit, zeit::key1_s) ==
                           key &&
                       (contract_end == 0 || field_number(dd_zeit, zeit::g_ab) <= contract_end);
    // Clears whatever a rejected record left behind, so that its amounts and dates cannot end up
    // in a new rule.
    if (!found) {
        app_init_record(dd_zeit);
        m19_set_rule_key();
    }
    return found;
}

std::string m19_interval_name(const std::string& code)
{
    const std::string c = trimmed(code);
    // The interval list offers "KJ", but m19_interval_chosen stores only the first character,
    // hence "K".
    if (c == "K")
        return "Kalenderjahr";
    if (c == "Q")
        return "Quartal";
    if (c == "M")
        return "Monat";
    if (c == "W")
        return "Woche";
    if (c == "T")
        return "Tag";
    return "";
}

// Dates compare as plain numbers, and both ends of the term are allowed. A missing date (0) is
// below any real contract begin and is refused by the first test; if the begin is 0 too, it passes
// here and m19_save_check catches it.
std::string m19_from_refusal(long from, long contract_begin, long contract_end)
{
    if (from < contract_begin)
        return "<gültig ab> ist kleiner als Vertragsbeginn "_cp850 + md_date_text(contract_begin);
    if (contract_end != 0 && from != 0 && from > contract_end)
        return "<gültig ab> ist größer als Vertragsende "_cp850 + md_date_text(contract_end);
    return "";
}

// Equal dates pass, so a rule may last one day. The test against the contract begin matters when
// the valid-from date is itself before it: with from 0 and begin 20240101, an end of 20231231
// passes the second test and is refused by the third.
std::string m19_to_refusal(long to, long from, long contract_begin, long contract_end)
{
    if (to == 0)
        return "";
    if (to < from)
        return "<gültig bis> ist kleiner als <Gültig ab>: "_cp850 + md_date_text(from);
    if (to < contract_begin)
        return "<Gültig bis> ist kleiner als Vertragsbeginn: !"_cp850 + md_date_text(contract_begin);
    if (contract_end != 0 && to > contract_end)
        return "<Gültig bis> ist größer als Vertragsende: "_cp850 + md_date_text(contract_end);
    return "";
}

// The braces follow the member order: reset amount, reset percent, enabled, disabled, cursor. "K"
// resets the percentage and "Q" the amount, so the value a kind does not use is not kept; "F" uses
// both. The kind must come trimmed. An empty or unknown one changes no field and leaves the cursor
// alone, as when a mask opens without a stored rule.
m19_kind_fields m19_fields_of_kind(const std::string& kind)
{
    using namespace m19;
    if (kind == "K")
        return {false, true, {euro, save, remove}, {percent, service_types, max_euro, max_percent}, euro};
    if (kind == "Q")
        return {true, false, {percent, save, remove}, {euro, service_types, max_euro, max_percent}, percent};
    if (kind == "F")
        return {false, false, {euro, percent, save, remove}, {service_types, max_euro, max_percent}, euro};
    if (kind == "T")
        return {false, false, {service_types, max_euro, max_percent}, {euro, percent, save, remove}, max_euro};
    return {};
}

// The order of the tests decides which message appears when several entries are missing.
m19_refusal m19_save_check(const std::string& rule_type, long from, const std::string& interval,
                           const std::string& kind, double amount, double percent)
{
    if (trimmed(rule_type).empty())
        return {"Abrechnungstyp> fehlt!", 0};
    if (from == 0)
        return {"<Gültig von> fehlt"_cp850, m19::valid_from};
    if (trimmed(interval).empty())
        return {"<Eigenanteil-Interval> fehlt", m19::interval};
    const std::string k = trimmed(kind);
    if (k.empty())
        return {"<Eigenanteil-Typ> fehlt!", m19::kind_complete};
    if (k == "K" && amount == 0)
        return {"<maxim. €> fehlt!"_cp850, m19::euro};
    if (k == "Q" && percent == 0)
        return {"<maxim.v.H.> fehlt!", m19::percent};
    if (k == "F" && (amount == 0 || percent == 0))
        return {"<maxim. €> oder/und <maxim.v.H.> fehlt!"_cp850, m19::euro};
    return {};
}

// The end day belongs to the stored rule: for 20240101 to 20240630, a start on 20240630 gives
// "1-…" and one on 20240701 gives "". Skipping equal starts keeps a rule that is saved again from
// overlapping itself.
std::string m19_overlap(long stored_from, long stored_to, long from)
{
    if (stored_from >= from)
        return "";
    if (stored_to == 0)
        return "2-<Gültig von> fällt in vorhandenen Zeitraum"_cp850;
    if (stored_to >= from)
        return "1-<Gültig von> fällt in vorhandenen Zeitraum"_cp850;
    return "";
}

} // namespace qz4
