// The builders of M34 and M36, the masks over one position's refunds.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "app/receipts/position_refund_masks.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj BUT_M34_BUCH_s, BUT_M34_DELETE_s, BUT_M36_WRITE_s, BUT_M36_KUEG_s;
double M34_BH_ERST_ALT = 0, M34_PV_ERST_ALT = 0;

namespace {

// M36's amount fields: variables of the mask's own that nothing fills.
double m36_amounts[9] = {};

md_field_spec amount_spec(int row, int column, int entry_exit = 0, bool entered = false)
{
    md_field_spec f{row, column, 9, 'D', 'N', 0, entry_exit};
    f.decimals = 2;
    f.picture = "$.$$$.$$#,##";
    f.enabled = entered;
    f.leave_when_full = entered;
    return f;
}

} // namespace

int m34_build_mask()
{
    static const mask_label_decl labels[] = {
        {"03002", "Gesamtbetrag"}, {"05009", "Beihilfe      PKV"}, {"06002", "max"}, {"07002", "Neu"}, {"08002", "Dif"},
    };
    wolm::str_obj** position = dd_record_vars(dd_abrp);
    md_layout l;
    l.shown(1, 30, 4, 'A', &H_MASKE_s);                                   // 1
    // An amount is drawn about 14 columns wide, edited or not: the aid
    // column starts right after the row labels, the PKV column ends inside
    // the window's 34 columns.
    constexpr int aid = 6, pkv = 20;
    l.add(amount_spec(3, pkv), position[abrp::brutto]);                   // 2
    md_field_spec most = amount_spec(6, aid);
    l.add(most, &M34_BH_ERST_ALT);                                        // 3
    most.column = pkv;
    l.add(most, &M34_PV_ERST_ALT);                                        // 4
    l.add(amount_spec(7, aid, 291, true), position[abrp::bh_erst]);       // 5
    l.add(amount_spec(7, pkv, 292, true), position[abrp::pv_erst]);       // 6
    l.add(amount_spec(8, aid), position[abrp::bh_dif]);                   // 7
    l.add(amount_spec(8, pkv), position[abrp::pv_dif]);                   // 8
    l.button(10, 2, 30, 0, 293, &BUT_M34_BUCH_s);                         // 9
    l.button(12, 2, 30, 0, 294, &BUT_M34_DELETE_s);                       // 10
    return l.build(m34_index, labels);
}

int m36_build_mask()
{
    static const mask_label_decl labels[] = {
        {"03002", "Leistungsart"},      {"04002", "Einzelpreis"},    {"05002", "Menge"},
        {"05030", "Faktor"},            {"07002", "Rechn-Betrag"},   {"08002", "Eigenbehalt"},
        {"09002", "Erstattungsfähig"_cp850}, {"09036", "vh"},        {"10002", "Beih-Diff"},
        {"10036", "Erstattung"},        {"11002", "PKV-Diff"},       {"11036", "Summendifferenz"},
        {"12002", "Ges-Erstatt"},
    };
    wolm::str_obj** position = dd_record_vars(dd_abrp);
    md_layout l;
    l.shown(1, 66, 4, 'A', &H_MASKE_s);                                   // 1
    l.shown(3, 20, 10, 'A', position[abrp::lei_uart_s]);                  // 2
    l.shown(3, 31, 38, 'A', dd_record_vars(dd_preis)[preis::bez_s]);      // 3
    // The unit price keeps three decimals: shown with two, 13,04 read
    // as 130,40.
    md_field_spec price = amount_spec(4, 20);
    price.decimals = 3;
    price.picture = "$$$.$$#,###";
    l.add(price, position[abrp::abr_ezp]);                                // 4
    md_field_spec count{5, 20, 6, 'D', 'N'};
    count.enabled = false;
    l.add(count, position[abrp::men]);                                    // 5
    // As many digits as the record's factor holds (three before the
    // point, six after): a wider field shifts the point when the shown
    // value goes back into the record.
    md_field_spec factor{5, 40, 9, 'D', 'N'};
    factor.decimals = 6;
    factor.picture = "$$#,######";
    factor.enabled = false;
    l.add(factor, position[abrp::faktor]);                                // 6
    const int rows[9] = {7, 8, 9, 9, 10, 10, 11, 11, 12};
    const int columns[9] = {20, 20, 20, 54, 20, 54, 20, 54, 20};
    for (int i = 0; i < 9; ++i)
        l.add(amount_spec(rows[i], columns[i]), &m36_amounts[i]);         // 7-15
    l.button(13, 10, 22, 0, 301, &BUT_M36_WRITE_s);                       // 16
    l.button(13, 40, 22, 0, 302, &BUT_M36_KUEG_s);                        // 17
    return l.build(m36_index, labels);
}

} // namespace qz4
