// F3 / F4: paging through the data file of an entry field.
#include "mask/edit_browse.h"

#include <cstdio>
#include <cstring>

#include "db/db_statement.h"
#include "db/db_status.h"
#include "mask/edit_display.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

// The last browse: its dialogue, file and key.
const mask_dialog* last_owner = nullptr;
int last_file = -1;
int last_key = -1;

void step(int direction, int file, int key)
{
    if (direction > 0)
        __db_read_next(1, file, key);
    else
        __db_read_previous(1, file, key);
}

void show_status()
{
    const int code = status_pair.code;
    if (code == db_not_found) {
        msg_emit(msg_notice, "Datei-Ende");
        return;
    }
    if (code == db_locked) {
        msg_emit(msg_notice, "Datensatz ist gesperrt");
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, "Status %d/%d", static_cast<int>(code), static_cast<int>(status_pair.sub_code));
    __db_error_text(text, sizeof text, code, status_pair.sub_code);
    msg_emit(msg_notice, text);
}

} // namespace

// With no owner the next browse cannot match and starts anew.
void msk_edit_forget_browse()
{
    last_owner = nullptr;
    last_file = last_key = -1;
}

edit_step msk_edit_browse(edit_state& s, int direction)
{
    const field_desc* desc = s.d->current_desc;
    if (!desc)
        return edit_step::next_key;
    const int file = fld_desc_num(*desc, fd_file, 2);
    // Units 2 and tens 1 give key 12; key 0 is the primary key.
    const int key = fld_desc_num(*desc, fd_key_units, 1) + 10 * fld_desc_num(*desc, fd_key_tens, 1);
    msk_edit_store(s);
    // A step continues only within the same dialogue, file and key; otherwise the remembered
    // browse was a different one.
    bool continued = last_owner == s.d && file == last_file && key == last_key;
    if (continued) {
        step(direction, file, key);
        // This status drops the remembered browse and leads into the fresh start below instead of
        // showing a message.
        if (status_pair.code == db_not_current_key) {
            msk_edit_forget_browse();
            continued = false;
        }
    }
    if (!continued) {
        __db_start(1, file, key);
        // Forward shows the record __db_start found; backward goes one record further back.
        if (status_pair.code == 0 && direction < 0)
            __db_read_previous(1, file, key);
    }
    if (status_pair.code != 0) {
        // Saved because the calls below can overwrite status_pair.
        const int code = status_pair.code;
        show_status();
        // A failed step, for instance at the end of the file, is followed by one in the opposite
        // direction, so that the next key goes on from the record still shown. After a fresh start
        // there is no step to take back.
        if (code != db_refused && continued)
            step(-direction, file, key);
        msk_edit_load(s);
        msk_edit_show(s);
        return edit_step::next_key;
    }
    s.cursor = 0;
    s.mark_start = s.mark_end = -1;
    s.first_key = first_key_none;
    s.decimals_started = 0;
    s.calc_typed = 0;
    msk_edit_load(s);
    if (mask_hooks.redisplay)
        mask_hooks.redisplay(s.d);
    if (mask_options.opt_hints == 1) {
        char hint[32];
        if (key == 0)
            std::snprintf(hint, sizeof hint, "%s", "Primär-Key"_cp850);
        else
            std::snprintf(hint, sizeof hint, "Sekundär-Key-%d"_cp850, key);
        msg_emit(msg_line, hint);
    }
    // Remembered only after success, so that the next key does not continue from a failed start.
    last_owner = s.d;
    last_file = file;
    last_key = key;
    msk_edit_show(s);
    return edit_step::next_key;
}

} // namespace wolm
