// Filling the engine's field table with a data file's dBASE fields.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_layouts.h"
#include "db/field_table.h"

namespace qz4 {

namespace {

// The dBASE name of a variable: "." becomes "_", "$" is dropped, at most
// the 10 characters a dBASE header holds ("RE.NETTO" -> "RE_NETTO").
void dbase_name(const char* var, char* out)
{
    int n = 0;
    for (const char* p = var; *p != 0 && n < wolm::db_field_name_max; ++p) {
        if (*p == '$')
            continue;
        out[n++] = *p == '.' ? '_' : *p;
    }
    out[n] = 0;
}

char dbase_type(char type)
{
    return type == 'A' ? 'C' : type;
}

} // namespace

int dd_load_field_table(int n)
{
    const dd_file_row* file = dd_file(n);
    if (file == nullptr || file->storage != 'D')
        return 0;
    for (int i = 0; i < file->field_count; ++i) {
        const dd_field_row& f = file->fields[i];
        wolm::db_field_entry& e = wolm::db_field_table.fields[i];
        dbase_name(f.var, e.name);
        e.width = f.width;
        e.type = dbase_type(f.type);
        // Text and date fields have no decimals; a new file's dBASE header
        // is written from this table, so they must read 0 there.
        e.decimals = f.type == 'N' ? f.decimals : 0;
    }
    wolm::db_field_table.count = file->field_count;
    wolm::db_field_table.file = n;
    return 1;
}

} // namespace qz4
