#pragma once
// What the masks' routines share: record texts and the statements by key
// number, messages (messages.h), the failed statement's message
// (statement_error.h), the status pair (last_status.h) and its text
// (status_text.h), the question dialog (question.h), fields of the current
// mask, dates and the entry stamp.
#include <string>

#include "app/common/asked_delete.h"
#include "app/common/fkey_slot.h"
#include "app/common/kept_record.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/record_reread.h"
#include "app/common/required_fields.h"
#include "app/common/statement_error.h"
#include "app/common/status_text.h"

namespace qz4 {

// The file's record variables as one text, and back (kept for a scope:
// kept_record.h).
std::string md_record_text(int file);
void md_put_record_text(int file, const std::string& text);

// The database statements on a file by key (1 = the primary key); true
// when the status pair is 0/0.
bool md_read(int file, int key = 1);
bool md_start(int file, int key = 1);
bool md_next(int file, int key = 1);
bool md_previous(int file, int key = 1);
bool md_write(int file);
bool md_delete(int file);

// Rewriting the record in the variables: the read before a write
// (md_reread), then WRITE.
bool md_rewrite(int file);

// Called after each md_write and md_rewrite that succeeded, with the file
// (the variables show the record as written): the masks that keep a copy of
// a stored record follow the program's own writes. Null: nothing. Returns
// the one installed before.
using md_written_fn = void (*)(int file);
md_written_fn md_set_written(md_written_fn fn);

// 1 when the last statement left the status pair 0/0.
bool md_ok();
// Fields of the current mask: enabled or not (with its control); made
// shown-only without a redraw; shown again (0: all).
void md_enable(int field, bool on);
void md_mark_disabled(int field);
// A field made enterable or not without a redraw (its control keeps its
// state).
void md_mark_enterable(int field, bool on);
void md_redisplay(int field = 0);

// The cursor goes to a field of the current mask (the routine then ends).
void md_goto(int field);
// A refused input: back to the field that is being left when the dialogue
// left it; otherwise nothing (the routine goes on). true when it went back.
bool md_back_to_field();

// A check of a save that fails: a beep when asked, the text shown waiting
// and the cursor to `field` (0: back to the field being left). Nothing
// when it passes. true when the check failed.
bool md_refused(bool failed, const std::string& text, int field, bool beep = false);
// The same with the cursor going to `field` of mask `mask` (a mask 0: of
// the current mask), for a routine that names its mask.
bool md_refused_at(int mask, bool failed, const std::string& text, int field, bool beep = false);

// Dates: DD.MM.YYYY of yyyymmdd; today as yyyymmdd; n days later.
std::string md_date_text(long date);
// A date as the runtime's DATE$ shows it: DD.MM.YYYY, but "00.00.00" for 0,
// a two-digit year below 1000000 and "" outside 0..99999999 (the price
// masks' date columns and messages).
std::string md_date_shown(long date);
long md_today();
long md_add_days(long date, int days);

// The system's user name as records store it (15 characters at most).
std::string md_user_name();

// The entry stamp of a saved record: its date field := today, its user
// field := the system's user name (15 characters).
void md_stamp(int file, int date_field, int user_field);

// A number as STR$ gives it: a blank before a number that is not negative.
std::string md_str(double x);

// A number as the messages show it (no blank, no decimals when whole).
std::string md_number_text(double x);

} // namespace qz4
