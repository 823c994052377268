// Routines 87-96 and 562 of M12, the partner times.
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
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m12_partner_times.h"
#include "app/frame/nested_mask.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Lets the user pick an information type, a key and a period for the partner in PART, then edit,
// save or delete that period. The picks run in this order, each leaving its record in TYP2 or
// INFO, from which m12_pick_period builds the PZEIT search key. The PZEIT variables are what the
// mask shows, so routines change them and then redisplay. This constant is the fixed start time as
// text; m12::start_time is the number of the field.
constexpr const char* start_time = "00:00:01";

// First key part in TYP1, TYP2, INFO and PZEIT alike, so one mask serves whichever group the
// opener sets.
std::string group() { return text_of(m12_group); }

int m12_init()
{
    // When 513 returns 0, neither the texts nor the help key are set.
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_12_SEL_TYP_s, "UTyp");
    set_text(BUT_12_SEL_UTYP_s, "Key");
    set_text(BUT_12_SEL_G_AB_s, "Gültig ab"_cp850);
    set_text(BUT_12_WRITE_s, "Speichern");
    set_text(BUT_12_DELETE_s, "Löschen"_cp850);
    set_text(KEY_BEZ_s, "");
    set_text(ITYP_BEZ_s, "");
    return 1;
}

int m12_bind_f7()
{
    app_bind_key(fkey_slot::f7, 562, "@lupe.ico,F7-Partnerzusatzinfo bearbeiten");
    return 1;
}

int m12_unbind_f7()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

// The group's designation (TYP1) into ITYP_BEZ$.
void read_group_text()
{
    set_field(dd_typ1, typ1::typ1_s, group());
    // A group without an entry gets a blank designation, not the text of the group before.
    set_text(ITYP_BEZ_s, md_read(dd_typ1) ? field_trimmed(dd_typ1, typ1::bez_s) : "");
}

int m12_pick_type()
{
    // Undoes the locks left by an earlier SYVBH type or by a stored period.
    for (int field = m12::start; field <= m12::valid; ++field)
        md_enable(field, true);
    set_field(dd_pzeit, pzeit::ab_uhrz_s, "");
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, group());
    // With the type blank, the list begins at the first type of the group.
    set_field(dd_typ2, typ2::typ2_s, "");
    const int r = md_browse(dd_typ2, 1, 5, "Zusatzinfo-Typ", "Typ;Bezeichnung",
                            {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 40}});
    if (r == -1) {
        md_wait("Kein Zusatzinfo-Datensatz gefunden!");
    } else if (r == 1) {
        set_field(dd_pzeit, pzeit::iutyp_s, field_text(dd_typ2, typ2::typ2_s));
        // SYVBH entries carry no times of their own: the start time is fixed and both time fields
        // are locked.
        if (field_text(dd_typ2, typ2::typ2_s) == "SYVBH") {
            set_field(dd_pzeit, pzeit::ab_uhrz_s, start_time);
            md_enable(m12::start_time, false);
            md_enable(m12::end_time, false);
        }
        set_text(UTYP_BEZ_s, field_trimmed(dd_typ2, typ2::bez_s));
        md_redisplay();
        md_goto(m12::key_button);
    } else {
        // Leaving the list without a choice empties the whole entry; the group is put back because
        // the init clears it too.
        app_init_record(dd_pzeit);
        set_field(dd_pzeit, pzeit::ityp_s, group());
        read_group_text();
        set_text(KEY_BEZ_s, "");
        set_text(UTYP_BEZ_s, "");
        md_redisplay();
        md_goto(1);
    }
    return 1;
}

int m12_pick_key()
{
    // The type is part of the INFO search key, so the key list needs it first.
    if (md_required({{field_trimmed(dd_pzeit, pzeit::iutyp_s).empty(),
                      "Bitte zunächst <Typ> auswählen!"_cp850, m12::type_button, true}}))
        return 1;
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, group());
    set_field(dd_info, info::utyp_s, field_text(dd_pzeit, pzeit::iutyp_s));
    set_field(dd_info, info::key_s, "");
    const int r = md_browse(dd_info, 1, 10, "Zusatzinfo-Typ", "Typ;Kurzbez.;Langbezeichnung",
                            {{info::utyp_s, -1, nullptr, 0}, {info::key_s, -1, nullptr, 0},
                             {info::wert1_s, -1, nullptr, 40}});
    if (r == -1) {
        md_wait("Kein Zusatzinfo-Datensatz gefunden!");
    } else if (r == 1) {
        set_field(dd_pzeit, pzeit::key_s, field_text(dd_info, info::key_s));
        set_text(KEY_BEZ_s, field_trimmed(dd_info, info::wert1_s));
        md_redisplay();
        md_goto(m12::start);
    } else {
        // Without a choice no old key may stay beside the type, so key and designation are blanked
        // together.
        set_field(dd_pzeit, pzeit::key_s, "");
        set_text(KEY_BEZ_s, "");
        md_redisplay();
        md_goto(m12::type_button);
    }
    return 1;
}

// Blanks the period and its entry stamp but leaves partner, group, type and key, so another period
// can be picked for the same key.
void clear_times()
{
    for (int field : {pzeit::g_ab, pzeit::g_bis, pzeit::erf_dat})
        set_field_number(dd_pzeit, field, 0);
    for (int field : {pzeit::ab_uhrz_s, pzeit::bis_uhrz_s, pzeit::guelt_s, pzeit::erf_sb_s})
        set_field(dd_pzeit, field, "");
}

int m12_pick_period()
{
    // Picking a stored period locks these two, so they are opened again before each new search.
    md_enable(m12::start, true);
    md_enable(m12::start_time, true);
    app_init_record(dd_pzeit);
    set_field_number(dd_pzeit, pzeit::id, field_number(dd_part, part::id));
    set_field(dd_pzeit, pzeit::ityp_s, group());
    // Type and key come from TYP2 and INFO, where the two picks left them, because the init above
    // has just emptied PZEIT.
    set_field(dd_pzeit, pzeit::iutyp_s, field_text(dd_typ2, typ2::typ2_s));
    set_field(dd_pzeit, pzeit::key_s, field_text(dd_info, info::key_s));
    const int r = md_browse(dd_pzeit, 1, 30, "Zusatzinfo-Zeitsatz", "G.AB;AB.UHRZ;G.BIS;BIS.UHRZ;GUELT",
                            {{pzeit::g_ab, -2, nullptr, 0}, {pzeit::ab_uhrz_s, -1, nullptr, 0},
                             {pzeit::g_bis, -2, nullptr, 0}, {pzeit::bis_uhrz_s, -1, nullptr, 0},
                             {pzeit::guelt_s, -1, nullptr, 0}});
    if (r == -1) {
        // No period yet for this key: the cursor goes to the start date, and the key fields are
        // already filled for a new record.
        md_wait("Kein Zusatzinfo-Zeitsatz gefunden!");
        md_redisplay();
        md_goto(m12::start);
    } else if (r == 1) {
        // Loading a stored record is not an edit, so the mask counts as unchanged from here.
        md_changes_settled();
        // The start is part of the key: a stored record keeps it.
        md_enable(m12::start, false);
        md_enable(m12::start_time, false);
        // An end date of 0 means no end, and then there is no end time to enter.
        md_enable(m12::end_time, field_number(dd_pzeit, pzeit::g_bis) != 0);
        md_redisplay();
        md_goto(m12::start);
    } else {
        clear_times();
        md_redisplay();
        md_goto(m12::type_button);
    }
    return 1;
}

int m12_start_time()
{
    // Without a start date nothing is touched. With one, the time becomes 00:00:01 and its field
    // is locked.
    if (field_number(dd_pzeit, pzeit::g_ab) == 0)
        return 1;
    md_enable(m12::start_time, false);
    set_field(dd_pzeit, pzeit::ab_uhrz_s, start_time);
    md_redisplay(m12::start_time);
    return 1;
}

int m12_end_time()
{
    const bool dated = field_number(dd_pzeit, pzeit::g_bis) != 0;
    md_enable(m12::end_time, dated);
    // Removing the end date also removes its time, so no end time is stored without a date.
    if (!dated) {
        set_field(dd_pzeit, pzeit::bis_uhrz_s, "");
        md_redisplay(m12::end_time);
    }
    return 1;
}

int m12_save()
{
    // Partner and group are not entered on this mask; they are set before the checks so that the
    // checks see what will be written.
    set_field_number(dd_pzeit, pzeit::id, field_number(dd_part, part::id));
    set_field(dd_pzeit, pzeit::ityp_s, group());
    if (md_required({{field_number(dd_part, part::id) == 0, "Partner-ID fehlt", 0},
                     {field_trimmed(dd_pzeit, pzeit::ityp_s).empty(), "Typ fehlt", 0},
                     {field_trimmed(dd_pzeit, pzeit::iutyp_s).empty(), "Typ fehlt", 0},
                     {field_trimmed(dd_pzeit, pzeit::key_s).empty(), "Typ/Key fehlt", 0},
                     {field_number(dd_pzeit, pzeit::g_ab) == 0, "Gültig ab fehlt"_cp850, m12::start},
                     {field_trimmed(dd_pzeit, pzeit::guelt_s).empty(),
                      "Gültigkeits-Kennzeichen fehlt"_cp850, m12::valid}}))
        return 1;
    // Stamped only after the checks, so a refused save leaves the old date and clerk standing.
    md_stamp(dd_pzeit, pzeit::erf_dat, pzeit::erf_sb_s);
    if (!md_rewrite(dd_pzeit))
        md_statement_error(" bei write <pzeit>!");
    else
        md_changes_settled();
    md_redisplay();
    return 1;
}

int m12_delete()
{
    // The read replaces the variables with the stored record, so the entries are copied first and
    // put back after the delete.
    const std::string kept = md_record_text(dd_pzeit);
    if (!md_read(dd_pzeit)) {
        md_wait("Abbruch, da Fehler beim Lesen <pkzeit>");
        return 1;
    }
    // Any answer other than 1 keeps the record.
    if (md_ask("Löschen"_cp850, "Soll der Datensatz gelöscht werden ?"_cp850) != 1)
        return 1;
    if (!md_delete(dd_pzeit)) {
        md_statement_error(" beim Löschen des Datensatzes in der Datei <pzeit>"_cp850, pair_form::basic);
        return 1;
    }
    md_wait("Der Datensatz wurde gelöscht"_cp850);
    md_put_record_text(dd_pzeit, kept);
    md_goto(1);
    return 1;
}

// 562: F7 at the type and key buttons opens the code-table masks.
int m12_f7()
{
    const wolm::pool_frame frame;
    const wolm::str_obj* name = app_field_variable(app_mask_number(m12_index), current_field);
    // A missing name becomes an empty string, which matches neither button, so F7 then opens
    // nothing.
    const std::string field = name && name->data ? std::string(name->data, name->len) : "";
    if (field == "BUT_12_SEL_TYP$") {
        // From caller mask 11 the type table is not opened; F7 only binds itself again.
        if (static_cast<int>(caller_mask_number) != 11)
            md_open_nested(m41_index);
    } else if (field == "BUT_12_SEL_UTYP$") {
        // M42 is opened with the group and the chosen type already read into TYP1 and TYP2.
        read_group_text();
        set_field(dd_typ2, typ2::typ1_s, group());
        set_field(dd_typ2, typ2::typ2_s, field_text(dd_pzeit, pzeit::iutyp_s));
        md_read(dd_typ2);
        md_open_nested(m42_index);
    }
    // Bound again on every path, so F7 leads to 562 whatever the nested mask did with the key.
    m12_bind_f7();
    return 1;
}

} // namespace

// The mask refers to these routines by number alone, so a number changed here must change in
// m12_build_mask and its F7 constants too.
int m12_register()
{
    app_register_builder(m12_index, &m12_build_mask);
    app_register_routine(87, &m12_init);
    app_register_routine(88, &m12_bind_f7);
    app_register_routine(89, &m12_pick_type);
    app_register_routine(90, &m12_pick_key);
    app_register_routine(91, &m12_unbind_f7);
    app_register_routine(92, &m12_pick_period);
    app_register_routine(93, &m12_start_time);
    app_register_routine(94, &m12_end_time);
    app_register_routine(95, &m12_save);
    md_ask_before_leaving(m12_index, 95);
    app_register_routine(96, &m12_delete);
    app_register_routine(562, &m12_f7);
    return 1;
}

} // namespace qz4
