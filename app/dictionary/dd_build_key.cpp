// Key building: a key value from a data file's record variables.
#include <cstring>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "db/key_collation.h"

namespace qz4 {

namespace {

// A date that is empty or all "0" is no date.
bool is_zero_date(const wolm::str_obj* var)
{
    if (var->data == nullptr)
        return true;
    for (int32_t i = 0; i < var->len; ++i)
        if (var->data[i] != '0')
            return false;
    return true;
}

// Copies the variable's text at exactly n bytes (blank-padded as a
// fixed-length assignment would), so every key has its layout's length.
void put_segment(char* out, const wolm::str_obj* var, int32_t n)
{
    int32_t have = var != nullptr && var->data != nullptr ? var->len : 0;
    if (have > n)
        have = n;
    if (have > 0)
        std::memcpy(out, var->data, static_cast<std::size_t>(have));
    std::memset(out + have, ' ', static_cast<std::size_t>(n - have));
}

} // namespace

int dd_build_key(int n, int k, char* out)
{
    const dd_file_row* file = dd_file(n);
    if (file == nullptr || k < 0 || k >= file->key_count)
        return -1;
    const dd_compiled_key& key = dd_compiled(n).keys[k];
    wolm::str_obj* const* vars = dd_record_vars(n);
    int32_t p = 0;
    for (int s = 0; s < key.segment_count; ++s) {
        const dd_key_segment& seg = key.segments[s];
        const wolm::str_obj* var = seg.field > 0 ? vars[seg.field] : nullptr;
        if (seg.blank_zero_date && var != nullptr && is_zero_date(var))
            var = nullptr;  // eight blanks
        put_segment(out + p, var, seg.length);
        p += seg.length;
    }
    out[p] = 0;
    wolm::__db_key_collate(out, 1, n);
    return 0;
}

} // namespace qz4
