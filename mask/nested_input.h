#pragma once
// The nested (parked) mask input: a mask built on its own window level and
// left there without waiting for input, while its caller goes on. When a
// key arrives while that level is current, the runtime's key dispatch hands
// it to __msk_input_restore, which runs the parked dialogue for that key
// with the dialogue's own function keys and options and parks it again.
//
// Level input modes: 1 a parked input waits on the level, -1 it is running
// (and stays -1 once it has ended).
#include "mask/mask_dialog.h"
#include "plat/window.h"

namespace wolm {

// Builds the mask `mask_index` as a parked input over the caller's
// references (the same as for __msk_run_dialog) and returns without reading
// a key. user_arg is the routine the context's dispatcher runs when the
// input ends. The caller's state variables and function-key routines are as
// before the call afterwards; its key texts stay as the build left them.
// Out of memory ends the program. 1.
int __msk_input_create(int mask_index, int user_arg, const mask_dialog_refs& refs);

// Runs the parked input of the current level for one key. Nothing happens
// when the level has no installed context. 1.
int __msk_input_restore(int key);

// Called when a parked input that ran on a level inside a tile control
// (tile page or strip) ends, with the window of the level below, before the
// input's dispatcher runs its routine; the tile control fills it.
extern void (*tile_restore_hook)(plat::Window below);

// Installs __msk_input_restore as the runtime key dispatch's handler of
// levels with a parked input, and tells the key dispatch when a dialogue runs.
void msk_install_key_hooks();

} // namespace wolm
