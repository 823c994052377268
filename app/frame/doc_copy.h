#pragma once
// Copying a document into the system's archive folders: the name built
// from a record made a safe file name (routine 548), the outcome of the
// copy told to the user (549), and the target folder made when it is
// missing (552). The callers talk to them through three variables.
#include <cstdint>
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// DOK_NAME$: the name routine 548 cleans in place.
extern wolm::str_obj DOK_NAME_s;
// KOPIE_ERGEBNIS: 0 or the system error number of the last copy.
extern int32_t KOPIE_ERGEBNIS;
// VERZ_PFAD$ is the start-up's folder variable (new_folder,
// app/frame/startup_folders.h), which routine 552 makes sure of.

// 548: umlauts and "ß" spelt out ("ö" "oe", "Ö" "Oe", "ä" "ae", "Ä" "Ae",
// "ü" "ue", "Ü" "Ue", "ß" "ss"), then every blank removed.
int doc_clean_name();
// 549: the message line for KOPIE_ERGEBNIS 0-8, none for other values.
int doc_copy_report();
// 552: creates the folder in VERZ_PFAD$ (one level) when it is missing; a
// failure is shown with the system's error text.
int doc_make_folder();

// 548's rule on a text: umlauts and "ß" spelt out, blanks removed.
std::string doc_spelt_out(const std::string& name);

// A name made a plain file name: every character that would name another
// folder or is no part of a file name ("/", "\", ":", control characters)
// becomes "_".
std::string doc_plain_name(std::string name);
// The name is a plain file name: not empty, not "." or "..", none of those
// characters.
bool doc_is_plain_name(const std::string& name);

// The name a document is archived and linked under: the base spelt out
// (548) and made plain, then "." and the suffix of the source's file name
// (the text after the last "." of its own name, made plain; none when the
// name has no "."). A "." in the source's folders gives no suffix, and no
// code in the base names another folder.
std::string doc_stored_name(const std::string& source, const std::string& base);

// The calling sequence of a document link: the source copied to folder +
// "\" + doc_stored_name, replacing a file of that name, and the copy
// reported (549). Returns the stored name; KOPIE_ERGEBNIS is 0 when the
// copy succeeded, else the system error number (nothing was copied then,
// and a caller that links only good copies leaves its record alone).
std::string doc_copy_document(const std::string& source, const std::string& base, const std::string& folder);

// Registers routines 548, 549 and 552.
void doc_copy_register();

} // namespace qz4
