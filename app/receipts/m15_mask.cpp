// The builder of M15, the receipt entry.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/m15_receipt_entry.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the receipt entry mask and defines the variables that belong to it. m15_build_mask()
// adds buttons, entry fields and display fields to one layout, row by row, and ties them to the
// record variables of ABR and ABRREC or to program variables. The helpers before it fix the
// settings shared by entry fields and amounts. Labels and frames stand in tables and are joined to
// the fields in the final build call.
wolm::str_obj BUT_M15_BELEG_s, BUT_M15_LEI_ART_s, BUT_M15_VERORDN_s, BUT_M15_LER_s, BUT_M15_LAR_s;
wolm::str_obj BUT_M15_ABR_FAEH_s;
wolm::str_obj M15_DATUM_s, BEARB_STATUS_s, M15_REC_ZAHL_SPERR_s, TEST_s, ABR_SATZ_ALT_s;
double LETZT_BELEG_NR = 0;

namespace {

// Entry routines: F7 and F13 taken away (and F13 bound on the amount);
// F7 bound for the partner buttons; F7 taken away before the date.
constexpr int plain = 122, partner = 128;

// Each position is two digits for the row and three for the column: "20034" is row 20, column 34,
// right above the refund amounts placed at column 34 in rows 21 and 22.
const mask_label_decl labels[] = {
    {"03028", "(0=Neuzugang)"},
    {"04003", "Abrech/KJ/-Num"},
    {"08003", "letzte Belegnr"},
    {"10003", "Rechnungsnummer"},
    {"12003", "Zahlungsziel"},
    {"13003", "Rechnungszahldatum"},
    {"15003", "Leistungszeitraum von/bis"},
    {"17003", "Rechnungsnetto"},
    {"18003", "Summe Einzelpositionen"},
    {"20021", "Erst-fäh"_cp850},
    {"20034", "Erstatg"},
    {"20046", "v.H."},
    {"20053", "Erst.Datum Differenz"},
    {"21003", "BH/KOERS"},
    {"22003", "PKV"},
};

const mask_frame_decl frames[] = {
    {"0200123076N09ÇL"_cp850, "Rechnungsdaten"},
};

// The last two arguments are the routines run on entering and on leaving the field; 0 means none.
// The invoice date, for example, runs 126 on entry and 127 on leaving.
md_field_spec entry(int row, int column, int width, char type, int in, int out)
{
    return {row, column, width, 'D', type, in, out};
}

md_field_spec amount(int row, int column, int in, int out)
{
    // The picture holds nine digits, but its points and comma make it twelve characters wide. From
    // column 28 it ends at 39, clear of the currency at column 41.
    md_field_spec f{row, column, 9, 'D', 'N', in, out};
    f.decimals = 2;
    f.picture = "$.$$$.$$#,##";
    return f;
}

md_field_spec shown_amount(int row, int column, int width = 9, const char* picture = "$.$$$.$$#,##")
{
    md_field_spec f{row, column, width, 'D', 'N'};
    f.decimals = 2;
    f.picture = picture;
    // Display only, so no entry or leave routine is given.
    f.enabled = false;
    return f;
}

} // namespace

int m15_build_mask()
{
    // These are the variables of the record itself, so what is typed into a field stands in the
    // ABR record at once, without a copying step.
    wolm::str_obj** r = dd_record_vars(dd_abr);
    wolm::str_obj** billing = dd_record_vars(dd_abrrec);
    md_layout l;
    l.shown(1, 38, 8, 'A', &MODUS_s);
    l.shown(1, 72, 6, 'A', &H_MASKE_s);
    l.button(3, 3, 13, plain, 123, &BUT_M15_BELEG_s);
    l.shown(3, 17, 10, 'N', r[abr::bel_nr]);
    l.shown(3, 54, 2, 'N', r[abr::bearb_stat]);
    l.shown(3, 57, 19, 'A', &BEARB_STATUS_s);
    l.shown(4, 17, 4, 'N', r[abr::abr_kj]);
    l.shown(4, 28, 7, 'N', r[abr::nr]);
    md_field_spec done{5, 17, 1, 'C', 'A'};
    // The mark can be seen here but not changed.
    done.enabled = false;
    l.add(done, r[abr::erl_s], nullptr, md_caption("Abrechnung erledigt"));
    l.button(6, 3, 13, 124, 125, &BUT_M15_LEI_ART_s);
    l.shown(6, 17, 6, 'A', r[abr::lei_art_s]);
    l.shown(6, 28, 48, 'A', &LEI_ART_s);
    // As long as its longest caption ("Verordnungsdatum"), which is
    // otherwise cut; the date stands behind it at column 28.
    l.shown(7, 3, 16, 'A', &M15_DATUM_s);
    l.add(entry(7, 28, 8, 'D', 126, 127), r[abr::re_dat]);
    l.shown(8, 17, 10, &LETZT_BELEG_NR);
    l.button(9, 3, 13, partner, 129, &BUT_M15_VERORDN_s);
    l.shown(9, 17, 9, 'N', r[abr::verord_id]);
    l.shown(9, 28, 48, 'A', &VERORDNER_s);
    l.add(entry(10, 28, 25, 'A', plain, 130), r[abr::re_nr_s]);
    l.button(11, 3, 13, partner, 131, &BUT_M15_LER_s);
    l.shown(11, 17, 10, 'N', r[abr::ler]);
    l.shown(11, 28, 48, 'A', r[abr::ler_nam_s]);
    l.add(entry(12, 28, 8, 'D', plain, 0), r[abr::re_zahziel]);
    l.add(entry(13, 28, 8, 'D', 132, 133), r[abr::re_zah_dat]);
    l.shown(13, 39, 37, 'A', &M15_REC_ZAHL_SPERR_s);
    l.button(14, 3, 13, partner, 134, &BUT_M15_LAR_s);
    l.shown(14, 17, 10, 'N', r[abr::lar]);
    l.shown(14, 28, 48, 'A', &LAR_s);
    l.add(entry(15, 28, 8, 'D', plain, 135), r[abr::lei_von]);
    l.add(entry(15, 39, 8, 'D', plain, 136), r[abr::lei_bis]);
    l.shown(15, 50, 13, 'A', &M15_BEIZ_PRUEF_OK_s);
    l.shown(15, 64, 12, 'A', &M15_PKVZ_PRUEF_OK_s);
    l.button(16, 3, 13, plain, 137, &BUT_M15_ABR_FAEH_s);
    l.shown(16, 18, 1, 'A', r[abr::abr_faeh_s]);
    l.shown(16, 28, 48, 'A', &ABR_FAEH_s);
    l.add(amount(17, 28, plain, 138), r[abr::re_netto]);
    l.shown(17, 41, 4, 'A', r[abr::waehr_s]);
    l.add(shown_amount(18, 28), r[abr::ezp_su]);
    // The refund rows: their amounts stand 12 and 13 columns apart, so
    // they show their nine digits without thousands points; with them the
    // refund ran into the rate beside it ("28,5970,00").
    const char* const refund_picture = "$$$$$$#,##";
    l.add(shown_amount(21, 21, 9, refund_picture), r[abr::bhfae_betr]);
    // The short picture is ten characters wide and ends at column 43. The twelve characters of the
    // default picture would reach column 45 and touch the rate that starts at 46.
    l.add(shown_amount(21, 34, 9, refund_picture), r[abr::bh_erst]);
    // Six characters from column 46 end at 51, which leaves a gap before the date at 53.
    l.add(shown_amount(21, 46, 5, "$$#,##"), r[abr::bh_satz]);
    l.shown(21, 53, 8, 'D', billing[abrrec::dat_bh_ers]);
    l.add(shown_amount(21, 64, 9, refund_picture), r[abr::su_diff]);
    l.add(shown_amount(22, 21, 9, refund_picture), r[abr::pvf_betr]);
    l.add(shown_amount(22, 34, 9, refund_picture), r[abr::pv_erst]);
    l.add(shown_amount(22, 46, 5, "$$#,##"), r[abr::pv_satz]);
    l.shown(22, 53, 8, 'D', billing[abrrec::dat_pv_ers]);
    return l.build(m15_index, labels, frames);
}

} // namespace qz4
