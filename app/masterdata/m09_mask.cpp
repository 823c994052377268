// The builder of M9, the persons mask.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/masterdata/m09_persons.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the persons mask: label and frame tables, then one call for each field giving place,
// width, type, entry and exit routine, and the variable behind it. Most input fields write
// straight into the current BEMPF record, whose variables are fetched by field number, while
// captions and the family code live in the globals defined here. The lower frame shows the PKV
// number from PKVZEIT and the names from PART. The routine numbers passed here take effect through
// m9_register, so both sides have to agree.
wolm::str_obj BUT_M9_PERSON_NR_s, BUTTON_9_ANG_TYP_s, TYP_ANG_s, TYP_ANG_BEZ_s, ERST_TYP_2_s;
wolm::str_obj BUTTON_9_WRITE_s, BUTTON_9_DELETE_s, BU_9_BH_SATZ_s, BUTTON_9_PKVU_s, BU_9_PKV_SATZ_s;

namespace {

constexpr int unbind_f7 = 42;

const mask_frame_decl frames[] = {
    {"0200221079N09ÇL"_cp850, "Personen-Daten"},
    {"2300227079N09ÇL"_cp850, "PKV-Versicherungsvertrag"},
};

const mask_label_decl labels[] = {
    {"01076", "M9"},             {"03031", "(0=Neuzugang)"},  {"05003", "Interne Nr."},  {"06003", "eG-KV-Nummer"},
    {"07003", "Name"},           {"08003", "Vorname"},      {"09003", "Straße/Nr"_cp850},
    {"10003", "PLZ/Ort"},        {"11003", "Geburtsdatum"}, {"12003", "Amtsbezeichng"},
    {"13003", "Dienstsitz"},     {"14003", "Telefon"},      {"15003", "Email"},
    {"16054", "BLZ"},            {"16065", "Kto"},          {"17003", "IBAN"},
    {"18003", "Bank-Name/Ort"},  {"18055", "BIC"},          {"19003", "Kontoinhaber"},
};

// Adds a plain alphanumeric input field. Entry and exit are routine numbers, with 0 for none; full
// makes the field leave itself once its last position is typed, as the health-card number does
// after 10 characters.
void text(md_layout& l, int row, int column, int width, int entry, int exit, wolm::str_obj* var, bool full = false)
{
    md_field_spec f{row, column, width, 'D', 'A', entry, exit};
    f.leave_when_full = full;
    l.add(f, var);
}

} // namespace

int m9_build_mask()
{
    wolm::str_obj** b = dd_record_vars(dd_bempf);
    wolm::str_obj** p = dd_record_vars(dd_part);
    md_layout l;
    // The order of the calls sets the field numbers in namespace m9: this button is 1, the IBAN
    // 18, the PKV periods button 31. A field inserted in between shifts all later constants.
    l.button(3, 3, 14, unbind_f7, 43, &BUT_M9_PERSON_NR_s);
    l.shown(3, 18, 10, 'N', b[bempf::bnr]);
    l.button(4, 3, 14, unbind_f7, 44, &BUTTON_9_ANG_TYP_s);
    l.shown(4, 18, 4, 'A', &TYP_ANG_s);
    l.shown(4, 23, 32, 'A', &TYP_ANG_BEZ_s);
    text(l, 5, 17, 20, 46, 0, b[bempf::b_iknr_s]);
    text(l, 6, 17, 10, 46, 0, b[bempf::eg_kvnr_s], true);
    text(l, 7, 17, 38, 46, 0, b[bempf::name_s]);
    text(l, 8, 17, 22, 46, 0, b[bempf::vname_s]);
    text(l, 9, 17, 38, 46, 0, b[bempf::str_s]);
    md_field_spec plz{10, 17, 5, 'D', 'N', 46, 0};
    plz.leave_when_full = true;
    plz.picture = "#####";
    l.add(plz, b[bempf::plz]);
    text(l, 10, 24, 32, 46, 0, b[bempf::ort_s]);
    md_field_spec birth{11, 17, 8, 'D', 'D', unbind_f7, 0};
    birth.leave_when_full = true;
    l.add(birth, b[bempf::geb_dat]);
    text(l, 12, 17, 40, 0, 0, b[bempf::amt_bez_s]);
    text(l, 13, 17, 62, 0, 0, b[bempf::diensts_s]);
    text(l, 14, 17, 30, 0, 0, b[bempf::telef_s]);
    text(l, 15, 17, 62, 0, 0, b[bempf::email_s]);
    text(l, 17, 17, 35, unbind_f7, 47, b[bempf::iban_s]);
    md_field_spec blz{17, 54, 8, 'D', 'N', 46, 0};
    blz.picture = "########";
    // Bank code and account are closed to typing because routine 47, the exit of the IBAN field,
    // cuts them out of the IBAN.
    blz.enabled = false;
    l.add(blz, b[bempf::blz]);
    md_field_spec kto{17, 65, 10, 'D', 'N', 46, 0};
    kto.enabled = false;
    l.add(kto, b[bempf::kto_nr]);
    text(l, 18, 17, 35, 46, 0, b[bempf::bank_s]);
    text(l, 18, 60, 11, unbind_f7, 0, b[bempf::bic_s]);
    text(l, 19, 17, 50, 0, 0, b[bempf::kto_inh_s]);
    l.button(20, 13, 12, unbind_f7, 48, &BUTTON_9_WRITE_s);
    l.button(20, 34, 12, unbind_f7, 49, &BUTTON_9_DELETE_s);
    l.button(20, 55, 22, unbind_f7, 50, &BU_9_BH_SATZ_s);
    // Entry routine 51 binds F7 to the partner mask for this button. The neighbouring fields carry
    // 42 or 46 as entry routine, which takes the key away again.
    l.button(24, 3, 14, 51, 52, &BUTTON_9_PKVU_s);
    md_field_spec insurer{24, 21, 10, 'D', 'A', unbind_f7, 0};
    insurer.enabled = false;
    l.add(insurer, dd_record_vars(dd_pkvzeit)[pkvzeit::pkv_nr_s]);
    l.shown(25, 21, 25, 'A', p[part::name_s]);
    l.shown(25, 48, 25, 'A', p[part::vname_s]);
    l.button(26, 30, 14, unbind_f7, 53, &BU_9_PKV_SATZ_s);
    return l.build(m9_index, labels, frames);
}

} // namespace qz4
