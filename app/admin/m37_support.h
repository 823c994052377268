#pragma once
// What the navigator's routines share: its fields enabled and the cursor
// moved on its own mask, function keys unbound, the F8 list's binding, the
// settings it keeps and the routines of its lists and checks.
#include <initializer_list>
#include <string>

namespace qz4 {

// Field f of M37 enabled or not; only while M37 is the current mask.
void m37_enable(int field, bool on);
void m37_enable(std::initializer_list<int> fields, bool on);

// The cursor goes to field f of M37 (the routine then ends).
void m37_goto(int field);

// Unbinds the function keys (slot numbers: 6 is F6, 13 is F13).
void m37_unbind(std::initializer_list<int> keys);

// F8 lists the household's unpaid receipts: bound while a household is
// chosen (its number is not 0).
void m37_bind_f8();

// The person number of the current person record (BEMPF.BNR).
double m37_household();

// The variable name of the field of M37 the cursor is on ("B_37_BER$").
std::string m37_current_field_name();

// Registering the routines of the lists (311, 312, 702, 703, 709) and of
// the person procedures (704-708).
void m37_lists_register();
void m37_checks_register();

} // namespace qz4
