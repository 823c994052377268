// The rows and cells of the position grid.
#include "app/receipts/grid_rows.h"

#include "app/common/app_toolkit.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "mask/lst_array_list.h"
#include "mask/lst_globals.h"
#include "runtime/num_convert.h"
#include "runtime/num_format.h"
#include "runtime/str_obj.h"

namespace qz4 {

std::string grid_row(int i)
{
    if (i < 1 || i > grid_row_count || !text_array_small[i])
        return "";
    const wolm::str_obj* r = text_array_small[i];
    // An element without data reads as an empty row, because a std::string must not be built from
    // a null pointer.
    return r->data ? std::string(r->data, static_cast<std::size_t>(r->len)) : std::string();
}

// An index outside 1 to 200 or a missing element is ignored without a message.
void set_grid_row(int i, const std::string& text)
{
    if (i < 1 || i > grid_row_count || !text_array_small[i])
        return;
    const wolm::pool_frame frame;
    wolm::__str_assign(text_array_small[i], wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())));
}

std::string grid_cell(int i, int n) { return md_cell(grid_row(i), n); }

// Walks n - 1 separators to the start of the cell, adding those the row lacks, then replaces the
// text up to the next separator. With the row "A;B", cell 4 and "X", the row grows to "A;B;;" and
// becomes "A;B;;X". The text must not contain ";", or the cells after it would shift.
void set_grid_cell(int i, int n, const std::string& text)
{
    std::string row = grid_row(i);
    std::size_t at = 0;
    for (int k = 1; k < n; ++k) {
        const std::size_t next = row.find(';', at);
        if (next == std::string::npos) {
            row += ';';
            at = row.size();
        } else {
            at = next + 1;
        }
    }
    const std::size_t end = row.find(';', at);
    row.replace(at, end == std::string::npos ? std::string::npos : end - at, text);
    set_grid_row(i, row);
}

int grid_current_row() { return wolm::list_row; }

// The points go before the comma becomes one, so "1.234,50" is read as "1234.50" and gives 1234.5.
double grid_cell_number(const std::string& text)
{
    std::string clean;
    for (char c : text)
        if (c == ',')
            clean += '.';
        else if (c != '.')
            clean += c;
    return wolm::__num_val(clean.c_str());
}

// Blanks at both ends are dropped, then ten characters with points in the third and sixth place
// are required: "05.03.2024" gives 20240305. Whether the day exists in that month is not checked
// here.
int32_t grid_cell_date(const std::string& text)
{
    std::string t = text;
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.size() != 10 || t[2] != '.' || t[5] != '.')
        return 0;
    int32_t day = 0, month = 0, year = 0;
    for (int k = 0; k < 10; ++k) {
        if (k == 2 || k == 5)
            continue;
        if (t[k] < '0' || t[k] > '9')
            return 0;
        const int digit = t[k] - '0';
        if (k < 2)
            day = day * 10 + digit;
        else if (k < 5)
            month = month * 10 + digit;
        else
            year = year * 10 + digit;
    }
    return year * 10000 + month * 100 + day;
}

std::string grid_number_text(double x, int width, int decimals)
{
    static char comma_text[] = ",", point_text[] = ".";
    static const wolm::str_obj comma{1, 1, comma_text}, point{1, 1, point_text};
    const wolm::pool_frame frame;
    const int w = width > 0 ? width : 20;
    // Width 0 formats in 20 places and passes -1 instead of 1 as the last argument. The result is
    // copied into a std::string while the pool frame is still open.
    const wolm::str_obj* t = wolm::__num_format(x, w, decimals, &comma, &point, 0, width > 0 ? 1 : -1);
    return t && t->data ? std::string(t->data, static_cast<std::size_t>(t->len)) : std::string();
}

std::string grid_date_text(int32_t date)
{
    return date == 0 ? "" : md_date_shown(date);
}

void grid_redraw()
{
    const wolm::pool_frame frame;
    wolm::__lst_array_set_position(0, 0, wolm::__str_temp(""));
}

} // namespace qz4
