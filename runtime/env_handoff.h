#pragma once
// Handing the environment to a program of this runtime started with RUN.
//
// The parent writes its environment strings into a fresh environment file
// in the user's private folder (plat/env_file.h: owner-only folder, file
// created exclusively with owner-only rights) and names the file on the
// child's command line with the option "-wolmenv=". The child loads the
// file at start-up, makes its lines environment strings and deletes it. A
// file outside the private folder, a link, or a file of another user is
// refused: it is neither loaded nor deleted.
#include <string>

namespace wolm {

// Writes the environment file. On success option holds "-wolmenv=" and the
// file's path (program text, code page 850), path_native the file's native
// path (so a failed start can remove it again), and the result is 0.
// Failures beep, show an error message and give the system error number
// (the start must then not happen):
//   no private folder: "Fehler bei temporärer Datei. Environment wird nicht
//   übergeben."; the file cannot be created: "Fehler " + number + " bei
//   OPEN " + name; a write fails: "Fehler " + number + " beim Schreiben des
//   Environments in Datei " + name without ".tmp" (the incomplete file is
//   deleted).
int __sys_write_env_file(std::string& option, std::string& path_native);

// At start-up: when the program's command line (program text) begins with
// "-wolmenv=" (exactly so, letter case included), the rest of it, one blank
// after the "=" skipped, names the environment file; it is loaded (each
// line "NAME=value" becomes an environment string of this process, other
// lines are passed over) and deleted. Result 1 when loaded, 0 otherwise.
// A refused or unopenable file: beep and "Fehler " + number + " bei OPEN "
// + name + ". Environment wird nicht geladen."; a read error: beep and
// "Fehler " + number + " bei Lesen Environment" (the file is deleted).
int __sys_load_env_file(const char* command_line);

} // namespace wolm
