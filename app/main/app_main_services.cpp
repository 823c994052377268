// Joining the layers at start-up.
#include "app/main/app_main.h"
#include "app/main/main_menu.h"
#include "app/start/app_end.h"
#include "mask/cfg_dialog.h"
#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/edit_field.h"
#include "mask/fld_scroll_access.h"
#include "mask/key_help.h"
#include "mask/lst_install.h"
#include "mask/mask_context.h"
#include "mask/msg_box_error.h"
#include "mask/reorg_window.h"
#include "mask/rt_mask_question.h"
#include "print/charts/chart_install.h"
#include "print/preview/prev_run.h"
#include "print/printer/prn_install.h"
#include "runtime/sys_fatal.h"
#include "win/ctl_node_ops.h"
#include "win/menu_select.h"
#include "win/win_proc_state.h"

namespace qz4 {

int app_install_services()
{
    // The menu's Ende command calls sys_call_app_end rather than app_end itself, so this
    // connection must be in place before the main menu can end the program.
    wolm::sys_set_app_end(app_end);
    wolm::msk_install_window_hooks();
    wolm::msk_edit_install();
    wolm::msk_display_connect();
    wolm::msk_key_help_install();
    wolm::fld_install_controls();
    wolm::ctl_node_ops_install();
    wolm::fld_install_scroll_access();
    wolm::msg_box_install();
    wolm::win_cfg_install();
    wolm::msk_install_engine_questions();
    wolm::msk_install_reorg_window();
    wolm::prn_install();
    wolm::prev_install();
    wolm::chart_install();
    wolm::lst_install();
    app_install_print_targets();
    // Some commands, such as the one that opens mask 31, close no window themselves. They rely on
    // this step to clear the windows away and bring M1 back.
    wolm::menu_hooks.screen_reset = app_after_menu_command;
    return 1;
}

} // namespace qz4
