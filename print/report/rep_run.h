#pragma once
// The report generator (REPORT): prints a layout's page header, a detail
// section per record of its data file (or until a field routine ends it),
// group-change sections when a group field changes, the end section with
// totals, and page footers, into a print file or on the LPRINT printer.
#include "print/report/rep_layout.h"

namespace wolm {

// Runs the report: 0. Refuses a report inside a report with a beep and
// "Fehler: Reportaufruf im Report". Before the call the layout sets
// rep_page_lines and rep_page_columns.
int __rep_run(const rep_layout& layout);

// Prints every template line of the section for the current record:
// -1 ends the run (a detail section without fields, status 99 from a field
// routine, an output error), else 0.
int __rep_section(char letter);

// Prints the page header section (its lines leave the print style as it
// was) and marks where the page's records start: the section's result.
int rep_page_header();

// Fills the page with empty lines, prints the footer, and starts the next
// page with its header (a form feed on a printer through the driver; print
// files and raw printers follow by line count): the header's result.
int __rep_page_break();

} // namespace wolm
