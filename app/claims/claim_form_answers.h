#pragma once
// The answers file of the claim-form questionnaire, ".\Antrag.ini" in the
// working folder: one section per entitled person, one key per answer
// row, each value one item or several positions joined by ";".
//
// Section: "Anspruchsberechtigter: " + the billing's person number
// (ABRREC.BHNR as STR$ gives it) + "-" + NAME$ without trailing blanks,
// taken anew at every read and write.
//
// ROW  KEY                                                    MASK  LIMIT
//  1   "Ziffer 1, Zeile 1, Typ:"                              M92     2
//  2   "Ziffer 1, Zeile 2, Typ:"                              M92     2
//  3   "Ziffer 1, Zeile 2, Woch_std:"                         M92     7
//  4   "Ziffer 1, Zeile 3, vom-bis:"                          M92    19
//  5   "Ziffer 1, Zeile 4, Typ:"                              M92     2
//  6   "Ziffer 1, Zeile 4, vom-bis:"                          M92    19
//  7   "Ziffer 1, Zeile 4, Rechtsgrundlage:"                  M92    29
//  8-11 "Ziffer 2, Kind 1:" .. "Ziffer 2, Kind 4:"            M92    99
// 12-17 "Ziffer 3, Beih-Berechtigter:", "Ziffer 3, Ehegatte:",
//       "Ziffer 3, Kind 1:" .. "Ziffer 3, Kind 4:"            M93    99
// 18   "Ziffer 4, Beitragszuschuss:"                          M93    99
// 19   "Ziffer 4, Beitragszuschuss-Name:"                     M93    99
// 20   "Ziffer 4, anderweitige Beihilfeberechtigung:"         M94   149
// 21   "Ziffer 5, Aufwendungen fuer Ehegatten:"               M94   149
// 22   "Ziffer 6, Aufwendungen fuer Unfall:"                  M94   499
// 23   "Ziffer 7, Aufwendungen fuer Pflege:"                  M95   999
// 24   "Ziffer 8, Aufwendungen fuer ausgeschlossene Leistungen:" M95 34
//
// LIMIT is the most characters a read takes; a longer stored value is cut.
// Positions are written as: a letter or check mark as held (a blank when
// nothing is chosen); a date as its number ("0" for none); an amount in 10
// places, an hour count in 6, both with a decimal comma and "." between
// thousands ("  1.234,50"); a text as held or without trailing blanks. A
// ";" in a text becomes "," and a line break a blank before writing, so
// that every position comes back where it was written and the value
// stays on its line. Reading splits at ";"; a missing position is empty,
// a date or amount then 0.
#include <string>

namespace qz4 {

constexpr int claim_form_rows = 24;

// The answers file as the profile statements name it.
extern const char* const claim_form_file;

// The section of the current billing's entitled person.
std::string claim_form_section();

// The key of row n (1..24).
const char* claim_form_key(int row);

// Rows first..last composed from their variables and written, one key
// each, in row order. Nothing is read first; other keys stay as they are.
void claim_form_save(int first, int last);

// Rows first..last read into their variables, every position.
void claim_form_load(int first, int last);

// The answer mask `mask_index` of rows first..last, saved by
// `save_routine`, asks before it is left while what it would write differs
// from what it loaded or last wrote: an answer chosen by a click or from a
// list counts as one typed.
void claim_form_ask_before_leaving(int mask_index, int first, int last, int save_routine);

// Row n read again from position 2 on (position 1, the answer just
// chosen, stays as it is).
void claim_form_reload_details(int row);

// The text of a text answer as it is written (";" and line breaks
// replaced).
std::string claim_form_text(const std::string& text);

} // namespace qz4
