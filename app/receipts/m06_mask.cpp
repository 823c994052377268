// The builder of M6, the scan intake.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/m06_scan.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Contents of the mask's own fields and buttons. The builder hands their addresses to the layout,
// so they stand outside the function and outlast its call.
wolm::str_obj M6_QUELL_PFAD_s, M6_SUFFIX_s, UEB_s, C_M6_VERKNUEPFT_s, ABR_RE_NR_s;
wolm::str_obj BUT_M6_QUELL_PFAD_s, BUT_M6_SUFFIX_s, BUT_M6_SCAN_s, BUT_M6_LADEN_s, BUT_M6_BHNR_s,
    BUT_M6_ABR_BELEG_s, BUT_M6_PERSON_ZUOR_s, BUT_M6_NEXT_IMG_s, BUT_M6_PREV_IMG_s, BUT_M6_IMG_GROESSER_s;

namespace {

// The first box surrounds the scan and person fields in rows 5 to 9, the second the receipt fields
// in rows 13 to 17. A field moved out of these rows needs the digits here changed too.
const mask_frame_decl frames[] = {
    {"0405410079S09ÇL"_cp850, "IMAGE -> Rechnung-/Belegverknüpfung"_cp850},
    {"1205418079S09ÇL"_cp850, "Rechnung/Belegnummer"},
};

// Two digits of row, three of column, then the text: "05055" is row 5, column 55. "REC-Nr" fills
// columns 55 to 60 and its field starts at 61, so a longer label there would run into it.
const mask_label_decl labels[] = {
    {"05055", "SCAN-Lauf.Nr."}, {"08055", "Stammberecht"}, {"09055", "Angehöriger"_cp850},
    {"14055", "REC-Nr"},        {"15055", "REC-Datum"},
};

// A push button with an icon of its own.
void icon_button(md_layout& l, int row, int column, int width, int exit, const char* icon, wolm::str_obj* var)
{
    // The icon is the third argument of add; the check box of the builder passes null there and
    // gives a caption as the fourth.
    l.add({row, column, width, 'B', 'A', 0, exit}, var, icon);
}

} // namespace

int m06_build_mask()
{
    // The scan number, receipt number and receipt date are tied to the record variables
    // themselves, not to copies. Reading another SCAN or ABR record therefore changes what these
    // fields hold.
    wolm::str_obj** scan = dd_record_vars(dd_scan);
    wolm::str_obj** abr = dd_record_vars(dd_abr);
    md_layout l;
    l.button(1, 3, 11, 0, 18, &BUT_M6_QUELL_PFAD_s);
    l.shown(1, 16, 63, 'A', &M6_QUELL_PFAD_s);
    l.button(2, 3, 11, 0, 19, &BUT_M6_SUFFIX_s);
    l.add({2, 16, 4, 'D', 'A'}, &M6_SUFFIX_s);
    l.shown(2, 21, 34, 'A', &UEB_s);
    l.button(2, 58, 9, 0, 21, &BUT_M6_SCAN_s);
    l.button(2, 70, 9, 0, 22, &BUT_M6_LADEN_s);
    md_field_spec number{5, 69, 9, 'D', 'N'};
    l.add(number, scan[scan::lfd]);
    l.button(6, 55, 8, 0, 23, &BUT_M6_BHNR_s);
    l.add({6, 69, 1, 'C', 'A', 24, 25}, &C_M6_VERKNUEPFT_s, nullptr, md_caption("verknüpft"_cp850));
    l.shown(7, 55, 24, 'A', &NAME_s);
    l.add({8, 69, 10, 'H', 'N'}, &QZ4_NR);
    l.shown(9, 69, 3, 'A', &BER_s);
    l.button(13, 55, 8, 0, 26, &BUT_M6_ABR_BELEG_s);
    l.shown(13, 69, 10, 'N', abr[abr::bel_nr]);
    l.shown(14, 61, 17, 'A', &ABR_RE_NR_s);
    l.shown(15, 65, 8, 'D', abr[abr::re_dat]);
    l.button(17, 55, 8, 0, 27, &BUT_M6_PERSON_ZUOR_s);
    // The arrows point the way the buttons page: forward as F3 ("Blättern
    // vorwärts") and the price periods' next button, backward as F4.
    icon_button(l, 17, 65, 5, 28, "f3.ico;1;;;J;J;L;A;;;N", &BUT_M6_NEXT_IMG_s);
    icon_button(l, 17, 72, 6, 29, "f4.ico;1;;;J;J;L;A;;;N", &BUT_M6_PREV_IMG_s);
    l.button(21, 55, 24, 30, 31, &BUT_M6_IMG_GROESSER_s);
    return l.build(m06_index, labels, frames);
}

} // namespace qz4
