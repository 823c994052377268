// The builder of M19, the own-share and premium-refund rules.
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m19_own_share.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out mask M19 and defines the variables it shares with its opener and its routines. Inputs
// are bound to plain variables such as G_AB and M19_EURO_SB, while the right-hand column is bound
// directly to the ZEIT record. A typed value therefore reaches the record only when its exit
// routine (169, 170, 172, 174, 175) copies it there. The opener has to set the rule type and the
// frame title before the mask is built.
wolm::str_obj M19_TYP_1_s, m19_frame_title, M19_INTERVAL_TEXT_s, R_M19_TYP_1_s;
double VERTRAG_VON = 0, VERTRAG_BIS = 0, M19_EURO_SB = 0, M19_VH_SB = 0;
wolm::str_obj BUT_M19_LAUFZEIT_s, BUT_M19_INTERVAL_s, BUT_M19_SEL_SPEZI_s, BUT_M19_MAX_EURO_s;
wolm::str_obj BUT_M19_MAX_VH_s, BUT_M19_WRITE_s, BUT_M19_DELETE_s;

namespace {

constexpr int right = 66;  // the column of the rule's stored fields
// The rule's stored amounts, wider than the column leaves room for.
constexpr const char* stored_amount = "$$$.$$$.$$$.$$#,##";
// The picture is 18 characters long: from column 60 it ends at 77, whereas from column 66 it would
// run to 83.
constexpr int stored_amount_column = 60;

// Each position is two digits of row and three of column: "03002" is row 3, column 2, beside the
// contract term, and "10049" is row 10, column 49, beside wert1.
const mask_label_decl labels[] = {
    {"03002", "Vertragslaufzeit von/bis"},
    {"02049", "Abrechnungstyp"},
    {"04049", "Zeit-Typ"},
    {"05049", "Zeit-Utyp"},
    {"07049", "Zeit-Key1"},
    {"08049", "Zeit.G.ab"},
    {"09049", "Zeit.g.bis"},
    {"10049", "Zeit.wert1"},
    {"12049", "Zeit.wert3"},
    {"13049", "zeit.wert5"},
};

void date_entry(md_layout& l, int row, int column, int exit, double* date)
{
    md_field_spec f{row, column, 8, 'D', 'D', 0, exit};
    l.add(f, date);
}

// The width counts digits without separators and must agree with the picture: "$$$.$$$.$$#,##" has
// nine places before the comma and two after, so 11; "$$$#,##" has four and two, so 6.
void amount_entry(md_layout& l, int row, int width, const char* picture, int exit, double* amount)
{
    md_field_spec f{row, 24, width, 'D', 'N', 0, exit};
    f.decimals = 2;
    f.picture = picture;
    l.add(f, amount);
}

// The buttons share R_M19_TYP_1_s and exit 172, so the letter given as value is what m19_kind
// reads and stores in wert5. The same letters are tested in m19_fields_of_kind and m19_save_check.
void radio(md_layout& l, int row, char value, const std::string& caption)
{
    md_field_spec f{row, 4, 1, 'R', 'A', 0, 172};
    f.value = value;
    l.add(f, &R_M19_TYP_1_s, nullptr, caption.empty() ? nullptr : md_caption(caption));
}

void shown_number(md_layout& l, int row, int width, int decimals, const char* picture, wolm::str_obj* field,
                  int column = right)
{
    md_field_spec f{row, column, width, 'D', 'N'};
    f.decimals = decimals;
    f.picture = picture;
    f.enabled = false;
    l.add(f, field);
}

} // namespace

// The order of the calls must match the field numbers in namespace m19, which the routines use to
// enable fields and move the cursor. The term button is the 5th field (rules), the "K" radio the
// 12th (kind_complete), the delete button the 31st (remove). A field inserted or moved here means
// renumbering those constants.
int m19_build_mask()
{
    wolm::str_obj** z = dd_record_vars(dd_zeit);
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    l.shown(2, right, 5, 'A', &M19_TYP_1_s);
    md_field_spec term{3, 27, 8, 'D', 'D'};
    term.enabled = false;
    l.add(term, &VERTRAG_VON);
    term.column = 41;
    l.add(term, &VERTRAG_BIS);
    l.button(5, 2, 22, 0, 167, &BUT_M19_LAUFZEIT_s);
    date_entry(l, 5, 27, 169, &G_AB);
    date_entry(l, 5, 41, 170, &G_BIS);
    l.button(7, 2, 22, 0, 171, &BUT_M19_INTERVAL_s);
    l.shown(7, 27, 1, 'A', z[zeit::wert4_s]);
    l.shown(7, 30, 14, 'A', &M19_INTERVAL_TEXT_s);
    l.shown(4, right, 5, 'A', z[zeit::typ_s]);
    radio(l, 10, 'K', "Komplett bis zu € pro Jahr"_cp850);
    l.shown(5, right, 5, 'A', z[zeit::utyp_s]);
    radio(l, 11, 'Q', "Quote in %");
    l.shown(6, right, 13, 'A', z[zeit::uutyp_s]);
    radio(l, 12, 'F', "Fallweise €/%"_cp850);
    l.shown(7, right, 10, 'A', z[zeit::key1_s]);
    // No caption here: the button next to it, at column 8 of the same row, carries the text.
    radio(l, 13, 'T', "");
    l.button(13, 8, 22, 0, 173, &BUT_M19_SEL_SPEZI_s);
    l.shown(8, right, 8, 'D', z[zeit::g_ab]);
    l.shown(9, right, 8, 'D', z[zeit::g_bis]);
    l.button(16, 2, 20, 0, 0, &BUT_M19_MAX_EURO_s);
    amount_entry(l, 16, 11, "$$$.$$$.$$#,##", 174, &M19_EURO_SB);
    // The rule's amounts show every digit their record keeps (twelve
    // before the point): a narrower field shows the leading zeros only.
    shown_number(l, 10, 14, 2, stored_amount, z[zeit::wert1], stored_amount_column);
    l.button(17, 2, 20, 0, 0, &BUT_M19_MAX_VH_s);
    amount_entry(l, 17, 6, "$$$#,##", 175, &M19_VH_SB);
    shown_number(l, 11, 14, 2, stored_amount, z[zeit::wert2], stored_amount_column);
    shown_number(l, 12, 8, 0, "", z[zeit::wert3]);
    l.shown(13, right, 1, 'A', z[zeit::wert5_s]);
    l.button(20, 10, 16, 0, 176, &BUT_M19_WRITE_s);
    l.button(20, 30, 16, 0, 177, &BUT_M19_DELETE_s);
    // The local copy keeps the characters behind title.c_str() alive until build has returned.
    const std::string title = text_of(m19_frame_title);
    const mask_frame_decl frames[] = {{"0900214044N09ÇL"_cp850, title.c_str()}};
    return l.build(m19_index, labels, frames);
}

} // namespace qz4
