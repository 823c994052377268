// The transport costs' legal basis (658), total (665) and write (666).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m10_periods.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/receipt_attachments.h"
#include "app/save/whole_save.h"

namespace qz4 {

namespace {

// The entitled person's own aid-rate period valid on the date, left in
// the BHSATZ variables; false (and the variables cleared) when there is
// none.
bool own_period_on(double person, long date)
{
    // The search key is the person, "000" in bh_ber_s and the date as the period's beginning.
    app_init_record(dd_bhsatz);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, "000");
    set_field_number(dd_bhsatz, bhsatz::von, static_cast<double>(date));
    const auto own = [person] {
        return field_number(dd_bhsatz, bhsatz::bnr) == person && field_text(dd_bhsatz, bhsatz::bh_ber_s) == "000";
    };
    // A period beginning on the date itself is taken at once. Otherwise the position the start
    // left is what md_previous steps back from: with periods beginning at 100 and 200 and the date
    // 150, it goes from 200 back to 100. own() is asked after both moves, since the neighbouring
    // record may be another person's.
    bool found = md_start(dd_bhsatz) && own() && field_number(dd_bhsatz, bhsatz::von) == date;
    if (!found) {
        // The period that begins before the date: the one before the
        // position (the last one when nothing lies after it).
        found = md_previous(dd_bhsatz) && own() && field_number(dd_bhsatz, bhsatz::von) <= date;
    }
    // An end of 0 means the period is still open, and a period ending on the date itself still
    // counts.
    const double end = field_number(dd_bhsatz, bhsatz::bis);
    if (found && (end == 0 || end >= date))
        return true;
    // The record read may be another person's or an expired period; left standing, its vh_satz
    // could end up in the receipt that transport_write fills.
    app_init_record(dd_bhsatz);
    return false;
}

} // namespace

// Leaves its results in shared variables: the short and the full name of the federal state, and
// the period's record in BHSATZ. transport_write takes the short name and the rate from there
// without looking them up again.
void transport_legal_basis(long date)
{
    set_text(BU_LAND_KURZ_s, "");
    set_text(BU_LAND_s, "");
    // Only the entitled person's own period counts: another person's
    // record never lends its federal state.
    if (own_period_on(field_number(dd_bempf, bempf::bnr), date))
        set_text(BU_LAND_KURZ_s, field_text(dd_bhsatz, bhsatz::bu_land_s));
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SGERL");
    set_field(dd_typ2, typ2::typ2_s, text_of(BU_LAND_KURZ_s));
    // A blank short name is not looked up at all; like a failed read it clears TYP2, so the full
    // name set below does not come from an earlier record.
    if (trimmed(text_of(BU_LAND_KURZ_s)).empty() || !md_read(dd_typ2))
        app_init_record(dd_typ2);
    set_text(BU_LAND_s, field_text(dd_typ2, typ2::bez_s));
}

// Multiplies anz_streck, km_verguet and km_entf and adds unterbr once: 2, 0.30, 15 and 5 give 14.
// The product is not rounded here, and transport_write later copies gesamt into the receipt.
int transport_total()
{
    set_field_number(dd_abrbf, abrbf::gesamt,
                     field_number(dd_abrbf, abrbf::anz_streck) * field_number(dd_abrbf, abrbf::km_verguet) *
                             field_number(dd_abrbf, abrbf::km_entf) +
                         field_number(dd_abrbf, abrbf::unterbr));
    md_redisplay(m26::total);
    return 1;
}

// Runs in a fixed order: number the receipt, lock it, write the transport record, then fill and
// write the receipt. The receipt travels as record text in transport_receipt_text, because the ABR
// variables are reused on the way. Returns false when the lock is not had or the save does not
// finish.
bool transport_write()
{
    // Read once, so the numbering here and the clearing of the billing fields further down go by
    // the same mode.
    const bool entering = trimmed(text_of(MODUS_s)) == "Erfassen";
    // The receipt handed over by the receipt entry, numbered when it is
    // being entered; the transport record and the receipt are written under
    // that number.
    md_put_record_text(dd_abr, text_of(transport_receipt_text));
    if (entering)
        app_dispatch(857);
    set_text(transport_receipt_text, md_record_text(dd_abr));
    // The transport record and its receipt are one whole save.
    whole_save save;
    if (!save.receipt_locked())
        return false;
    // Copies the receipt's key and its billing into the transport record, which ties the two
    // together; the number must be settled by now.
    set_field_number(dd_abrbf, abrbf::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrbf, abrbf::bnr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrbf, abrbf::abrec_kj, field_number(dd_abr, abr::abr_kj));
    set_field_number(dd_abrbf, abrbf::abrec_nr, field_number(dd_abr, abr::nr));
    if (!md_rewrite(dd_abrbf)) {
        md_statement_error(" bei write <abrbf>!");
        save.fail();
        return false;
    }
    // A receipt already stored is read back, so fields not set below keep their stored values.
    // When none is found, the text handed over is put in again rather than relying on what the
    // failed read left.
    const std::string receipt = text_of(transport_receipt_text);
    md_put_record_text(dd_abr, receipt);
    if (!md_read(dd_abr))
        md_put_record_text(dd_abr, receipt);
    // Both values come from the transport record: gesamt serves as net invoice and as eligible
    // amount, and the one date as invoice date and as first and last day of service.
    const double total = field_number(dd_abrbf, abrbf::gesamt);
    const double day = field_number(dd_abrbf, abrbf::datum);
    set_field_number(dd_abr, abr::anz_upos, 1);
    set_field(dd_abr, abr::abr_faeh_s, "B");
    set_field_number(dd_abr, abr::verord_id, 0);
    set_field_number(dd_abr, abr::lar, 0);
    set_field(dd_abr, abr::re_nr_s, "");
    set_field_number(dd_abr, abr::re_netto, total);
    set_field_number(dd_abr, abr::re_dat, day);
    set_field(dd_abr, abr::waehr_s, "EUR");
    set_field_number(dd_abr, abr::ezp_su, 0);
    set_field_number(dd_abr, abr::lei_von, day);
    set_field_number(dd_abr, abr::lei_bis, day);
    set_field_number(dd_abr, abr::re_zahziel, 0);
    set_field_number(dd_abr, abr::re_zah_dat, ZAHL_DATUM);
    set_field(dd_abr, abr::bu_land_s, text_of(BU_LAND_KURZ_s));
    set_field_number(dd_abr, abr::bhfae_betr, total);
    set_field_number(dd_abr, abr::bh_satz, field_number(dd_bhsatz, bhsatz::vh_satz));
    // A receipt being entered belongs to no billing yet; one being changed keeps its billing year,
    // number and date.
    if (entering) {
        set_field_number(dd_abr, abr::abr_kj, 0);
        set_field_number(dd_abr, abr::nr, 0);
        set_field_number(dd_abr, abr::abr_dat, 0);
    }
    app_dispatch(858);
    set_field_number(dd_abr, abr::ler, TRANSPORT_PARTNER_NR);
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, TRANSPORT_PARTNER_NR);
    // Without the partner's record the variables are cleared, so the name built next is not that
    // of a partner read earlier.
    if (!md_read(dd_part))
        app_init_record(dd_part);
    set_field(dd_abr, abr::ler_nam_s, field_trimmed(dd_part, part::name_s) + ", " + field_trimmed(dd_part, part::vname_s));
    set_field(dd_abr, abr::lei_art_s, "BF");
    set_field(dd_abr, abr::pv_tarif_s, "");
    set_field_number(dd_abr, abr::pvf_betr, 0);
    set_field_number(dd_abr, abr::pv_satz, 0);
    md_stamp(dd_abr, abr::erf_dat, abr::erf_sb_s);
    set_field(dd_abr, abr::rec_img_s, "");
    md_reread(dd_abr);
    // Set a second time so that the write carries ZAHL_DATUM whatever the calls since the first
    // setting left in the field.
    set_field_number(dd_abr, abr::re_zah_dat, ZAHL_DATUM);
    // A failed write does not return early: the save is still finished, and the receipt's text is
    // handed back in either case.
    if (!md_write(dd_abr)) {
        md_statement_error(" bei write <abr>!");
        save.fail();
    }
    const bool stored = save.finish();
    set_text(transport_receipt_text, md_record_text(dd_abr));
    return stored;
}

} // namespace qz4
