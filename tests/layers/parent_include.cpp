// Read, never compiled, by the include path check of the layer fence test:
// both includes climb out of the folder they stand in, past the include
// folders of the layers, and are refused.
#include "../mask/field_desc.h"
#include "win/../mask/field_desc.h"
