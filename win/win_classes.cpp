// Registration of the program's window classes.
#include "win/win_classes.h"

#include <string>
#include <utility>

#include "win/win_level_proc.h"
#include "win/win_main_proc.h"
#include "win/win_scroll_buttons.h"

namespace wolm {
namespace {

std::string main_class = "wolm_";

} // namespace

const char* win_main_class_name() { return main_class.c_str(); }

bool win_register_classes(const char* program_name)
{
    main_class = std::string("wolm_") + (program_name ? program_name : "");
    bool ok = true;
    for (auto [name, proc] : {std::pair<std::string, plat::WndProc>{main_class, __win_main_wndproc},
                              {level_class_name, __win_level_wndproc},
                              {status_class_name, __win_status_wndproc}}) {
        // A class left registered by an earlier start (tests) is replaced.
        plat::unregister_class(name);
        ok = plat::register_class(name, proc, plat::class_dblclks) && ok;
    }
    return win_register_scroll_button_class() && ok;
}

} // namespace wolm
