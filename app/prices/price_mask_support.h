#pragma once
// What the service-kind, price-list, contract, point-value and system-value
// masks share: enabling fields of the current mask, refusing input, their
// browse lists, dates as the masks store them, and numeric record fields as
// exact decimals.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// Enables (on) or disables fields of mask index `mask`, only while that
// mask is the current one.
void enable_fields(int mask, std::initializer_list<int> fields, bool on);

// The field editor's navigation request while a field is edited (-1) is
// still there: nothing asked for another field.
bool no_navigation_pending();

// Shows the message (waiting for RETURN; with beep the beep first), back
// to the field being left (md_back_to_field), and true when a field is
// asked for again (the routine then ends; after a click it goes on with its
// next check).
bool refused(const std::string& text, bool beep = false);

// The entry routine of a button that F7 serves: caller_mask_number 0 and
// the variable name of the field being entered (field `current_field` of
// mask Mm) kept in calling_field_name, which the F7 routine tests. The
// name is returned.
std::string remember_calling_field(int m);

// One column of a browse list: a field of the list's file (format -1
// text, -2 date, d decimals) or, with field -1, a program variable; width 0
// the field's own.
struct list_column {
    int field;
    int format;
    int width;
    wolm::str_obj* var = nullptr;
};

// The browse list over key `key` (0 = key 1) of the file, from the key of
// its record variables, restricted to the records that share its first
// `prefix` characters, opened at row / column (0 centred). 1 a row was
// chosen (its record in the record variables), 0 cancelled, -1 none.
int price_list(int file, int key, int prefix, int row, int column, const std::string& title,
               const std::string& header, std::initializer_list<list_column> columns);

// A date number as its digits (STR$): "20240101", "0".
std::string date_str(double date);
// VAL of a text as a whole number (leading blanks, digits; "" gives 0).
int32_t text_number(const std::string& text);

// The units of a numeric record field (its implied decimals) and storing
// units into it; a value too wide for the field is refused with the
// runtime's message and the field keeps its value.
int64_t field_units(int file, int field);
void set_field_units(int file, int field, int64_t units);
// A date field as yyyymmdd, and storing one.
int32_t field_date(int file, int field);
void set_field_date(int file, int field, int32_t date);

// The record of the file kept as text and put back (md_record_text,
// md_put_record_text).
std::string record_text(int file);
void set_record_text(int file, const std::string& text);

} // namespace qz4
