#pragma once
// The messages of a folder that cannot be made and of a line that cannot be
// written, each with the system's reason in words (German where the C
// library has it), so the message says why and is never cut off after its
// label.
#include <string>

namespace qz4 {

// "Fehler <code>, <sub-code>F-Text = <reason> beim Anlegen des Verzeichnisses
// <folder>", from the status pair and the last system error of the failed
// MKDIR.
std::string folder_failure_text(const std::string& folder);

// "2.Ausgabefehler: <reason>" for the PRINT to a channel that failed (its
// status code); "2.Ausgabefehler" alone when the code gives no reason.
std::string output_failure_text();

} // namespace qz4
