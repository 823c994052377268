// M8, the insurer pick, and its routines 38-40.
#include "app/frame/help_key.h"
#include "app/masterdata/m08_insurer_pick.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/frame/mask_layout.h"
#include "app/frame/nested_mask.h"

namespace qz4 {

wolm::str_obj BUT_PKV_UNTERN_s, BUT_PKV_TARIF_BEARB_s;

namespace {

const mask_label_decl labels[] = {{"01001", "M8"}};

// Lays the mask out as two buttons and one shown field. 39 and 40 are the routines behind the
// buttons and must agree with the numbers in m8_register. The shown field uses the name variable
// of dd_part, so the mask displays whatever that record holds.
int m8_build_mask()
{
    wolm::str_obj** p = dd_record_vars(dd_part);
    md_layout l;
    l.button(3, 3, 12, 0, 39, &BUT_PKV_UNTERN_s);
    l.shown(3, 16, 56, 'A', p[part::name_s]);
    l.button(5, 32, 14, 0, 40, &BUT_PKV_TARIF_BEARB_s);
    return l.build(m8_index, labels);
}

int m8_init()
{
    set_text(BUT_PKV_UNTERN_s, "PKV-Unternehmen");
    set_text(BUT_PKV_TARIF_BEARB_s, "Bearbeiten");
    set_text(VERTRAG_DOK_PFAD_s, app_read_setting(setting::contract_doc_folder));
    bind_help_key();
    // The insurer shown is the one picked here, not the partner another
    // mask read last.
    app_init_record(dd_part);
    return 1;
}

int m8_pick_insurer()
{
    // The record is emptied first, because initialising it after the type was set would wipe the
    // type again. The type is padded to five characters, "PKV" and two blanks.
    app_init_record(dd_part);
    set_field(dd_part, part::typ_s, "PKV  ");
    const int r = md_browse(dd_part, 3, 5, "Auswahl Unternehmen " + field_trimmed(dd_typ2, typ2::bez_s),
                            "Enr;Ename;Evname;Estr;Eplz;Eort;Eblz;Ebank;Ekto",
                            {{part::id, 0, nullptr, 0},
                             {part::name_s, -1, nullptr, 25},
                             {part::vname_s, -1, nullptr, 15},
                             {part::stras_s, -1, nullptr, 20},
                             {part::plz, 0, nullptr, 0},
                             {part::ort_s, -1, nullptr, 15},
                             {part::blz, 0, nullptr, 0},
                             {part::bank_s, -1, nullptr, 15},
                             {part::kto, 0, nullptr, 0}});
    // A result of -1 brings the message that no insurer is stored; 0 empties the record, so the
    // type set above does not linger. With other results the record stays in dd_part, where
    // m8_open_tariffs reads it. The redisplay follows in each case, as the shown name may have
    // changed.
    if (r == -1)
        md_wait("Kein PKV-Unternehmensdatensatz gespeichert!");
    else if (r == 0)
        app_init_record(dd_part);
    md_redisplay();
    return 1;
}

int m8_open_tariffs()
{
    // An id of 0 counts as no insurer chosen, as after a pick that returned 0. The message is then
    // tied to the insurer button and the tariff mask is not opened.
    if (md_required({{field_number(dd_part, part::id) == 0, "<PKV-Unternehmen> fehlt!", m8::insurer_button}}))
        return 1;
    caller_mask_number = 8;
    // Hands the chosen insurer on through the dd_pkvzeit record, so it has to be filled before the
    // nested mask opens.
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, field_text(dd_part, part::ext_id_s));
    md_open_nested(m23_index);
    return 1;
}

} // namespace

int m8_register()
{
    app_register_builder(m8_index, &m8_build_mask);
    app_register_routine(38, &m8_init);
    app_register_routine(39, &m8_pick_insurer);
    app_register_routine(40, &m8_open_tariffs);
    return 1;
}

} // namespace qz4
