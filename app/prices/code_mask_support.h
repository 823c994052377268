#pragma once
// What the code-table masks M41, M42, M43, M64 and M66 share: the pick
// list of a level, messages, the deletion question and the record kept
// across a READ.
#include <string>

namespace qz4 {

// The pick list of a code level: the browse list over key 1 of the
// level's file, starting at the key of its record variables, showing the
// records whose key begins with its first prefix characters (0: all), with
// the level's own code and its text. The list window opens at row 3. 1 a
// row was chosen (its record in the variables), 0 cancelled, -1 no record.
int code_pick(int level, int prefix, const char* title, const char* header);

// The deletion question "Löschen" ("&Nein" first). true unless "Nein".
bool code_delete_confirmed();

// saved_record_text := the file's record; the record variables := it again.
void code_save_record(int file);
void code_restore_record(int file);

// The deletion of M41, M42 and M43 after the question: the saved record
// put back and READ ("Datensatz noch nicht gespeichert! Löschung daher
// nicht möglich!" when it is not stored: false), then DELETE; a failure
// shows "Fehler code sub-code beim Löschen des Datensatzes in der Datei "
// + file_tag, a success success_text (none when null). true when the
// DELETE ran.
bool code_delete_saved(int level, const char* file_tag, const char* success_text);

// The guard of the button that opens the next level (M41, M42): the
// level's code or text empty gives "Bitte zuerst einen <caption>
// erfassen!" and the cursor to field empty_field of mask; an entry not
// stored "Bitte des erfassten <caption> vorher speichern!" and the cursor
// stays. true when the next level may open.
bool code_next_level_ready(int level, const char* caption, int mask, int empty_field);

// 1 when the text holds nothing but blanks.
bool blank(const std::string& text);

} // namespace qz4
