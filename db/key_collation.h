#pragma once
// Key collation (weights in runtime/str_collation.h): the translation that makes the unsigned byte order of a key
// the German alphabetical order.
//
// Every key stored in an index file is held in collation weights, one byte
// per character (index = code page 850 byte, value = its weight). Umlauts
// sort after their base letter (A < Ä < B, a < ä < b), ß between s and t,
// capitals before small letters; bytes up to "A" (0x41) keep their value.
// Existing index files store keys in exactly these weights, so the table
// must never change. Two bytes share a weight (0xFE and 0xFF both weigh
// 0xFF) and one weight (0x7C) belongs to no byte.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// The weight of a code page 850 byte.
uint8_t key_collation_weight(uint8_t byte);

// Code page 850 upper case for keys: a-z, ä ö ü become A-Z, Ä Ö Ü; every
// other byte (ß included) is returned unchanged.
uint8_t key_upper_char(uint8_t byte);

// Translates n bytes in place: each byte is upper-cased first when upper is
// non-zero, then replaced by its weight.
void key_collate_n(char* text, int32_t n, int upper);

// Translates the NUL-terminated key text of data file `file` in place (with
// upper-casing when upper is non-zero) and returns 1. A file whose type is
// neither 'D' nor 'E' keeps its keys untranslated: the text is left as it is
// and 0 is returned (also for a file number outside 0-250).
int __db_key_collate(char* text, int upper, int file);

// Maps each byte of the object's text back to the smallest byte value 1-255
// whose weight it is; a byte that is no byte's weight (0x7C, and 0x00) stays.
// Because 0xFE and 0xFF share a weight, both come back as 0xFE. Returns 1.
int __db_key_uncollate(str_obj* text);

} // namespace wolm
