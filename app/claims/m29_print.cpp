// The claim to the aid office printed (253, 671-675, 865): on paper the
// cover letter, receipt list or position lists, transport annex and control
// sheet; after a claim e-mail the control sheet alone. Each is a document
// of the claim print file "Druck-Antrag.dat" in the user's folder, which
// the preview then shows.
#include "app/claims/m29_claim.h"

#include <string>

#include "app/app_dispatch.h"
#include "app/app_dispatch_rules.h"
#include "app/claims/billing_receipts.h"
#include "app/claims/claim_layout_dispatch.h"
#include "app/claims/claim_layout_vars.h"
#include "app/claims/m29_mail.h"
#include "app/data_dictionary.h"
#include "app/dd_field_numbers.h"
#include "app/masterdata/md_common.h"
#include "app/masterdata/md_money.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prog_vars.h"
#include "app/record_fields.h"
#include "app/report_layout_state.h"
#include "app/startup_folders.h"
#include "app/startup_text.h"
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

void shading(bool on)
{
    if (on)
        wolm::__prn_list_shading("Z", 1, 224, 255, 224, -1, -1, -1);
    else
        wolm::__prn_list_shading("Z", 0, -1, -1, -1, -1, -1, -1);
}

// One layout recorded as a document of the claim print file: the job is
// ended after it (the printer set again, as it is), so the next document
// starts with its own "@S" record.
void record_layout(int layout, int orientation)
{
    wolm::recorder_file_name = text_of(claim_print_file);
    wolm::print_orientation = orientation;
    wolm::print_to_file = 1;
    app_layout_dispatch(layout, 0);
    if (wolm::print_to_file == 1) {
        wolm::__prn_set_printer(wolm::printer_name);
        wolm::print_to_file = 0;
    }
}

double person() { return field_number(dd_abrrec, abrrec::bhnr); }

void read_office(double id)
{
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, id);
    if (!md_read(dd_part))
        app_init_record(dd_part);
}

// The letter's addressee, all from the one office record read.
void office_lines()
{
    set_text(office_name_line, field_trimmed(dd_part, part::name_s) + ", " + field_trimmed(dd_part, part::vname_s));
    set_text(office_name, field_text(dd_part, part::name_s));
    set_text(office_first_name, field_text(dd_part, part::vname_s));
    set_text(office_street, field_text(dd_part, part::stras_s));
    office_postcode = field_number(dd_part, part::plz);
    set_text(office_town, field_text(dd_part, part::ort_s));
}

// The PKV contract of the receipt in the ABR variables (PKVZEIT key 1),
// cleared when it has none.
void receipt_contract()
{
    const double bnr = field_number(dd_abr, abr::qz4_nr);
    const std::string family = field_text(dd_abr, abr::bhe_ber_s), insurer = field_text(dd_abr, abr::pkv_unr_s);
    app_init_record(dd_pkvzeit);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, bnr);
    set_field(dd_pkvzeit, pkvzeit::ber_s, family);
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, insurer);
    set_field_number(dd_pkvzeit, pkvzeit::von, 0);
    const auto same = [&] {
        return field_number(dd_pkvzeit, pkvzeit::bhnr) == bnr && field_text(dd_pkvzeit, pkvzeit::ber_s) == family &&
               field_text(dd_pkvzeit, pkvzeit::pkv_nr_s) == insurer;
    };
    if (md_start(dd_pkvzeit, 2) && same())
        return;
    if (!md_previous(dd_pkvzeit, 2) || !same())
        app_init_record(dd_pkvzeit);
}

// The cover letter (layout 2) with its preparation (672 and 674).
void cover_letter()
{
    if (!app_call(682))
        return;
    set_text(TYP_s, "BH");
    if (!billing_receipts_first(person())) {
        wolm::print_orientation = portrait;
        return;
    }
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, person());
    set_field(dd_bempf, bempf::ber_s, "000");
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s));
    set_text(person_egk_no, field_text(dd_bempf, bempf::eg_kvnr_s));
    set_text(person_iban, field_text(dd_bempf, bempf::iban_s));
    set_text(person_bic, field_text(dd_bempf, bempf::bic_s));
    set_text(person_account_holder, field_text(dd_bempf, bempf::kto_inh_s));
    receipt_contract();
    const std::string type = field_trimmed(dd_abr, abr::abr_typ_s);
    if (type == "BEIHI")
        set_text(claim_title, "Erstattungsantrag - Beihilfe");
    else if (type == "KOERS")
        set_text(claim_title, "Erstattungsantrag - Kostenerstattung gem. § 13 Abs. 2 Sozialgesetzbuch V"_cp850);
    // The letter goes to the first receipt's aid office: name and address
    // of that one office.
    read_office(field_number(dd_abr, abr::bh_stell));
    office_lines();
    shading(false);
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
    record_layout(2, portrait);
    wolm::print_orientation = portrait;
}

// 674: cover letter, then the receipt list (layout 1).
int m29_print_claim_forms()
{
    cover_letter();
    if (!billing_receipts_first(person()))
        return 1;
    set_text(transport_note_flag, "");
    read_office(field_number(dd_abrrec, abrrec::bh_stell));
    shading(true);
    billing_receipts_first(person());
    record_layout(1, landscape);
    return 1;
}

// 672: the cover letter alone.
int m29_print_cover_letter()
{
    cover_letter();
    return 1;
}

// 865: layout 6 for the position group at the ABRP variables.
int app_print_provider_positions()
{
    shading(true);
    set_text(transport_note_flag, "");
    const std::string group = md_record_text(dd_abrp);
    read_office(field_number(dd_abrp, abrp::bh_stel));
    set_text(position_group_receipt, md_number_text(field_number(dd_abrp, abrp::bel_nr)));
    md_put_record_text(dd_abrp, group);
    record_layout(6, landscape);
    wolm::print_orientation = portrait;
    shading(false);
    return 1;
}

// 673: one layout-6 document per position group of the billing's aid
// office.
int m29_print_position_lists()
{
    layout_state.positions_printed = 0;
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::abr_kj, ABRREC_KJ);
    set_field_number(dd_abrp, abrp::abr_nr, ABRREC_ID);
    for (bool ok = md_start(dd_abrp, position_billing_key); ok; ok = md_next(dd_abrp, position_billing_key)) {
        if (field_number(dd_abrp, abrp::abr_kj) != ABRREC_KJ || field_number(dd_abrp, abrp::abr_nr) != ABRREC_ID ||
            field_number(dd_abrp, abrp::bh_stel) != field_number(dd_abrrec, abrrec::bh_stell))
            break;
        position_group_office = field_number(dd_abrp, abrp::bh_stel);
        if (!app_call(865))
            return 1;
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
            shading(true);
            record_layout(5, landscape);
        }
    }
    wolm::print_orientation = landscape;
    shading(false);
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
    shading(false);
    set_text(transport_note_flag, "");
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::vname_s) + " " + field_trimmed(dd_bempf, bempf::name_s));
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person());
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    record_layout(4, portrait);
    wolm::print_orientation = portrait;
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
    if (!app_call(670) || !claim_mail_handed_over)
        return;
    new_claim_print_file();
    if (!app_call(671))
        return;
    wolm::__prev_show_file(&claim_print_file, 1);
    m29_copy_claim_form();
}

// 253: the claim mailed, or printed on paper into the claim print file;
// the preview shows what was printed.
int m29_print_claim()
{
    if (field_number(dd_abrrec, abrrec::dat_bh_ant) == 0) {
        md_wait("<Antragsdatum> fehlt!");
        app_goto_field(m29_index, m29::claim_date);
        return 1;
    }
    if (ABRREC_ID == 0) {
        md_wait("Keine Abrechnungsnummer ausgewählt!"_cp850);
        app_refuse_input();
        return 1;
    }
    if (!md_rewrite(dd_abrrec))
        md_wait("Fehler " + md_status_text() + " bei write <abrrec>!");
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
    wolm::__prev_show_file(&claim_print_file, 1);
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
