// Steps both paper claims take while they record their documents.
#include "app/claims/claim_print_steps.h"

#include <string>

#include "app/claims/claim_layout_dispatch.h"
#include "app/claims/claim_layout_vars.h"
#include "app/claims/m29_claim.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "print/preview/prev_run.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_state.h"
#include "runtime/print_settings.h"
#include "runtime/prn_list_shading.h"
#include "runtime/channel_printer.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

void claim_list_shading(bool on)
{
    if (on)
        wolm::__prn_list_shading("Z", 1, 224, 255, 224, -1, -1, -1);
    else
        wolm::__prn_list_shading("Z", 0, -1, -1, -1, -1, -1, -1);
}

void claim_record_layout(int layout, int orientation)
{
    // File name, orientation and the to-file flag have to be in place before the dispatch, because
    // the layout runs inside that call.
    wolm::print_settings.recorder_file_name = text_of(claim_print_file);
    wolm::print_settings.print_orientation = orientation;
    wolm::print_settings.print_to_file = 1;
    app_layout_dispatch(layout, 0);
    // The job is ended here if the flag is still 1 after the run; if the run has changed it,
    // printer and flag are left as they are.
    if (wolm::print_settings.print_to_file == 1) {
        wolm::__prn_set_printer(wolm::printer_name);
        wolm::print_settings.print_to_file = 0;
    }
}

void claim_letter_lookups_end()
{
    app_clear_event(dd_abr);
    app_clear_event(dd_bempf);
}

void claim_read_office(double id)
{
    // The variables are cleared before the key is set and again after a failed read, so that
    // neither an earlier partner nor the searched id stays behind as if it had been found.
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, id);
    if (!md_read(dd_part))
        app_init_record(dd_part);
}

std::string claim_partner_name_line()
{
    // Both parts are trimmed before joining: "Muster" and "Eva" give "Muster, Eva", while a blank
    // first name gives "Muster" without a comma.
    const std::string first = field_trimmed(dd_part, part::vname_s);
    return field_trimmed(dd_part, part::name_s) + (first.empty() ? "" : ", " + first);
}

void claim_office_name_line()
{
    set_text(office_name_line, claim_partner_name_line());
}

void claim_addressee_lines()
{
    // Needs the addressee in the PART variables, as claim_read_office leaves it. The joined line
    // is trimmed; the single fields below are passed on as field_text returns them.
    claim_office_name_line();
    set_text(office_name, field_text(dd_part, part::name_s));
    set_text(office_first_name, field_text(dd_part, part::vname_s));
    set_text(office_street, field_text(dd_part, part::stras_s));
    office_postcode = field_number(dd_part, part::plz);
    set_text(office_town, field_text(dd_part, part::ort_s));
}

void claim_show_preview()
{
    const std::string name = trimmed(text_of(claim_title)) + " " + md_number_text(ABRREC_KJ) + "/" +
                             md_number_text(ABRREC_ID);
    const char* const program_document = wolm::ch_print_document;
    // The global now points into the local string's buffer. The old pointer has to be put back
    // before this function returns, or the global would refer to freed memory.
    wolm::ch_print_document = name.c_str();
    wolm::__prev_show_file(&claim_print_file, 1);
    wolm::ch_print_document = program_document;
}

const char* claim_title_of(const std::string& receipt_type)
{
    // The comparison is exact, so a type with trailing blanks ends in the null result. Callers
    // pass trimmed text and test for null before using the title.
    if (receipt_type == "BEIHI")
        return "Erstattungsantrag - Beihilfe";
    if (receipt_type == "KOERS")
        return "Erstattungsantrag - Kostenerstattung gem. § 13 Abs. 2 Sozialgesetzbuch V"_cp850;
    return nullptr;
}

void claim_read_person(double person)
{
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, person);
    set_field(dd_bempf, bempf::ber_s, "000");
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s));
    set_text(person_egk_no, field_text(dd_bempf, bempf::eg_kvnr_s));
    set_text(person_iban, field_text(dd_bempf, bempf::iban_s));
    set_text(person_bic, field_text(dd_bempf, bempf::bic_s));
    set_text(person_account_holder, field_text(dd_bempf, bempf::kto_inh_s));
}

void claim_receipt_contract()
{
    // The receipt's three values are kept as copies because each read below replaces the PKVZEIT
    // variables, and same() needs something fixed to compare them with.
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
    // A start on key 2 may land on a record of another person, family code or insurer, so a hit
    // counts only if same() confirms all three. When the start fails, same() is not evaluated.
    if (md_start(dd_pkvzeit, 2) && same())
        return;
    // Second try: the neighbouring record before that position, under the same test. If it does
    // not match either, the variables are cleared so that a stranger's contract is not taken for
    // this receipt's.
    if (!md_previous(dd_pkvzeit, 2) || !same())
        app_init_record(dd_pkvzeit);
}

} // namespace qz4
