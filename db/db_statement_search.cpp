// The search statement: hits of a sequential scan written to a text file.
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "db/db_statement_keys.h"

namespace wolm {

// Runs the file's engine search through the shared record buffer and returns the hit count it
// stores in hits. The result is -1 when the file is not ready, with the status set, and also when
// the engine leaves hits untouched.
int __db_search_to_file(int file, int match, str_obj* search_text, int max_hits,
                        int case_sensitive, int count_only, str_obj* output_name,
                        const str_obj* separator, int all_terms, int no_line_feed,
                        int first_column, int last_column)
{
    if (!db_statement_ready(file))
        return -1;
    int hits = -1;
    db_file_ops.search_to_file[file](file, match, output_name, search_text, max_hits,
                                     case_sensitive, count_only, db_record_buffer(), &hits,
                                     separator, all_terms, no_line_feed, first_column,
                                     last_column);
    return hits;
}

} // namespace wolm
