// The receipt's additional information and tariff contributions, opened
// from the receipt entry.
#include "app/receipts/m15_receipt_extras.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/frame/nested_mask.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m15_support.h"
#include "app/receipts/m16_additional_info.h"
#include "app/receipts/m28_tariff_contributions.h"
#include "app/receipts/receipt_rates.h"
#include "app/receipts/receipt_texts.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Mask `index` as a sub-mask with the receipt entry's keys lent to it; its
// window closes afterwards, and the receipt's after-read texts, which every
// mask start takes away, are bound again.
void open_with_keys_lent(int index)
{
    md_open_nested_keys_lent(index);
    m15_bind_receipt_texts();
}

void open_additional_info()
{
    if (wolm::str_obj* title = app_mask_title_var(m16_index))
        set_text(*title, m16_receipt_mode);
    open_with_keys_lent(m16_index);
}

// The contract and aid-rate periods of the receipt's first day of
// treatment, the aid office's and insurer's names and the description of
// the receipt's tariff, as the tariff contributions show them.
void prepare_tariff_contributions()
{
    const double day = field_number(dd_abr, abr::lei_von) != 0 ? field_number(dd_abr, abr::lei_von) : field_number(dd_abr, abr::re_dat);
    STICH_DAT = day;
    app_find_valid_aid_rate();
    STICH_DAT = day;
    app_find_valid_pkv_contract();
    read_pkv_insurer(field_text(dd_abr, abr::pkv_unr_s));
    set_text(BS_NAM_s, m15_partner_name(field_number(dd_abr, abr::bh_stell)));
    set_field(dd_pvtarif, pvtarif::pv_untern_s, field_text(dd_abr, abr::pkv_unr_s));
    set_field(dd_pvtarif, pvtarif::tarif_s, field_text(dd_abr, abr::pv_tarif_s));
    const bool tariff_found = !field_trimmed(dd_abr, abr::pv_tarif_s).empty() && md_read(dd_pvtarif);
    set_text(PKV_TARIF_s, tariff_found ? field_text(dd_pvtarif, pvtarif::bez_s) : std::string());
}

void open_tariff_contributions()
{
    prepare_tariff_contributions();
    open_with_keys_lent(m28_index);
    // The tariff chosen there stays with the receipt until it is saved.
    m15_keep_receipt();
}

// 817: F11.
int m15_receipt_extras()
{
    if (field_number(dd_abr, abr::bel_nr) == 0)
        return 1;
    const int answer = md_ask("Beleg " + md_number_text(field_number(dd_abr, abr::bel_nr)), "Was möchtest du öffnen?"_cp850,
                              "&Zusatzinformation;&Beiträge+Leistungen;&Abbrechen"_cp850, "1;2;3", 1);
    if (answer == 1)
        open_additional_info();
    else if (answer == 2)
        open_tariff_contributions();
    md_redisplay();
    return 1;
}

} // namespace

void m15_bind_extras_key()
{
    app_bind_key(fkey_slot::f11, m15_extras_routine, "@lupe.ico, F11-Zusatzinfo/Beiträge"_cp850);
}

void m15_extras_register() { app_register_routine(m15_extras_routine, &m15_receipt_extras); }

} // namespace qz4
