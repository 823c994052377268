/*
 * Holds the one report state that the generator and the field routines share.
 */
#include "print/report/rep_state.h"

namespace wolm {

int rep_page_lines = 0;
int rep_page_columns = 0;
int rep_running = 0;
char rep_section = ' ';
double rep_line = 0;
double rep_page = 0;
int rep_status = 0;
rep_run_data rep_run_state;

} // namespace wolm
