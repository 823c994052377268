// The paper claim to the PKV (262, 683): cover letter to the insurer,
// receipt list and control sheet, each a document of the claim print file
// "Druck-Antrag.dat" in the user's folder, which the preview then shows.
#include <string>

#include "app/claims/billing_receipts.h"
#include "app/claims/claim_layout_vars.h"
#include "app/claims/claim_print_steps.h"
#include "app/claims/m29_claim.h"
#include "app/claims/m30_claim.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/prices/fee_schedule_mask.h"
#include "print/preview/prev_run.h"
#include "runtime/cp850_text.h"
#include "runtime/file_ops.h"
#include "runtime/print_settings.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int portrait = 1, landscape = 2;

double person() { return field_number(dd_abrrec, abrrec::bhnr); }

// The letter's addressee: the insurer with its street, postcode and town.
void insurer_lines()
{
    m30_read_insurer();
    claim_addressee_lines();
}

// The cover letter to the insurer (layout 3); false when the billing has
// no receipt, and nothing is printed.
bool cover_letter()
{
    set_text(TYP_s, "PV");
    if (!billing_receipts_first(person())) {
        wolm::print_settings.print_orientation = portrait;
        return false;
    }
    claim_read_person(field_number(dd_abr, abr::qz4_nr));
    insurer_lines();
    claim_receipt_contract();
    set_text(claim_title, "Erstattungsantrag - private Krankenversicherung");
    set_text(letter_year_line, "Abrechnungskalenderjahr " + md_number_text(ABRREC_KJ) + ", Nr: " +
                                   md_number_text(field_number(dd_abrrec, abrrec::id)) + ", Betrag = " +
                                   md_money_text(md_hundredths(claim_sum_pkv), 10));
    claim_record_layout(3, portrait);
    claim_letter_lookups_end();
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, person());
    set_field(dd_bempf, bempf::ber_s, "000");
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    return true;
}

// 683: the receipt list (layout 1), shaded.
int m30_print_forms()
{
    claim_list_shading(true);
    if (billing_receipts_first(person())) {
        set_text(transport_note_flag, "");
        claim_record_layout(1, landscape);
    }
    wolm::print_settings.print_orientation = portrait;
    claim_list_shading(false);
    return 1;
}

// 262: the PKV claim printed into the claim print file and shown in the
// preview.
int m30_print_claim()
{
    if (ABRREC_ID == 0) {
        md_wait("Keine Abrechnungsnummer ausgewählt!"_cp850);
        return 1;
    }
    if (md_refused_at(m30_index, field_number(dd_abrrec, abrrec::dat_pv_ant) == 0, "<Antragsdatum> fehlt!",
                      m30::claim_date))
        return 1;
    if (!md_rewrite(dd_abrrec))
        md_statement_error(" bei write <abrrec>!");
    if (!app_call(682))
        return 1;
    set_text(claim_print_file, trimmed(text_of(user_dir)) + "\\Druck-Antrag.dat");
    {
        const wolm::pool_frame frame;
        wolm::__sys_kill(text_of(claim_print_file).c_str(), wolm::temp_pool.pool_index);
    }
    if (!cover_letter())
        return 1;
    if (!app_call(683) || !app_call(671))
        return 1;
    claim_show_preview();
    wolm::print_settings.print_orientation = portrait;
    return 1;
}

} // namespace

void m30_print_register()
{
    app_register_routine(262, &m30_print_claim);
    app_register_routine(683, &m30_print_forms);
}

} // namespace qz4
