#pragma once
// Searching and counting. Search texts are matched byte for byte and
// case-sensitively; positions are 1-based, offsets 0-based.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// INSTR: position of the first t in s at or after start (start 0 counts as
// 1); 0 when start is negative or beyond the length of s, when t is empty,
// or when t does not occur wholly inside s.
int32_t __str_instr(int32_t start, const str_obj* s, const str_obj* t);

// Number of non-overlapping occurrences of t in s, each search resuming
// behind the previous match; 0 for an empty t.
int32_t __str_count(const str_obj* s, const str_obj* t);
int32_t __str_count_c(const char* s, const char* t);

// Address of the first match of t in s at or after the 0-based offset, or
// null: also for an empty t and for an offset outside s. The address points
// into s's own buffer.
const char* __str_find(const str_obj* s, int32_t offset, const str_obj* t);
const char* __str_find_c(const char* s, int32_t offset, const char* t);

// 1-based position of t in the plain text s searched from the 1-based start
// (a start below 1 counts as 1), 0 when absent or t is empty.
int32_t __str_pos_c(int32_t start, const char* s, const char* t);

// The scan behind all of the above: the first occurrence of t (tlen > 0)
// inside s[from, slen), or -1.
int32_t str_search_bytes(const char* s, int32_t slen, int32_t from, const char* t, int32_t tlen);

} // namespace wolm
