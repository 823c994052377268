// The claim to the aid office printed (253, 671-675, 865): on paper the
// cover letter, receipt list or position lists, transport annex and control
// sheet; after a claim e-mail the control sheet alone. Each is a document
// of the claim print file "Druck-Antrag.dat" in the user's folder, which
// the preview then shows.
#include "app/claims/m29_claim.h"

#include <string>

#include "app/claims/billing_receipts.h"
#include "app/claims/claim_layout_dispatch.h"
#include "app/claims/claim_layout_vars.h"
#include "app/claims/claim_print_steps.h"
#include "app/claims/m29_mail.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/report_layout_state.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/prices/fee_schedule_mask.h"
#include "print/preview/prev_run.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_state.h"
#include "runtime/cp850_text.h"
#include "runtime/file_ops.h"
#include "runtime/print_settings.h"
#include "runtime/prn_list_shading.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj claim_print_file;
double position_group_office = 0;
wolm::str_obj position_group_receipt;

namespace {

constexpr int portrait = 1, landscape = 2;
constexpr int position_billing_key = 3;  // ABRP: ABR.KJ, ABR.NR, BH.STEL, BEL.KJ, BEL.NR, POS
constexpr int transport_billing_key = 2; // ABRBF: ABREC.KJ, ABREC.NR

double person() { return field_number(dd_abrrec, abrrec::bhnr); }

// The cover letter (layout 2) with its preparation (672 and 674).
void cover_letter()
{
    if (!app_call(682))
        return;
    set_text(TYP_s, "BH");
    if (!billing_receipts_first(person())) {
        wolm::print_settings.print_orientation = portrait;
        return;
    }
    claim_read_person(person());
    claim_receipt_contract();
    if (const char* title = claim_title_of(field_trimmed(dd_abr, abr::abr_typ_s)))
        set_text(claim_title, title);
    // The letter goes to the first receipt's aid office: name and address
    // of that one office.
    claim_read_office(field_number(dd_abr, abr::bh_stell));
    claim_addressee_lines();
    claim_list_shading(false);
    set_text(letter_person_line, "Leistungsabrechnung für "_cp850 + trimmed(text_of(NAME_s)));
    set_text(letter_year_line, "Abrechnungskalenderjahr = " + md_number_text(ABRREC_KJ));
    set_text(letter_number_line, "Abrechnungsnummer =        " + md_number_text(field_number(dd_abrrec, abrrec::id)));
    set_text(letter_sum_line, "Abrechnungssumme =      " + md_money_text(md_hundredths(claim_sum_aid), 10) + " " +
                                  field_text(dd_abr, abr::waehr_s));
    set_text(letter_extra_line1, "");
    set_text(letter_extra_line2, "");
    set_text(letter_bank_line, "Den zustehenden Gesamtbetrag überweisen sie bitte auf das o.a. Bankkonto"_cp850);
    // "externes Antragsformular verwenden": the aid-rate record's form is
    // filled in before the letter.
    if (!trimmed(text_of(M29_EXT_FORMULAR_s)).empty() && !field_trimmed(dd_bhsatz, bhsatz::ant_vordr_s).empty() &&
        !app_call(860))
        return;
    billing_receipts_first(person());
    claim_record_layout(2, portrait);
    claim_letter_lookups_end();
    wolm::print_settings.print_orientation = portrait;
}

// 674: cover letter, then the receipt list (layout 1).
int m29_print_claim_forms()
{
    cover_letter();
    if (!billing_receipts_first(person()))
        return 1;
    set_text(transport_note_flag, "");
    claim_read_office(field_number(dd_abrrec, abrrec::bh_stell));
    claim_list_shading(true);
    billing_receipts_first(person());
    claim_record_layout(1, landscape);
    return 1;
}

// 672: the cover letter alone.
int m29_print_cover_letter()
{
    cover_letter();
    return 1;
}

// The receipt of the position at the ABRP variables, as the position
// list keys its groups.
std::string position_receipt() { return field_text(dd_abrp, abrp::bel_kj) + field_text(dd_abrp, abrp::bel_nr); }

// 865: layout 6 for the position group at the ABRP variables, held to the
// group's receipt, so that each group is a document of its own.
int app_print_provider_positions()
{
    claim_list_shading(true);
    set_text(transport_note_flag, "");
    const std::string group = md_record_text(dd_abrp);
    claim_read_office(field_number(dd_abrp, abrp::bh_stel));
    set_text(position_group_receipt, md_number_text(field_number(dd_abrp, abrp::bel_nr)));
    md_put_record_text(dd_abrp, group);
    {
        // Given up again also when a menu action leaves the print.
        struct held_to_group {
            held_to_group() { layout_state.position_group = position_receipt(); }
            ~held_to_group() { layout_state.position_group.clear(); }
        } held;
        claim_record_layout(6, landscape);
    }
    wolm::print_settings.print_orientation = portrait;
    claim_list_shading(false);
    return 1;
}

// The first position after the group that begins with the record text
// (the list itself stopped somewhere after it, or at the end of the file).
bool after_group(const std::string& first)
{
    md_put_record_text(dd_abrp, first);
    const double office = field_number(dd_abrp, abrp::bh_stel);
    const std::string receipt = position_receipt();
    bool ok = md_start(dd_abrp, position_billing_key);
    while (ok && field_number(dd_abrp, abrp::abr_kj) == ABRREC_KJ && field_number(dd_abrp, abrp::abr_nr) == ABRREC_ID &&
           field_number(dd_abrp, abrp::bh_stel) == office && position_receipt() == receipt)
        ok = md_next(dd_abrp, position_billing_key);
    return ok;
}

// 673: one layout-6 document per position group (a receipt's positions)
// of the billing's aid office.
int m29_print_position_lists()
{
    layout_state.positions_printed = 0;
    // The office's positions are found from their own key: positions of an
    // office with a lower number come first and would end the walk.
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::abr_kj, ABRREC_KJ);
    set_field_number(dd_abrp, abrp::abr_nr, ABRREC_ID);
    set_field_number(dd_abrp, abrp::bh_stel, field_number(dd_abrrec, abrrec::bh_stell));
    bool ok = md_start(dd_abrp, position_billing_key);
    while (ok && field_number(dd_abrp, abrp::abr_kj) == ABRREC_KJ && field_number(dd_abrp, abrp::abr_nr) == ABRREC_ID &&
           field_number(dd_abrp, abrp::bh_stel) == field_number(dd_abrrec, abrrec::bh_stell)) {
        position_group_office = field_number(dd_abrp, abrp::bh_stel);
        const std::string first = md_record_text(dd_abrp);
        if (!app_call(865))
            return 1;
        ok = after_group(first);
    }
    if (layout_state.positions_printed == 0)
        md_wait("Kein Einzelpositions-Datensatz gefunden!");
    return 1;
}

// 675: the transport annex (layout 5) when a receipt is a "BF" one and
// the billing has its transport record.
int m29_print_transport_annex()
{
    for (bool ok = billing_receipts_first(person()); ok; ok = billing_receipts_next(person()))
        if (field_trimmed(dd_abr, abr::lei_art_s) == "BF")
            set_text(transport_note_flag, "X");
    if (text_of(transport_note_flag) == "X") {
        app_init_record(dd_abrbf);
        set_field_number(dd_abrbf, abrbf::abrec_kj, ABRREC_KJ);
        set_field_number(dd_abrbf, abrbf::abrec_nr, ABRREC_ID);
        if (md_start(dd_abrbf, transport_billing_key) && field_number(dd_abrbf, abrbf::abrec_kj) == ABRREC_KJ &&
            field_number(dd_abrbf, abrbf::abrec_nr) == ABRREC_ID) {
            claim_list_shading(true);
            claim_record_layout(5, landscape);
        }
    }
    wolm::print_settings.print_orientation = landscape;
    claim_list_shading(false);
    return 1;
}

// 671: the control sheet (layout 4).
int m29_print_control_sheet()
{
    set_text(mail_note_line, "Unterlagen per Email übermittelt am"_cp850);
    set_text(upload_note_line, "Rechnungen per Upload übermittelt am"_cp850);
    if (!billing_receipts_first(person())) {
        md_wait("Keine Abrechnungsposition in <abr> gefunden!");
        return 1;
    }
    sheet_sum_aid = sheet_sum_pkv = sheet_direct_sum = sheet_refund_aid = sheet_refund_pkv = sheet_expected_aid =
        sheet_expected_pkv = 0;
    claim_list_shading(false);
    set_text(transport_note_flag, "");
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::vname_s) + " " + field_trimmed(dd_bempf, bempf::name_s));
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person());
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    claim_record_layout(4, portrait);
    wolm::print_settings.print_orientation = portrait;
    return 1;
}

// The claim print file of this run, empty: user_dir + "\Druck-Antrag.dat".
void new_claim_print_file()
{
    set_text(claim_print_file, trimmed(text_of(user_dir)) + "\\Druck-Antrag.dat");
    const wolm::pool_frame frame;
    wolm::__sys_kill(text_of(claim_print_file).c_str(), wolm::temp_pool.pool_index);
}

// The e-mail route: the claim mailed (670); once the mail client has it,
// the control sheet into the claim print file and the preview.
void mail_claim()
{
    set_text(claim_data_file_name, "Abrechnung_temp.csv");
    if (!app_call(670) || !mail_outcome.claim_mail_handed_over)
        return;
    new_claim_print_file();
    if (!app_call(671))
        return;
    claim_show_preview();
    m29_copy_claim_form();
}

// 253: the claim mailed, or printed on paper into the claim print file;
// the preview shows what was printed.
int m29_print_claim()
{
    if (md_refused_at(m29_index, field_number(dd_abrrec, abrrec::dat_bh_ant) == 0, "<Antragsdatum> fehlt!",
                      m29::claim_date))
        return 1;
    if (md_refused(ABRREC_ID == 0, "Keine Abrechnungsnummer ausgewählt!"_cp850, 0))
        return 1;
    if (!md_rewrite(dd_abrrec))
        md_statement_error(" bei write <abrrec>!");
    // Only a form filled in this run belongs to this claim.
    set_text(claim_attachment_name, "");
    if (md_ask("Email erstellen", "Soll ein Email erstellt werden ?") == 1) {
        mail_claim();
        return 1;
    }
    new_claim_print_file();
    set_text(transport_note_flag, "");
    if (trimmed(text_of(M29_EINZEL_POS_s)) == "X") {
        if (!app_call(672) || !app_call(673))
            return 1;
    } else if (!app_call(674)) {
        return 1;
    }
    if (!app_call(675) || !app_call(671))
        return 1;
    claim_show_preview();
    m29_copy_claim_form();
    return 1;
}

} // namespace

void m29_print_register()
{
    app_register_routine(253, &m29_print_claim);
    app_register_routine(671, &m29_print_control_sheet);
    app_register_routine(672, &m29_print_cover_letter);
    app_register_routine(673, &m29_print_position_lists);
    app_register_routine(674, &m29_print_claim_forms);
    app_register_routine(675, &m29_print_transport_annex);
    app_register_routine(865, &app_print_provider_positions);
}

} // namespace qz4
