// The valid aid-rate and PKV contract periods and the receipt differences.
#include "app/receipts/receipt_rates.h"

#include <cstdint>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/receipts/money_share.h"
#include "app/receipts/receipt_texts.h"

namespace qz4 {

double STICH_DAT = 0;

namespace {

// Where a period file keeps person, family code and begin; key 1 is these
// three in this order.
struct period_file {
    int file, person, code, begin;
};

constexpr period_file aid_periods{dd_bhsatz, bhsatz::bnr, bhsatz::bh_ber_s, bhsatz::von};
constexpr period_file pkv_periods{dd_pkvzeit, pkvzeit::bhnr, pkvzeit::ber_s, pkvzeit::von};

bool belongs(const period_file& p, double person, const std::string& code)
{
    return field_number(p.file, p.person) == person && field_text(p.file, p.code) == code &&
           field_number(p.file, p.begin) <= STICH_DAT;
}

// The period of the current person begun last on or before STICH_DAT.
// Key 1 orders a person's periods by begin, so the record at or after the
// reference key is valid only when it begins on the date itself, and
// otherwise the record before that key is the only candidate: anything
// further back is an earlier begin of the same person or another person.
void find_valid_period(const period_file& p)
{
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    app_init_record(p.file);
    set_field_number(p.file, p.person, person);
    set_field(p.file, p.code, code);
    set_field_number(p.file, p.begin, STICH_DAT);
    if (md_start(p.file) && belongs(p, person, code))
        return;
    if (md_previous(p.file) && belongs(p, person, code))
        return;
    app_init_record(p.file);
}

double receipt(int field) { return field_number(dd_abr, field); }

// One side's difference and its copy, when the side has an eligible amount.
void side_difference(int eligible, int rate, int refunded, int difference, int copy)
{
    if (receipt(eligible) == 0)
        return;
    set_field_number(dd_abr, difference, share_less(receipt(rate), receipt(eligible), receipt(refunded)));
    set_field_number(dd_abr, copy, receipt(difference));
}

} // namespace

int app_find_valid_aid_rate()
{
    find_valid_period(aid_periods);
    return 1;
}

int app_find_valid_pkv_contract()
{
    find_valid_period(pkv_periods);
    read_pkv_insurer(field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
    return 1;
}

void read_pkv_insurer(const std::string& insurer)
{
    set_field(dd_part, part::typ_s, "PKV  ");
    set_field(dd_part, part::ext_id_s, insurer);
    if (!md_read(dd_part, 4))
        app_init_record(dd_part);
    set_text(PKV_NAME_s, field_text(dd_part, part::name_s));
}

bool receipt_take_valid_rates()
{
    STICH_DAT = receipt(abr::lei_von);
    app_find_valid_aid_rate();
    set_field_number(dd_abr, abr::bh_stell, field_number(dd_bhsatz, bhsatz::bh_stell));
    set_field_number(dd_abr, abr::bh_satz, field_number(dd_bhsatz, bhsatz::vh_satz));
    set_field(dd_abr, abr::bu_land_s, field_text(dd_bhsatz, bhsatz::bu_land_s));
    STICH_DAT = receipt(abr::lei_von);
    app_find_valid_pkv_contract();
    set_field(dd_abr, abr::pkv_unr_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
    set_field(dd_abr, abr::pkv_vnr_s, field_text(dd_pkvzeit, pkvzeit::ku_nr_s));
    set_field_number(dd_abr, abr::pkv_pnr, field_number(dd_pkvzeit, pkvzeit::pers_nr));
    const double begin = field_number(dd_pkvzeit, pkvzeit::von), end = field_number(dd_pkvzeit, pkvzeit::bis);
    const bool contract = begin != 0 && begin <= STICH_DAT && (end == 0 || end >= STICH_DAT);
    if (contract) {
        set_field_number(dd_abr, abr::pv_satz, field_number(dd_pkvzeit, pkvzeit::erst_satz));
    } else {
        for (int f : {abr::pv_satz, abr::pv_erst, abr::pvf_betr})
            set_field_number(dd_abr, f, 0);
    }
    if (receipt(abr::bh_satz) == 0)
        for (int f : {abr::bh_erst, abr::bhfae_betr})
            set_field_number(dd_abr, f, 0);
    return contract;
}

void receipt_rates_and_differences()
{
    // A side without a rate expects nothing: a difference left from an
    // earlier rate would stay, as 838 leaves a side without eligible amount.
    if (!receipt_take_valid_rates())
        for (int f : {abr::pv_dif, abr::pv_eig})
            set_field_number(dd_abr, f, 0);
    if (receipt(abr::bh_satz) == 0)
        for (int f : {abr::bh_dif, abr::bh_eig})
            set_field_number(dd_abr, f, 0);
    // Once a side's refund is booked its difference is the own share the
    // refund mask stored (what the insurer kept back, spread over the
    // positions and summed into the billing); saving the receipt again
    // keeps it, where the expected refund less the refund would take its
    // place.
    struct booked_side {
        int refund, own_share, difference;
        bool booked = false;
        int64_t kept = 0;
    } sides[] = {{abr::bh_erst, abr::bh_eig, abr::bh_dif}, {abr::pv_erst, abr::pv_eig, abr::pv_dif}};
    for (booked_side& s : sides) {
        s.booked = md_cents_of_field(dd_abr, s.refund) != 0;
        s.kept = md_cents_of_field(dd_abr, s.own_share);
    }
    app_compute_receipt_differences();
    for (const booked_side& s : sides)
        if (s.booked)
            for (int f : {s.own_share, s.difference})
                md_set_field_cents(dd_abr, f, s.kept);
}

int app_compute_receipt_differences()
{
    side_difference(abr::bhfae_betr, abr::bh_satz, abr::bh_erst, abr::bh_dif, abr::bh_eig);
    side_difference(abr::pvf_betr, abr::pv_satz, abr::pv_erst, abr::pv_dif, abr::pv_eig);
    set_field_number(dd_abr, abr::su_diff,
                     amount_less(receipt(abr::re_netto), receipt(abr::bh_erst), receipt(abr::pv_erst)));
    return 1;
}

void receipt_rates_register()
{
    app_register_routine(836, &app_find_valid_aid_rate);
    app_register_routine(837, &app_find_valid_pkv_contract);
    app_register_routine(838, &app_compute_receipt_differences);
}

} // namespace qz4
