#pragma once
// The layout dispatcher: prints one of the six claim layouts
// (app/claims/claim_layout_tables.h) through the report generator, reading
// the layout's data file forwards from the key its caller filled in.
#include <string>

namespace qz4 {

// Prints layout 1..6 (any other number prints nothing), backwards when the
// flag is 1. The calling mask's navigation request, mask and field are
// kept and given back afterwards. Layout 1 clears receipt_list_end_mark
// first. 1.
int app_layout_dispatch(int layout, int backwards);

// Where the layouts print: empty (the start value) the LPRINT printer,
// else a print file of that name, appended to.
extern std::string layout_print_file;

} // namespace qz4
