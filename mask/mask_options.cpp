// The framework options and their capture as one block.
#include "mask/mask_options.h"

namespace wolm {

mask_option_set mask_options;

int __msk_save_settings(settings_block* b)
{
    b->options = mask_options;
    return 1;
}

int __msk_restore_settings(const settings_block* b)
{
    // Both values must be read before the whole record is overwritten. If the block was captured
    // with browse at 1 and the switch is 0 now, it is still 0 after the restore.
    const int browse_back = mask_options.edit_fn_switches[fn_browse_back];
    const int insert_mode = mask_options.opt_insert_mode;
    mask_options = b->options;
    mask_options.edit_fn_switches[fn_browse_back] = browse_back;
    mask_options.opt_insert_mode = insert_mode;
    return 1;
}

void msk_options_reset() { mask_options = mask_option_set{}; }

} // namespace wolm
