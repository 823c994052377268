// A receipt's and a billing's stored sums against their parts, after a
// roll-back.
#include "app/save/rolled_back_sums.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int billing_key = 5;  // QZ4.NR + ABR.KJ + NR + BEL.NR

// Sums are compared as whole cents, so the inexact fractions of a double cannot pass for a
// difference. Rounding matters: 19.99 * 100 can come out just below 1999, and a plain cast would
// make it 1998.
int64_t cents(double x) { return static_cast<int64_t>(std::llround(x * 100)); }
int64_t cents_of(int file, int field) { return cents(field_number(file, field)); }

// "1234,50": a sum of cents as a message shows it.
std::string money_text(int64_t c)
{
    // The sign is taken off first and printed separately, as -5 cents have a whole part of 0 and
    // would otherwise lose it: they give "-0,05".
    const int64_t whole = (c < 0 ? -c : c) / 100, part = (c < 0 ? -c : c) % 100;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld,%02lld", c < 0 ? "-" : "", static_cast<long long>(whole),
                  static_cast<long long>(part));
    return text;
}

// "<owner>: gespeichert sind 2 <parts> über 40,00, vorhanden sind 1 <parts>
// über 30,00" when the count or the sum differ, else "".
std::string count_and_sum(const save_owner& o, const char* parts, double stored_count, int64_t stored_sum,
                          int count, int64_t sum)
{
    if (stored_count == count && stored_sum == sum)
        return "";
    return owner_text(o) + ": gespeichert sind " + md_number_text(stored_count) + " " + parts + " über "_cp850 +
           money_text(stored_sum) + ", vorhanden sind " + std::to_string(count) + " " + parts + " über "_cp850 +
           money_text(sum);
}

// Counts the stored positions and adds up their brutto, then compares both with anz_upos and
// ezp_su. The walk moves only through ABRP, so the receipt read at the start is still in its
// variables for the comparison.
std::string receipt_difference(const save_owner& o)
{
    md_put_record_text(dd_abr, "");
    set_field_number(dd_abr, abr::bel_kj, o.year);
    set_field_number(dd_abr, abr::bel_nr, o.number);
    if (!md_read(dd_abr))
        return "";
    int positions = 0;
    int64_t sum = 0;
    md_put_record_text(dd_abrp, "");
    set_field_number(dd_abrp, abrp::bel_kj, o.year);
    set_field_number(dd_abrp, abrp::bel_nr, o.number);
    // The walk ends at the first position of another receipt. A receipt without positions yields 0
    // and 0, which its stored values must then match.
    for (bool ok = md_start(dd_abrp); ok && field_number(dd_abrp, abrp::bel_kj) == o.year &&
                                      field_number(dd_abrp, abrp::bel_nr) == o.number;
         ok = md_next(dd_abrp)) {
        ++positions;
        sum += cents_of(dd_abrp, abrp::brutto);
    }
    const std::string said = count_and_sum(o, "Positionen", field_number(dd_abr, abr::anz_upos),
                                           cents_of(dd_abr, abr::ezp_su), positions, sum);
    return said.empty() ? "" : said + ".";
}

// A billing's sums beside the count and the invoices, each the sum of one
// receipt field; the open amount is the invoices less both refunds.
struct billing_sum {
    // A field of the billing record, whereas receipt_field below is one of the receipt record; the
    // name is the word used in the message.
    int field;
    std::string name;
    int receipt_field;
};
const billing_sum billing_sums[] = {
    {abrrec::su_bh_betr, "beihilfefähig"_cp850, abr::bhfae_betr}, {abrrec::su_pv_betr, "PKV-fähig"_cp850, abr::pvf_betr},
    {abrrec::su_bh_erst, "Erstattung Beihilfe", abr::bh_erst},    {abrrec::su_pv_erst, "Erstattung PKV", abr::pv_erst},
    {abrrec::su_bh_dif, "Eigenbehalt Beihilfe", abr::bh_eig},     {abrrec::su_pv_dif, "Eigenbehalt PKV", abr::pv_eig},
};
// Indexes of the two refund rows in billing_sums, used for the open amount. Whoever reorders the
// table or inserts a row before them must change these too.
constexpr std::size_t aid_refunds = 2, pkv_refunds = 3;

// Walks the billing's receipts once, adding up the invoices and each field of the table, then
// compares the totals with the billing record. That record stays in its variables meanwhile, as
// the walk reads only ABR.
std::string billing_difference(const save_owner& o)
{
    md_put_record_text(dd_abrrec, "");
    set_field_number(dd_abrrec, abrrec::kj, o.year);
    set_field_number(dd_abrrec, abrrec::id, o.number);
    if (!md_read(dd_abrrec))
        return "";
    // Needed before the walk, because the key that groups receipts by billing begins with this
    // number.
    const double household = field_number(dd_abrrec, abrrec::bhnr);
    int receipts = 0;
    int64_t invoices = 0, sums[std::size(billing_sums)] = {};
    md_put_record_text(dd_abr, "");
    set_field_number(dd_abr, abr::qz4_nr, household);
    set_field_number(dd_abr, abr::abr_kj, o.year);
    set_field_number(dd_abr, abr::nr, o.number);
    // Year and number alone do not end the walk: all three leading key parts are compared, and the
    // step uses the same key as the start.
    for (bool ok = md_start(dd_abr, billing_key);
         ok && field_number(dd_abr, abr::qz4_nr) == household && field_number(dd_abr, abr::abr_kj) == o.year &&
         field_number(dd_abr, abr::nr) == o.number;
         ok = md_next(dd_abr, billing_key)) {
        ++receipts;
        invoices += cents_of(dd_abr, abr::re_netto);
        for (std::size_t i = 0; i < std::size(billing_sums); ++i)
            sums[i] += cents_of(dd_abr, billing_sums[i].receipt_field);
    }
    std::string said = count_and_sum(o, "Belege", field_number(dd_abrrec, abrrec::anz_bel),
                                     cents_of(dd_abrrec, abrrec::su_bel), receipts, invoices);
    // Adds one difference to the line. The first one said opens with the owner, later ones follow
    // after "; ", so a difference in count or invoices found above is continued rather than
    // replaced.
    const auto differs = [&](const std::string& name, int64_t stored, int64_t parts) {
        if (stored != parts)
            said += (said.empty() ? owner_text(o) + ": " : std::string("; ")) + name + " gespeichert " +
                    money_text(stored) + ", aus den Belegen " + money_text(parts);
    };
    for (std::size_t i = 0; i < std::size(billing_sums); ++i)
        differs(billing_sums[i].name, cents_of(dd_abrrec, billing_sums[i].field), sums[i]);
    // Worked from the receipts, not from the billing's stored refunds: invoices of 100,00 with
    // refunds of 50,00 and 30,00 must leave 20,00 in su_offen.
    differs("offen", cents_of(dd_abrrec, abrrec::su_offen), invoices - sums[aid_refunds] - sums[pkv_refunds]);
    return said.empty() ? "" : said + ".";
}

} // namespace

std::string rolled_back_difference(const save_owner& o)
{
    // These are the three files the checks read into; a check that reads a further file needs its
    // record kept here as well.
    const kept_record kept_receipt(dd_abr), kept_position(dd_abrp), kept_billing(dd_abrrec);
    // The reads of the checks change the status pair, so it is saved before them and put back
    // before returning.
    const status_value status = md_status();
    // Every kind other than a receipt is checked as a billing.
    const std::string said = o.kind == owner_kind::receipt ? receipt_difference(o) : billing_difference(o);
    md_set_status(status);
    return said;
}

} // namespace qz4
