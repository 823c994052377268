// INIT: the program variables created and every routine registered.
#include <cstdlib>
#include <cstring>

#include "app/dictionary/data_dictionary.h"
#include "app/frame/events.h"
#include "app/frame/mask_switch.h"
#include "app/frame/prog_vars.h"
#include "app/main/app_main.h"
#include "mask/rt_mask_registry.h"
#include "runtime/sys_fatal.h"
#include "runtime/val_alloc.h"
#include "win/menu_run.h"

namespace qz4 {

namespace {

constexpr int variables_made = 99;
// Equals variables_made as soon as app_init_variables has entered its one-time part; the start
// value 0 differs from 99, so the first call goes on.
int marker = 0;

// A text variable's starting buffer: its declared length.
struct declared_text {
    wolm::str_obj* var;
    int length;
};

const declared_text declared[] = {
    {&work_string, 80},      {&work_text, 255},       {&year_text, 5},
    {&year_filing_dir, 255}, {&backup_days_text, 5},  {&help_page, 60},
    {&help_address, 255},    {&mask_number_text, 5},  {&H_MASKE_s, 9},
    {&LEI_ART_s, 5},         {&MODUS_s, 1},
};

void give_buffer(wolm::str_obj& v, int length)
{
    // An existing buffer is kept with its text, so the allocation below neither leaks it nor wipes
    // a value set earlier.
    if (v.data)
        return;  // already holds a text
    // The extra byte holds the terminating zero: MODUS_s with length 1 gets 2 bytes and a capacity
    // of 1.
    v.data = static_cast<char*>(wolm::__sys_xmalloc(static_cast<size_t>(length) + 1));
    v.data[0] = '\0';
    v.len = 0;
    v.capacity = length;
}

wolm::str_obj* constant(const char* text)
{
    const int32_t n = static_cast<int32_t>(std::strlen(text));
    wolm::str_obj* v = wolm::__val_new_string(n, 1);
    std::memcpy(v->data, text, static_cast<size_t>(n));
    return v;
}

} // namespace

int app_init_variables()
{
    wolm::menu_install_key_hooks();
    wolm::mask_switch_hook = &app_switch_mask_hook;
    // Slot 0 is left alone. A freed slot is set to null at once, so a second call frees nothing
    // twice; the texts in this table must therefore be null or come from malloc.
    for (int k = 1; k < wolm::fk_key_count; ++k) {
        std::free(fkey_text_table[k]);
        fkey_text_table[k] = nullptr;
    }
    app_register_frame_routines();
    // What stands above runs on every call. What follows registers files and allocates storage,
    // and a second run would replace tables and constants already in use.
    if (marker == variables_made)
        return 1;
    marker = variables_made;

    dd_define_files();
    for (const declared_text& d : declared)
        give_buffer(*d.var, d.length);
    // The constant is the last usable index, so the table needs one element more to include index
    // 0.
    wolm::__val_new_table(text_array_large, text_array_large_last + 1);
    wolm::__val_new_table(text_array_medium, text_array_medium_last + 1);
    wolm::__val_new_table(text_array_small, text_array_small_last + 1);

    const_text_contract = constant("Vertrag");
    const_text_claim = constant("Antrag");
    const_text_print = constant("&Druck starten");
    const_text_first = constant("<<");
    const_text_previous = constant("<");
    const_text_next = constant(">");
    const_text_last = constant(">>");
    const_text_ok = constant("&OK");
    zero_digits_10 = wolm::__val_new_string(10, 0);
    for (wolm::str_obj*& z : zero_digits_9)
        z = wolm::__val_new_string(9, 0);

    wolm::vars_allocated = 1;
    return 1;
}

} // namespace qz4
