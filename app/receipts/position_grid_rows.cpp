// The grid's row keys: Enter edits the row in place (909, 971), Insert puts
// an empty row before it (910, 972), Delete removes it (911, 973).
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/frame/startup_text.h"
#include "app/receipts/grid_rows.h"
#include "app/receipts/position_grid.h"
#include "mask/lst_table_edit.h"
#include "runtime/cp850_text.h"
#include "win/keybar_save.h"
#include "win/keybar_state.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr const char* edited_columns = "1;2;3;5;6;8";
constexpr const char* column_spec = "D,8,0,1;D,8,0,1;A,10,0,1;N,6,0,1;N,10,6,1;N,10,2,1";

// The key that ended a cell's input (not looked at).
wolm::str_obj edit_key;

// The key bar kept and emptied while a row is edited, and given back.
class emptied_key_bar {
public:
    emptied_key_bar() : kept_(text_of(*wolm::__fk_save_bar(fkey_routine_table, fkey_text_table, 0)))
    {
        for (int k = 1; k < wolm::fk_key_count; ++k)
            app_clear_key(k);
    }
    ~emptied_key_bar()
    {
        const wolm::pool_frame frame;
        wolm::__fk_restore_bar(fkey_routine_table, fkey_text_table,
                               wolm::str_temp_n(kept_.data(), static_cast<int32_t>(kept_.size())), 0);
    }
    emptied_key_bar(const emptied_key_bar&) = delete;
    emptied_key_bar& operator=(const emptied_key_bar&) = delete;

private:
    std::string kept_;
};

// While a row is edited: the rows as they were when the edit began (index
// 1..200); empty otherwise.
std::vector<std::string> edit_kept_rows;

bool rows_differ_from_kept()
{
    for (int i = 1; i < static_cast<int>(edit_kept_rows.size()); ++i)
        if (grid_row(i) != edit_kept_rows[static_cast<std::size_t>(i)])
            return true;
    return false;
}

int run_table_edit()
{
    int flag = 0;
    const wolm::pool_frame frame;
    const int rc = wolm::__lst_table_edit(cur_mask_tables.tab_order, &flag, &nav_request, &current_mask,
                                          &current_field, &field_skip, wolm::__str_temp(edited_columns),
                                          wolm::__str_temp(column_spec), wolm::__str_temp(","), &edit_key,
                                          fkey_routine_table, fkey_text_table, &app_dispatch, 933, 934);
    return rc;
}

} // namespace

int m15_grid_edit_row()
{
    // The edit may move to other rows (Up, Down, a click): every row is
    // compared with its text before the edit.
    edit_kept_rows.assign(1, std::string());
    for (int i = 1; i <= grid_row_count; ++i)
        edit_kept_rows.push_back(grid_row(i));
    int rc = 0;
    {
        const emptied_key_bar bar;
        rc = run_table_edit();
        app_dispatch(934);
    }
    const bool changed = rows_differ_from_kept();
    edit_kept_rows.clear();
    if (rc > 1)
        md_wait("Fehler " + std::to_string(rc) + " bei SELAEDIT");
    else if (changed)
        POS_GEAENDERT = 1;
    return 1;
}

bool grid_rows_changed()
{
    if (!edit_kept_rows.empty()) {
        wolm::lst_grid_take_typed();
        if (rows_differ_from_kept())
            return true;
    }
    return POS_GEAENDERT == 1;
}

void grid_rows_settled()
{
    POS_GEAENDERT = 0;
    for (int i = 1; i < static_cast<int>(edit_kept_rows.size()); ++i)
        edit_kept_rows[static_cast<std::size_t>(i)] = grid_row(i);
}

int m15_grid_insert_row()
{
    if (md_ask("Zeile einfügen"_cp850, "Soll eine leere Zeile vor der aktuellen Zeile eingefügt werden?"_cp850) != 1)
        return 1;
    if (!grid_row(grid_row_count).empty()) {
        md_wait("Einfügen nicht möglich, da die letzte Zeile Daten enthält. Diese werden sonst gelöscht."_cp850);
        return 1;
    }
    const int row = grid_current_row();
    for (int i = grid_row_count - 1; i >= row && i >= 1; --i)
        set_grid_row(i + 1, grid_row(i));
    set_grid_row(row, "");
    grid_redraw();
    POS_GEAENDERT = 1;
    return 1;
}

int m15_grid_delete_row()
{
    if (md_ask("Zeile Löschen"_cp850, "Soll die aktuelle Zeile gelöscht werden?"_cp850) != 1)
        return 1;
    for (int i = grid_current_row(); i >= 1 && i < grid_row_count; ++i)
        set_grid_row(i, grid_row(i + 1));
    set_grid_row(grid_row_count, "");
    grid_redraw();
    POS_GEAENDERT = 1;
    return 1;
}

} // namespace qz4
