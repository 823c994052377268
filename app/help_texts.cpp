/*
 * Finds a field's hint by turning mask index and tab position into mask and field number, then
 * searching the sorted table.
 */
#include "app/help_texts.h"

#include <algorithm>

#include "app/app_dispatch.h"
#include "app/masks_table.h"

namespace qz4 {

const char* app_help_text(int mask_index, int position, int want_help)
{
    const char* none = want_help == 1 ? "Kein Help-Text vorhanden" : "";
    const int mask = app_mask_number(mask_index);
    const int* order = cur_mask_tables.tab_order;
    if (mask <= 0 || order == nullptr || position < 1 || position > cur_field_count)
        return none;
    const int field = order[position];
    const help_text_row* end = help_text_rows + help_text_row_count;
    // The binary search relies on the table's order; an unsorted row could be missed.
    const help_text_row* row = std::lower_bound(help_text_rows, end, help_text_row{mask, field, nullptr},
                                                [](const help_text_row& a, const help_text_row& b) {
                                                    return a.mask_number != b.mask_number ? a.mask_number < b.mask_number
                                                                                          : a.field < b.field;
                                                });
    // The search stops at the first row not below the wanted pair, which may belong to another
    // field, so both numbers are compared again.
    return row != end && row->mask_number == mask && row->field == field ? row->text : none;
}

} // namespace qz4
