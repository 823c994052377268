#pragma once
// The lines of one record kept back while its detail section prints (so a
// group change can print its section first, and a record's lines stay
// together on a page). The first 100 stay in memory; further lines go to a
// spill file: a fresh temporary file readable by its owner only, removed
// when the lines are printed or the run ends.
//
// SPILL RECORD  SIZE  DESCRIPTION
//   style       1     font style digit (0 unless 1..7)
//   line        3     template line number, zero-padded ("-01" for an empty line)
//   length      6     bytes of text
//   text        n     the line as it stands (line feeds and every other byte kept)
//   end         1     LF
#include <string>

namespace wolm {

constexpr int rep_lines_in_memory = 100;

// Keeps a line: 0, or -1 after "Fehler <errno> bei OPEN <name>" or an
// output error.
int __rep_store_line(int index, const std::string& text, int style);
// Prints the kept lines in order (a page break where the page is full; a
// line that is a single form feed breaks the page) and forgets them: 0, or
// -1 after an output error or "Fehler <errno> bei Lesen <name>".
int __rep_flush_lines();
// Forgets the kept lines; the spill file is closed and removed.
void rep_store_clear();

} // namespace wolm
