// M100, the calendar: drawing the month (routine 806) and the frame of the
// selected day (routine 889).
//
// The picture of the month is drawn as a whole: the background box, the
// title, the weekday header with its two lines, the days and the calendar
// weeks. Taking a frame away draws the picture again without it, so what
// lay under the frame shows as before.
#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/startup_text.h"
#include "runtime/con_screen.h"
#include "runtime/cp850_text.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/print_stmt.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_text.h"
#include "win/look_colours.h"
#include "win/look_query.h"
#include "win/paint_level.h"
#include "win/util_grid.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

struct rgb {
    int red, green, blue;
};
constexpr rgb background{224, 224, 208};
constexpr rgb green{0, 128, 0};
constexpr rgb blue{0, 0, 255};
constexpr rgb red{255, 0, 0};
constexpr rgb black{0, 0, 0};
constexpr rgb white{255, 255, 255};
constexpr rgb normal{-1, -1, -1};

const char* const month_names[12] = {"Januar", "Februar", "März"_cp850, "April", "Mai", "Juni",
                                     "Juli", "August", "September", "Oktober", "November", "Dezember"};
const char* const weekday_names[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

constexpr int week_column = 30;
constexpr int fixed_pitch_font = 1;

// True while a frame stands in the picture.
bool frame_drawn = false;

// The print font and colours the calendar sets, given back when it has
// drawn (the texts keep theirs: each paint item records them). The grid is
// laid out in character columns, so it is printed in the fixed-pitch font
// whatever the screen printed before.
struct print_state {
    int text[3], back[3];
    int font = wolm::look_print_font;
    print_state()
    {
        wolm::look_print_font = fixed_pitch_font;
        const int* t = wolm::win_gui_colour(wolm::gui_print_text);
        const int* b = wolm::win_gui_colour(wolm::gui_print_background);
        for (int i = 0; i < 3; ++i) {
            text[i] = t[i];
            back[i] = b[i];
        }
    }
    ~print_state()
    {
        wolm::__win_set_gui_colour(wolm::gui_print_text, text[0], text[1], text[2]);
        wolm::__win_set_gui_colour(wolm::gui_print_background, back[0], back[1], back[2]);
        wolm::look_print_font = font;
    }
};

void print_at(double row, double column, const std::string& text, rgb colour)
{
    wolm::__win_set_gui_colour(wolm::gui_print_text, colour.red, colour.green, colour.blue);
    const wolm::pool_frame frame;
    wolm::__con_locate_real(row, column, 0);
    wolm::__ch_print_item(-1, "", 0, wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())), ";");
}

void line(double row1, double column1, double row2, double column2, rgb colour)
{
    wolm::__win_line_cells(row1, column1, row2, column2, 1, colour.red, colour.green, colour.blue);
}

int cell_row(int cell) { return (cell - 1) / 7 + 1; }
int cell_weekday(int cell) { return cell - 7 * (cell_row(cell) - 1); }

// The picture of the month on display, without a frame.
void draw_picture()
{
    const print_state kept;
    wolm::__gr_paint_keep_pictures();
    wolm::__win_fill_box_cells(1, 1, 10, 33.5, background.red, background.green, background.blue);
    wolm::__win_set_gui_colour(wolm::gui_print_background, background.red, background.green, background.blue);

    for (int d = 0; d < 7; ++d)
        print_at(2, 2.2 + 4 * d, weekday_names[d], green);
    print_at(2, week_column + 0.2, "KW", green);
    line(2.05, 1, 2.05, 34, black);
    line(2.85, 1, 2.85, 34, black);

    for (int cell = 1; cell <= cal_cell_count; ++cell) {
        const int day = cal_cells[cell];
        const int weekday = cell_weekday(cell);
        const int row = cell_row(cell);
        if (day != 0) {
            const double column = 2 + 4 * (weekday - 1) + (day <= 9 ? 0.5 : 0);
            const rgb colour = weekday == 6 ? blue : weekday == 7 ? red : normal;
            print_at(row + 2, column, std::to_string(day), colour);
        }
        if (weekday == 7) {
            if (const int week = cal_row_week(row))
                print_at(row + 2, week_column, std::to_string(week), green);
        }
    }

    const std::string title = std::string(month_names[cal_month - 1]) + " " + std::to_string(cal_year);
    const double width = wolm::__win_text_width_cells(title, wolm::look_print_font, 0.9);
    wolm::__win_set_text_zoom(0.9);
    print_at(1, (33 - width) / 2 + 1, title, normal);
    wolm::__win_set_text_zoom(1.0);
    frame_drawn = false;
}

} // namespace

int cal_cell_of_day(int day)
{
    for (int cell = 1; cell <= cal_cell_count; ++cell)
        if (cal_cells[cell] == day)
            return cell;
    return 0;
}

void cal_mark_cell(int cell)
{
    cal_mark.row = cell_row(cell);
    cal_mark.weekday = cell_weekday(cell);
}

int cal_row_week(int row)
{
    if (row < 1 || row > 6)
        return 0;
    for (int cell = 7 * (row - 1) + 1; cell <= 7 * row; ++cell)
        if (cal_cells[cell] != 0)
            return wolm::__dat_week_of_year(cal_year * 10000 + cal_month * 100 + cal_cells[cell]);
    return 0;
}

int m100_draw_month()
{
    draw_picture();
    const int year = cal_sel_date / 10000, month = cal_sel_date / 100 % 100;
    if (year == cal_year && month == cal_month) {
        if (const int cell = cal_cell_of_day(cal_sel_date % 100)) {
            cal_mark_cell(cell);
            app_dispatch(889);
        }
    }
    return 1;
}

int m100_frame_mark()
{
    if (frame_drawn)
        draw_picture();
    const int r = cal_mark.row, d = cal_mark.weekday;
    if (r < 1 || d < 1)
        return 1;
    const double top = r + 2, bottom = r + 3, left = 4 * d - 2, right = 4 * d + 1;
    line(top, left, top, right, black);
    line(top, left, bottom, left, black);
    line(bottom, left, bottom, right, white);
    line(top, right, bottom, right, white);
    frame_drawn = true;
    cal_mark.previous_row = r;
    cal_mark.previous_weekday = d;
    return 1;
}

} // namespace qz4
