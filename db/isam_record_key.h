#pragma once
// A file's keys built from its records, as the reorganisation builds them
// (db/reorg_keys.h), for the checks that an index entry and the record it
// leads to agree: a read through an index hands out a record only when it
// is live and carries the key of the entry it was found by, and the check
// of a set a changer left behind compares every entry with its record.
//
// The statements build their keys from the record variables; those keys
// equal the ones built here from the packed record (tested over every
// layout of the application), so a difference is damage, never data.
#include <cstdint>

namespace wolm {

// Notes how the current file's keys are built from its records: each key's
// segments and, for a dBASE file, its number and date fields, taken from
// the field table, which must describe this file (db/field_table.h). A file
// whose keys name no segments, or a dBASE file opened without its field
// table, keeps no plan: of its records only the deletion flag is checked.
// The plan lasts until the file's state is reset (close, open).
void isam_plan_record_keys();

// Whether the keys of file `file` can be built from its records.
bool isam_record_keys_known(int file);

// Key `key`'s text (its declared length: the stored key without the record
// number of a secondary key) of the current file's record, collated as the
// index stores it. false when the file's keys cannot be built.
bool isam_record_key(int key, const char* record, unsigned char* out);

// Whether a record of the current file (record length bytes) is live: in a
// dBASE file its deletion byte is a blank ("*" is deleted, NUL a gap of
// zeros, anything else no record at all: bytes appended to the file, say)
// and it holds text, no NUL byte; in the own layout its first byte is not
// NUL (deleted, or a gap).
bool isam_record_live(const char* record);
// The same for a slot of `length` bytes of a file of either layout (a
// rebuild reads slots of the old record length).
bool isam_slot_live(const char* slot, int64_t length, bool dbase);

// Whether record `number`, read for the entry with the stored key `stored`
// of key `key`, agrees with it: live, a secondary entry's record number is
// the record's, and the record's key is the entry's text.
bool isam_record_matches(int key, const unsigned char* stored, uint32_t number, const char* record);

} // namespace wolm
