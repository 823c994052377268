#pragma once
// What the database statements and the delimited export need of the data
// dictionary, which belongs to the application above this layer.
//
// The dictionary knows each data file's fields: it packs the file's record
// variables into the shared record buffer, unpacks a record text back into
// them, and builds key values from them. It installs its routines here at
// start-up; until it has, every statement answers as for an undefined file
// (1031/919).
//
// Contract of the installed routines (file numbers 1-250):
//   pack_record(mode, file): packs the record variables into *record_buffer
//     as one NUL-terminated record text. Mode 0 every field, 1 the selected
//     fields (field_select_bits) and blanks for the others, 2 only the
//     selected fields over the buffer's present content.
//   unpack_record(mode, file, text): copies the fields of the record text
//     into the variables; mode 0 every field, 1 only the selected fields,
//     the others blanked.
//   build_key(file, k, out): writes key k (from 0) built from the variables
//     into out as a NUL-terminated collated text; -1 (out untouched) when
//     the file has no key k, else 0. out holds isam_max_key_len + 1 bytes.
//   record_vars(file): the variables, element i = field i (from 1); null
//     when the file has none.
//   field_count(file): number of fields, 0 for a file without fields.
//   field_desc(file, i): "A035;NAME$", "N010002;RE.NETTO", "D008;GEB.DAT":
//     type letter, width in three digits, for numbers the decimals in three
//     digits, ";" and the variable name; "" when there is none.
//   record_buffer, reread_buffer: addresses of the pointers to the two
//     shared record buffers (the longest record + 1 byte each), read at
//     every statement, so the buffers may be allocated after installing.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

struct db_dictionary_hooks {
    int (*pack_record)(int mode, int32_t file) = nullptr;
    int (*unpack_record)(int mode, int32_t file, const char* text) = nullptr;
    int (*build_key)(int file, int k, char* out) = nullptr;
    str_obj** (*record_vars)(int file) = nullptr;
    int (*field_count)(int file) = nullptr;
    const char* (*field_desc)(int file, int i) = nullptr;
    char** record_buffer = nullptr;
    char** reread_buffer = nullptr;
};

// The installed dictionary (all members null until installed).
extern db_dictionary_hooks db_dictionary;

// Installs the dictionary's routines; a default-constructed value
// uninstalls.
void db_set_dictionary_hooks(const db_dictionary_hooks& hooks);

// True when every routine and both buffers are installed and the buffers
// are allocated.
bool db_dictionary_ready();

} // namespace wolm
