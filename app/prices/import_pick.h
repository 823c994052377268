#pragma once
// The file choice of the import masks: the file dialog, and on OK the
// chosen path in the mask's path variable, shown again.
#include "runtime/str_obj.h"

namespace qz4 {

// title, filter list ("|*.*|", "CSV-Dateien|*.csv|..."), the name preset
// in the dialog and the extension added to a name typed without one; field
// is the path's field on the current mask.
void pick_import_file(const char* title, const char* filters, const char* name, const char* extension,
                      wolm::str_obj& path_var, int field);

} // namespace qz4
