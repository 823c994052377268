#pragma once
// Browsing the data file behind an entry field with F3 (forward) and F4
// (back) through the database statements.
#include "mask/edit_state.h"

namespace wolm {

// direction 1 reads the next record by the field's file and key, -1 the
// previous one; a browse that continues the last one of the same dialogue
// reads on, any other starts at the key built from the record variables. A
// failing continued read is undone by one read the other way, so the file
// stays on the record shown. next_key.
edit_step msk_edit_browse(edit_state& s, int direction);

// Forgets the last browse (a new dialogue starts fresh).
void msk_edit_forget_browse();

} // namespace wolm
