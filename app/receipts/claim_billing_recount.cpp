// The claim billing recounted from its receipts after a refund save (610).
//
// The recount is one whole save (app/save/whole_save.h) under the locks of
// the billing and of each of its receipts. The billing record is read
// under its record lock before anything is written: when it cannot be
// read, that is said and nothing is written (never a billing record from
// what the variables happened to hold). Each receipt is read again under
// its lock and rewritten from what is stored, so a receipt another
// program changed after the list was made keeps that change.
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/common/money_cents.h"
#include "app/receipts/billing_totals.h"
#include "app/receipts/refund_distribution.h"
#include "app/save/whole_save.h"
#include "db/db_statement_save.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"

namespace qz4 {

namespace {

constexpr int billing_key = 5;  // QZ4.NR + ABR.KJ + NR + BEL.NR

struct recount {
    billing_totals sums;
    double aid_office = 0;
    std::string insurer;
};

constexpr int not_found = 1051;

struct receipt_key {
    double year, number;
};

// The billing's receipts, listed in full before any is rewritten, so that
// the rewrites do not move the reading position; the first one's aid
// office and insurer.
std::vector<receipt_key> billing_receipts(double household, recount& t)
{
    std::vector<receipt_key> keys;
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, household);
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    set_field_number(dd_abr, abr::bel_nr, 0);
    if (!md_start(dd_abr, billing_key))
        return keys;
    if (field_number(dd_abr, abr::qz4_nr) == household && field_number(dd_abr, abr::abr_kj) == ABRREC_KJ) {
        t.aid_office = field_number(dd_abr, abr::bh_stell);
        t.insurer = field_text(dd_abr, abr::pkv_unr_s);
    }
    for (bool ok = true; ok && field_number(dd_abr, abr::qz4_nr) == household &&
                         field_number(dd_abr, abr::abr_kj) == ABRREC_KJ && field_number(dd_abr, abr::nr) == ABRREC_ID;
         ok = md_next(dd_abr, billing_key))
        keys.push_back({field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr)});
    return keys;
}

void count_and_restamp(const std::vector<receipt_key>& receipts, recount& t)
{
    for (const receipt_key& key : receipts) {
        app_init_record(dd_abr);
        set_field_number(dd_abr, abr::bel_kj, key.year);
        set_field_number(dd_abr, abr::bel_nr, key.number);
        if (!md_read(dd_abr)) {
            save_statement_failed(" bei read <abr>!");
            return;
        }
        if (t.aid_office == 0)
            t.aid_office = field_number(dd_abr, abr::bh_stell);
        t.sums.add_receipt();
        md_line("Schreiben Satz Nummer = " + md_number_text(t.sums.count));
        {
            // A pending key is taken and dropped, so that the window updates.
            const wolm::pool_frame frame;
            wolm::__key_inkey();
        }
        md_stamp(dd_abr, abr::erf_dat, abr::erf_sb_s);
        if (!md_write(dd_abr)) {
            save_statement_failed(" bei write <abr>!");
            return;
        }
    }
}

// The billing record read under its record lock into the variables;
// 0/0, or the status pair of the read.
bool read_billing()
{
    set_field_number(dd_abrrec, abrrec::kj, ABRREC_KJ);
    set_field_number(dd_abrrec, abrrec::id, ABRREC_ID);
    wolm::__db_read_for_update(1, dd_abrrec);
    return md_ok();
}

// The billing record as read, with the totals; written over the record
// read for update.
void write_billing(const recount& t)
{
    t.sums.store();
    if (t.sums.count > 0)  // a billing left without receipts keeps its aid office
        set_field_number(dd_abrrec, abrrec::bh_stell, t.aid_office);
    if (field_trimmed(dd_abrrec, abrrec::pkv_unr_s).empty())
        set_field(dd_abrrec, abrrec::pkv_unr_s, t.insurer);
    if (!md_write(dd_abrrec))
        save_statement_failed(" bei write <abrrec>!");
}

} // namespace

int m17_recompute_claim_billing()
{
    whole_save save;
    const save_owner billing = billing_owner(ABRREC_KJ, ABRREC_ID);
    if (!save.lock(billing)) {
        md_wait(save_locked_text(billing));
        return 1;
    }
    recount t;
    const std::vector<receipt_key> receipts = billing_receipts(field_number(dd_abrrec, abrrec::bhnr), t);
    for (const receipt_key& key : receipts) {
        const save_owner receipt = receipt_owner(key.year, key.number);
        if (!save.lock(receipt)) {
            md_wait(save_locked_text(receipt));
            return 1;
        }
    }
    if (!read_billing()) {
        // Its receipts all gone elsewhere, a billing that is not stored
        // stays unwritten; any other read that fails is said, and nothing
        // is written.
        if (!(receipts.empty() && md_status_code() == not_found))
            save_statement_failed(" bei read <abrrec>!");
        save.finish();
        return 1;
    }
    // Its receipts all gone elsewhere, a stored billing counts nothing any
    // more instead of keeping its old sums.
    const std::string stored = md_record_text(dd_abrrec);
    count_and_restamp(receipts, t);
    if (!save.failed()) {
        md_put_record_text(dd_abrrec, stored);
        write_billing(t);
    }
    save.finish();
    return 1;
}

void refund_distribution_register()
{
    app_register_routine(847, &m17_expected_position_refunds);
    app_register_routine(609, &m17_distribute_differences);
    app_register_routine(610, &m17_recompute_claim_billing);
}

} // namespace qz4
