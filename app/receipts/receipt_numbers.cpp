/*
 * Starts at the largest possible key and steps back one record, so the highest number comes from
 * the key order without reading the whole file.
 */
#include "app/receipts/receipt_numbers.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"

namespace qz4 {

double receipts_next_number(int file, int field, double top)
{
    app_init_record(file);
    set_field_number(file, field, top);
    md_start(file);
    if (md_previous(file))
        return field_number(file, field) + 1;
    app_init_record(file);
    return 1;
}

} // namespace qz4
