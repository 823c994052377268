// The grid opened (833, 960), its rows loaded (908) and the rates of a
// position (932).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m10_periods.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/position_grid.h"
#include "app/receipts/position_prices.h"
#include "app/receipts/position_query.h"
#include "app/receipts/receipt_rates.h"
#include "app/receipts/refund_question.h"
#include "mask/lst_array_list.h"
#include "mask/lst_globals.h"
#include "runtime/kept_values.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/win_level.h"

namespace qz4 {

// Shows the positions of the current receipt as a list of rows and keeps it open until the rows
// are unchanged, saved or given up. An opening loads the rows through 908, which runs 932 for each
// position, then binds the row keys and shows the list. The row routines and the save report back
// through the POS_ variables, which decide whether the loop asks its question, shows the rows
// again or ends. The ABR and ABRP variables and STICH_DAT are shared, so a caller fills them
// before it calls a routine by number.
double POS_AKTIV = 0;
// 1 once a row was inserted, deleted or changed by an edit; a completed save sets it back to 0.
double POS_GEAENDERT = 0;
double POS_GESPEICHERT = 0;
// Set by a save that did not go through; 935 clears it on entry.
double POS_FEHLER = 0;

// The 22 columns stand in the order of row_of_position, and the save reads its cells by these
// numbers, so a column cannot be moved here alone.
const char* const grid_heading =
    "#[1]Von;#[2]Bis;[3]Ziffer;[4]Bezeichnung;@[5]Anz;@[6]Faktor;@[7]Netto;@[8]Brutto;@[9]Su-Dif;@[10]Einz-Pr;"
    "@[11]BH-%;@[12]PKV-%;[13]BH-Stel;[14]ID-PKV;[15]B-Erst;[16]B-Dif;[17]P-Erst;[18]P-Dif;[19]BStat;[19]PSTat;"
    "Erf-Dat;Erf-SB";

namespace {

constexpr int list_top_row = 11;
constexpr int list_most_rows = 18;

struct list_keys {
    int enter, insert, remove;
};

std::string number_cell(int file, int field, int decimals)
{
    return grid_number_text(field_number(file, field), 0, decimals);
}

// The 22 cells of the position in the ABRP variables (its rates those 932
// left), the PREIS variables holding its price position.
std::string row_of_position(const std::string& code)
{
    const int p = dd_abrp;
    // The index plus one is the grid's cell number: men at index 4 is cell 5, which the save
    // writes back to men.
    const std::string cells[grid_cell_count] = {
        grid_date_text(static_cast<int32_t>(field_number(p, abrp::lei_dat))),
        grid_date_text(static_cast<int32_t>(field_number(p, abrp::lei_bis))),
        trimmed(code),
        trimmed(field_text(dd_preis, preis::bez_s).substr(0, 40)),
        number_cell(p, abrp::men, 0),
        number_cell(p, abrp::faktor, 6),
        number_cell(p, abrp::netto, 2),
        number_cell(p, abrp::brutto, 2),
        number_cell(p, abrp::su_dif, 2),
        number_cell(p, abrp::abr_ezp, 3),
        number_cell(p, abrp::bh_satz, 0),
        number_cell(p, abrp::pv_satz, 0),
        number_cell(p, abrp::bh_stel, 0),
        field_trimmed(p, abrp::pkv_unr_s),
        number_cell(p, abrp::bh_erst, 2),
        number_cell(p, abrp::bh_dif, 2),
        number_cell(p, abrp::pv_erst, 2),
        number_cell(p, abrp::pv_dif, 2),
        field_trimmed(p, abrp::bh_stat_s),
        field_trimmed(p, abrp::pv_stat_s),
        std::to_string(static_cast<long>(field_number(p, abrp::erf_date))),
        field_trimmed(p, abrp::erf_sb_s),
    };
    std::string row = cells[0];
    // An empty cell keeps its separator, so the cells after it hold their numbers.
    for (int i = 1; i < grid_cell_count; ++i)
        row += ";" + cells[i];
    return row;
}

bool position_of_receipt()
{
    // The load ends at the first record that fails this test. The limit on pos keeps a position
    // from being put past the last row.
    return md_ok() && field_number(dd_abrp, abrp::bel_kj) == field_number(dd_abr, abr::bel_kj) &&
           field_number(dd_abrp, abrp::bel_nr) == field_number(dd_abr, abr::bel_nr) &&
           field_number(dd_abrp, abrp::pos) <= grid_row_count;
}

// While the grid is open, a menu command (it closes every mask) and the
// program's end ("Ende", the main window closed, a log-out) first ask the
// grid's save question when rows were changed, as Esc does, also while a
// row is being typed: "Ja" saves (a row the save refuses keeps the grid
// and the program as they were), "Nein" lets the rows go, "Abbrechen"
// refuses the command or the end and the grid waits as it was.
void ask_before_leaving()
{
    if (!grid_rows_changed())
        return;
    // During a row edit this can still be 0 although the typed text differs, because the edit sets
    // it only when it ends; a refusal puts the earlier value back.
    const double changed_before = POS_GEAENDERT;
    POS_GEAENDERT = 1;
    // Cleared here because an answer that saves nothing would otherwise leave an earlier failure
    // to be read below.
    POS_FEHLER = 0;
    app_call(841);
    if (refund_flags.refund_save_cancelled == 1 || POS_FEHLER == 1) {
        POS_GEAENDERT = changed_before;
        wolm::event_result = 0;
        return;
    }
    // The rows as they now stand become the basis for comparison, so the same changes are not
    // asked about twice.
    grid_rows_settled();
}

void clear_list_keys()
{
    for (int event : {137, 133, 134})
        app_clear_event(event);
    app_clear_key(fkey_slot::end);
    for (int event : {135, 180, 226})
        app_clear_event(event);
}

int show_list()
{
    const std::string title = "Einzelpositionen. " + field_text(dd_abr, abr::abr_typ_s) + ", -" +
                              trimmed(text_of(BU_LAND_s));
    const wolm::kept_values kept(wolm::list_max_rows);
    wolm::list_max_rows = list_most_rows;
    wolm::win_pos_row = list_top_row;
    wolm::win_pos_col = 0;
    const wolm::pool_frame frame;
    const int result = wolm::__lst_array_list(
        &nav_request, fkey_text_table, &app_dispatch, 1, 0, -1, text_array_small, &wolm::empty_str, grid_row_count,
        wolm::str_temp_n(title.data(), static_cast<int32_t>(title.size())), wolm::__str_temp(grid_heading), 2, 1, 3,
        &wolm::empty_str, 1, wolm::__str_temp(";@#"), 0, &wolm::empty_str, 0, 0);
    return result;
}

// The opening both entries share.
int open_grid(const list_keys& keys)
{
    if (!app_call(908))
        return 1;
    POS_AKTIV = 1;
    POS_GEAENDERT = 0;
    POS_GESPEICHERT = 0;
    for (;;) {
        // Bound anew on each pass, since clear_list_keys takes these events off after the list
        // closes.
        app_bind_event(137, keys.enter);
        app_bind_event(133, keys.insert);
        app_bind_event(134, keys.remove);
        grid_enter_routine = keys.enter;
        // A receipt edited from a claim is guarded already (its question
        // covers the receipt as well).
        for (int event : {wolm::event_menu_permission, wolm::event_before_end})
            if (!wolm::event_is_set(event))
                app_bind_event_call(event, ask_before_leaving);
        show_list();
        clear_list_keys();
        if (POS_GEAENDERT != 1)
            break;
        app_call(841);
        // A refused save can set this as well as a cancelled question; either way the list opens
        // again on the rows still held in the grid.
        if (refund_flags.refund_save_cancelled == 1)
            continue;
        POS_GEAENDERT = 0;
        break;
    }
    POS_AKTIV = 0;
    grid_loaded_copy = receipt_copy{};
    // Keys still waiting, such as the two Home keys 912 pushes after a save, must not reach the
    // next screen.
    while (wolm::key_queued() > 0) {
        bool from_priority = false;
        wolm::key_take(from_priority);
    }
    return 1;
}

} // namespace

// Both openings bind different numbers, but 909 and 971, 910 and 972, 911 and 973 are registered
// to the same functions.
int m15_open_position_grid() { return open_grid({909, 910, 911}); }

int m15_grid_open_2() { return open_grid({971, 972, 973}); }

int m15_grid_load_rows()
{
    // A position goes to the row of its own number, so with positions 1 and 3 stored, row 2 stays
    // empty and must not show old text.
    for (int i = 1; i <= grid_row_count; ++i)
        set_grid_row(i, "");
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, 0);
    for (bool ok = md_start(dd_abrp); ok && position_of_receipt(); ok = md_next(dd_abrp)) {
        std::string code = field_text(dd_abrp, abrp::lei_uart_s);
        // Only the displayed code is converted; the price lookup below uses the stored one.
        if (field_trimmed(dd_abrp, abrp::lei_art_s) == "RP" && code.substr(0, 10) != "Diff-Ausgl")
            code = rp_code_text(code);
        STICH_DAT = field_number(dd_abrp, abrp::lei_dat);
        // Replaces the position's rates and insurer number in the ABRP variables before the row is
        // built from them, so STICH_DAT has to be set first.
        app_call(932);
        set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
        if (!md_read(dd_part))
            app_init_record(dd_part);
        set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
        set_field(dd_preis, preis::typ_s, field_text(dd_abr, abr::lei_art_s));
        set_field(dd_preis, preis::vertrag_s, field_text(dd_abrp, abrp::grundlage_s));
        set_field(dd_preis, preis::pos_s, field_text(dd_abrp, abrp::lei_uart_s));
        // Without a price record the fields are reset, or the row would show the previous
        // position's description.
        if (!md_read(dd_preis))
            app_init_record(dd_preis);
        set_grid_row(static_cast<int>(field_number(dd_abrp, abrp::pos)), row_of_position(code));
    }
    // The save compares this copy with what is stored then, to notice a change made by another
    // program.
    grid_loaded_copy = receipt_copy_stored(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr));
    return 1;
}

// The caller sets STICH_DAT first, as 908 and 952 do; 966 later reads the two rates from the ABRP
// variables.
int m15_grid_position_rates()
{
    app_call(836);
    set_field_number(dd_abrp, abrp::bh_stel, field_number(dd_bhsatz, bhsatz::bh_stell));
    // The cast cuts the fraction: 70.5 becomes 70.
    set_field_number(dd_abrp, abrp::bh_satz, static_cast<double>(static_cast<long>(field_number(dd_bhsatz, bhsatz::vh_satz))));
    app_call(837);
    set_field(dd_abrp, abrp::pkv_unr_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
    set_field_number(dd_abrp, abrp::pv_satz,
                     static_cast<double>(static_cast<long>(field_number(dd_pkvzeit, pkvzeit::erst_satz))));
    return 1;
}

// Has to run before an opening, which reaches its load, row and cell routines by number.
void position_grid_register()
{
    struct numbered {
        int n;
        routine_fn fn;
    };
    const numbered routines[] = {
        {833, &m15_open_position_grid}, {960, &m15_grid_open_2},       {908, &m15_grid_load_rows},
        {932, &m15_grid_position_rates}, {909, &m15_grid_edit_row},
        {971, &m15_grid_edit_row},       {910, &m15_grid_insert_row},   {972, &m15_grid_insert_row},
        {911, &m15_grid_delete_row},     {973, &m15_grid_delete_row},   {912, &m15_grid_confirm_save},
        {935, &m15_grid_save},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    position_grid_cells_register();
}

} // namespace qz4
