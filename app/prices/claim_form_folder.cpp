/*
 * Settles the template's folder and has it created.
 */
#include "app/prices/claim_form_folder.h"

#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"

namespace qz4 {

wolm::str_obj claim_form_folder;
const char* const claim_form_template = "Antr-Vordruck-Bund.doc";

int app_set_claim_form_folder()
{
    std::string folder = app_read_setting(setting::claim_form_folder);
    // Cuts repeated separators too; a setting of separators only becomes empty and falls back to
    // the default.
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    if (folder.empty())
        folder = text_of(data_dir) + "Antragsvordrucke";
    set_text(claim_form_folder, folder);
    // Routine 504 gets its folder through new_folder, so this comes before the call.
    set_text(new_folder, folder);
    app_call(504);
    return 1;
}

} // namespace qz4
