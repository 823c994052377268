// M20: saving and deleting a position with its price periods (routines
// 189, 190, 626).
//
// A save or delete whose check fails ends there, also when the button was
// reached by a click: going on would write or delete under a key that is
// missing a part. A delete reads the position first, so that no period is
// deleted for a position that is not stored, and keeps the position when
// one of its periods could not be deleted.
#include "app/common/app_toolkit.h"
#include "app/common/required_fields.h"
#include "app/common/last_status.h"
#include "app/common/typed_changes.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_periods.h"
#include "app/prices/price_vars.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

void goto_field(int field) { app_goto_field(m20_index, field); }

int count_periods()
{
    int count = 0;
    each_position_period(price_position_key(), period_order::oldest_first, [&] { ++count; });
    return count;
}

} // namespace

period_deletion delete_position_periods()
{
    const int count = count_periods();
    const std::string question = count > 0 ? "Es ist/sind <" + std::to_string(count) +
                                                 "> Zeitsätze vorhanden!"_cp850 + "\r\n" +
                                                 "Soll der Datensatz gelöscht werden ?"_cp850
                                           : std::string("Soll der Datensatz gelöscht werden ?"_cp850);
    if (md_ask_centred("Löschen"_cp850, question.c_str(), 2) == 2)
        return period_deletion::refused;
    // Each deletion starts at the position's first period again.
    const position_key position = price_position_key();
    while (first_position_period(position, period_order::oldest_first)) {
        if (!md_delete(dd_preisz)) {
            md_statement_error(" bei delete <preisz>!");
            return period_deletion::failed;
        }
    }
    return period_deletion::deleted;
}

int m20_delete_price_periods()
{
    delete_position_periods();
    return 1;
}

int m20_save_position()
{
    if (md_required_at(m20_index, {
            {blank(field_text(dd_typ2, typ2::typ2_s)), "<Leistungs-Typ> fehlt!", 0},
            {blank(field_text(dd_preis, preis::typ_s)), "Bitte zunächst <Preis-Typ> auswählen!"_cp850,
             m20::type_button},
            {blank(field_text(dd_preis, preis::pos_s)), "Bitte zunächst <Abrechnungsposition> auswählen!"_cp850,
             m20::position_button},
            {blank(text_of(BEZ_s)), "Bitte zunächst <Bezeichnung> füllen!"_cp850, m20::text},
            {blank(field_text(dd_preis, preis::abr_faeh_s)), "<Abrechnungsfähigkeit> fehlt!"_cp850,
             m20::billability_button},
        }))
        return 1;
    set_field(dd_preis, preis::lei_typ_s, field_text(dd_typ2, typ2::typ2_s));
    set_field(dd_preis, preis::vertrag_s, text_of(PREIS_LISTE_s));
    set_field(dd_preis, preis::bez_s, trimmed(text_of(BEZ_s)));
    md_stamp(dd_preis, preis::erf_dat, preis::erf_sb_s);
    if (!write_with_reread(dd_preis))
        md_statement_error("bei write <preis>!");
    else
        md_changes_settled();
    enable_fields(m20_index, {m20::contract}, true);
    goto_field(m20::contract);
    return 1;
}

int m20_delete_position()
{
    if (md_required_at(m20_index, {
            {blank(field_text(dd_preis, preis::lei_typ_s)), "<Leistungs-Typ> fehlt!", 0},
            {blank(field_text(dd_preis, preis::typ_s)), "Bitte zunächst einen <Preis-Art> auswählen!"_cp850,
             m20::type_button, true},
            {blank(field_text(dd_preis, preis::pos_s)), "Bitte zunächst eine <Abrechnungsposition> auswählen!"_cp850,
             m20::position_button, true},
        }))
        return 1;
    // Both records are shown again as they were, whatever the deletion did.
    const kept_record position(dd_preis), period(dd_preisz);
    md_read(dd_preis);
    if (md_status_code() != 0) {
        md_wait("Preis-Datensatz nicht gefunden!");
        return 1;
    }
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    const period_deletion periods = delete_position_periods();
    period.put_back();
    if (periods == period_deletion::failed)
        return 1;
    if (periods == period_deletion::refused) {
        md_wait("Löschvorgang abgebrochen!"_cp850);
    } else {
        position.put_back();
        md_read(dd_preis);
        if (md_status_code() != 0) {
            md_wait("Preis-Datensatz nicht gefunden!");
            return 1;
        }
        md_delete(dd_preis);
        if (md_status_code() != 0) {
            md_statement_error(" bei delete <preis>!");
            return 1;
        }
        md_wait("Satz wurde gelöscht"_cp850);
    }
    position.put_back();
    period.put_back();
    enable_fields(m20_index, {m20::contract}, false);
    md_redisplay();
    return 1;
}

} // namespace qz4
