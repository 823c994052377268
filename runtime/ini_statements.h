#pragma once
// The application's statements for its own settings files (".\qz4.ini",
// the per-user "qz4.ini", ".\Antrag.ini"). File names are program paths;
// trailing blanks of the path are ignored, as are blanks around section and
// key names. Section and key names match in either case.
#include "runtime/str_obj.h"

namespace wolm {

// Reads into v, using v's current length as the buffer size: the caller
// fills v with n blanks first and receives at most n - 1 characters.
// key not empty: the value of key in section; an absent key, section or
// file gives the empty text.
// key empty: the key names of section, each followed by the byte 0x01
// ("a\x01" "b\x01"); a section without keys gives the empty text.
// v's length becomes the length of what was read. 1.
int __ini_read(const str_obj* file, const str_obj* section, const str_obj* key, str_obj* v);

// key empty: removes the whole section; else value empty: removes the key;
// else writes key = value, creating the section and the file as needed.
// The file is rewritten atomically. 1, or 0 when nothing could be written
// (folder missing, no permission, a line break in a name or the value).
int __ini_write(const str_obj* file, const str_obj* section, const str_obj* key, const str_obj* value);

} // namespace wolm
