#pragma once
// Case conversion, fixed and locale-free: A-Z with a-z and the code page 850
// umlaut pairs Ä 0x8E / ä 0x84, Ö 0x99 / ö 0x94, Ü 0x9A / ü 0x81. Every
// other byte (ß 0xE1 and the accented letters included) stays as it is.
#include "runtime/str_obj.h"

namespace wolm {

char str_upper_char(char c);
// Lower case of one character by the same mapping.
char __str_lower_char(char c);

// Upper- and lower-case copies as temporaries; empty_str when the pool is full.
str_obj* __str_ucase(const str_obj* s);
str_obj* __str_lcase(const str_obj* s);

// The same mappings in place on a plain NUL-terminated text. 1.
int __str_upper_c(char* text);
int __str_lower_c(char* text);

} // namespace wolm
