/*
 * Stores set-up records and counts the writes that fail. An entry is set in the record variables
 * first, then either stamped and stored here or handed to a writer routine, whose failures are not
 * counted here.
 */
#include "app/prices/setup_write.h"

#include "app/common/statement_error.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/prices/code_table.h"
#include "runtime/msg_sink.h"

namespace qz4 {

bool setup_store(int file, const char* tail)
{
    if (write_with_reread(file))
        return true;
    // setup_report_failures shows how far this count rose during the run, so a failure not added
    // here would be missing from the closing message.
    ++code_writes.code_write_failures;
    md_statement_error(tail);
    return false;
}

bool setup_write_entry(int level, const std::vector<std::string>& codes, const std::string& text, const char* tail)
{
    code_entry_set(level, codes, text);
    code_entry_stamp(level, "Set-Up");
    return setup_store(code_table_file(level), tail);
}

bool setup_run_writer(int r, int level, const std::vector<std::string>& codes, const std::string& text)
{
    code_entry_set(level, codes, text);
    return app_call(r);
}

} // namespace qz4
