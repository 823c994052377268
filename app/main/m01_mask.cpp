// The start screen M1.
#include "app/main/m01_mask.h"

#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/main/main_menu.h"
#include "mask/mask_state.h"
#include "runtime/con_screen.h"
#include "runtime/print_stmt.h"
#include "win/look_query.h"
#include "win/menu_run.h"
#include "win/util_grid.h"

namespace qz4 {

const char* const program_title = "Vestrana";
const char* const program_version_line = "Version 1.09 Stand: ";

std::string program_version_text(const char* build_date)
{
    // The compiler's date: "Mmm dd yyyy" (the day padded with a blank).
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A null date becomes an empty string, which fails the length test below, so month stays 0 and
    // the bare version line is returned.
    const std::string d = build_date != nullptr ? build_date : "";
    int month = 0;
    // A full date has 11 characters; testing for that first keeps the substr calls further down
    // inside the string.
    for (int m = 0; m < 12 && d.size() >= 11; ++m)
        if (d.compare(0, 3, months[m]) == 0)
            month = m + 1;
    if (month == 0)
        return program_version_line;
    // "Jan  5 2024" has a blank at index 4, so the day becomes "05" and the line ends in
    // 05.01.2024; "Dec 24 2024" takes both digits and ends in 24.12.2024.
    const std::string day = d[4] == ' ' ? "0" + d.substr(5, 1) : d.substr(4, 2);
    return program_version_line + day + "." + (month < 10 ? "0" : "") + std::to_string(month) + "." + d.substr(7, 4);
}

namespace {

void print_line(const char* text)
{
    const wolm::pool_frame frame;
    wolm::__ch_print_item(-1, "", 1, wolm::__str_temp(text), " ");
}

} // namespace

int m1_build_mask()
{
    const int after_build = app_build_declared(1, {});
    wolm::fieldless_routine = 4;
    return after_build;
}

int m1_init()
{
    app_dispatch(511);
    return 1;
}

int m1_menu()
{
    app_define_main_menu();
    // The menu gets the addresses of the three state variables, because a command can change them
    // during the wait: end_program sets nav_request to 1 and current_mask to 0.
    call_result = wolm::__menu_run(0, 1, 1, 1, 2, "", &nav_request, &current_mask, &in_sub_mask);
    return 1;
}

int m1_title()
{
    wolm::look_print_font = 2;
    wolm::__con_locate(4, 16, 0);
    wolm::__win_set_text_zoom(5.0);
    print_line("");
    wolm::__con_locate(17, 20, 0);
    wolm::__win_set_text_zoom(2.0);
    print_line(program_title);
    // The zoom goes back to normal before the last position is set, so the version line and later
    // output do not inherit the enlarged title size.
    wolm::__win_set_text_zoom(1.0);
    wolm::__con_locate(26, 4, 0);
    // "Stand:" is followed by the date the program was built.
    print_line(program_version_text(__DATE__).c_str());
    return 1;
}

} // namespace qz4
