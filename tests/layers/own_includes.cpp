// Compiled with the window layer's include view by the layer fence test: the
// layer's own headers and those of the layers below it are found.
#include "plat/window.h"
#include "runtime/key_code.h"
#include "win/win_level.h"
