#pragma once
// Incremental search of browse lists: typed characters build a key of the
// list's key number, and the list moves to the first record at or after it.
//
// The typed characters go to the first key segment the prefix does not
// wholly cover (without a prefix: the key's first segment). Numbers are
// entered from the right of that segment ("1", "2" give ...012) and the rest
// of the key stays blank, so a search by number also finds its record when
// further segments follow (persons by number and family code); texts are
// entered from the left, upper-cased for the program's keys.
#include <string>

#include "mask/lst_db_state.h"

namespace wolm {

// Kind, lengths and the empty buffer for the list's key from the file's key
// kinds and key layout (db_file). The prefix must be set.
void lst_db_search_setup(browse_state& s, const char* key_kinds, const char* key_layout);

// Nothing typed (the buffer empty again). true when something had been typed.
bool lst_db_search_reset(browse_state& s);

// Takes Backspace (8) or a character 32-255 into the buffer. Returns 1 when
// a character was added, -1 when one was removed, 0 when nothing changed.
int lst_db_search_type(browse_state& s, int key);

// The search key: the prefix, the buffer in the collation of stored keys,
// blanks to the key's length.
std::string lst_db_search_key(const browse_state& s);

// The list must move: a character was removed, the first was typed, or the
// key differs from the top row's key in a typed position.
bool lst_db_search_moves(const browse_state& s, const std::string& key, int change);

// The buffer as the message line shows it.
std::string lst_db_search_shown(const browse_state& s);

} // namespace wolm
