// The choice of the set to restore when the working folder has no record
// of a backup (a new computer, an emptied folder): the dated sets found in
// the backup folder, newest first, and "Anderer Ordner ..." for a set
// copied anywhere else, picked in the folder browser.
#include <algorithm>
#include <string>
#include <vector>

#include "app/admin/list_rows.h"
#include "app/admin/m61_lists.h"
#include "app/admin/m61_mask.h"
#include "app/admin/m61_restore.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "mask/lst_array_layout.h"
#include "mask/lst_array_list.h"
#include "mask/lst_globals.h"
#include "mask/lst_paint.h"
#include "plat/dir.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"
#include "win/dlg_file_select.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

bool holds_csv_files(const std::string& folder)
{
    std::vector<plat::dir_entry> entries;
    if (plat::dir_read(folder, entries) != 0)
        return false;
    return std::any_of(entries.begin(), entries.end(), [](const plat::dir_entry& e) {
        return !e.is_dir && e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".csv";
    });
}

// The dates (yyyymmdd) of the sets in the backup folder, newest first.
std::vector<std::string> set_dates()
{
    std::vector<plat::dir_entry> entries;
    std::vector<std::string> dates;
    plat::dir_read(text_of(backup_dir), entries);
    for (const plat::dir_entry& e : entries)
        if (e.is_dir && e.name.size() == 8 &&
            std::all_of(e.name.begin(), e.name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            holds_csv_files(text_of(backup_dir) + e.name))
            dates.push_back(e.name);
    std::sort(dates.rbegin(), dates.rend());
    return dates;
}

// The folder the user picks in the folder browser ("" when cancelled).
std::string picked_folder()
{
    char answer[1024] = {};
    wolm::str_obj result{0, static_cast<int32_t>(sizeof answer - 1), answer};
    double code = 0;
    {
        const wolm::pool_frame frame;
        using wolm::__str_temp;
        const std::string start = text_of(backup_dir);
        wolm::__win_file_select(&result, &code, __str_temp("Ordner der Sicherung auswählen"_cp850), __str_temp(""),
                                __str_temp(start.c_str()), __str_temp(""), __str_temp(""), 1, 0, __str_temp(""), 0);
    }
    if (static_cast<int>(code) != wolm::file_select_chosen)
        return "";
    return std::string(result.data, static_cast<std::size_t>(result.len)) + "\\";
}

// The cells the desktop's title bar keeps for its buttons beside the title
// (close box and the like), counted in the list's cells.
constexpr int caption_button_cells = 10;

// One row of the list: the set's date and its folder.
struct set_row {
    std::string date, folder;
};

// The widths of the list's two columns as the next array list takes them:
// the date column as its widest cell, the folder column as its longest
// folder and at least as wide as the title (with the title bar's buttons)
// needs beside the date column, so that the window shows its title whole
// where the screen is wide enough. A longer folder makes the window as wide
// as the screen, and its list scrolls sideways to the folder's end.
void set_column_widths(const std::vector<set_row>& rows, const std::string& title)
{
    const auto cells = [](const std::string& text) { return wolm::lst_cell_cells(text, wolm::lst_measure); };
    int date_cells = cells("Sicherung");
    int folder_cells = cells("Ordner");
    for (const set_row& r : rows) {
        date_cells = std::max(date_cells, cells(r.date));
        folder_cells = std::max(folder_cells, cells(r.folder));
    }
    // Widened for the title only as far as the screen has room: a bar to
    // scroll over blank cells would help no one.
    const int title_cells = std::min(cells(title) + caption_button_cells, wolm::lst_array_window_room());
    folder_cells = std::max(folder_cells, title_cells - date_cells);
    wolm::lst_assign(&wolm::list_column_widths, std::to_string(date_cells) + ";" + std::to_string(folder_cells));
}

} // namespace

std::string m61_choose_set_folder()
{
    // The rows of the selection list carry the marks: kept aside while the
    // choice uses the list rows.
    const int kept_count = static_cast<int>(shared_list_count);
    std::vector<std::string> kept;
    for (int row = 1; row <= kept_count; ++row)
        kept.push_back(list_row_text(row));
    const std::vector<std::string> dates = set_dates();
    std::vector<set_row> rows;
    for (const std::string& d : dates)
        rows.push_back({d.substr(6, 2) + "." + d.substr(4, 2) + "." + d.substr(0, 4),
                        plat::shown_path(text_of(backup_dir) + d)});
    rows.push_back({"Anderer Ordner ...", ""});
    int n = 0;
    for (const set_row& r : rows)
        set_list_row_text(++n, r.date + ";" + r.folder);
    shared_list_count = n;
    const std::string title = "Keine Sicherung verzeichnet: Sicherung für die Rücksicherung wählen"_cp850;
    set_column_widths(rows, title);
    const int chosen = m61_array_list(n, title.c_str(), "Sicherung;Ordner");
    wolm::lst_assign(&wolm::list_column_widths, "");
    for (int row = 1; row <= kept_count; ++row)
        set_list_row_text(row, kept[static_cast<std::size_t>(row) - 1]);
    shared_list_count = kept_count;
    if (chosen <= 0)
        return "";
    if (chosen <= static_cast<int>(dates.size())) {
        const std::string& date = dates[static_cast<std::size_t>(chosen) - 1];
        SICH_DAT = std::stod(date);
        m61_redisplay(m61_field_date);
        return text_of(backup_dir) + date + "\\";
    }
    return picked_folder();
}

} // namespace qz4
