#pragma once
// The clipboard as the field editor uses it. Texts are code page 850.
#include "runtime/str_obj.h"

namespace wolm {

// mode -1 empties the clipboard; mode 0 and 1 put the text (the desktop
// holds one Unicode text, so the two forms are the same here). 1, or -1
// when no clipboard is available.
int __msk_clipboard_copy(int mode, const char* text);

// The clipboard's text as a temporary string (code page 850); the empty
// string when there is no text or no clipboard (or the pool is full).
str_obj* __msk_clipboard_paste(int mode);

} // namespace wolm
