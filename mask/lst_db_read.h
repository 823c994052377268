#pragma once
// How a browse list reads its file: START, READ-NEXT and READ-PREVIOUS by
// the list's key (swapped in a descending list), steps along the index
// without reading the data record, the per-row event, the prefix, and
// reading a row's record by its primary key without moving the file's
// position. Every read runs with the file's keep-image switch at 0 (no
// image is kept for change detection, a locked record answers 1901 at once)
// and puts the switch back afterwards.
#include <string>

#include "mask/lst_db_state.h"

namespace wolm {

// Outcome of a read as the list sees it.
enum class browse_read { record, locked, end };

// START on the first record whose key is not below key_text (the list's
// key number); the record is unpacked and the file's after-read event runs.
// A key the dictionary cannot build gives 1041/921 and end.
browse_read lst_db_start(browse_state& s, const std::string& key_text);
// The next record forwards (towards larger keys in an ascending list) or
// backwards, through the statements. A record outside the prefix is end.
browse_read lst_db_step(browse_state& s, bool forwards);
// One step along the index only (the data record is not read, nothing is
// unpacked). end when there is no further entry.
browse_read lst_db_step_index(browse_state& s, bool forwards);

// The per-row event 93 for the record in the variables: 1 shown, 0 skipped,
// 99 the data ends here. 1 when the event is not registered. The status
// pair of the read survives it.
int lst_db_row_event(browse_state& s);
bool lst_db_row_event_set();

// The key of the list's key number built from the variables ("" when the
// dictionary has no such key).
std::string lst_db_list_key(const browse_state& s);
// The primary key of the variables.
std::string lst_db_primary_key(const browse_state& s);
// The variables' record lies within the prefix.
bool lst_db_in_prefix(const browse_state& s);

// Reads the record of a primary key into the shared record buffer: mode 1
// without moving the file's position, 0 positioning the file on it. keep:
// with the caller's keep-image switch (the chosen record's image is kept).
// The status pair tells the outcome; nothing is unpacked.
void lst_db_read_by_key(browse_state& s, const std::string& key, int mode, bool keep);

} // namespace wolm
