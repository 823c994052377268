#pragma once
// The window layer's own services joined to its seams and to the runtime's:
// the caret and key-bar text set kept around posted application code, the
// mouse cursor's state, the wait for a started program, the screen
// cursor's way home. Called once by the window layer's start.
namespace wolm {

void win_install_window_services();

} // namespace wolm
