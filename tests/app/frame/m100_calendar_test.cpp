// The calendar M100: its month grid and calendar weeks (checked against the
// C library's ISO weeks), and on real windows, opened as the claim masks
// open it: keys, buttons, clicks and double clicks, the frame of the
// selection, taking a date, and what the caller unbinds afterwards.
#include "tests/app/own_mask_fixture.h"

#include <ctime>
#include <tuple>

#include "app/frame/events.h"
#include "app/frame/m100_calendar.h"
#include "mask/edit_answer.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/key_events.h"
#include "win/draw_convert.h"
#include "win/gr_paint_list.h"

namespace {

using namespace app_test;
using namespace own_mask_test;
using namespace qz4;

void show(int year, int month)
{
    cal_year = year;
    cal_month = month;
    m100_fill_cells();
}

std::vector<int> filled_cells()
{
    std::vector<int> cells;
    for (int i = 1; i <= cal_cell_count; ++i)
        if (cal_cells[i] != 0)
            cells.push_back(i);
    return cells;
}

TEST(CalendarGrid, MonthStartsOnItsWeekday)
{
    show(2024, 9);  // 1 September 2024 is a Sunday
    EXPECT_EQ(cal_cells[7], 1);
    EXPECT_EQ(filled_cells().front(), 7);
    EXPECT_EQ(cal_cells[36], 30);
    EXPECT_EQ(filled_cells().size(), 30u);

    show(2025, 3);  // a 31-day month starting on a Saturday fills six rows
    const std::vector<int> cells = filled_cells();
    EXPECT_EQ(cells.front(), 6);
    EXPECT_EQ(cells.back(), 36);
    EXPECT_EQ(cells.size(), 31u);
    EXPECT_EQ(cal_cells[36], 31);

    show(2024, 2);  // leap year
    EXPECT_EQ(filled_cells().size(), 29u);
}

TEST(CalendarGrid, WeekOfEachRowIsTheIsoWeekOfItsFirstDay)
{
    show(2021, 1);  // 1 January 2021, a Friday, lies in week 53 of 2020
    EXPECT_EQ(cal_row_week(1), 53);
    EXPECT_EQ(cal_row_week(2), 1);
    EXPECT_EQ(cal_row_week(6), 0);

    // Every row of every month from 1990 to 2040 against strftime's "%V".
    int failures = 0;
    for (int year = 1990; year <= 2040 && failures < 5; ++year)
        for (int month = 1; month <= 12; ++month) {
            show(year, month);
            for (int row = 1; row <= 6; ++row) {
                int first = 0;
                for (int cell = 7 * (row - 1) + 1; cell <= 7 * row && first == 0; ++cell)
                    first = cal_cells[cell];
                if (first == 0) {
                    EXPECT_EQ(cal_row_week(row), 0);
                    continue;
                }
                std::tm tm{};
                tm.tm_year = year - 1900;
                tm.tm_mon = month - 1;
                tm.tm_mday = first;
                tm.tm_hour = 12;
                std::mktime(&tm);
                char week[4] = {};
                std::strftime(week, sizeof week, "%V", &tm);
                if (cal_row_week(row) != std::atoi(week)) {
                    ++failures;
                    ADD_FAILURE() << year << "-" << month << " row " << row << ": " << cal_row_week(row) << " vs "
                                  << week;
                }
            }
        }
}

TEST(CalendarGrid, ClicksCountOnlyInTheDayGrid)
{
    EXPECT_EQ(cal_cell_at(3, 1.0), 1);
    EXPECT_EQ(cal_cell_at(3, 5.5), 1);
    EXPECT_EQ(cal_cell_at(3, 5.6), 2);
    EXPECT_EQ(cal_cell_at(4, 13.5), 10);
    EXPECT_EQ(cal_cell_at(4, 13.6), 11);
    EXPECT_EQ(cal_cell_at(8, 29.9), 42);
    EXPECT_EQ(cal_cell_at(8, 30.0), 0);  // the calendar-week column
    EXPECT_EQ(cal_cell_at(5, 31.0), 0);
    EXPECT_EQ(cal_cell_at(2, 10.0), 0);  // the weekday header
    EXPECT_EQ(cal_cell_at(9, 10.0), 0);  // the "&OK" row
}

// A line of the current level's picture: from (row, column) to (far_row,
// far_column), black (0) or white (1).
using frame_line = std::tuple<double, double, double, double, int>;

// The frame's lines: the black and white lines other than the header's.
std::vector<frame_line> frame_lines()
{
    std::vector<frame_line> lines;
    for (const wolm::paint_item* i = wolm::gr_paint_first(wolm::current_level); i; i = i->next) {
        if (i->kind != wolm::paint_line || i->row == 2.05 || i->row == 2.85)
            continue;
        const bool black = i->rgb[0] == 0 && i->rgb[1] == 0 && i->rgb[2] == 0;
        const bool white = i->rgb[0] == 255 && i->rgb[1] == 255 && i->rgb[2] == 255;
        if (black || white)
            lines.emplace_back(i->row, i->column, i->far_row, i->far_column, white ? 1 : 0);
    }
    return lines;
}

// The frame around week row r, weekday d.
std::vector<frame_line> frame_at(int r, int d)
{
    const double top = r + 2, bottom = r + 3, left = 4 * d - 2, right = 4 * d + 1;
    return {{top, left, top, right, 0}, {top, left, bottom, left, 0}, {bottom, left, bottom, right, 1},
            {top, right, bottom, right, 1}};
}

// A click (or double click) on the calendar at a cell with its fraction.
void click_at(int row, double column, plat::test::click_kind kind = plat::test::click)
{
    const int level = wolm::current_level;
    const int x = wolm::__win_col_to_x(column, level) + 1, y = wolm::__win_row_to_y(row, level) + 2;
    plat::test::mouse(wolm::levels[level].window, x, y, plat::test::left, kind);
}

class Calendar : public OwnMask {
protected:
    int32_t picked = -1;
    void SetUp() override
    {
        OwnMask::SetUp();
        today(2025, 3, 3);
    }
    void TearDown() override
    {
        wolm::dat_set_now(nullptr);
        OwnMask::TearDown();
    }
    static void today(int year, int month, int day)
    {
        const wolm::local_now now{year, month, day, 10, 0, 0};
        wolm::dat_set_now(&now);
    }
    void pick()
    {
        picked = app_pick_date();
        EXPECT_EQ(out_of_keys, 0);
        EXPECT_EQ(next_step, steps.size());
    }
    static void expect_selection(int32_t date, const char* text)
    {
        EXPECT_EQ(cal_sel_date, date);
        EXPECT_EQ(app_test::text(cal_sel_text), text);
    }
};

TEST_F(Calendar, OpensOnTodayAndUpFromTheThirdShowsTheMonthBefore)
{
    steps = {
        [&] {
            EXPECT_EQ(wolm::current_level, 1);
            EXPECT_EQ(current_mask, m100_index);
            EXPECT_EQ(current_field, 5);  // "&OK"
            EXPECT_EQ(cal_year, 2025);
            EXPECT_EQ(cal_month, 3);
            expect_selection(20250303, "03.03.2025");
            EXPECT_EQ(frame_lines(), frame_at(2, 1));
            picture("m100_calendar_march.png", 0);
            keys({wolm::key_up});
        },
        [&] {
            EXPECT_EQ(cal_year, 2025);
            EXPECT_EQ(cal_month, 2);
            expect_selection(20250224, "24.02.2025");
            EXPECT_EQ(cal_mark.row, 5);
            EXPECT_EQ(cal_mark.weekday, 1);
            EXPECT_EQ(frame_lines(), frame_at(5, 1));  // rows 7-8, columns 2-5
            picture("m100_calendar_february.png", 0);
            keys({wolm::key_right, wolm::key_down});
        },
        [&] {
            // Within the month the frame moves; leaving it redraws.
            expect_selection(20250304, "04.03.2025");
            EXPECT_EQ(cal_month, 3);
            EXPECT_EQ(frame_lines(), frame_at(2, 2));
            keys({wolm::key_left});
        },
        [&] {
            expect_selection(20250303, "03.03.2025");
            EXPECT_EQ(frame_lines(), frame_at(2, 1));  // the previous frame is gone
            keys({wolm::key_escape});
        },
    };
    pick();
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(app_test::text(cal_chosen), "");
    EXPECT_EQ(wolm::current_level, 0);
}

TEST_F(Calendar, ButtonsStepMonthsAndYearsAndKeepTheSelection)
{
    today(2025, 1, 15);
    steps = {
        [&] { click_field(2); },  // "<" in January
        [&] {
            EXPECT_EQ(cal_year, 2024);
            EXPECT_EQ(cal_month, 12);
            expect_selection(20250115, "15.01.2025");
            EXPECT_TRUE(frame_lines().empty());  // the selection's month is not shown
            click_field(3);                      // ">" in December
        },
        [&] {
            EXPECT_EQ(cal_year, 2025);
            EXPECT_EQ(cal_month, 1);
            EXPECT_EQ(frame_lines(), frame_at(3, 3));
            click_field(4);  // ">>"
        },
        [&] {
            EXPECT_EQ(cal_year, 2026);
            EXPECT_EQ(cal_month, 1);
            EXPECT_TRUE(frame_lines().empty());
            click_field(1);  // "<<"
        },
        [&] {
            EXPECT_EQ(cal_year, 2025);
            EXPECT_EQ(frame_lines(), frame_at(3, 3));
            click_field(5);  // "&OK"
        },
    };
    pick();
    EXPECT_EQ(picked, 20250115);
    EXPECT_EQ(cal_result, 20250115);
    EXPECT_EQ(app_test::text(cal_chosen), "X");
}

TEST_F(Calendar, ClicksOutsideTheDaysChangeNothingAndADoubleClickTakesTheClickedDay)
{
    steps = {
        [&] { click_at(4, 31.0); },  // calendar week
        [&] { click_at(2, 3.0); },   // weekday header
        [&] { click_at(3, 2.0); },   // 1 March is a Saturday: the row's Monday is empty
        [&] {
            expect_selection(20250303, "03.03.2025");
            EXPECT_EQ(frame_lines(), frame_at(2, 1));
            click_at(5, 11.0);  // week row 3, Wednesday: the 12th
        },
        [&] {
            expect_selection(20250312, "12.03.2025");
            EXPECT_EQ(frame_lines(), frame_at(3, 3));
            click_at(3, 2.0, plat::test::double_click);  // on no day: nothing
        },
        [&] {
            EXPECT_EQ(app_test::text(cal_chosen), "");
            click_at(6, 19.0, plat::test::double_click);  // week row 4, Friday: the 21st
        },
    };
    pick();
    EXPECT_EQ(picked, 20250321);
    EXPECT_EQ(cal_result, 20250321);
}

TEST_F(Calendar, TheCallerUnbindsWhatTheCalendarBound)
{
    steps = {
        [&] {
            EXPECT_EQ(app_event_routine(wolm::event_right_click), 882);
            EXPECT_EQ(app_event_routine(wolm::event_press_outside_fields), 883);
            EXPECT_EQ(app_event_routine(wolm::event_double_click), 884);
            EXPECT_EQ(fkey_routine_table[26], 885);
            EXPECT_STREQ(fkey_text_table[26], "PKALEND.ON.CURSR");
            EXPECT_EQ(fkey_routine_table[28], 888);
            keys({wolm::key_return});  // RETURN on "&OK"
        },
    };
    pick();
    EXPECT_EQ(picked, 20250303);
    for (int event : {182, 132, 221})
        EXPECT_EQ(wolm::event_handlers[event], nullptr) << event;
    for (int slot = 25; slot <= 28; ++slot)
        EXPECT_EQ(fkey_routine_table[slot], 0) << slot;
    EXPECT_EQ(wolm::current_level, 0);
}

} // namespace
