// startup_peer: the bare Qt program startup_bench starts beside the real
// one (plat/bare_main_window.h). It loads the platform layer's library as
// the program does, so the two differ only in what the program's start
// does beyond Qt's own window. It runs until it is ended (SIGTERM).
#include "plat/bare_main_window.h"

int main(int argc, char** argv) { return plat::run_bare_main_window(argc, argv); }
