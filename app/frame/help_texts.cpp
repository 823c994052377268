// Looking up the hints of the masks' fields.
#include "app/frame/help_texts.h"

#include <algorithm>

#include "app/dispatch/app_dispatch.h"

namespace qz4 {

namespace {

// Finds the hint text for a field of a mask in one table shared by all masks. The lookup jumps to
// the mask's first entry by binary search and walks on while the mask index stays the same. This
// needs the table sorted by mask_index; the order of fields within a mask matters only for
// duplicates, where the first entry wins.
const help_text_entry* first_of(int mask_index)
{
    const help_text_entry* end = help_text_entries + help_text_entry_count;
    // For a mask without entries this gives the next higher mask's entry or the end: with indexes
    // 3, 3, 7, asking for 5 lands on 7. Callers must therefore compare mask_index before using it.
    return std::lower_bound(help_text_entries, end, mask_index,
                            [](const help_text_entry& e, int m) { return e.mask_index < m; });
}

// The field at a tab position of the current mask, 0 when there is none.
int field_at(int position)
{
    if (position < 1 || position > cur_field_count || !cur_mask_tables.tab_order)
        return 0;
    return cur_mask_tables.tab_order[position];
}

} // namespace

const char* app_help_text_of_field(int mask_index, int field)
{
    const help_text_entry* end = help_text_entries + help_text_entry_count;
    for (const help_text_entry* e = first_of(mask_index); e != end && e->mask_index == mask_index; ++e)
        if (e->field == field)
            return e->text;
    return nullptr;
}

int app_help_text_count(int mask_index)
{
    const help_text_entry* end = help_text_entries + help_text_entry_count;
    int n = 0;
    for (const help_text_entry* e = first_of(mask_index); e != end && e->mask_index == mask_index; ++e)
        ++n;
    return n;
}

const char* app_help_text(int mask_index, int position, int want_help)
{
    // The position is resolved through the current mask's tab order, so mask_index has to be that
    // same mask.
    const char* text = app_help_text_count(mask_index) > 0 ? app_help_text_of_field(mask_index, field_at(position))
                                                           : nullptr;
    if (text)
        return text;
    return want_help == 1 ? "Kein Help-Text vorhanden" : "";
}

} // namespace qz4
