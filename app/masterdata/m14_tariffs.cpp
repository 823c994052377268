// Routines 116 and 570 of M14: the tariff assignment of the period in M24,
// with the carry-over of the preceding period's tariffs before it and the
// monthly total stored after it.
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/m24_assignment.h"
#include "app/common/money_cents.h"
#include "app/frame/nested_mask.h"
#include "app/masterdata/md_tariff_assignment.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

double z_number(int field) { return field_number(dd_pkvzeit, field); }

// The entries of the carry-over list: tariff ";" begin ";" premium (width
// 12, "1.234,56") ";" waiting mark.
std::vector<std::string> preceding_entries(const tariff_period& p)
{
    // An empty tariff stands before every real one in the key, so the step back from it leaves
    // this period's own assignments behind and lands on the last assignment of an earlier begin.
    std::vector<std::string> entries;
    md_assignment_key(p, "");
    // The insurer is taken from dd_part, the same source same_owner compares with.
    set_field(dd_pvtarber, pvtarber::pkv_nr_s, field_text(dd_part, part::ext_id_s));
    md_start(dd_pvtarber, 2);
    auto same_owner = [&] {
        return field_text(dd_pvtarber, pvtarber::pkv_nr_s) == field_text(dd_part, part::ext_id_s) &&
               field_number(dd_pvtarber, pvtarber::bhnr) == p.person &&
               field_text(dd_pvtarber, pvtarber::ber_s) == p.code;
    };
    if (!md_previous(dd_pvtarber, 2) || !same_owner())
        return entries;
    // The begin of the record found decides which period is carried over. With assignments A and B
    // at begin 100 and C and D at begin 200, a period beginning at 300 gets D and C, in that
    // order, and nothing from 100.
    const double before = field_number(dd_pvtarber, pvtarber::von);
    for (bool ok = true; ok && same_owner() && field_number(dd_pvtarber, pvtarber::von) == before;
         ok = md_previous(dd_pvtarber, 2))
        entries.push_back(field_text(dd_pvtarber, pvtarber::tarif_s) + ";" +
                          field_text(dd_pvtarber, pvtarber::von) + ";" +
                          md_money_text(md_cents_of_field(dd_pvtarber, pvtarber::mo_beit), 12) + ";" +
                          field_text(dd_pvtarber, pvtarber::anwar_tv_s));
    return entries;
}

// 570: the preceding period's assignments offered for this period.
void carry_over(const tariff_period& p)
{
    // The entries are gathered completely before the first write, because reading and writing
    // share the record dd_pvtarber.
    const std::vector<std::string> entries = preceding_entries(p);
    if (entries.empty())
        return;
    if (!md_ask_no_first("Tarifanlage",
                         "Sollen die bisherigen PKV-Tarif-Zeitsätze;einschließlich der Monatsbeiträge zum <"_cp850 +
                             md_date_text(static_cast<long>(p.begin)) + ">;übernommen werden?"_cp850,
                         "wolmstop.gif"))
        return;
    for (const std::string& e : entries) {
        // md_cell counts from 1: tariff, begin, premium, mark. The old begin in cell 2 is not
        // used, as the new record takes the begin of p.
        md_assignment_key(p, md_cell(e, 1));
        // A tariff already assigned to this period is loaded and then overwritten with the earlier
        // premium and mark; if there is none, the write creates it. The key is set again because
        // the read may have changed the record.
        md_read(dd_pvtarber);
        md_assignment_key(p, md_cell(e, 1));
        // A premium text that cannot be read as an amount becomes 0.
        md_set_field_cents(dd_pvtarber, pvtarber::mo_beit, md_cents_of_text(md_cell(e, 3)).value_or(0));
        set_field(dd_pvtarber, pvtarber::anwar_tv_s, md_cell(e, 4));
        md_stamp(dd_pvtarber, pvtarber::erf_dat, pvtarber::erf_sb_s);
        if (!md_write(dd_pvtarber))
            md_statement_error(" bei write <pvtarber>!");
    }
    md_wait("Alt-Tarife wurden erneut angelegt!");
}

int carry_over_routine()
{
    // The carry-over is given the period by value, and the record on the mask is kept around it.
    const kept_record kept(dd_pkvzeit);
    carry_over(m14_period());
    return 1;
}

// Checks that a stored period is picked, offers the carry-over, opens M24 and afterwards stores
// the new monthly total in the period.
int m14_assign_tariffs()
{
    // Taken before the check for a stored period, which rereads the record.
    const std::string entered = md_record_text(dd_pkvzeit);
    const bool stored = m14_period_stored();
    if (z_number(pkvzeit::von) != 0 && !stored) {
        md_wait("PKV-Vertragsdatensatz ist zunächst zu speichern!"_cp850);
        if (md_back_to_field())
            return 1;
    }
    // A begin of 0 was passed over by the check above, so here the user is told to pick a period
    // and not to save one.
    if (md_required({{z_number(pkvzeit::von) == 0, "Bitte einen Zeitsatz auswählen!"_cp850, m14::pick, true}}))
        return 1;
    if (!stored) {
        md_wait("Bitte zuvor den Zeitsatz speichern!");
        if (md_back_to_field())
            return 1;
    }
    const tariff_period p = m14_period();
    // Comes before M24 is opened, so that the tariffs carried over are already in the file there.
    carry_over(p);
    md_put_record_text(dd_pkvzeit, entered);
    set_text(*app_mask_title_var(m24_index),
             "Tarif zuordnen für: "_cp850 + trimmed(text_of(NAME_s)) + ", Stamm-Nr: " +
                 md_number_text(field_number(dd_bempf, bempf::bnr)) + ", Fam-Angeh: " +
                 field_text(dd_bempf, bempf::ber_s) + ", PKV-Untern: " + field_trimmed(dd_part, part::ext_id_s) +
                 "-" + field_trimmed(dd_part, part::name_s));
    md_open_nested(m24_index);
    // The sum is taken after M24 has closed and is in cents, so 1.234,56 is 123456. It uses p,
    // because the record may have moved meanwhile.
    const int64_t sum = md_period_premium_sum(p);
    // The entered text supplies the key for the read. From then on the record holds the stored
    // values, so the write below changes the total and does not save other entries by the way.
    md_put_record_text(dd_pkvzeit, entered);
    if (!md_read(dd_pkvzeit)) {
        md_put_record_text(dd_pkvzeit, entered);
        md_wait("Fehler bei read <pkvzeit>");
    }
    md_set_field_cents(dd_pkvzeit, pkvzeit::mo_beit, sum);
    // The write is the last link of the chain: without a begin, a person or a code it is not
    // tried, and no error is reported either.
    if (z_number(pkvzeit::von) != 0 && z_number(pkvzeit::bhnr) != 0 &&
        !field_trimmed(dd_pkvzeit, pkvzeit::ber_s).empty() && !md_write(dd_pkvzeit))
        md_statement_error(" bei write <pkvzeit>!");
    md_redisplay();
    return 1;
}

} // namespace

// Called from m14_register. 570 offers the carry-over by itself, without opening M24.
void m14_tariffs_register()
{
    app_register_routine(116, &m14_assign_tariffs);
    app_register_routine(570, &carry_over_routine);
}

} // namespace qz4
