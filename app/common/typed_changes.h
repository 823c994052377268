#pragma once
// The save question of a mask holding typed changes. A mask that takes it
// names its save routine; whenever it would be left with a value typed
// since it was built or its changes were settled (Esc, the window's close
// button, "Ende", the main window closed, a menu command), "A C H T U N G"
// / "Sollen die Daten gespeichert werden ?" asks first: "Ja" runs the save
// with its checks (a save that refuses or fails keeps the mask open),
// "Nein" lets the changes go, "Abbrechen" keeps the mask as it was.

#include <functional>

namespace qz4 {

// The mask of `mask_index` asks before it is left; its save is routine
// `save_routine`, which calls md_changes_settled when it stored the mask.
void md_ask_before_leaving(int mask_index, int save_routine);

// A mask with more than one save: while the cursor stands in field
// `first_field` or a later one (up to the next such section), "Ja" runs
// `save_routine` instead.
void md_save_from_field(int mask_index, int first_field, int save_routine);

// A mask whose answers are chosen as well as typed (option buttons, list
// picks, values a routine sets): it asks as well while `unsaved` says that
// what it would store differs from what it loaded or last stored. "Nein"
// calls `let_go`, after which `unsaved` says no.
void md_ask_when_unsaved(int mask_index, std::function<bool()> unsaved, std::function<void()> let_go);

// The user changed what the current mask shows by a press (a button that
// fills in a text): it asks as after typing.
void md_changes_made();

// What the current mask shows is stored, or a record was just loaded into
// it: nothing typed is left to ask about.
void md_changes_settled();

// For a mask's own end routine: the question as above when the current mask
// holds typed changes; true when it may be left.
bool md_may_leave_mask();

// The field the cursor stands in, when the mask holds typed changes, is left
// as Tab leaves it: its exit routine works out what depends on the value
// typed. False when what was typed is refused: a date that is none, or the
// routine sent the cursor to a field.
bool md_leave_field_forward();

// Plugs the question into the mask engine's exit key and the program's end
// and menu commands.
void typed_changes_install();

} // namespace qz4
