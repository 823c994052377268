#pragma once
// The progress window of a reorganisation: the database engine rebuilds a
// damaged file set and shows its progress, but cannot open windows itself.
namespace wolm {

// Installs the window as the engine's reorganisation view: a level of the
// window stack (rows x columns, colour pair 1, centred, with the title)
// on which the engine's texts are printed at their cells, closed at the
// end. Called once at start-up.
void msk_install_reorg_window();

} // namespace wolm
