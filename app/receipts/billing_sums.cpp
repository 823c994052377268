// The billing sums (834).
#include "app/receipts/billing_sums.h"

#include <cstdint>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/common/money_cents.h"
#include "app/receipts/billing_totals.h"
#include "app/save/whole_save.h"
#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int receipt_read_event = 2;
constexpr int receipt_texts_routine = 577;
constexpr int billing_key = 5;  // QZ4.NR + ABR.KJ + NR + BEL.NR

double receipt(int field) { return field_number(dd_abr, field); }

// The household's receipts of the billing, counted and summed.
billing_totals count_billing(double household, double year, double number)
{
    billing_totals t;
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, household);
    set_field_number(dd_abr, abr::abr_kj, year);
    set_field_number(dd_abr, abr::nr, number);
    set_field_number(dd_abr, abr::bel_nr, 0);
    for (bool ok = md_start(dd_abr, billing_key); ok; ok = md_next(dd_abr, billing_key)) {
        if (receipt(abr::qz4_nr) != household || receipt(abr::abr_kj) != year || receipt(abr::nr) != number)
            break;
        md_line("ABRREC-Summenbildung läuft für Beleg: "_cp850 + md_number_text(receipt(abr::bel_nr)));
        {
            // A pending key is taken and dropped, so that the window updates.
            const wolm::pool_frame frame;
            wolm::__key_inkey();
        }
        t.add_receipt();
    }
    return t;
}

void write_billing(const billing_totals& t)
{
    set_field_number(dd_abrrec, abrrec::kj, receipt(abr::abr_kj));
    set_field_number(dd_abrrec, abrrec::id, receipt(abr::nr));
    set_field_number(dd_abrrec, abrrec::bh_stell, receipt(abr::bh_stell));
    set_field_number(dd_abrrec, abrrec::bhnr, receipt(abr::qz4_nr));
    set_field(dd_abrrec, abrrec::pkv_unr_s, field_text(dd_abr, abr::pkv_unr_s));
    t.store();
    md_stamp(dd_abrrec, abrrec::erf_dat, abrrec::erf_sb_s);
    if (!md_rewrite(dd_abrrec)) {
        md_statement_error(" bei write <abrrec>!");
        save_failed();  // a receipt saved with it is taken back
    }
}

} // namespace

int app_sum_billing()
{
    const kept_record kept(dd_abr);
    const double year = receipt(abr::abr_kj), number = receipt(abr::nr);
    app_clear_event(receipt_read_event);
    const billing_totals t = count_billing(field_number(dd_bempf, bempf::bnr), year, number);
    kept.put_back();
    if (!md_read(dd_abr))
        md_wait("Fehler bei read <abr>!");
    // A failed write of the billing is reported (and fails the save it
    // belongs to) and the receipt and the after-read event are put right
    // all the same: the receipt entry goes on with them.
    if (t.count > 0)
        write_billing(t);
    app_bind_event(receipt_read_event, receipt_texts_routine);
    kept.put_back();
    if (!md_read(dd_abr))
        md_statement_error(" bei read <abr>!");
    return 1;
}

void billing_sums_register() { app_register_routine(834, &app_sum_billing); }

} // namespace qz4
