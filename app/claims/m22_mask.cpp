// The builder of M22, the billing list.
#include "app/claims/m22_billing.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// These texts are bound to the mask by address. m22_init fills the captions, so a new text shows
// after the next display without building the mask again.
wolm::str_obj BUT_M22_KJ_s, BUT_M22_ABR_NR_s, BUT_M22_BH_ANTR_s, BUT_M22_ANTR_BH_s, BUT_M22_BELEGE_s, BUT_M22_OK_s,
    BUT_M22_DELETE_s;
wolm::str_obj UNTERZ_s, application_doc_dir, claim_folder;
double mail_logon_new_session = 0;

namespace {

const mask_label_decl labels[] = {{"01001", "M22"}, {"04002", "Betrag"}, {"05002", "Anspruchsberechtigter"}};

// A field that shows a value but takes no input; its content changes through the variable bound to
// it, followed by a redisplay.
md_field_spec not_enabled(int row, int column, int width, char type)
{
    md_field_spec f{row, column, width, 'D', type};
    f.enabled = false;
    return f;
}

} // namespace

int m22_build_mask()
{
    static const mask_frame_decl frames[] = {{"0800225079S09ÇL"_cp850, "Belege bearbeiten"}};
    // The pointers lead straight to the ABRREC record's variables, indexed by field number. A
    // record read or cleared by a routine therefore shows up with md_redisplay, without copying.
    wolm::str_obj** r = dd_record_vars(dd_abrrec);
    md_layout l;
    // The order of the entries gives the fields their numbers and has to match the constants in
    // namespace m22: this is year_button = 1, and the last one is remove = 15. An entry put in
    // between shifts the ones after it. The last two numbers of an entry are routine numbers, here
    // 199 and 200, with 0 for none.
    l.add({2, 2, 19, 'B', 'A', 199, 200}, &BUT_M22_KJ_s, "WOLM_TYPE_04;1;;;J;J;L;A;;;N");
    md_field_spec year = not_enabled(2, 23, 4, 'N');
    year.picture = "$$$#";
    l.add(year, &ABRREC_KJ);
    l.add({3, 2, 19, 'B', 'A', 201, 202}, &BUT_M22_ABR_NR_s, "WOLM_TYPE_04;1;;;J;J;L;A;;;N");
    md_field_spec number = not_enabled(3, 23, 6, 'N');
    number.picture = "$$$$$#";
    l.add(number, &ABRREC_ID);
    // Bound to the record's own erl_s, so the tick follows the billing picked from the list.
    l.add({3, 39, 1, 'C', 'A', 0, 203}, r[abrrec::erl_s], nullptr, md_caption("Abrechnung abgeschlossen"));
    md_field_spec sum = not_enabled(4, 23, 9, 'N');
    sum.decimals = 2;
    sum.picture = "$$$$$$#,##";
    l.add(sum, r[abrrec::su_bel]);
    md_field_spec date = not_enabled(4, 39, 8, 'D');
    date.picture = "^^.^^.^^^^";
    l.add(date, r[abrrec::erf_dat]);
    md_field_spec person = not_enabled(5, 23, 10, 'N');
    person.picture = "$$$$$$$$$#";
    l.add(person, r[abrrec::bhnr]);
    l.shown(5, 39, 35, 'A', &NAME_s);
    l.add({6, 2, 19, 'B', 'A', 0, 204}, &BUT_M22_BH_ANTR_s, "WOLM_TYPE_03;1;;;J;J;L;A;;;N");
    l.add(not_enabled(6, 23, 51, 'A'), r[abrrec::bh_antrag_s]);
    l.add({6, 75, 4, 'B', 'A', 205, 206}, &BUT_M22_ANTR_BH_s, "WOLM_TYPE_04;1;;;J;J;L;A;;;N");
    l.add({8, 31, 19, 'B', 'A', 205, 207}, &BUT_M22_BELEGE_s, "WOLM_TYPE_03;;;;J;J;L;A;;;N");
    l.add({27, 9, 30, 'B', 'A', 0, 208}, &BUT_M22_OK_s, "WOLM_TYPE_03;;;;J;J;L;A;;;N");
    l.add({27, 42, 30, 'B', 'A', 0, 209}, &BUT_M22_DELETE_s, "WOLM_TYPE_02;;;;J;J;L;A;;;N");
    return l.build(m22_index, labels, frames);
}

} // namespace qz4
