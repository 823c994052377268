#pragma once
// The file dialogs show the files' dates the German way ("16.12.26 13:44"),
// whatever language the user's session has: the rest of the program does.
class QFileDialog;

namespace plat::detail {

void show_german_dates(QFileDialog& dialog);

} // namespace plat::detail
