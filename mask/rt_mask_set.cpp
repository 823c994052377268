// The run-time mask set: its tables and the references its dialogue takes.
#include "mask/rt_mask_set.h"

#include <cstdlib>

namespace wolm {

// Owns the storage behind a run-time mask, with one group of tables for the dialogue and one for
// fields collected on a window. refs() gives the dialogue raw pointers into the first group, and
// free_texts() empties both groups without resizing them, so those pointers stay valid. Each owned
// text pairs a string with an object that points into it, so its content must be changed through
// set() or clear().
str_obj* rt_owned_text::set(const char* s, size_t n)
{
    text.assign(s, n);
    obj.data = text.data();
    obj.len = static_cast<int32_t>(text.size());
    obj.capacity = static_cast<int32_t>(text.size());
    return &obj;
}

void rt_owned_text::clear()
{
    text.clear();
    text.shrink_to_fit();
    obj = str_obj{};
}

// Fields count from 1, hence the extra entry: sizes 4 and 2 give entries 0..4 and 0..2.
runtime_mask_set::runtime_mask_set(int n, int m)
    : capacity(n), collect_capacity(m), desc(n + 1), desc_text(n + 1), caption(n + 1), option(n + 1, nullptr),
      option_text(n + 1), var(n + 1), tab_order(n + 1, 0), tab_position(n + 1, 0), collected_desc(m + 1),
      collected_text(m + 1), collected_caption(m + 1), collected_option(m + 1, nullptr),
      collected_option_text(m + 1), collected_var(m + 1)
{
}

runtime_mask_set::~runtime_mask_set()
{
    for (char*& t : fkey_texts) {
        // Function key texts are released with free, so they must come from malloc or a related
        // call.
        std::free(t);
        t = nullptr;
    }
}

mask_dialog_refs runtime_mask_set::refs()
{
    vars.tables = mask_tables{desc.data(), option.data(), var.data(), tab_order.data(), tab_position.data()};
    return {vars, {routine, builder, help_provider, mask_switch, fkey_routines, fkey_texts}};
}

void runtime_mask_set::free_texts()
{
    for (int i = 1; i <= capacity; ++i) {
        desc_text[i].clear();
        desc_text[i].shrink_to_fit();
        desc[i] = field_desc{};
        caption[i].clear();
        option_text[i].clear();
        option[i] = nullptr;
        var[i] = field_var{};
    }
    for (int i = 1; i <= collect_capacity; ++i) {
        collected_text[i].clear();
        collected_text[i].shrink_to_fit();
        collected_desc[i] = field_desc{};
        collected_caption[i].clear();
        collected_option_text[i].clear();
        collected_option[i] = nullptr;
        collected_var[i] = field_var{};
    }
}

} // namespace wolm
