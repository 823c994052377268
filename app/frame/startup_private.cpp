/*
 * Restricts the data folder tree and the settings file to their owner, adding both results into
 * one count for a single message.
 */
#include "app/frame/startup_private.h"

#include <string>

#include "app/common/messages.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "plat/fs_private.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

void app_restrict_private_files()
{
    int changed = 0;
    const std::string data = trimmed(text_of(data_dir));
    if (!data.empty())
        plat::restrict_tree_to_owner(data, &changed);
    // The setting only selects the file: as a global key it yields ".\qz4.ini", not the export
    // folder.
    plat::restrict_to_owner(app_setting_file(setting::claim_export_folder), &changed);
    if (changed > 0)
        md_line("Datenordner, Einstellungen und Dateien sind jetzt nur noch für Sie lesbar ("_cp850 +
                std::to_string(changed) + " angepasst).");
}

} // namespace qz4
