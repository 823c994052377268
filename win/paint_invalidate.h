#pragma once
// Asking levels to be painted again from their paint lists.
namespace wolm {

// Deferred drawing := 0 and the whole client area of the current level's
// window is invalidated. 1.
int __win_invalidate_level();

// Invalidates the windows of every ordinary level and print preview from
// level 0 to the top of the stack (after a change of fonts or look).
void win_invalidate_all_levels();

} // namespace wolm
