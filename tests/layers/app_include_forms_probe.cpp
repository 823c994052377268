// Compiled with the application's includes and checked, as an object of
// app/admin/, against what the compiler opened for it: includes that name
// a folder above app/admin/ in forms a reading of the lines can miss are
// refused all the same (the build's dependency log lists the files).
#include <app/main/main_menu.h>

#define VESTRANA_PROBE_HEADER "app/main/app_main.h"
#include VESTRANA_PROBE_HEADER
