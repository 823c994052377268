/*
 * Gives the dispatcher M61's mask builder under the mask's index and a table of backup and restore
 * routines under their numbers, then calls the register functions of the neighbouring parts.
 * Callers reach the routines by number through app_call, so the registration has to come before
 * the first backup run.
 */
#include "app/admin/admin_register.h"

#include "app/admin/backup_runs.h"
#include "app/admin/m37_navigator.h"
#include "app/admin/m38_query.h"
#include "app/admin/m61_delete.h"
#include "app/admin/m61_mask.h"
#include "app/admin/m61_restore.h"
#include "app/admin/maintenance_tools.h"
#include "app/dispatch/app_dispatch.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_todo.h"
#include "app/frame/masks_build.h"

namespace qz4 {

int admin_register()
{
    app_register_builder(m61_index, &m61_build_mask);
    struct numbered {
        int n;
        routine_fn fn;
    };
    // The numbers are fixed by their callers: the M61 run in backup_run.cpp calls 732, 733 for
    // each file and 731 at its end, the M51 run 728 and 729. A number changed here must change
    // there too.
    const numbered routines[] = {
        {374, &m51_backup_files},          {376, &m61_init},
        {377, &m61_backup_all},            {378, &m61_pick_backup_date},
        {379, &m61_set_reminder_days},     {380, &m61_select_restore_files},
        {381, &m61_show_backup_files},     {382, &m61_restore},
        {383, &m61_delete_backups},        {728, &m51_backup_bookkeeping_start},
        {729, &m51_backup_file_record},    {731, &m61_show_last_backup_date},
        {732, &m61_backup_bookkeeping_start}, {733, &m61_backup_file_record},
        {734, &m61_restore_list},          {735, &m61_restore_mark_one},
        {736, &m61_restore_mark_all},      {737, &m61_restore_mark_none},
        {738, &m61_take_backup_file},      {772, &m61_toggle_delete_mark},
        {773, &m61_delete_old_sets},       {879, &m61_sort_file_list},
        {880, &m61_line_to_oem},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    restore_readers_register();
    maintenance_tools_register();
    m37_register();
    m38_register();
    m77_register();
    m78_register();
    return 1;
}

} // namespace qz4
