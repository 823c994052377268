// Routine 510: the filing folder of the current year.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/global_procs.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "db/db_statement.h"
#include "runtime/msg_sink.h"

namespace qz4 {

namespace {

// Routine 504 on a folder; false when the chain is to stop.
bool make_folder(const std::string& folder)
{
    set_text(new_folder, folder);
    return app_call(504);
}

} // namespace

int app_year_folder()
{
    const std::string filing = text_of(data_dir) + "Beih_Ablage";
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYSKJ");
    set_field(dd_typ2, typ2::typ2_s, text_of(year_text));
    wolm::__db_read(1, dd_typ2, 0);
    if (md_status_code() == 0) {
        set_text(year_filing_dir, filing + "\\");
        return 1;
    }
    // The first start in a new year: the marker record, then the folders.
    set_field(dd_typ2, typ2::bez_s, "");
    set_field(dd_typ2, typ2::erf_dat, std::to_string(md_today()));
    set_field(dd_typ2, typ2::erf_sb_s, text_of(user_name));
    wolm::__db_write(1, dd_typ2);
    if (md_status_code() != 0) {
        md_statement_error(" bei write <typ2>!");
    }
    if (!make_folder(filing))
        return 1;
    set_text(year_filing_dir, text_of(new_folder) + "\\");
    if (!make_folder(filing + "\\" + trimmed(text_of(year_text))))
        return 1;
    set_text(work_text, text_of(new_folder) + "\\");
    if (!make_folder(text_of(work_text) + "ABR"))
        return 1;
    make_folder(text_of(work_text) + "REC");
    return 1;
}

} // namespace qz4
