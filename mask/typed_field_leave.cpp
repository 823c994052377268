#include "mask/typed_field_leave.h"

#include "mask/call_routine.h"
#include "mask/date_refusal.h"
#include "mask/edit_leave.h"
#include "mask/field_desc.h"
#include "win/field_kind.h"

namespace wolm {

bool msk_leave_field_forward(mask_dialog* d, bool run_exit)
{
    if (!d || !d->current_desc || __fld_is_control(d->current_desc) || !d->field.enabled)
        return true;
    if (msk_date_refused(d))
        return false;  // a date that is none is not stored
    if (!d->refs.current_field)
        return true;
    int& current = *d->refs.current_field;
    const int* order = d->tables.tab_order;
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    const int field = order && current >= 1 && current <= count ? order[current] : 0;
    // The value typed is taken whether or not the field has an exit
    // routine: a save that follows reads the variable.
    if (field > 0 && d->field.kind == field_kind_variable)
        __msk_store_hidden(field, d->tables.desc, d->tables.var, d->current_value.text, d->field.width,
                           d->field.decimals);
    if (!run_exit || d->field.exit_routine == 0 || !d->refs.nav_request)
        return true;
    int& nav = *d->refs.nav_request;
    nav = -1;
    __msk_call_routine(d->type, d, d->refs.dispatcher, d->field.exit_routine);
    return !(nav > 0 && current == field);
}

} // namespace wolm
