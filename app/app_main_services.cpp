// Joining the layers at start-up.
#include "app/app_main.h"
#include "mask/cfg_dialog.h"
#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/edit_field.h"
#include "mask/fld_scroll_access.h"
#include "mask/key_help.h"
#include "mask/lst_install.h"
#include "mask/mask_context.h"
#include "mask/msg_box_error.h"
#include "mask/rt_mask_question.h"
#include "print/printer/prn_install.h"
#include "win/ctl_node_ops.h"

namespace qz4 {

// Runs the install functions of the mask, control, window, print and list layers one after another
// and ends with the program's own print targets, which follow the printer layer's installation. No
// result of these calls is looked at, so the return value is 1 whatever they do.
int app_install_services()
{
    wolm::__msk_install_window_hooks();
    wolm::__msk_edit_install();
    wolm::__msk_display_connect();
    wolm::__msk_key_help_install();
    wolm::__fld_install_controls();
    wolm::ctl_node_ops_install();
    wolm::__fld_install_scroll_access();
    wolm::__msg_box_install();
    wolm::__win_cfg_install();
    wolm::__msk_install_engine_questions();
    wolm::__prn_install();
    wolm::__lst_install();
    app_install_print_targets();
    return 1;
}

} // namespace qz4
