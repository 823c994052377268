// Routines 290-295 of M34 (a position's refund booked by hand) and 300-302
// and 700 of M36 (one position saved and its side added up into the
// receipt).
#include <cstdint>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/frame/nested_mask.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/position_refund_masks.h"
#include "app/receipts/refund_distribution.h"
#include "app/receipts/refund_formulas.h"
#include "app/receipts/refund_save_locks.h"
#include "app/save/whole_save.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Each side other than aid counts as the insurer's, so the choices below need only this one test.
// It reads TYP_s anew at each call, so TYP_s must not change while a position is being booked.
bool aid_side() { return refund_side_of(text_of(TYP_s)) == refund_side::aid; }

// Reads the position (ABRP) only; amounts of the receipt go through md_cents_of_field with dd_abr.
int64_t cents(int field) { return md_cents_of_field(dd_abrp, field); }

// The cast cuts off toward zero, so half a cent is added away from zero first. 0.29 * 100 is
// 28.999999999999996 as a double and would become 28; with the 0.5 it becomes 29. A negative
// amount needs the half subtracted for the same result.
int64_t cents_of(double amount) { return static_cast<int64_t>(amount * 100.0 + (amount < 0 ? -0.5 : 0.5)); }

// 290
int m34_init()
{
    app_call(513);
    set_text(BUT_M34_BUCH_s, "Erstattungspositionen buchen");
    set_text(BUT_M34_DELETE_s, "Löschen Werte"_cp850);
    return 1;
}

// 295: only the side's refund can be entered.
int m34_after_build()
{
    // Both fields are disabled before one is enabled, so the field of the other side ends disabled
    // whatever its state was before.
    md_mark_disabled(m34::aid_refund);
    md_mark_disabled(m34::pkv_refund);
    md_enable(aid_side() ? m34::aid_refund : m34::pkv_refund, true);
    return 1;
}

int m34_aid_left()
{
    m34_aid_difference();
    md_redisplay();
    return 1;
}

int m34_pkv_left()
{
    m34_pkv_difference();
    md_redisplay();
    return 1;
}

// The position with its differences' sum and the booking stamp.
bool write_position()
{
    // The sum is formed from the two differences at the moment of writing, so it cannot lag behind
    // them. With BH.DIF 5.00 and PV.DIF -1.20 it is 500 - 120 = 380 cents. The differences
    // themselves are taken as they stand in the variables; 291 and 292 compute them.
    md_set_field_cents(dd_abrp, abrp::su_dif, cents(abrp::bh_dif) + cents(abrp::pv_dif));
    md_stamp(dd_abrp, abrp::erf_date, abrp::erf_sb_s);
    if (md_rewrite(dd_abrp))
        return true;
    save_statement_failed(" bei write <abrp>!");
    return false;
}

// 293: the position booked by hand, and its receipt and the claim billing
// follow it.
int m34_book()
{
    // The mark has to be in the variables before the booking starts: write_position stores it, and
    // side_distributed then reads it back from the stored positions to decide whether any position
    // is still left to the distribution.
    set_field(dd_abrp, aid_side() ? abrp::bh_stat_s : abrp::pv_stat_s, "M");
    // The mask is left only after a booked save.
    if (book_position_into_receipt(aid_side(), &write_position, position_booking::receipt_kept)) {
        md_changes_settled();
        md_leave_or_end();
    }
    return 1;
}

// 294
int m34_clear()
{
    // Position number 0 stands for no position chosen, so nothing is cleared or written.
    if (field_number(dd_abrp, abrp::pos) == 0) {
        md_wait("Kein Datensatz ausgewählt!"_cp850);
        return 1;
    }
    // Both sides are cleared whatever TYP_s says. SU.DIF goes to 0 with them, which keeps it equal
    // to the sum of the two differences.
    for (int f : {abrp::su_dif, abrp::bh_erst, abrp::bh_dif, abrp::pv_erst, abrp::pv_dif})
        md_set_field_cents(dd_abrp, f, 0);
    // Without the "M" the position counts again as one the distribution may serve (see
    // side_distributed).
    set_field(dd_abrp, abrp::bh_stat_s, "");
    set_field(dd_abrp, abrp::pv_stat_s, "");
    if (!md_reread(dd_abrp)) {
        md_wait("Datensatz nicht gespeichert!");
        return 1;
    }
    if (!md_write(dd_abrp))
        save_statement_failed(" bei löschen <abrp>!"_cp850);
    else
        md_wait("Werte wurden geslöscht!"_cp850);
    md_redisplay();
    return 1;
}

// M36: the side's refund of the position when the mask opened.
int64_t kept_refund = 0;

// 300
int m36_init()
{
    app_call(513);
    set_text(BUT_M36_WRITE_s, "Speichern");
    set_text(BUT_M36_KUEG_s, "Kürzungsgründe"_cp850);
    // 301 writes this amount back, so it has to be taken from the same side; TYP_s must be the
    // same in both routines.
    kept_refund = cents(aid_side() ? abrp::bh_erst : abrp::pv_erst);
    return 1;
}

// 700: the position saved; its SU.DIF is the sum of its two differences,
// as everywhere else.
int m36_save_position()
{
    // Only the position is stored here; the receipt's sums and the claim billing follow with 301.
    // The result is not needed, because write_position reports a failed write itself.
    write_position();
    md_redisplay();
    return 1;
}

// 301: the position saved, and its receipt and the claim billing follow it.
int m36_save()
{
    // The refund of the side goes back to its value at the opening of the mask, so a different
    // amount in the variable by now is not what gets saved and summed.
    md_set_field_cents(dd_abrp, aid_side() ? abrp::bh_erst : abrp::pv_erst, kept_refund);
    // The lambda captures nothing, which lets it convert to the plain function pointer expected
    // here. The redisplay runs inside it, while ABRP still holds this position; the summing
    // afterwards walks the receipt's positions through the same variables.
    const bool booked = book_position_into_receipt(
        aid_side(),
        [] {
            const bool written = write_position();
            md_redisplay();
            return written;
        },
        position_booking::receipt_summed);
    if (booked)
        md_changes_settled();
    // Runs after a failed save too, unlike in 293; only the settling of the changes depends on the
    // result.
    md_leave_or_end();
    return 1;
}

// 302
int m36_reductions()
{
    // M18 is opened with nothing but its index, so the year, its title with the side, and the
    // receipt as record text are put into the shared variables before the call.
    KUEG_KJ = field_number(dd_abr, abr::bel_kj);
    set_text(*app_mask_title_var(m18_index), "Kürzung Beihilfe. Typ = "_cp850 + text_of(TYP_s));
    set_text(saved_record_text, md_record_text(dd_abr));
    caller_mask_number = 34;
    md_open_nested(m18_index);
    app_call(603);
    return 1;
}

} // namespace

void m34_aid_difference()
{
    // Computed in whole cents, so no binary fractions enter the stored difference. Expected 50.00
    // and entered 42.50 gives 5000 - 4250 = 750. A refund above the expected one gives a negative
    // difference.
    md_set_field_cents(dd_abrp, abrp::bh_dif, cents_of(M34_BH_ERST_ALT) - cents(abrp::bh_erst));
}

void m34_pkv_difference()
{
    md_set_field_cents(dd_abrp, abrp::pv_dif, cents_of(M34_PV_ERST_ALT) - cents(abrp::pv_erst));
}

// The receipt comes from the ABR variables, and the new totals end there without being written;
// the caller stores them. The ABRP variables are used for the walk and end on whatever it read
// last, so a caller that still needs its position must keep it first.
void m36_sum_positions_into_receipt(bool aid)
{
    const int refund_field = aid ? abrp::bh_erst : abrp::pv_erst, diff_field = aid ? abrp::bh_dif : abrp::pv_dif;
    const double year = field_number(dd_abr, abr::bel_kj), receipt = field_number(dd_abr, abr::bel_nr);
    int64_t refunds = 0, differences = 0;
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, year);
    set_field_number(dd_abrp, abrp::bel_nr, receipt);
    // The start key holds only year and receipt number, so the walk begins at the receipt's first
    // position and stops at the first record of another receipt. A receipt without positions gets
    // sums of 0.
    for (bool ok = md_start(dd_abrp);
         ok && field_number(dd_abrp, abrp::bel_kj) == year && field_number(dd_abrp, abrp::bel_nr) == receipt;
         ok = md_next(dd_abrp)) {
        refunds += cents(refund_field);
        differences += cents(diff_field);
    }
    md_set_field_cents(dd_abr, aid ? abr::bh_erst : abr::pv_erst, refunds);
    md_set_field_cents(dd_abr, aid ? abr::bh_dif : abr::pv_dif, differences);
    md_set_field_cents(dd_abr, aid ? abr::bh_eig : abr::pv_eig, differences);
    // Comes after the side's refund is set, because both refunds are read back from the receipt.
    // An invoice of 100.00 with refunds of 50.00 and 30.00 leaves 20.00.
    md_set_field_cents(dd_abr, abr::su_diff,
                       md_cents_of_field(dd_abr, abr::re_netto) - md_cents_of_field(dd_abr, abr::bh_erst) -
                           md_cents_of_field(dd_abr, abr::pv_erst));
}

namespace {

// Whether a position of the receipt other than the balancing one takes
// the side's refund by distribution (not booked by hand).
bool side_distributed(bool aid)
{
    // The marks are read from the stored positions, so the position being booked must be written
    // before this is called. As in the summing, the ABRP variables are overwritten by the walk.
    const int state = aid ? abrp::bh_stat_s : abrp::pv_stat_s;
    const double year = field_number(dd_abr, abr::bel_kj), receipt = field_number(dd_abr, abr::bel_nr);
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, year);
    set_field_number(dd_abrp, abrp::bel_nr, receipt);
    for (bool ok = md_start(dd_abrp);
         ok && field_number(dd_abrp, abrp::bel_kj) == year && field_number(dd_abrp, abrp::bel_nr) == receipt;
         ok = md_next(dd_abrp))
        if (field_trimmed(dd_abrp, abrp::lei_uart_s) != balancing_subtype && field_text(dd_abrp, state) != "M")
            return true;
    return false;
}

} // namespace

// The order carries the result: lock, write the position, settle the receipt, run 609 and 610,
// finish the save, then restore the record variables. The receipt and the position must be in
// those variables on entry, since each step works on them.
bool book_position_into_receipt(bool aid, bool (*write_position)(), position_booking booking)
{
    whole_save save;
    // Taken before the first change, to put the receipt variables back if the save does not go
    // through.
    const std::string receipt_before = md_record_text(dd_abr);
    if (!refund_save_locked(save))
        return false;
    if (!write_position()) {
        save.finish();
        return false;
    }
    // Kept as written, with stamp and sum, because the walks over the positions that follow reuse
    // the ABRP variables.
    const std::string position = md_record_text(dd_abrp);
    // A receipt whose side still has positions the distribution serves
    // keeps its refund and own share and those positions take what the
    // hand-booked ones leave; otherwise the receipt takes the positions'
    // sums.
    const bool spread = booking == position_booking::receipt_kept && side_distributed(aid);
    // With two positions of 20.00 and 30.00 both marked "M", no position is left to the
    // distribution and the receipt takes 50.00. If one of them is unmarked, a hand booking leaves
    // the receipt's own refund alone. A save from M36 takes the sums in either case.
    if (!spread) {
        m36_sum_positions_into_receipt(aid);
        md_stamp(dd_abr, abr::erf_dat, abr::erf_sb_s);
        if (!md_rewrite(dd_abr))
            save_statement_failed(" bei write <abr>!");
    }
    // Taken after the summing, so it holds the new totals; it is put back after 609 so that 610
    // starts from this receipt whatever 609 left in the variables.
    const std::string receipt = md_record_text(dd_abr);
    if (booking == position_booking::receipt_kept && !save.failed())
        app_call(609);
    md_put_record_text(dd_abr, receipt);
    // Year 0 means that no claim billing is chosen, so there is nothing to recount.
    if (ABRREC_KJ != 0 && !save.failed())
        app_call(610);
    const bool saved = save.finish();
    md_put_record_text(dd_abr, saved ? receipt : receipt_before);  // nothing of it stored otherwise
    // The key fields have to be back before the read can find this position. After a failed save
    // the read may have replaced the entries with the stored values, so the kept text is put in
    // once more.
    md_put_record_text(dd_abrp, position);
    md_read(dd_abrp);
    if (!saved)
        md_put_record_text(dd_abrp, position);
    return saved;
}

int position_refund_masks_register()
{
    app_register_builder(m34_index, &m34_build_mask);
    app_register_builder(m36_index, &m36_build_mask);
    app_register_routine(290, &m34_init);
    app_register_routine(291, &m34_aid_left);
    app_register_routine(292, &m34_pkv_left);
    app_register_routine(293, &m34_book);
    // Names the booking routine for M34's question before leaving, as 301 is named for M36. Both
    // routines settle the changes after a booked save.
    md_ask_before_leaving(m34_index, 293);
    app_register_routine(294, &m34_clear);
    app_register_routine(295, &m34_after_build);
    app_register_routine(300, &m36_init);
    app_register_routine(301, &m36_save);
    md_ask_before_leaving(m36_index, 301);
    app_register_routine(302, &m36_reductions);
    app_register_routine(700, &m36_save_position);
    return 1;
}

} // namespace qz4
