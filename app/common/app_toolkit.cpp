// What the master-data routines share.
#include "app/common/app_toolkit.h"

#include <cstdio>
#include <utility>

#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "db/db_statement.h"
#include "mask/ctl_state.h"
#include "mask/display_redisplay.h"
#include "mask/field_desc.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/num_text.h"
#include "runtime/record_text.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "runtime/sys_info.h"

namespace qz4 {

// Wraps runtime calls for records, fields, messages and dates in plain C++ types. Record calls
// leave their outcome in the shared status pair, which md_ok reads, so it has to be asked before
// another runtime call can change it. Functions that fetch a runtime string open a pool_frame
// first and copy the text out before the frame ends; a missing string becomes an empty one.
std::string md_record_text(int file)
{
    const wolm::pool_frame frame;
    const wolm::str_obj* t = wolm::__db_record_text(file);
    return t && t->data ? std::string(t->data, static_cast<std::size_t>(t->len)) : std::string();
}

void md_put_record_text(int file, const std::string& text)
{
    // Read in a statement of its own: the next line creates a temporary string, and C++ does not
    // fix the order in which call arguments are evaluated, so a mark read there could already
    // count it.
    const int32_t mark = wolm::temp_pool.pool_index;
    wolm::__db_set_record_text(file, wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())), mark);
}

// Keys count from 1 here and from 0 in the runtime, so key 1 is passed as 0. The comma makes the
// call finish before md_ok looks at the status.
bool md_read(int file, int key) { return wolm::__db_read(1, file, key - 1), md_ok(); }
bool md_start(int file, int key) { return wolm::__db_start(1, file, key - 1), md_ok(); }
bool md_next(int file, int key) { return wolm::__db_read_next(1, file, key - 1), md_ok(); }
bool md_previous(int file, int key) { return wolm::__db_read_previous(1, file, key - 1), md_ok(); }
namespace {
md_written_fn written = nullptr;

bool written_if_ok(int file)
{
    // The status is tested before the callback, which may run record calls of its own; the fixed
    // true below keeps those from altering the write's result.
    if (!md_ok())
        return false;
    if (written)
        written(file);
    return true;
}
} // namespace

// Hands back the previous callback, so a caller can restore it.
md_written_fn md_set_written(md_written_fn fn) { return std::exchange(written, fn); }

bool md_write(int file) { return wolm::__db_write(1, file), written_if_ok(file); }
bool md_delete(int file) { return wolm::__db_delete(1, file), md_ok(); }

bool md_rewrite(int file)
{
    md_reread(file);
    return md_write(file);
}

bool md_ok() { return wolm::status_pair.code == 0 && wolm::status_pair.sub_code == 0; }

void md_enable(int field, bool on)
{
    if (field < 1 || field > cur_field_count)
        return;
    wolm::__fld_enable(on ? 1 : 0, field, cur_mask_tables.desc, cur_mask_tables.tab_order, cur_field_count);
}

void md_mark_disabled(int field) { md_mark_enterable(field, false); }

void md_mark_enterable(int field, bool on)
{
    // The description table is dereferenced here, hence the extra null test that md_enable does
    // without. Just the enabled letter changes; the tab order is not touched.
    if (field < 1 || field > cur_field_count || !cur_mask_tables.desc)
        return;
    wolm::field_desc& d = cur_mask_tables.desc[field];
    if (d.text)
        d.text[wolm::fd_enabled] = on ? 'J' : 'N';
}

void md_redisplay(int field) { wolm::__msk_redisplay(field == 0 ? -1 : field); }

void md_goto(int field) { app_goto_field(current_mask, field); }

bool md_back_to_field() { return app_refuse_input() == 1; }

bool md_refused_at(int mask, bool failed, const std::string& text, int field, bool beep)
{
    if (!failed)
        return false;
    if (beep)
        md_beep();
    md_wait(text);
    // Field 0 is tested first and means the field being left, whatever the mask; mask 0 with a
    // field means the current mask. The return value repeats failed, so a caller can stop on it.
    if (field == 0)
        md_back_to_field();
    else if (mask == 0)
        md_goto(field);
    else
        app_goto_field(mask, field);
    return true;
}

bool md_refused(bool failed, const std::string& text, int field, bool beep)
{
    return md_refused_at(0, failed, text, field, beep);
}

std::string md_date_text(long date)
{
    char buf[32];
    // Splits a yyyymmdd number: 19991231 gives 31, 12 and 1999, shown as "31.12.1999". Zero gives
    // "00.00.0000".
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", static_cast<int>(date % 100), static_cast<int>(date / 100 % 100),
                  static_cast<int>(date / 10000 % 10000));
    return buf;
}

std::string md_date_shown(long date)
{
    const wolm::pool_frame frame;
    const wolm::str_obj* t = wolm::__dat_int_to_text(static_cast<int32_t>(date), 1);
    return t && t->data ? std::string(t->data, static_cast<std::size_t>(t->len)) : std::string();
}

long md_today()
{
    const wolm::local_now now = wolm::dat_now();
    return now.year * 10000L + now.month * 100L + now.day;
}

long md_add_days(long date, int days) { return wolm::__dat_add_diff(1, static_cast<int32_t>(date), days); }

std::string md_user_name()
{
    const wolm::pool_frame frame;
    const wolm::str_obj* user = wolm::__sys_user_name();
    const std::string name = user && user->data ? std::string(user->data, static_cast<std::size_t>(user->len)) : "";
    return name.substr(0, 15);
}

void md_stamp(int file, int date_field, int user_field)
{
    // Fills the two fields and issues no write; that is left to the caller.
    set_field_number(file, date_field, static_cast<double>(md_today()));
    set_field(file, user_field, md_user_name());
}

std::string md_number_text(double x)
{
    const wolm::pool_frame frame;
    const wolm::str_obj* t = wolm::__num_str(0, x);
    return t && t->data ? std::string(t->data, static_cast<std::size_t>(t->len)) : std::string();
}

} // namespace qz4

namespace qz4 {

// A blank takes the place of the minus sign for zero and positive numbers, so 5 becomes " 5" and
// -5 stays "-5".
std::string md_str(double x) { return (x < 0 ? "" : " ") + md_number_text(x); }

} // namespace qz4
