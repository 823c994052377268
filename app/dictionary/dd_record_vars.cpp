// The record variables of the data files, INIT RECORD and the descriptions
// of the files' fields.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "runtime/val_alloc.h"
#include "runtime/val_bitmap.h"

namespace qz4 {

namespace {

// Element [n][i] is field i's variable of file n; element [n][0] is unused.
wolm::str_obj* record_vars[dd_file_count + 1][dd_max_fields + 1];

} // namespace

int app_init_record(int n)
{
    const dd_file_row* file = dd_file(n);
    if (file == nullptr)
        return 0;
    // Mode 0: variables that exist are refilled in place, missing ones are
    // created, so a second INIT RECORD keeps every reference valid.
    wolm::__val_alloc_strings(0, record_vars[n], dd_compiled(n).init_widths, file->field_count);
    wolm::__val_alloc_bitmap(n, file->field_count);
    return 1;
}

wolm::str_obj** dd_record_vars(int n)
{
    return dd_file(n) != nullptr ? record_vars[n] : nullptr;
}

int dd_field_count(int n)
{
    const dd_file_row* file = dd_file(n);
    return file != nullptr ? file->field_count : 0;
}

const char* dd_field_desc(int n, int i)
{
    const dd_file_row* file = dd_file(n);
    if (file == nullptr || i < 1 || i > file->field_count)
        return "";
    return dd_compiled(n).field_desc[i - 1];
}

} // namespace qz4
