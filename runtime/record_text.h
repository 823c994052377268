#pragma once
// A data file's current record as one text: the record variables packed
// into a record text, and set back from such a text. The routines keep a
// prepared record this way across a READ of the same file.
//
// The packing itself belongs to the data dictionary, which is part of the
// application and is built above this layer; it installs its pack and unpack
// routines and the shared record buffer here at start-up.
//
// Record text in the shared record buffer (NUL-terminated):
//   OFFSET  SIZE  DESCRIPTION
//   0       1     deletion byte, a blank for a live record (type 'D' files
//                 only; type 'E' files begin with their first field)
//   0 or 1  R     the fields at their widths in dictionary order
//   +R      1     NUL
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

struct record_text_seam {
    // dd_pack_record: packs the file's record variables into *buffer.
    // Mode 0 every field, 1 the selected fields and blanks for the others.
    int (*pack)(int mode, int32_t file) = nullptr;
    // dd_unpack_record: copies the fields of text into the record
    // variables; mode 0 every field, 1 the selected fields only, the others
    // becoming blanks.
    int (*unpack)(int mode, int32_t file, const char* text) = nullptr;
    // 1 when the file's records begin with a deletion byte (type 'D').
    int (*has_deletion_byte)(int32_t file) = nullptr;
    // Address of the shared record buffer pointer (largest record + 1 byte),
    // read at each call, so the buffer may be allocated after installing.
    char** buffer = nullptr;
};

// Installs the dictionary's side; a seam with a null member uninstalls.
void db_set_record_text_seam(const record_text_seam& seam);
// The seam installed now.
const record_text_seam& record_text_installed_seam();

// The file's current record (its record variables packed in selective
// mode: unselected fields as blanks) as a temporary, without the deletion
// byte. empty_str for file 0, a full pool, or while no dictionary is
// installed.
str_obj* __db_record_text(int32_t file);

// Sets the file's record variables from text: a longer text is cut to the
// record length R (found by packing all fields), a shorter one padded with
// blanks; the record is then unpacked in selective mode (unselected fields
// become blanks). At the end pool_index := saved_index in every case (also
// for file 0). 1.
int __db_set_record_text(int32_t file, const str_obj* text, int32_t saved_index);

} // namespace wolm
