#pragma once
// The program's compiled key description of a file: the record length in
// decimal, then per key "|", the key's length and its segments (0x7F,
// 1-based start in the record, "}", length). Each key's part is the line the
// definition file stores for it.
#include <string>

#include "db/isam_command.h"

namespace wolm {

struct isam_key_description {
    int record_length = 0;
    int key_count = 0;
    std::string key[isam_max_keys + 1];   // 1-based
    int key_len[isam_max_keys + 1] = {};  // declared lengths
};

// Parses a description. false when malformed (no record length, more than
// 21 keys, a key length outside 1..100).
bool isam_parse_key_description(const char* text, isam_key_description* d);

// Makes it the current file's structure (record length, keys, stored key
// lengths with 4 added for keys 2 and up); key positions beyond the count
// are cleared.
void isam_apply_key_description(const isam_key_description& d);

// Stores 21 key flags when given exactly 21 letters; otherwise the stored
// flags stay, or 21 x "J" when none are stored.
void isam_store_key_flags(const char* flags);

} // namespace wolm
