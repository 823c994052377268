#pragma once
// Joins the graphic objects to the window layer: the mouse services of the
// window procedures, the picture operations of the levels (picture_hooks),
// how far below the current level controls still take clicks, and the
// level observer that frees a level's objects with its window. Called by
// the painting's installation (win_paint_install), once.
namespace wolm {

void gobj_install();

} // namespace wolm
