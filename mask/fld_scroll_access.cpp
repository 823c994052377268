// A scroll-bar field's variable for the window layer.
#include "mask/fld_scroll_access.h"

#include <cstdlib>

#include "mask/ctl_state.h"
#include "mask/mask_tables.h"
#include "runtime/num_convert.h"
#include "runtime/str_obj.h"
#include "win/ctl_node_ops.h"

namespace wolm {
namespace {

// Lets scroll-bar handling read, store and redraw the variable behind a field. The local functions
// find it through the node's table and field number, and use its text before its number cell.
// fld_install_scroll_access enters them in control_field_access, so it has to run before anything
// calls those hooks.
const field_var* variable_of(const control_node& n)
{
    // Field numbers start at 1; a null result must be tested before use.
    return n.var_table && n.field > 0 ? &n.var_table[n.field] : nullptr;
}

int value(const control_node& n)
{
    const field_var* v = variable_of(n);
    if (v && v->text && v->text->data)
        return std::atoi(v->text->data);
    // The cast drops the fraction: 7.9 reads as 7.
    if (v && v->number)
        return static_cast<int>(*v->number);
    return 0;
}

void assign(const control_node& n, const char* text)
{
    const field_var* v = variable_of(n);
    if (v && v->text)
        __str_assign(v->text, __str_temp(text));
    else if (v && v->number)
        *v->number = __num_val(text);
}

void show_scrollbar(const control_node& n)
{
    if (!n.desc_table || !n.tab_order)
        return;
    const field_var* v = variable_of(n);
    char digits[16] = "";
    // Stays empty if the field has no variable.
    const char* text = digits;
    if (v && v->text && v->text->data)
        text = v->text->data;
    else if (v && v->number)
        __num_itoa(static_cast<int32_t>(*v->number), digits);
    __fld_set_scrollbar(n.position, n.desc_table, text, n.tab_order);
}

} // namespace

void fld_install_scroll_access()
{
    control_field_access.value = value;
    control_field_access.assign = assign;
    control_field_access.show_scrollbar = show_scrollbar;
}

} // namespace wolm
