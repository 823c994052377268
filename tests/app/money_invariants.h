#pragma once
// The money invariants of the stored data, checked by the tests after a
// booking (not a feature of the program): each money field has one
// meaning, and every stored sum equals its parts.
//
// Receipt (ABR):
//   - SU.DIFF is what the two refunds leave of the invoice;
//   - each side's difference (BH.DIF, PV.DIF) is its own share (BH.EIG,
//     PV.EIG), what the insurer keeps back;
//   - a side whose positions carry a booking state ("A" distributed, "M" by
//     hand) has refund and difference equal to the sums of its positions'
//     (the balancing position carries none); positions not distributed yet
//     carry no refund and are not compared.
// Position (ABRP): SU.DIF is the sum of its two differences.
// Billing (ABRREC), over the household's receipts of the billing: the
//   count, the sums of invoices, eligible amounts, refunds and own shares
//   (SU.BH.DIF, SU.PV.DIF), and SU.OFFEN = invoices - both refunds.
// Claim page: the billing record a claim page holds (the ABRREC variables)
//   shows the sums stored.
//
// Each function returns the faults found, one line each ("" when none),
// and leaves the record variables of the files it reads as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/money_cents.h"

namespace money_invariants {

namespace detail {

inline int64_t cents(int file, int field) { return qz4::md_cents_of_field(file, field); }

inline std::string money(int64_t c)
{
    const int64_t a = c < 0 ? -c : c;
    std::string frac = std::to_string(a % 100);
    if (frac.size() < 2)
        frac = "0" + frac;
    return (c < 0 ? "-" : "") + std::to_string(a / 100) + "," + frac;
}

inline void compare(std::string& faults, const std::string& where, const char* what, int64_t stored,
                    int64_t parts)
{
    if (stored != parts)
        faults += where + " " + what + " " + money(stored) + " != " + money(parts) + "\n";
}

// Every record of a file in primary-key order, as record texts.
inline std::vector<std::string> all_records(int file)
{
    std::vector<std::string> texts;
    qz4::app_init_record(file);
    for (bool ok = qz4::md_start(file); ok; ok = qz4::md_next(file))
        texts.push_back(qz4::md_record_text(file));
    return texts;
}

// The record variables of the files, kept and put back.
class kept_variables {
public:
    kept_variables() : receipt_(qz4::md_record_text(qz4::dd_abr)), position_(qz4::md_record_text(qz4::dd_abrp)),
                       billing_(qz4::md_record_text(qz4::dd_abrrec)) {}
    ~kept_variables()
    {
        qz4::md_put_record_text(qz4::dd_abr, receipt_);
        qz4::md_put_record_text(qz4::dd_abrp, position_);
        qz4::md_put_record_text(qz4::dd_abrrec, billing_);
    }
    kept_variables(const kept_variables&) = delete;
    kept_variables& operator=(const kept_variables&) = delete;

private:
    std::string receipt_, position_, billing_;
};

struct billing_parts {
    int count = 0;
    int64_t invoices = 0, aid_eligible = 0, pkv_eligible = 0, aid_refunds = 0, pkv_refunds = 0, aid_own = 0,
            pkv_own = 0;
};

} // namespace detail

// Receipts, their positions and the billings, as stored; the billings
// against their receipts alone when not `receipts_too` (for data whose
// receipts were written without their own sums).
inline std::string stored_faults(bool receipts_too = true)
{
    using namespace qz4;
    using detail::cents;
    using detail::compare;
    const detail::kept_variables kept;
    std::string faults;
    const std::vector<std::string> receipts = detail::all_records(dd_abr);
    const std::vector<std::string> positions = detail::all_records(dd_abrp);
    for (const std::string& r : receipts_too ? receipts : std::vector<std::string>()) {
        md_put_record_text(dd_abr, r);
        const double year = field_number(dd_abr, abr::bel_kj), number = field_number(dd_abr, abr::bel_nr);
        const std::string where = "receipt " + md_number_text(year) + "/" + md_number_text(number);
        compare(faults, where, "SU.DIFF",
                cents(dd_abr, abr::su_diff),
                cents(dd_abr, abr::re_netto) - cents(dd_abr, abr::bh_erst) - cents(dd_abr, abr::pv_erst));
        compare(faults, where, "BH.DIF", cents(dd_abr, abr::bh_dif), cents(dd_abr, abr::bh_eig));
        compare(faults, where, "PV.DIF", cents(dd_abr, abr::pv_dif), cents(dd_abr, abr::pv_eig));
        struct side {
            const char* name;
            int state, refund, difference, receipt_refund, receipt_difference;
            bool booked = false;
            int64_t refunds = 0, differences = 0;
        } sides[2] = {{"BH", abrp::bh_stat_s, abrp::bh_erst, abrp::bh_dif, abr::bh_erst, abr::bh_dif},
                      {"PV", abrp::pv_stat_s, abrp::pv_erst, abrp::pv_dif, abr::pv_erst, abr::pv_dif}};
        for (const std::string& p : positions) {
            md_put_record_text(dd_abrp, p);
            if (field_number(dd_abrp, abrp::bel_kj) != year || field_number(dd_abrp, abrp::bel_nr) != number)
                continue;
            const std::string at = where + " position " + md_number_text(field_number(dd_abrp, abrp::pos));
            compare(faults, at, "SU.DIF", cents(dd_abrp, abrp::su_dif),
                    cents(dd_abrp, abrp::bh_dif) + cents(dd_abrp, abrp::pv_dif));
            for (side& s : sides) {
                s.booked = s.booked || !field_trimmed(dd_abrp, s.state).empty();
                s.refunds += cents(dd_abrp, s.refund);
                s.differences += cents(dd_abrp, s.difference);
            }
        }
        for (const side& s : sides) {
            if (!s.booked)
                continue;
            compare(faults, where, (std::string(s.name) + ".ERST of the positions").c_str(),
                    cents(dd_abr, s.receipt_refund), s.refunds);
            compare(faults, where, (std::string(s.name) + ".DIF of the positions").c_str(),
                    cents(dd_abr, s.receipt_difference), s.differences);
        }
    }
    for (const std::string& b : detail::all_records(dd_abrrec)) {
        md_put_record_text(dd_abrrec, b);
        const std::string where = "billing " + md_number_text(field_number(dd_abrrec, abrrec::kj)) + "/" +
                                  md_number_text(field_number(dd_abrrec, abrrec::id));
        detail::billing_parts t;
        for (const std::string& r : receipts) {
            md_put_record_text(dd_abr, r);
            if (field_number(dd_abr, abr::qz4_nr) != field_number(dd_abrrec, abrrec::bhnr) ||
                field_number(dd_abr, abr::abr_kj) != field_number(dd_abrrec, abrrec::kj) ||
                field_number(dd_abr, abr::nr) != field_number(dd_abrrec, abrrec::id))
                continue;
            ++t.count;
            t.invoices += cents(dd_abr, abr::re_netto);
            t.aid_eligible += cents(dd_abr, abr::bhfae_betr);
            t.pkv_eligible += cents(dd_abr, abr::pvf_betr);
            t.aid_refunds += cents(dd_abr, abr::bh_erst);
            t.pkv_refunds += cents(dd_abr, abr::pv_erst);
            t.aid_own += cents(dd_abr, abr::bh_eig);
            t.pkv_own += cents(dd_abr, abr::pv_eig);
        }
        compare(faults, where, "ANZ.BEL", static_cast<int64_t>(field_number(dd_abrrec, abrrec::anz_bel)) * 100,
                t.count * int64_t{100});
        compare(faults, where, "SU.BEL", cents(dd_abrrec, abrrec::su_bel), t.invoices);
        compare(faults, where, "SU.BH.BETR", cents(dd_abrrec, abrrec::su_bh_betr), t.aid_eligible);
        compare(faults, where, "SU.PV.BETR", cents(dd_abrrec, abrrec::su_pv_betr), t.pkv_eligible);
        compare(faults, where, "SU.BH.ERST", cents(dd_abrrec, abrrec::su_bh_erst), t.aid_refunds);
        compare(faults, where, "SU.PV.ERST", cents(dd_abrrec, abrrec::su_pv_erst), t.pkv_refunds);
        compare(faults, where, "SU.BH.DIF", cents(dd_abrrec, abrrec::su_bh_dif), t.aid_own);
        compare(faults, where, "SU.PV.DIF", cents(dd_abrrec, abrrec::su_pv_dif), t.pkv_own);
        compare(faults, where, "SU.OFFEN", cents(dd_abrrec, abrrec::su_offen),
                t.invoices - t.aid_refunds - t.pkv_refunds);
    }
    return faults;
}

inline std::string billing_faults() { return stored_faults(false); }

// The billing a claim page holds in the ABRREC variables shows the sums
// stored for it.
inline std::string claim_page_faults()
{
    using namespace qz4;
    const std::string shown = md_record_text(dd_abrrec);
    const detail::kept_variables kept;
    std::string faults;
    md_read(dd_abrrec);
    const std::string stored = md_record_text(dd_abrrec);
    const std::string where = "claim page " + md_number_text(field_number(dd_abrrec, abrrec::kj)) + "/" +
                              md_number_text(field_number(dd_abrrec, abrrec::id));
    for (int f : {abrrec::anz_bel, abrrec::su_bel, abrrec::su_bh_betr, abrrec::su_pv_betr, abrrec::su_bh_erst,
                  abrrec::su_pv_erst, abrrec::su_bh_dif, abrrec::su_pv_dif, abrrec::su_offen}) {
        md_put_record_text(dd_abrrec, stored);
        const int64_t s = detail::cents(dd_abrrec, f);
        md_put_record_text(dd_abrrec, shown);
        const std::string desc = dd_field_desc(dd_abrrec, f);  // "N010002;SU.BEL"
        detail::compare(faults, where, desc.substr(desc.find(';') + 1).c_str(), detail::cents(dd_abrrec, f), s);
    }
    return faults;
}

} // namespace money_invariants
