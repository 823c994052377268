#pragma once
// The question of the one-time upgrade.
namespace qz4 {

// Asks "Neue Version 1.03" with the buttons "&Ja;&Nein" ("Nein" has the
// focus first) in a fresh window at the default position. The dialog's
// result: 1 Ja, 2 Nein, 0 closed, negative when it could not be shown.
int ask_upgrade_question();

} // namespace qz4
