#pragma once
// Switches of level painting shared by the paint handler and the drawing
// primitives.
namespace wolm {

// Set while an array list redraws itself: level painting and background
// gradients do nothing meanwhile.
extern int paint_suspended;

// 1: boxes and lines are only recorded in the paint list and appear with the
// next repaint; __win_invalidate_level clears it.
extern int deferred_drawing;

} // namespace wolm
