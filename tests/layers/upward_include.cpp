// Compiled with the window layer's include view by the layer fence test: a
// header of the mask engine, one layer up, must not be found.
#include "mask/field_desc.h"
