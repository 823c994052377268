// The builder of M11, the partners.
#include <iterator>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m11_partners.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the partner mask field by field, giving each its row, column, width, variable and the
// numbers of the routines it runs. The order of the calls is binding: it gives the fields the
// numbers that the constants in namespace m11 name, so the first button is field 2 and the
// contract button is field 29. A field added in between shifts all later numbers. Most inputs
// write straight into the PART record variables, so reading a partner fills the mask.
wolm::str_obj BUTTON_11_TYP_s, BUTTON_11_SELECT_s, BUTTON_11_NAME_s, BUTTON_11_LAR_s, BUTTON_11_WRITE_s;
wolm::str_obj BUTTON_11_DELETE_s, BUTTON_11_ZUS_s, BUTTON_11_VERTRAG_s;
wolm::str_obj PART_TYP_s;

namespace {

// Fields that offer F7 run 80, which notes their name for routine 556; the others run 73, which
// takes the key away again.
constexpr int unbind_f7 = 73, bind_f7 = 80;

// The first two digits of a position are the row and the last three the column: "03031" is row 3,
// column 31.
const mask_label_decl labels[] = {
    {"03031", "(0=Neuzugang)"}, {"04002", "Externe Nr"},   {"06002", "Vorname"},
    {"07002", "Straße+Nr"_cp850}, {"08002", "Postleitzahl"}, {"09002", "Ort"},
    {"11002", "Geburtsdatum"},  {"12002", "Ansprechpart"}, {"13002", "Telefon"},
    {"14002", "Email"},         {"15002", "Bankleitzahl"}, {"16002", "Bank-Name"},
    {"17002", "Konto-Nummer"},  {"18002", "IBAN"},         {"19002", "BIC"},
};

// A text input shown `width` wide.
void text(md_layout& l, int row, int width, wolm::str_obj* var, int exit = 0)
{
    l.add({row, 18, width, 'D', 'A', unbind_f7, exit}, var);
}

// A number input; a postcode keeps its leading zero.
void number(md_layout& l, int row, int width, wolm::str_obj* var, bool all_digits = false)
{
    md_field_spec f{row, 18, width, 'D', 'N', unbind_f7, 0};
    // A width of 5 gives the picture "#####", so the postcode 1067 appears as 01067.
    if (all_digits)
        f.picture = std::string(static_cast<std::size_t>(width), '#');
    l.add(f, var);
}

} // namespace

int m11_build_mask()
{
    wolm::str_obj** p = dd_record_vars(dd_part);
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.button(2, 2, 14, unbind_f7, 74, &BUTTON_11_TYP_s);
    l.shown(2, 18, 5, 'A', &PART_TYP_s);
    // Shown directly from the TYP2 record variables, so whatever reads or clears a TYP2 record
    // also changes this text.
    l.shown(2, 25, 36, 'A', dd_record_vars(dd_typ2)[typ2::bez_s]);
    l.button(3, 2, 14, unbind_f7, 75, &BUTTON_11_SELECT_s);
    l.shown(3, 18, 10, 'N', p[part::id]);
    text(l, 4, 10, p[part::ext_id_s]);
    l.button(5, 2, 14, unbind_f7, 76, &BUTTON_11_NAME_s);
    text(l, 5, 43, p[part::name_s]);
    text(l, 6, 43, p[part::vname_s]);
    text(l, 7, 43, p[part::stras_s]);
    number(l, 8, 5, p[part::plz], true);
    text(l, 9, 43, p[part::ort_s]);
    l.add({10, 18, 1, 'C', 'A', unbind_f7, 77}, p[part::j_s], nullptr, md_caption("juristische Person"));
    l.add({11, 18, 8, 'D', 'D', unbind_f7, 78}, p[part::geb_dat]);
    text(l, 12, 43, p[part::ansp_s]);
    text(l, 13, 25, p[part::telef_s]);
    text(l, 14, 43, p[part::email_s]);
    number(l, 15, 8, p[part::blz]);
    text(l, 16, 43, p[part::bank_s]);
    number(l, 17, 10, p[part::kto]);
    text(l, 18, 22, p[part::iban_s]);
    // Routine 79 hangs on this field, the one after the IBAN, and fills bank code and account from
    // it.
    text(l, 19, 11, p[part::bic_s], 79);
    l.button(20, 2, 14, bind_f7, 81, &BUTTON_11_LAR_s);
    l.shown(20, 18, 10, 'N', p[part::lar]);
    l.button(22, 2, 14, unbind_f7, 82, &BUTTON_11_WRITE_s);
    l.button(22, 18, 14, unbind_f7, 83, &BUTTON_11_DELETE_s);
    l.button(22, 34, 14, unbind_f7, 84, &BUTTON_11_ZUS_s);
    l.button(24, 2, 14, bind_f7, 85, &BUTTON_11_VERTRAG_s);
    l.shown(24, 18, 10, 'A', p[part::vertrag_s]);
    return l.build(m11_index, labels);
}

} // namespace qz4
