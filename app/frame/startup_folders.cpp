// The data folders of the start-up (routines 503 and 504).
#include "app/frame/startup_folders.h"

#include <string>

#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/app_path_exists.h"
#include "app/frame/failure_texts.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_private.h"
#include "app/frame/startup_text.h"
#include "db/db_file_lookup.h"
#include "plat/fs_private.h"
#include "runtime/file_ops.h"
#include "runtime/file_path_parts.h"
#include "runtime/sys_info.h"

namespace qz4 {

wolm::str_obj data_dir, fixed_temp_dir, scan_inbox_dir, work_temp_dir, scan_dir, contracts_dir, notices_dir,
    user_dir, sick_note_dir, backup_dir, doc_archive_dir;
wolm::str_obj new_folder;
int folder_found = 0;
wolm::str_obj user_name;

const char* const export_default_name = "Export";

namespace {

// new_folder := folder; routine 504. false when the chain must stop.
bool make(const std::string& folder)
{
    set_text(new_folder, folder);
    return app_call(504);
}

// The claim export folder: the setting, without trailing blanks and
// separators; empty when none is set.
std::string export_setting()
{
    std::string value = app_read_setting(setting::claim_export_folder);
    while (!value.empty() && (value.back() == '\\' || value.back() == '/'))
        value.pop_back();
    return value;
}

} // namespace

int app_make_folder()
{
    folder_found = app_path_exists(new_folder.data != nullptr ? new_folder.data : "");
    if (folder_found == 1)
        return 1;
    // Everything beneath the data folder holds personal data.
    wolm::sys_mkdir_private(text_of(new_folder).c_str(), wolm::temp_pool.pool_index);
    if (md_status_code() != 0)
        md_wait(folder_failure_text(text_of(new_folder)));
    return 1;
}

int app_set_data_folders()
{
    const std::string cwd = text_of(*wolm::__sys_curdir());
    if (!make(cwd + "\\Dateien\\"))
        return 1;
    wolm::__str_assign(&data_dir, &new_folder);
    wolm::__db_set_file_path(1, 999, data_dir.data, wolm::temp_pool.pool_index);
    const std::string data = text_of(data_dir);

    // The claim export holds names, birth dates and bank data: its default
    // folder lies inside the data folder and only the user may enter it.
    std::string export_folder = export_setting();
    const bool default_export = export_folder.empty();
    if (default_export)
        export_folder = data + export_default_name;
    if (!make(export_folder))
        return 1;
    wolm::__str_assign(&fixed_temp_dir, &new_folder);
    if (default_export)
        plat::restrict_to_owner(export_folder);
    if (!app_call(505))
        return 1;

    struct row {
        wolm::str_obj* variable;
        std::string folder;
    };
    const std::string scan = data + "SCAN";
    std::string user = text_of(*wolm::__sys_user_name());
    while (!user.empty() && user.back() == ' ')
        user.pop_back();
    std::string data_trimmed = data;
    while (!data_trimmed.empty() && data_trimmed.back() == ' ')
        data_trimmed.pop_back();
    const row rows[] = {
        {&scan_inbox_dir, data + "SCAN_Eingang\\"},
        {&work_temp_dir, data + "\\Temp\\"},
        {&scan_dir, scan},
        {&contracts_dir, scan + "\\Vertraege"},
        {&notices_dir, scan + "\\Bescheide"},
        {&user_dir, data_trimmed + user},
        {&sick_note_dir, scan + "\\AU-Images\\"},
        {&backup_dir, data + "Dateisicherung\\"},
        {&doc_archive_dir, data + "DOK_Archiv"},
    };
    for (const row& r : rows) {
        if (!make(r.folder))
            return 1;
        wolm::__str_assign(r.variable, &new_folder);
    }
    // Folders and files an earlier start or another program left readable
    // by others become the user's only.
    app_restrict_private_files();
    return 1;
}

} // namespace qz4
