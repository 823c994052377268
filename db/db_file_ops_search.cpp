/*
 * Runs a text search through one engine command, packing its options into the few arguments there
 * are. The output name is trimmed and, if nothing remains, replaced before the call; the caller
 * gets the hit count through a pointer.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/db_file_ops_call.h"
#include "db/db_file_ops_front.h"
#include "plat/temp_file.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {

// var := text (grown like an assignment when too small).
void set_text(str_obj* var, const std::string& text)
{
    const int32_t n = static_cast<int32_t>(text.size());
    if (var->data == nullptr || var->capacity < n) {
        std::free(var->data);
        var->data = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(n) + 2));
        var->capacity = n;
    }
    std::memcpy(var->data, text.c_str(), static_cast<std::size_t>(n) + 1);
    var->len = n;
}

} // namespace

int __db_op_search_to_file(int file, int match, str_obj* output_name, str_obj* search_text,
                           int max_hits, int case_sensitive, int count_only, char* work,
                           int* hits, const str_obj* separator, int all_terms,
                           int no_line_feed, int first_column, int last_column)
{
    // The engine gets work as its record argument; columns 5 and 20 arrive as "5;20".
    std::sprintf(work, "%d;%d", first_column, last_column);
    // op_result carries the limit in and the hit count out, so it must be set before the call.
    op_result = max_hits;

    // A name "ab" with two trailing blanks shrinks from length 4 to 2; one of blanks only shrinks
    // to 0.
    while (output_name->len > 0 && output_name->data[output_name->len - 1] == ' ')
        output_name->data[--output_name->len] = 0;
    if (output_name->len == 0) {
        std::string name = plat::make_temp_file("tmp");
        set_text(output_name, name.empty() ? std::string("tmp.tmp") : name);
    }

    // Two switches share one number: with no_line_feed 1, match 1 gives 3 and match 0 gives 2.
    const int mode = (match != 0 ? 1 : 0) + (no_line_feed != 0 ? 2 : 0);
    const int separator_char =
        separator != nullptr && separator->len > 0 ? static_cast<unsigned char>(separator->data[0]) : 0;
    db_engine_call('H', file, separator_char, mode, all_terms, output_name->data,
                   search_text->data, work, case_sensitive, count_only);
    *hits = status_pair.code == 0 ? op_result : -1;
    return 1;
}

} // namespace wolm
