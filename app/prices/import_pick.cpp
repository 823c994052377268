/*
 * Lets the user choose an import file in the dialog and stores its path in the mask's path
 * variable.
 */
#include "app/prices/import_pick.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/frame/md_documents.h"
#include "app/frame/startup_text.h"
#include "app/prices/price_mask_support.h"
#include "win/dlg_file_select.h"
#include "win/win_activate.h"

namespace qz4 {

void pick_import_file(const char* title, const char* filters, const char* name, const char* extension,
                      wolm::str_obj& path_var, int field)
{
    std::string path;
    // Every outcome but a chosen file leaves the variable and the field as they were.
    if (md_choose_file(title, filters, "", path, name, extension) != wolm::file_select_chosen)
        return;
    wolm::__win_activate_level(-1);
    set_text(path_var, path);
    md_redisplay(field);
}

} // namespace qz4
