// The table edit's cell routines of the grid (933, 934 and 949-956) and the
// row's computation (966).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/money_share.h"
#include "app/receipts/position_grid.h"
#include "app/receipts/receipt_rates.h"
#include "mask/lst_globals.h"
#include "runtime/num_round.h"

namespace qz4 {

namespace {

enum cell { von = 1, bis = 2, code = 3, quantity = 5, factor = 6, net = 7, gross = 8, sum_difference = 9,
            aid_rate = 11, pkv_rate = 12, aid_office = 13, insurer = 14, aid_difference = 16, pkv_difference = 18 };

// The edit column (1..6) of the cell the table edit is at; 0 when no cell
// is being edited.
int edit_column()
{
    const int* order = cur_mask_tables.tab_order;
    return wolm::grid_active == 1 && order ? order[1] : 0;
}

std::string date_cell(int file, int field) { return grid_date_text(static_cast<int32_t>(field_number(file, field))); }

// An empty or zero quantity becomes 1.
void quantity_at_least_one(int row)
{
    if (grid_cell_number(grid_cell(row, quantity)) == 0)
        set_grid_cell(row, quantity, "1");
}

} // namespace

// 949: Von (and Bis) of row 1 from the receipt's service period, of a later
// row without one from the row above.
int m15_grid_enter_von()
{
    app_clear_key(fkey_slot::f7);
    const int row = grid_current_row();
    if (row == 1) {
        set_grid_cell(row, von, date_cell(dd_abr, abr::lei_von));
        set_grid_cell(row, bis, date_cell(dd_abr, abr::lei_bis));
    } else if (trimmed(grid_cell(row, von)).empty()) {
        const std::string above = grid_cell(row - 1, von);
        set_grid_cell(row, von, above);
        set_grid_cell(row, bis, above);
    }
    return 1;
}

// 950: an empty Bis from the receipt, never before Von.
int m15_grid_enter_bis()
{
    app_clear_key(fkey_slot::f7);
    const int row = grid_current_row();
    if (trimmed(grid_cell(row, bis)).empty())
        set_grid_cell(row, bis, date_cell(dd_abr, abr::lei_bis));
    if (grid_cell_date(grid_cell(row, bis)) < grid_cell_date(grid_cell(row, von)))
        set_grid_cell(row, bis, grid_cell(row, von));
    return 1;
}

// 952: the stored position of the row and the rates on its date. A row not
// stored yet takes the rates valid on the Von typed, so that a new
// position is priced and saved with the person's rates, not with none.
int m15_grid_leave_von()
{
    app_clear_key(fkey_slot::f7);
    set_field(dd_preis, preis::typ_s, field_text(dd_abr, abr::lei_art_s));
    const int row = grid_current_row();
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, row);
    if (!md_read(dd_abrp))
        app_init_record(dd_abrp);
    STICH_DAT = field_number(dd_abrp, abrp::lei_dat);
    if (STICH_DAT == 0)
        STICH_DAT = grid_cell_date(grid_cell(row, von));
    app_call(932);
    return 1;
}

// 953, 951: F7 for the price list.
int m15_grid_price_list_key() { return app_call(964); }

// 954, 956: the code priced (956: an empty quantity 1 first), the row
// computed.
int m15_grid_leave_code()
{
    if (app_call(965))
        app_call(966);
    return 1;
}
int m15_grid_leave_factor()
{
    quantity_at_least_one(grid_current_row());
    return m15_grid_leave_code();
}

// 955: an empty quantity 1, the row computed.
int m15_grid_leave_quantity()
{
    app_clear_key(fkey_slot::f7);
    quantity_at_least_one(grid_current_row());
    app_call(966);
    return 1;
}

int m15_grid_cell_entry()
{
    static const int routines[] = {0, 949, 950, 951};
    const int column = edit_column();
    if (column >= 1 && column <= 3)
        app_call(routines[column]);
    grid_redraw();
    return 1;
}

int m15_grid_cell_exit()
{
    static const int routines[] = {0, 952, 953, 954, 955, 956};
    const int column = edit_column();
    if (column >= 1 && column <= 5)
        app_call(routines[column]);
    grid_redraw();
    return 1;
}

// 966. Each row's differences follow its own amount, rates and refunds: the
// PKV side as the aid side, not the whole receipt's; like the receipt's,
// they are exact to the cent, rounded half away from zero, not cut.
int m15_grid_compute_row()
{
    const int row = grid_current_row();
    const double q = grid_cell_number(grid_cell(row, quantity));
    const double f = grid_cell_number(grid_cell(row, factor));
    const double p = field_number(dd_preisz, preisz::ezp);
    const double a = wolm::__num_round(-2, p * q * f);
    set_grid_cell(row, net, grid_number_text(a, 12, 2));
    set_grid_cell(row, gross, grid_number_text(a, 12, 2));
    set_grid_cell(row, sum_difference, "00,0");
    set_grid_cell(row, aid_rate, grid_number_text(field_number(dd_abrp, abrp::bh_satz), 6, 2));
    set_grid_cell(row, pkv_rate, grid_number_text(field_number(dd_abrp, abrp::pv_satz), 6, 2));
    set_grid_cell(row, aid_office, md_number_text(field_number(dd_abr, abr::bh_stell)));
    set_grid_cell(row, insurer, field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s));
    const double h = grid_cell_number(grid_cell(row, aid_rate));
    set_field_number(dd_abrp, abrp::bh_dif, share_less(h, a, field_number(dd_abrp, abrp::bh_erst)));
    set_grid_cell(row, aid_difference, grid_number_text(field_number(dd_abrp, abrp::bh_dif), 12, 2));
    const double k = grid_cell_number(grid_cell(row, pkv_rate));
    set_field_number(dd_abrp, abrp::pv_dif, share_less(k, a, field_number(dd_abrp, abrp::pv_erst)));
    set_grid_cell(row, pkv_difference, grid_number_text(field_number(dd_abrp, abrp::pv_dif), 12, 2));
    return 1;
}

void position_grid_cells_register()
{
    app_register_routine(933, &m15_grid_cell_entry);
    app_register_routine(934, &m15_grid_cell_exit);
    app_register_routine(949, &m15_grid_enter_von);
    app_register_routine(950, &m15_grid_enter_bis);
    app_register_routine(951, &m15_grid_price_list_key);
    app_register_routine(952, &m15_grid_leave_von);
    app_register_routine(953, &m15_grid_price_list_key);
    app_register_routine(954, &m15_grid_leave_code);
    app_register_routine(955, &m15_grid_leave_quantity);
    app_register_routine(956, &m15_grid_leave_factor);
    app_register_routine(966, &m15_grid_compute_row);
}

} // namespace qz4
