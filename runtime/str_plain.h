#pragma once
// Functions on plain NUL-terminated code page 850 texts. Destination buffers
// are provided and sized by the caller; nothing here touches the pool.
#include <cstdint>
#include <initializer_list>

#include "runtime/str_obj.h"

namespace wolm {

// Copies source into dest and appends blanks until the text has at least n
// characters. dest must hold max(strlen(source), n) + 1 bytes.
void __str_pad_copy(int32_t n, char* dest, const char* source);

// Copies the first text into dest unless it is dest itself, then appends the
// others in order. dest must hold the joined text and its NUL. 1.
int __str_cat_list(char* dest, std::initializer_list<const char*> texts);

// The larger of two integers.
int32_t __num_max(int32_t a, int32_t b);

// Copies source, or only its first n characters when it is longer, and
// terminates the copy. dest must hold min(strlen(source), n) + 1 bytes.
void __str_ncopy(char* dest, const char* source, int32_t n);

// Compares n bytes as unsigned values: -1, 0 or 1.
int __str_compare_n(const char* a, const char* b, int32_t n);

// Cuts trailing blanks in place.
void __str_rtrim_c(char* text);

// 1 when the text is empty or holds only blanks, else 0.
int __str_is_blank(const str_obj* s);
// 1 when the text is absent (null), empty or holds only blanks, else 0.
int __str_is_blank_c(const char* text);

// Length of the text without its trailing blanks.
int32_t __str_len_trimmed(const char* text);

// Integer value of at most n characters of text from the 0-based offset,
// stopping early at the text's end: leading blanks, an optional sign, then
// digits up to the first other character. n is limited to 31; an offset
// outside the text gives 0; values beyond 32 bits are held at the limit.
int32_t __str_atoi_n(const char* text, int32_t offset, int32_t n);

// A newly allocated copy that the caller frees with std::free; null for null.
// Out of memory ends the program (__sys_out_of_memory).
char* __str_dup(const char* text);

// text itself, or a text of eight blanks (static, not to be written) when
// text is empty or consists only of "0" characters. Used where key parts are
// built, so that a zero date sorts as an empty one.
const char* __str_zero_key_blank(const char* text);

} // namespace wolm
