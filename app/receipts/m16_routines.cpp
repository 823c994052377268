// Routines 140, 143-145, 595-598 and 840 of M16: the start, the type list
// with its marks, the entry list and the save of a description.
#include "app/common/typed_changes.h"
#include "app/frame/help_key.h"
#include "app/receipts/m16_additional_info.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_masks.h"
#include "mask/lst_db_browse.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace qz4 {

using namespace wolm::literals;

const char* const m16_receipt_mode = "Zusatzinformation Beleg";
const char* const m16_person_mode = "Zusatzinformation Person";

namespace {

constexpr const char* types_header = "BHZUB";  // TYP1 header and INFO type of the receipt types
constexpr const char* entries_type = "BHZU2";  // INFO type of the entries, INFO2 type of the descriptions

// The mark column of the two lists.
wolm::str_obj m16_mark;

int m16_init()
{
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M16_ZUS_TYP_s, "Typ");
    set_text(BUT_M16_ZUS_TYP2_s, "Untertyp-Info");
    set_text(BUT_M16_WRITE_s, "Speichern");
    set_field(dd_info, info::kz_s, "");
    for (wolm::str_obj* v : {&ZEIT_TYP_TEXT_s, &UTYP_s, &UTYP2_s, &UTYP2_BEZ_s})
        set_text(*v, "");
    if (m16_receipt_mode_on()) {
        m16_ensure_header(types_header, m16_receipt_mode);
        set_text(BUT_M16_INFO_KEY_s, "Belegnummer");
    } else {
        m16_ensure_header("BHZUP", m16_person_mode);
        set_text(BUT_M16_INFO_KEY_s, "Anspruchsberecht-Nr");
    }
    return 1;
}

// The INFO key of the type's mark for the receipt.
void mark_key(const std::string& type)
{
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, types_header);
    set_field(dd_info, info::utyp_s, type);
    set_field(dd_info, info::key_s, text_of(M16_BELEG_s));
}

// The INFO2 key of a description of the chosen type for the receipt.
void description_key(const std::string& entry)
{
    set_field(dd_info2, info2::typ_s, entries_type);
    set_field(dd_info2, info2::utyp_s, text_of(UTYP_s));
    set_field(dd_info2, info2::key_s, text_of(M16_BELEG_s));
    set_field(dd_info2, info2::key2_s, entry);
}

bool no_receipt() { return md_refused(trimmed(text_of(M16_BELEG_s)).empty(), "Belegnummer fehlt!", 0, true); }

// 143: the receipt types, Enter marking or unmarking, the right button
// choosing.
int m16_type_list()
{
    if (no_receipt())
        return 1;
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, types_header);
    app_bind_event(93, 595);
    app_bind_event(137, 596);
    app_bind_event(480, 597);
    const int r = md_browse(dd_typ2, 1, 5, "Auswahl Zusatzinfo-Typ", ";Zus-Info-Nr;KZ;Zusatzinfotyp-Bezeichnung",
                            {{typ2::typ2_s, -1, nullptr, 0}, {-1, -1, &m16_mark, 2}, {typ2::bez_s, -1, nullptr, 50}});
    for (int event : {93, 137, 480})
        app_clear_event(event);
    if (r == -1) {
        md_wait("Kein Datensatz vorhanden!");
        md_redisplay();
    } else if (r == 1) {
        set_field(dd_info2, info2::bez_s, "");
        md_redisplay(m16::description);
    }
    md_goto(trimmed(text_of(UTYP_s)).empty() ? m16::types : m16::entries);
    return 1;
}

// 595: "X" when the row's type is marked for the receipt.
int m16_type_mark()
{
    mark_key(field_text(dd_typ2, typ2::typ2_s));
    set_text(m16_mark, md_read(dd_info) ? "X" : "");
    return 1;
}

// The row's type becomes the chosen one; true when it is marked (its INFO
// record then in the variables).
bool take_row_type()
{
    wolm::__lst_db_reread_row(nullptr);
    set_text(UTYP_s, field_text(dd_typ2, typ2::typ2_s));
    set_text(UTYP_BEZ_s, field_text(dd_typ2, typ2::bez_s));
    mark_key(text_of(UTYP_s));
    return md_read(dd_info);
}

void rows_again_one_down()
{
    wolm::__lst_db_refresh_rows(0);
    wolm::key_push_code(wolm::key_down);
}

// The INFO2 variables hold a description of the chosen type for the
// receipt.
bool description_of_type()
{
    return field_trimmed(dd_info2, info2::typ_s) == entries_type &&
           field_trimmed(dd_info2, info2::utyp_s) == trimmed(text_of(UTYP_s)) &&
           field_trimmed(dd_info2, info2::key_s) == trimmed(text_of(M16_BELEG_s));
}

bool first_description()
{
    app_init_record(dd_info2);
    description_key("");
    return md_start(dd_info2) && description_of_type();
}

// 840: the type's descriptions for the receipt deleted (after a question
// when there are any), then its mark. A description that cannot be
// deleted is told once and the type stays marked.
void unmark_type()
{
    int count = 0;
    for (bool ok = first_description(); ok; ok = md_next(dd_info2) && description_of_type())
        ++count;
    if (count > 0) {
        const std::string question =
            "Sollen vorhandene Einträge - (Anzahl = <"_cp850 + std::to_string(count) + ">) gelöscht werden ?"_cp850;
        if (md_ask("Löschen: "_cp850 + trimmed(text_of(UTYP_BEZ_s)), question) != 1)
            return;
    }
    while (first_description())
        if (!md_delete(dd_info2)) {
            md_statement_error(" bei delete <info2>!");
            return;
        }
    mark_key(text_of(UTYP_s));
    if (!md_delete(dd_info))
        md_statement_error(" bei delete <info>!");
    set_text(m16_mark, "");
    for (wolm::str_obj* v : {&UTYP_s, &UTYP2_s, &UTYP_BEZ_s})
        set_text(*v, "");
    md_redisplay(m16::type);
    md_redisplay(m16::type_text);
}

// 596: Enter marks the row's type for the receipt, or unmarks it.
int m16_mark_type()
{
    if (!take_row_type()) {
        mark_key(text_of(UTYP_s));
        set_field(dd_info, info::kz_s, "");
        set_field(dd_info, info::wert1_s, field_text(dd_typ2, typ2::bez_s));
        if (!md_write(dd_info))
            md_statement_error(" beiwrite <info>!");
        set_text(m16_mark, "X");
    } else {
        unmark_type();
    }
    rows_again_one_down();
    return 1;
}

// 597: the right button chooses the row's type.
int m16_choose_type()
{
    if (!take_row_type())
        app_init_record(dd_info);
    nav_request = 1;
    wolm::list_command = 2;
    return 1;
}

// 144: the chosen type's entries.
int m16_entry_list()
{
    if (no_receipt())
        return 1;
    if (md_required({{trimmed(text_of(UTYP_s)).empty(), "<Typ> fehlt!", m16::types, true}}))
        return 1;
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, m16_receipt_mode_on() ? entries_type : "");
    set_field(dd_info, info::utyp_s, text_of(UTYP_s));
    app_bind_event(93, 598);
    const int r = md_browse(dd_info, 1, 10, "Auswahl Zusatzinfo zu: " + trimmed(text_of(UTYP_BEZ_s)),
                            ";Zus-Info-Nr;Typ-Bezeichnung;Typ-Eintrag",
                            {{info::key_s, -1, nullptr, 0}, {info::wert1_s, -1, nullptr, 50}, {-1, -1, &m16_mark, 2}});
    app_clear_event(93);
    if (r == -1) {
        md_wait("Kein Untertyp-Info-Datensatz zum Typ <" + text_of(UTYP_s) + ">vorhanden!");
        md_redisplay();
    } else if (r == 0) {
        for (wolm::str_obj* v : {&UTYP2_s, &UTYP2_BEZ_s})
            set_text(*v, "");
        set_field(dd_info2, info2::key2_s, "");
        set_field(dd_info2, info2::bez_s, "");
        md_redisplay();
    } else {
        m16_take_entry();
    }
    return 1;
}

// 598: "X" when the receipt has a description of the row's entry.
int m16_entry_mark()
{
    const kept_record kept(dd_info2);
    app_init_record(dd_info2);
    description_key(field_text(dd_info, info::key_s));
    set_text(m16_mark, md_read(dd_info2) ? "X" : "");
    return 1;
}

// 145: the description of the chosen entry saved for the receipt.
int m16_save()
{
    if (md_required({{trimmed(text_of(M16_BELEG_s)).empty(), "Belegnummer fehlt!", 0, true},
                     {trimmed(text_of(UTYP_s)).empty(), "<Typ> fehlt!", m16::types, true},
                     {trimmed(text_of(UTYP2_s)).empty(), "Untertyp-Info fehlt!", m16::entries, true},
                     {field_trimmed(dd_info2, info2::bez_s).empty(), "Beschreibung fehtl!", m16::description, true}}))
        return 1;
    description_key(text_of(UTYP2_s));
    md_stamp(dd_info2, info2::erf_dat, info2::erf_sb_s);
    if (!md_rewrite(dd_info2))
        md_statement_error(" bei write <info2>!");
    else
        md_changes_settled();
    md_goto(m16::entries);
    return 1;
}

} // namespace

bool m16_receipt_mode_on() { return trimmed(text_of(*app_mask_title_var(m16_index))) == m16_receipt_mode; }

void m16_ensure_header(const char* code, const char* designation)
{
    app_init_record(dd_typ1);
    set_field(dd_typ1, typ1::typ1_s, code);
    if (md_read(dd_typ1))
        return;
    set_field(dd_typ1, typ1::bez_s, designation);
    md_stamp(dd_typ1, typ1::erf_dat, typ1::erf_sb_s);
    if (!md_write(dd_typ1))
        md_statement_error(" bei write <tpyp1>!");
}

void m16_take_entry()
{
    set_text(UTYP2_s, field_text(dd_info, info::key_s));
    set_text(UTYP2_BEZ_s, field_text(dd_info, info::wert1_s));
    set_text(ZEIT_TYP_TEXT_s, m16_time_kind_text(field_text(dd_info, info::kz_s)));
    app_init_record(dd_info2);
    description_key(text_of(UTYP2_s));
    if (!md_read(dd_info2))
        app_init_record(dd_info2);
    md_redisplay();
    md_goto(m16::description);
}

std::string m16_time_kind_text(const std::string& kind)
{
    const std::string k = trimmed(kind);
    if (k == "1")
        return "Kein Zeittyp";
    if (k == "2")
        return "Tag";
    if (k == "3")
        return "Tag von - bis";
    if (k == "4")
        return "Zeitraum von - bis";
    return "";
}

int m16_register()
{
    app_register_builder(m16_index, &m16_build_mask);
    app_register_routine(140, &m16_init);
    app_register_routine(143, &m16_type_list);
    app_register_routine(144, &m16_entry_list);
    app_register_routine(145, &m16_save);
    md_ask_before_leaving(m16_index, 145);
    app_register_routine(595, &m16_type_mark);
    app_register_routine(596, &m16_mark_type);
    app_register_routine(597, &m16_choose_type);
    app_register_routine(598, &m16_entry_mark);
    m16_register_maintenance();
    return 1;
}

} // namespace qz4
