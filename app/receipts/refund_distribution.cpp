// The refunds of a receipt spread over its positions (847, 609).
#include "app/receipts/refund_distribution.h"

#include <algorithm>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/common/money_cents.h"
#include "app/receipts/money_share.h"
#include "app/save/whole_save.h"

namespace qz4 {

const char* const balancing_subtype = "Diff-Ausgl";
expected_refund_sums expected_refunds;

namespace {

// Field numbers of one side of a position, so that the same functions read and store both the aid
// and the PKV side.
struct side_of_position {
    int rate, refund, difference, state;
};
constexpr side_of_position aid_side{abrp::bh_satz, abrp::bh_erst, abrp::bh_dif, abrp::bh_stat_s};
constexpr side_of_position pkv_side{abrp::pv_satz, abrp::pv_erst, abrp::pv_dif, abrp::pv_stat_s};

int64_t position_cents(int field) { return md_cents_of_field(dd_abrp, field); }
int64_t receipt_cents(int field) { return md_cents_of_field(dd_abr, field); }

// A stored position of the receipt, as its record text.
struct stored_position {
    // The whole record as text: callers walk the finished list and put the text back, so deleting
    // or rewriting records does not disturb the read loop.
    std::string text;
    int number = 0;
    bool balancing = false;
};

// The receipt's positions in position order (START at position 0, read on
// while year and receipt number match).
std::vector<stored_position> receipt_positions()
{
    // The loop leaves the position's record variables on whatever it read last, so callers must
    // not rely on them afterwards.
    std::vector<stored_position> all;
    const double year = field_number(dd_abr, abr::bel_kj), receipt = field_number(dd_abr, abr::bel_nr);
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, year);
    set_field_number(dd_abrp, abrp::bel_nr, receipt);
    set_field_number(dd_abrp, abrp::pos, 0);
    for (bool ok = md_start(dd_abrp);
         ok && field_number(dd_abrp, abrp::bel_kj) == year && field_number(dd_abrp, abrp::bel_nr) == receipt;
         ok = md_next(dd_abrp))
        all.push_back({md_record_text(dd_abrp), static_cast<int>(field_number(dd_abrp, abrp::pos)),
                       field_trimmed(dd_abrp, abrp::lei_uart_s) == balancing_subtype});
    return all;
}

position_side side_values(const side_of_position& s)
{
    position_side v;
    // The rate field's two decimals read as cents give hundredths of a percent (70.00 % is 7000);
    // with 0 taken off, the result is the full expected refund on the gross amount.
    v.expected = cents_share_less(position_cents(abrp::brutto), position_cents(s.rate), 0);
    v.refund = position_cents(s.refund);
    v.difference = position_cents(s.difference);
    v.by_hand = field_text(dd_abrp, s.state) == "M";
    return v;
}

void store_side(const side_of_position& s, const position_side& v)
{
    // A side marked M keeps its stored refund, difference and mark; the others are marked A and
    // are spread anew on the next run.
    if (v.by_hand)
        return;
    md_set_field_cents(dd_abrp, s.refund, v.refund);
    md_set_field_cents(dd_abrp, s.difference, v.difference);
    set_field(dd_abrp, s.state, "A");
}

void write_balancing_position(int number, int64_t rest)
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, number);
    md_read(dd_abrp);
    set_field_number(dd_abrp, abrp::abr_kj, field_number(dd_abr, abr::abr_kj));
    set_field_number(dd_abrp, abrp::abr_nr, field_number(dd_abr, abr::nr));
    set_field(dd_abrp, abrp::lei_art_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_abrp, abrp::lei_uart_s, balancing_subtype);
    for (int f : {abrp::bh_erst, abrp::bh_dif, abrp::pv_erst, abrp::pv_dif, abrp::su_dif})
        md_set_field_cents(dd_abrp, f, 0);
    // The gross amount takes the open rest with its sign turned: net 100.00 less refunds of 70.00
    // and 20.00 leaves 10.00, stored as -10.00.
    md_set_field_cents(dd_abrp, abrp::brutto, -rest);
    if (!md_write(dd_abrp))
        save_statement_failed(" bei write <abrp>!");
}

} // namespace

// Positions set by hand keep their values, which are taken off the receipt's totals; what remains
// is split by expected refund. Recorded 1000, outstanding 500 and one position by hand with 200
// and 100 leave 800 and 400. Two others expecting 300 and 900 get refunds of 200 and 600; their
// parts of the joint 1200 are 300 and 900, so their differences are 100 and 300, and both totals
// come out again.
void distribute_side(int64_t recorded, int64_t outstanding, std::vector<position_side>& positions)
{
    int64_t refund_left = recorded, outstanding_left = outstanding;
    std::vector<int64_t> weights;
    // Points into positions, which must not grow or shrink until the results are written back;
    // entry i belongs to weight i.
    std::vector<position_side*> spread_over;
    for (position_side& p : positions) {
        if (p.by_hand) {
            refund_left -= p.refund;
            outstanding_left -= p.difference;
            continue;
        }
        weights.push_back(p.expected);
        spread_over.push_back(&p);
    }
    // Positions that expect nothing in all (a rate of 0) still take their
    // parts alike, so that no cent of the receipt is lost.
    int64_t weight_sum = 0;
    for (int64_t w : weights)
        weight_sum += w;
    if (weight_sum == 0)
        std::fill(weights.begin(), weights.end(), 1);
    // Refund and own share are split together, so that a position's refund
    // and difference add up to its part of the receipt's expected refund.
    // No refund recorded: none is spread.
    const int64_t refund_spread = recorded != 0 ? refund_left : 0;
    const std::vector<int64_t> refunds = largest_remainder_shares(refund_spread, weights);
    const std::vector<int64_t> expected = largest_remainder_shares(refund_spread + outstanding_left, weights);
    for (size_t i = 0; i < spread_over.size(); ++i) {
        spread_over[i]->refund = refunds[i];
        spread_over[i]->difference = expected[i] - refunds[i];
    }
}

int m17_expected_position_refunds()
{
    whole_save save;  // under the receipt's lock (held already inside the refund save)
    // Without the lock the sums keep their earlier values, and the 1 returned does not tell the
    // caller so.
    if (!save.receipt_locked())
        return 1;
    int64_t aid = 0, pkv = 0;
    for (const stored_position& p : receipt_positions()) {
        md_put_record_text(dd_abrp, p.text);
        if (p.balancing) {
            if (!md_read(dd_abrp) || !md_delete(dd_abrp))
                save_statement_failed(" bei delete <abrp>!");
            continue;
        }
        const position_side a = side_values(aid_side), v = side_values(pkv_side);
        // Sides set by hand are left out, so the sums cover only the sides that are spread
        // automatically.
        if (!a.by_hand)
            aid += a.expected;
        if (!v.by_hand)
            pkv += v.expected;
    }
    expected_refunds.expected_aid_sum = static_cast<double>(aid) / 100.0;
    expected_refunds.expected_pkv_sum = static_cast<double>(pkv) / 100.0;
    save.finish();
    return 1;
}

int m17_distribute_differences()
{
    whole_save save;  // under the receipt's lock (held already inside the refund save)
    if (!save.receipt_locked())
        return 1;
    // Has to come before the positions are read: it deletes earlier balancing positions, which
    // would otherwise take a share like ordinary ones and stay beside the new one.
    m17_expected_position_refunds();
    const int64_t rest = receipt_cents(abr::re_netto) - receipt_cents(abr::bh_erst) - receipt_cents(abr::pv_erst);
    const std::vector<stored_position> positions = receipt_positions();
    // Without positions no balancing position is written either, even if a rest is open.
    if (positions.empty())
        return save.finish(), 1;
    std::vector<position_side> aid, pkv;
    for (const stored_position& p : positions) {
        md_put_record_text(dd_abrp, p.text);
        aid.push_back(side_values(aid_side));
        pkv.push_back(side_values(pkv_side));
    }
    distribute_side(receipt_cents(abr::bh_erst), receipt_cents(abr::bh_dif), aid);
    distribute_side(receipt_cents(abr::pv_erst), receipt_cents(abr::pv_dif), pkv);
    int highest = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        highest = std::max(highest, positions[i].number);
        // The variables may hold another position by now; without this one's text put back, the
        // rewrite would store its shares in the wrong record.
        md_put_record_text(dd_abrp, positions[i].text);
        store_side(aid_side, aid[i]);
        store_side(pkv_side, pkv[i]);
        // Summed from the fields after both sides are stored, so a side set by hand counts with
        // its kept difference.
        md_set_field_cents(dd_abrp, abrp::su_dif, position_cents(abrp::bh_dif) + position_cents(abrp::pv_dif));
        if (!md_rewrite(dd_abrp))
            save_statement_failed(" bei write <abrp>!");
    }
    if (rest != 0)
        write_balancing_position(highest + 1, rest);
    save.finish();
    return 1;
}

} // namespace qz4
