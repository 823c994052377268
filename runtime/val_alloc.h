#pragma once
// Creating the program's string variables: single variables, tables of
// empty objects and the record-field variables of the data files.
//
// A variable table is a table of pointers to string objects. Variables own
// their buffers for the whole run; their buffers grow and are never freed.
// Every allocation that fails ends the program through __sys_out_of_memory.
#include <cstdint>
#include <initializer_list>

#include "runtime/str_obj.h"

namespace wolm {

// Set once at the end of the application's variable set-up and never
// cleared; from then on __val_alloc_record_vars refills existing objects
// instead of allocating, and __val_alloc_bitmap does nothing.
extern int vars_allocated;

// A new object of n characters (n < 0 counts as 0): n blanks when blank is
// non-zero, else n "0" characters; len = capacity = n.
str_obj* __val_new_string(int32_t n, int blank);

// A new empty object with a buffer of n bytes (at least 1): capacity n - 1.
str_obj* __val_new_empty(int32_t n);

// Fills entries 0 to count - 1 of table with new empty objects, each with a
// 1-byte buffer and capacity 0. 1.
int __val_new_table(str_obj** table, int32_t count);

// Record-field variables of one data file. For the k-th width w (k from 1,
// the list ending at its end or at a 0) table entry start + k becomes |w|
// characters: "0" when w is negative (numeric and date fields), blanks when
// positive (text fields); len = capacity = |w|. Before vars_allocated is set
// each entry gets a new object; afterwards the existing object is refilled
// in place, so references held elsewhere stay valid (an entry that does not
// exist yet, or is too small, is created or grown). A long width list may be
// given in several calls, each later call with the number of fields already
// done as its start. 1.
int __val_alloc_record_vars(int32_t start, str_obj** table, std::initializer_list<int32_t> widths);

// Entries 1 to count of table, entry i filled from widths[i - 1] as above:
// mode 1 creates each object, any other mode refills the existing ones in
// place (an entry still null is created, one too small grown). 1.
int __val_alloc_strings(int mode, str_obj** table, const int32_t* widths, int32_t count);

// Frees the heap blocks (from __sys_xmalloc or __str_dup) of entries
// start + 1 to count of table and sets them to null; nothing when start is
// not below count or table is null. Used to drop the entries added at run
// time beyond a table's fixed part. 1.
int __val_free_tail(int32_t count, int32_t start, char** table);

} // namespace wolm
