#pragma once
// The measure of the program's start: Qt's own main window with a menu bar
// of a few menus and a status bar, shown at once, nothing else, run until
// the process is ended. bench/startup_peer starts it beside the program.
namespace plat {

int run_bare_main_window(int argc, char** argv);

} // namespace plat
