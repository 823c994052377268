// M41 "Info-Typen": the catalogue headers (TYP1), routines 344-348.
#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/frame/help_key.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "mask/display_redisplay.h"
#include "runtime/cp850_text.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj BUT_M41_ITYP_s, BUT_41_WRITE_s, BUT_41_DELETE_s, BUT_41_U_TYP_s;

namespace {

constexpr int field_code = 3;

wolm::str_obj* typ1_var(int field) { return dd_record_vars(dd_typ1)[field]; }

const mask_label_decl labels[] = {
    {"03002", "Bezeichnung"},
    {"04002", "Erf-Datum"},
    {"05002", "Erf-Sachb."},
};

} // namespace

int m41_build_mask()
{
    const mask_field_decl fields[] = {
        {"010100900 NHDNIAJ           N000000A000             001&&&&&&&&&", "009", {&H_MASKE_s, nullptr}},
        {"020201200 NBDJIAJ           N000345A00              002&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M41_ITYP_s, nullptr}},
        {"021600500 NDDJIAJ          0N000000A12              016&&&&&", "005", {typ1_var(typ1::typ1_s), nullptr}},
        {"031606300 NDDJIAJ          0N000000A12              016&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&&&&&&&&&",
         "080", {typ1_var(typ1::bez_s), nullptr}},
        {"041600800NNDDNI            0N000000D1211            016^^.^^.^^^^", nullptr,
         {typ1_var(typ1::erf_dat), nullptr}},
        {"051601500 NDDNIAJ          0N000000A1211            016&&&&&&&&&&&&&&&", "015",
         {typ1_var(typ1::erf_sb_s), nullptr}},
        {"072102000 NBDJIAJ           N000346A00              021&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_01;;;;J;J;L;A;;;N",
         {&BUT_41_WRITE_s, nullptr}},
        {"074802000 NBDJIAJ           N000347A00              048&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_02;;;;J;J;L;A;;;N",
         {&BUT_41_DELETE_s, nullptr}},
        {"093502000 NBDJIAJ           N000348A00              035&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_03;;;;J;J;L;A;;;N",
         {&BUT_41_U_TYP_s, nullptr}},
    };
    mask_layout m;
    m.index = m41_index;
    m.labels = labels;
    m.label_count = 3;
    m.fields = fields;
    m.field_count = 9;
    return app_build_protocol(m);
}

int m41_init()
{
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    set_text(BUT_M41_ITYP_s, "Info-Typ");
    set_text(BUT_41_WRITE_s, "Speichern");
    set_text(BUT_41_DELETE_s, "Löschen"_cp850);
    set_text(BUT_41_U_TYP_s, "Untertypen");
    return 1;
}

int m41_pick_type()
{
    app_init_record(dd_typ1);
    const int result = code_pick(1, 0, "Auswahl Info-Typ", ";Typ;Bezeichnung");
    if (result == -1)
        md_wait("Kein Datensatz gefunden!", true);
    else if (result == 0)
        app_init_record(dd_typ1);
    wolm::__msk_redisplay(-1);
    app_refuse_input();
    return 1;
}

int m41_save_type()
{
    code_entry_stamp(1, md_user_name());
    if (!write_with_reread(dd_typ1))
        md_statement_error(" bei write <typ1>!");
    else
        md_changes_settled();
    app_refuse_input();
    return 1;
}

int m41_delete_type()
{
    code_save_record(dd_typ1);
    const int entries = code_children_count(2, {field_text(dd_typ1, typ1::typ1_s)});
    app_init_record(dd_typ2);
    if (entries > 0) {
        md_wait("Es sind <" + std::to_string(entries) + "> Untertypensätze vorhanden.Löschung daher nicht möglich!"_cp850,
                true);
        return 1;
    }
    if (!code_delete_confirmed())
        return 1;
    if (code_delete_saved(1, "<ityp>", nullptr))
        app_goto_field(m41_index, 1);
    return 1;
}

int m41_open_subtypes()
{
    if (!code_next_level_ready(1, "Info-Typ", m41_index, field_code))
        return 1;
    wolm::win_pos_row = 6;
    set_field(dd_typ2, typ2::typ1_s, field_text(dd_typ1, typ1::typ1_s));
    app_call_mask(m42_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
    return 1;
}

} // namespace qz4
