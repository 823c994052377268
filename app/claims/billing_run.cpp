// Creating a billing run (631, 851-853).
#include "app/claims/billing_run.h"

#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/common/money_cents.h"
#include "app/masterdata/premium_statement.h"
#include "app/receipts/billing_totals.h"
#include "app/save/save_locks.h"
#include "app/save/whole_save.h"
#include "db/db_statement_save.h"

namespace qz4 {

billing_outcome billing_result;

namespace {

constexpr int open_key = 4;  // ABR: QZ4.NR, ABR.KJ, BEL.KJ, BEL.NR
constexpr int duplicate_key = 1061;

// What the collection keeps of the receipts it billed: the sums and the
// first receipt's office and insurer.
struct run_state {
    billing_totals sums;
    double office = 0;
    std::string insurer;
};

void set_billing_key(double year, double id)
{
    app_init_record(dd_abrrec);
    set_field_number(dd_abrrec, abrrec::kj, year);
    set_field_number(dd_abrrec, abrrec::id, id);
}

// The billing record inserted under the first free number from ABRREC_ID
// on, under that number's save lock; it holds the person and no receipt
// yet. A number another creation is taking right now (its lock held) or
// has taken (the insert finds its key) is passed over: the insert never
// rewrites a stored billing. false (reported) when it cannot be written.
bool reserve_billing(whole_save& save)
{
    for (;; ABRREC_ID += 1) {
        if (!save.try_lock(billing_owner(ABRREC_KJ, ABRREC_ID))) {
            if (save_lock_problem().empty())
                continue;
            md_wait(save_locked_text(billing_owner(ABRREC_KJ, ABRREC_ID)));
            return false;
        }
        set_billing_key(ABRREC_KJ, ABRREC_ID);
        set_field_number(dd_abrrec, abrrec::bhnr, BNR_VON);
        set_field(dd_abrrec, abrrec::erl_s, " ");
        set_field_number(dd_abrrec, abrrec::bearb_stat, 1);
        md_stamp(dd_abrrec, abrrec::erf_dat, abrrec::erf_sb_s);
        wolm::__db_insert(1, dd_abrrec);
        if (md_ok())
            return true;
        if (md_status_code() == duplicate_key)
            continue;
        save_statement_failed(" bei write <abrrec>!");
        return false;
    }
}

void drop_reservation()
{
    set_billing_key(ABRREC_KJ, ABRREC_ID);
    if (md_read(dd_abrrec) && !md_delete(dd_abrrec))
        save_statement_failed(" bei delete <abrrec>!");
}

} // namespace

void billing_mark_positions(double year, double number)
{
    const double bel_kj = field_number(dd_abr, abr::bel_kj), bel_nr = field_number(dd_abr, abr::bel_nr);
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, bel_kj);
    set_field_number(dd_abrp, abrp::bel_nr, bel_nr);
    set_field_number(dd_abrp, abrp::pos, 0);
    for (bool ok = md_start(dd_abrp); ok; ok = md_next(dd_abrp)) {
        if (field_number(dd_abrp, abrp::bel_kj) != bel_kj || field_number(dd_abrp, abrp::bel_nr) != bel_nr)
            break;
        set_field_number(dd_abrp, abrp::abr_kj, year);
        set_field_number(dd_abrp, abrp::abr_nr, number);
        if (!md_write(dd_abrp))
            save_statement_failed(" bei write <abrp>-korrektur!");
    }
}

void billing_mark_transport(double year, double number)
{
    if (trimmed(field_text(dd_abr, abr::lei_art_s)) != "BF")
        return;
    app_init_record(dd_abrbf);
    set_field_number(dd_abrbf, abrbf::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrbf, abrbf::bnr, field_number(dd_abr, abr::bel_nr));
    if (!md_read(dd_abrbf)) {
        app_init_record(dd_abrbf);
        return;
    }
    set_field_number(dd_abrbf, abrbf::abrec_kj, year);
    set_field_number(dd_abrbf, abrbf::abrec_nr, number);
    if (!md_rewrite(dd_abrbf))
        save_statement_failed(" bei write <abrbf>!");
}

namespace {

// 851 and 852 for the receipt just billed.
int positions_set_billing()
{
    billing_mark_positions(field_number(dd_abr, abr::abr_kj), field_number(dd_abr, abr::nr));
    return 1;
}

int transport_set_billing()
{
    billing_mark_transport(field_number(dd_abr, abr::abr_kj), field_number(dd_abr, abr::nr));
    return 1;
}

run_state run;

// 853: the billing record with the run's count and the sums of its
// receipts, each as every other routine that counts a billing stores it
// (the eligible amounts, the refunds and the own shares already recorded,
// what is still open).
int write_new_billing()
{
    set_billing_key(ABRREC_KJ, ABRREC_ID);
    set_field_number(dd_abrrec, abrrec::bh_stell, run.office);
    set_field_number(dd_abrrec, abrrec::bhnr, BNR_VON);
    set_field(dd_abrrec, abrrec::pkv_unr_s, run.insurer);
    run.sums.store();
    set_field(dd_abrrec, abrrec::erl_s, " ");
    set_field_number(dd_abrrec, abrrec::bearb_stat, 1);
    md_stamp(dd_abrrec, abrrec::erf_dat, abrrec::erf_sb_s);
    set_field_number(dd_abrrec, abrrec::dat_bh_ant, static_cast<double>(md_today()));
    set_field_number(dd_abrrec, abrrec::dat_pv_ant, static_cast<double>(md_today()));
    billing_result.billing_written = md_rewrite(dd_abrrec);
    if (!billing_result.billing_written)
        save_statement_failed(" bei write <abrrec>!");
    return 1;
}

// The next open receipt of the person into the ABR variables, under its
// save lock and read again under it (another program may have billed it
// meanwhile: then the next one); false when none is left. *refused: the
// receipt is saved by another program (said).
bool next_open_receipt(whole_save& save, bool* refused)
{
    for (;;) {
        app_init_record(dd_abr);
        set_field_number(dd_abr, abr::qz4_nr, BNR_VON);
        if (!md_start(dd_abr, open_key) || field_number(dd_abr, abr::qz4_nr) != BNR_VON ||
            field_number(dd_abr, abr::abr_kj) != 0)
            return false;
        const save_owner receipt = receipt_owner(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr));
        if (!save.lock(receipt)) {
            md_wait(save_locked_text(receipt));
            *refused = true;
            return false;
        }
        if (md_read(dd_abr) && field_number(dd_abr, abr::abr_kj) == 0)
            return true;
    }
}

// Stamps the receipt in the variables; false (reported) when it cannot be
// written.
bool bill_receipt()
{
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::abr_dat, static_cast<double>(md_today()));
    set_field(dd_abr, abr::erf_sb_s, md_user_name());
    set_field_number(dd_abr, abr::bearb_stat, 1);
    set_field(dd_abr, abr::kz_s, "*");
    if (!md_write(dd_abr)) {
        save_statement_failed(" bei write <abr>!");
        return false;
    }
    if (billing_result.billing_receipt_count == 0) {
        run.office = field_number(dd_abr, abr::bh_stell);
        run.insurer = field_text(dd_abr, abr::pkv_unr_s);
    }
    run.sums.add_receipt();
    billing_result.billing_receipt_count += 1;
    return true;
}

} // namespace

double billing_next_number(double year)
{
    set_billing_key(year, 999999);
    md_start(dd_abrrec);
    if (!md_previous(dd_abrrec) || field_number(dd_abrrec, abrrec::kj) != year)
        return 1;
    return field_number(dd_abrrec, abrrec::id) + 1;
}

int m21_collect_open_receipts()
{
    billing_result = billing_outcome{};
    run = run_state{};
    // The billing, its receipts, their positions and transport records are
    // one whole save: a run that cannot finish leaves nothing of itself.
    whole_save save;
    if (!reserve_billing(save))
        return 1;
    bool refused = false;
    while (!save.failed() && next_open_receipt(save, &refused)) {
        md_line("Satz-Nummer = " + md_number_text(billing_result.billing_receipt_count));
        if (!bill_receipt())
            break;  // it stays open and would be found again: the run ends here
        app_call(851);
        if (trimmed(field_text(dd_abr, abr::lei_art_s)) == "BF")
            app_call(852);
    }
    if (!refused && !save.failed() && billing_result.billing_receipt_count == 0) {
        drop_reservation();
        save.finish();
        if (caller_mask_number == 21)
            md_wait("Kein offener Beihilfesatz <abr.bearb.stat> = <0> vorhanden!");
        return 1;
    }
    if (!refused && !save.failed())
        app_call(853);
    if (refused || !billing_result.billing_written)
        save.fail();
    if (!save.finish()) {
        billing_result = billing_outcome{};
        md_wait("Abrechnungvorgang abgebrochen!");
    }
    return 1;
}

void billing_run_register()
{
    app_register_routine(631, &m21_collect_open_receipts);
    app_register_routine(851, &positions_set_billing);
    app_register_routine(852, &transport_set_billing);
    app_register_routine(853, &write_new_billing);
}

} // namespace qz4
