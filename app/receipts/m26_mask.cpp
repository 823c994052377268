// The builders of M26, the transport costs, and M27, their hints.
#include <iterator>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m10_periods.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/m26_transport.h"
#include "win/field_kind.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj GRUNDSATZ_s, BU_LAND_KURZ_s, M26_LEI_ERBRINGER_s, M26_LEI_ART_s, LEI_ART_TEXT_s,
    M26_TRANS_GRUND_s, TRANSP_MITTEL_s, HINWEIS_s, BER_GRUNDLAGE_s, HINWEISE_s;
wolm::str_obj B_M26_TRANSP_INFO_s, B_M26_BELEG_s, B_M26_TRANS_GRUND_s, B_M26_TRANSP_MITTEL_s, M26_WRITE_s,
    B_M27_CLOSE_s;
double ZAHL_DATUM = 0;

namespace {

constexpr int no_f7 = 235;

const mask_label_decl labels[] = {
    {"03003", "Modus"},
    {"04003", "Leistung von"},
    {"05003", "Rechtsgrundlage"},
    {"07003", "Leistungserbringer"},
    {"08003", "Leistungsart"},
    {"09003", "Ort von"},
    {"10003", "Ort nach"},
    {"17003", "Entfernung-KM"},
    {"18003", "Anzahl Wegstreck."},
    {"19003", "€Unterbringungsko"_cp850},
    {"20003", "€Gesamtkosten"_cp850},
    {"21003", "Zahldatum"},
    {"22003", "Bemerkung"},
    {"17027", "(einfache Fahrt)"},
    {"19027", "(Vorher Genehmigung der Beihilfestelle anford.)"},
    {"16028", "€"_cp850},
};

// Multi-line edit controls: the longest text, then the lines shown. The
// hints are far longer than their 22 lines: a scroll bar reaches the rest.
const char* const remark_option = "00180" "03" "JNNNNNNN" "L" "N" "00" "NN" "               " "J";
const char* const hints_option = "05000" "22" "JNNJNNNN" "L" "N" "00" "NN" "               " "J";
// The heading, a styled text two rows high: rows, width (tenths of a cell),
// points, face (the window's), left-aligned, enabled, wrapped at its width,
// "&" shown as it is.
const char* const heading_option = "020" "660" "00" "               " "L" "N" "N" "J" "NNNN" "NN";

// An amount of `digits` digits, two of them decimals (the record field's
// own size: the field's text is the record's).
md_field_spec amount(int row, int column, int digits, int exit = 0)
{
    md_field_spec f{row, column, digits, 'D', 'N', 0, exit};
    f.decimals = 2;
    f.picture = std::string(static_cast<std::size_t>(digits - 3), '$') + "#,##";
    return f;
}

void icon_button(md_layout& l, int row, int column, int width, int entry, int exit, const char* option,
                 wolm::str_obj* var)
{
    l.add({row, column, width, 'B', 'A', entry, exit}, var, option);
}

} // namespace

int m26_build_mask()
{
    wolm::str_obj** bf = dd_record_vars(dd_abrbf);
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    // The heading is longer than a row of the window: it wraps onto a
    // second row, and the mode and "Info" stand below it.
    md_field_spec heading{1, 11, 66, wolm::field_kind_styled_text, 'A'};
    heading.enabled = false;
    l.add(heading, &GRUNDSATZ_s, heading_option);
    l.shown(3, 14, 9, 'A', &MODUS_s);
    icon_button(l, 3, 32, 16, no_f7, 236, "WOLM_TYPE_03;1;;;J;J;L;A;;;N", &B_M26_TRANSP_INFO_s);
    l.add({4, 21, 8, 'D', 'D', no_f7, 237}, bf[abrbf::datum]);
    l.shown(5, 21, 5, 'A', &BU_LAND_KURZ_s);
    l.shown(5, 27, 50, 'A', &BU_LAND_s);
    l.button(6, 3, 16, 0, 238, &B_M26_BELEG_s);
    l.shown(6, 21, 10, 'N', bf[abrbf::bezug_bnr]);
    l.shown(7, 21, 56, 'A', &M26_LEI_ERBRINGER_s);
    l.shown(8, 21, 5, 'A', &M26_LEI_ART_s);
    l.shown(8, 27, 50, 'A', &LEI_ART_TEXT_s);
    l.add({9, 21, 45, 'D', 'A'}, bf[abrbf::ort_von_s]);
    l.add({10, 21, 45, 'D', 'A'}, bf[abrbf::ort_nach_s]);
    l.button(11, 3, 16, no_f7, 239, &B_M26_TRANS_GRUND_s);
    l.shown(11, 21, 2, 'N', bf[abrbf::grund]);
    l.shown(11, 24, 53, 'A', &M26_TRANS_GRUND_s);
    l.button(12, 3, 16, no_f7, 240, &B_M26_TRANSP_MITTEL_s);
    l.shown(12, 21, 2, 'N', bf[abrbf::bf_mittel]);
    l.shown(12, 24, 53, 'A', &TRANSP_MITTEL_s);
    l.shown(13, 3, 74, 'A', &HINWEIS_s);
    md_field_spec basis{16, 3, 16, 'D', 'A', no_f7, 0};
    basis.enabled = false;
    l.add(basis, &BER_GRUNDLAGE_s);
    l.add(amount(16, 21, 5), bf[abrbf::km_verguet]);
    l.add(amount(17, 21, 5), bf[abrbf::km_entf]);
    md_field_spec legs{18, 21, 3, 'D', 'N', 0, 241};
    l.add(legs, bf[abrbf::anz_streck]);
    l.add(amount(19, 21, 5, 242), bf[abrbf::unterbr]);
    md_field_spec total = amount(20, 21, 6);
    total.enabled = false;
    l.add(total, bf[abrbf::gesamt]);
    // Shown; entered only when the receipt has none (the after-build).
    md_field_spec paid{21, 21, 8, 'H', 'D'};
    paid.enabled = false;
    l.add(paid, &ZAHL_DATUM);
    md_field_spec remark{22, 21, 56, 'E', 'A'};
    l.add(remark, bf[abrbf::bemerk_s], remark_option);
    icon_button(l, 25, 32, 16, no_f7, 243, "WOLM_TYPE_01;1;;;J;J;L;A;;;N", &M26_WRITE_s);
    return l.build(m26_index, labels);
}

int m27_build_mask()
{
    md_layout l;
    l.shown(1, 1, 9, 'A', &H_MASKE_s);
    md_field_spec hints{2, 3, 56, 'E', 'A'};
    l.add(hints, &HINWEISE_s, hints_option);
    l.button(25, 28, 10, 0, 246, &B_M27_CLOSE_s);
    return l.build(m27_index);
}

} // namespace qz4
