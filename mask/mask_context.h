#pragma once
// Creating, registering and freeing mask dialogue contexts, and running a
// dialogue.
//
// Lifetimes:
//   1. __msk_run_dialog allocates the context; the builder installs it for
//      the level of its mask's window (__msk_install_dialog).
//   2. A dialogue of type 3 or 4, and any dialogue that ends with the stack
//      at level 0, frees its context when it ends.
//   3. Otherwise the context stays installed after its dialogue ended and is
//      freed when another context is installed on that level, or when the
//      window stack destroys the level (win_dialog_hooks.free_context).
//   4. A context is freed at most once and never stays reachable through a
//      level slot after it was freed; a context whose dialogue is still
//      running is only taken off its slots and freed when the dialogue ends.
//   5. A dialogue left without returning (the tile control's page switch, a
//      menu command) ends as far as its context is concerned: a context no
//      level holds is freed, one a level holds stays there as in 3.
#include "mask/mask_dialog.h"

namespace wolm {

// A new context with every field at its initial value. Out of memory ends
// the program (__sys_out_of_memory).
mask_dialog* msk_new_dialog();

// Frees the context, its roll buffers (slots 1..roll_buffer_last) and its
// own key texts, and clears every level slot that still names it. Null does
// nothing.
void msk_free_dialog(mask_dialog* context);

// Copies the caller's variables into the context's snapshot, publishes the
// context's tables and roll-buffer address to the caller, and takes the
// current field's descriptor when none is set yet. Null does nothing. 1.
int __msk_save_dialog(mask_dialog* context);

// Makes the context the installed one of the current level (freeing a
// different context installed there before, on levels above 0), captures
// the dialog style, reads the tables back from the caller and saves. 1; 0
// for null.
int __msk_install_dialog(mask_dialog* context);

// Writes the snapshot back into the caller's variables and the roll-buffer
// address into the caller's reference. Null does nothing.
void msk_load_mask_vars(mask_dialog* context);

// The caller's values behind the references, read into / written from a
// copy (only the numbers: the tables and the roll-buffer address are not
// part of it). A null reference leaves its value alone.
void msk_read_caller_state(const mask_dialog_refs& refs, dialog_vars& state);
void msk_write_caller_state(const mask_dialog_refs& refs, const dialog_vars& state);

// Runs a dialogue of the type over the caller's references and returns the
// walk's result. The references to the field count, current field,
// navigation request, field skip and current mask must not be null.
int __msk_run_dialog(int type, const mask_dialog_refs& refs);

// Installs the engine's answers to the window stack's dialogue hooks
// (load, install tables, free, level moved, navigation request).
void msk_install_window_hooks();

// Runs the walk on the context so that a free requested meanwhile (the
// window stack destroying the level) waits until the walk has ended. *gone
// tells the caller that the context was freed and must not be touched.
int msk_walk_guarded(mask_dialog* context, bool* gone);

// true while the walk of any dialogue runs.
bool msk_dialog_running();

// Number of contexts currently allocated (for leak checks).
int msk_live_dialogs();

} // namespace wolm
