// Routines 166, 167, 169-175, 178 and 619 of M19: the start, the rule
// list, the date checks, the interval and the kind, the service types and
// the amount and percentage.
#include "app/frame/help_key.h"
#include "app/masterdata/m19_own_share.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m19_rules.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

double zeit_number(int field) { return field_number(dd_zeit, field); }

void enable_kind_fields(const m19_kind_fields& k)
{
    for (int f : k.enabled)
        md_enable(f, true);
    for (int f : k.disabled)
        md_enable(f, false);
}

// The stored rule in the ZEIT record shown in the mask's inputs.
void take_rule()
{
    set_text(M19_INTERVAL_TEXT_s, m19_interval_name(field_text(dd_zeit, zeit::wert4_s)));
    const std::string kind = field_trimmed(dd_zeit, zeit::wert5_s);
    M19_EURO_SB = kind == "K" || kind == "F" ? zeit_number(zeit::wert1) : 0;
    M19_VH_SB = kind == "Q" || kind == "F" ? zeit_number(zeit::wert2) : 0;
    G_AB = zeit_number(zeit::g_ab);
    G_BIS = zeit_number(zeit::g_bis);
    set_text(R_M19_TYP_1_s, field_text(dd_zeit, zeit::wert5_s));
}

int m19_init()
{
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M19_LAUFZEIT_s, "Gültig von/bis"_cp850);
    set_text(BUT_M19_INTERVAL_s, "Eigenanteil-Interval");
    set_text(BUT_M19_SEL_SPEZI_s, "Select Spezifikation");
    set_text(BUT_M19_MAX_EURO_s, "maxim. €"_cp850);
    set_text(BUT_M19_MAX_VH_s, "maxim. v.H.");
    set_text(BUT_M19_WRITE_s, "Speichern");
    set_text(BUT_M19_DELETE_s, "Löschen"_cp850);
    M19_EURO_SB = 0;
    M19_VH_SB = 0;
    VERTRAG_VON = field_number(dd_pkvzeit, pkvzeit::von);
    VERTRAG_BIS = field_number(dd_pkvzeit, pkvzeit::bis);
    // The mask starts from the person's stored rule of this contract term,
    // read afresh, or from an empty one: nothing of the rule last worked on
    // elsewhere is shown or saved with this one.
    if (m19_read_stored_rule(VERTRAG_VON, VERTRAG_BIS)) {
        take_rule();
        return 1;
    }
    set_text(M19_INTERVAL_TEXT_s, "");
    set_text(R_M19_TYP_1_s, "");
    G_AB = VERTRAG_VON;
    G_BIS = VERTRAG_BIS;
    set_field_number(dd_zeit, zeit::g_ab, G_AB);
    set_field_number(dd_zeit, zeit::g_bis, G_BIS);
    return 1;
}

int m19_after_build()
{
    for (int f : {m19::service_types, m19::euro, m19::percent})
        md_enable(f, false);
    // A stored rule shown: its kind's inputs can be typed over at once.
    enable_kind_fields(m19_fields_of_kind(trimmed(text_of(R_M19_TYP_1_s))));
    md_goto(m19::interval);
    return 1;
}

// 167: a stored rule of the person's contract chosen.
int m19_rule_list()
{
    m19_set_rule_key();
    set_field_number(dd_zeit, zeit::g_ab, G_AB);
    const int r = md_browse(dd_zeit, 1, 33, "Auswahl Eigenanteils-Zeitsatz", ";Typ;Utyp;UUTyp;Key1;G-ab;G-bis;Wert1;Wert2;Wert3",
                            {{zeit::typ_s, -1, nullptr, 0},
                             {zeit::utyp_s, -1, nullptr, 0},
                             {zeit::uutyp_s, -1, nullptr, 13},
                             {zeit::key1_s, -1, nullptr, 0},
                             {zeit::g_ab, -2, nullptr, 0},
                             {zeit::g_bis, -2, nullptr, 0},
                             {zeit::wert1, 2, nullptr, 0},
                             {zeit::wert2, 2, nullptr, 0},
                             {zeit::wert3, 0, nullptr, 0}});
    if (r == -1) {
        md_wait("Keinen passenden Eigenanteils-Zeitsatz in Datei <zeit> gefunden!");
    } else if (r == 1) {
        take_rule();
        md_changes_settled();
    }
    set_text(R_M19_TYP_1_s, field_text(dd_zeit, zeit::wert5_s));
    md_redisplay();
    md_goto(m19::valid_from);
    return 1;
}

// 169
int m19_check_from()
{
    const std::string refusal = m19_from_refusal(static_cast<long>(G_AB), static_cast<long>(VERTRAG_VON),
                                                 static_cast<long>(VERTRAG_BIS));
    if (md_refused(!refusal.empty(), refusal, 0))
        return 1;
    set_field_number(dd_zeit, zeit::g_ab, G_AB);
    return 1;
}

// 170: an open end (0) is taken as it is.
int m19_check_to()
{
    const std::string refusal =
        m19_to_refusal(static_cast<long>(G_BIS), static_cast<long>(G_AB),
                       static_cast<long>(field_number(dd_pkvzeit, pkvzeit::von)),
                       static_cast<long>(field_number(dd_pkvzeit, pkvzeit::bis)));
    if (md_refused(!refusal.empty(), refusal, 0))
        return 1;
    set_field_number(dd_zeit, zeit::g_bis, G_BIS);
    md_redisplay(m19::rule_to);
    return 1;
}

// 171: the interval from its list, placed at row 10, column 10.
int m19_interval_list()
{
    const char* const intervals[] = {"KJ;Kalenderjahr", "Q;Quartal", "M;Monat", "W;Woche", "T;Tag"};
    int n = 0;
    for (const char* row : intervals)
        md_set_row(++n, row);
    wolm::win_pos_row = 10;
    wolm::win_pos_col = 10;
    app_bind_event(137, 619);
    const int chosen = md_array_list(n, "Interval-Lise", "Typ;Bezeichnung");
    app_clear_event(137);
    if (chosen <= 0)
        set_text(M19_INTERVAL_TEXT_s, "");
    md_goto(m19::kind_complete);
    return 1;
}

// 619: the interval of the list's row taken, the list closed.
int m19_interval_chosen()
{
    const std::string row = md_row(wolm::list_row);
    set_text(M19_INTERVAL_TEXT_s, md_cell(row, 2));
    set_field(dd_zeit, zeit::wert4_s, md_cell(row, 1).substr(0, 1));
    md_redisplay();
    nav_request = 1;
    wolm::list_command = 2;
    return 1;
}

// 172: the kind decides which values may be typed and which buttons work.
int m19_kind()
{
    const std::string kind = trimmed(text_of(R_M19_TYP_1_s));
    set_field(dd_zeit, zeit::wert5_s, kind);
    const m19_kind_fields k = m19_fields_of_kind(kind);
    if (k.reset_percent) {
        M19_VH_SB = 0;
        set_field_number(dd_zeit, zeit::wert2, 0);
    }
    if (k.reset_amount) {
        M19_EURO_SB = 0;
        set_field_number(dd_zeit, zeit::wert1, 0);
    }
    enable_kind_fields(k);
    md_redisplay();
    if (k.cursor != 0)
        md_goto(k.cursor);
    return 1;
}

// 173: a service type of kind "T" chosen (it is not stored in the rule).
int m19_service_types()
{
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    const int r = md_browse(dd_typ2, 1, 5, "Auswahl LEIA", ";La-Kurz;La-Bez",
                            {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 40}});
    if (r == -1)
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    else
        set_text(LEI_ART_s, r == 1 ? field_text(dd_typ2, typ2::typ2_s) : "");
    return 1;
}

// 174, 175
int m19_store_amount()
{
    set_field_number(dd_zeit, zeit::wert1, M19_EURO_SB);
    md_redisplay(m19::rule_euro);
    return 1;
}

int m19_store_percent()
{
    set_field_number(dd_zeit, zeit::wert2, M19_VH_SB);
    md_redisplay(m19::rule_percent);
    return 1;
}

} // namespace

int m19_register()
{
    app_register_builder(m19_index, &m19_build_mask);
    app_register_routine(166, &m19_init);
    app_register_routine(167, &m19_rule_list);
    app_register_routine(169, &m19_check_from);
    app_register_routine(170, &m19_check_to);
    app_register_routine(171, &m19_interval_list);
    app_register_routine(172, &m19_kind);
    app_register_routine(173, &m19_service_types);
    app_register_routine(174, &m19_store_amount);
    app_register_routine(175, &m19_store_percent);
    app_register_routine(178, &m19_after_build);
    app_register_routine(619, &m19_interval_chosen);
    m19_save_register();
    return 1;
}

} // namespace qz4
