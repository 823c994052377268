#pragma once
// The two runtime error boxes: a text completed with the last system error,
// or with the status pair of the last database or file statement.
//
// Both beep, then show the completed text with __msg_error
// (runtime/msg_output.h) and return 1.

namespace wolm {

// text + last_errno in decimal + "." + the system's text of that number,
// joined without blanks ("Fehler bei OPEN 2.Datei oder Verzeichnis nicht gefunden").
int __msg_file_error(const char* text);

// With status code 0: the text alone. Otherwise the text without trailing
// blanks, a blank, the code, a blank and the sub-code, then "." and an
// explanation when there is one:
//   code <= 2000, sub-code 1..99  the system's text of the sub-code
//   code 2001..2006, sub-code 0   the channel's own meaning
//   other codes >= 2001           the system's text of code - 2000
int __msg_runtime_error(const char* text);

} // namespace wolm
