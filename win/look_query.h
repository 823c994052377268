#pragma once
// Look settings queried by name from the generated code, and the few look
// values that only exist for those queries and for PRINT output.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

extern int look_print_font;        // font class of PRINT output ("PRINTFONT")
extern int look_print_style;       // frame style of PRINT output ("PRINTSTYLE")
extern int look_tab_header_font;   // font class of tab headers
extern int look_box_style;         // -1; 0 once the configuration dialog was opened

// A switch per group of settings that the configuration dialog reads
// ("GRADIENT", "STYLES", ... any letter case): 1; -1 for other names. The
// name is upper-cased (at most 63 characters) before the lookup. 1.
int __win_look_number(const str_obj* name, int32_t* value);
// A font or style class by exact name ("TEXTFONT", "BOXSTYLE", ...); -9999
// for other names.
int __win_look_font(const str_obj* name);
// A look text by exact name ("PROPFONT", "FONTWIDTH", "MAIN_GRADIENTCOLOR1",
// ...) as a temporary; the empty text for other names.
str_obj* __win_look_text(const str_obj* name);

} // namespace wolm
